// Reader of the CLIM_CHANGE section: the climate-change scenario applied to every day of the
// weather record, as shifts of the maximum and minimum temperature and multipliers of
// precipitation, vapour pressure deficit and shortwave radiation (neutral: 0, 0, 1, 1, 1).
#include <cmath>

#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

constexpr double SCALAR_MIN = 0.0; // lowest multiplier (-)

// Each value must be a number: an infinite or undefined shift would spread to every day.
int check_finite(const climchange_struct &scc)
{
    struct named_value {
        double value;
        const char *name;
    };
    const named_value values[] = {{scc.s_tmax, "tmax"},
                                  {scc.s_tmin, "tmin"},
                                  {scc.s_prcp, "prcp"},
                                  {scc.s_vpd, "vpd"},
                                  {scc.s_swavgfd, "swavgfd"}};
    int status = 0;
    for (const named_value &v : values) {
        if (!std::isfinite(v.value)) {
            con_print("Error in scc_init(): %s scalar must be a finite number\n", v.name);
            status = 1;
        }
    }
    return status;
}

} // namespace

int scc_init(file &init, climchange_struct &scc)
{
    int status = scan_keyword(init, "CLIM_CHANGE", "Error reading keyword, scc_init()",
                              "Expecting keyword --> %s in %s\n");
    if (status == 0 && scan_value(init, scc.s_tmax) != 0) {
        con_print("Error reading scalar for tmax, scc_init()\n");
        status = 1;
    }
    if (status == 0 && scan_value(init, scc.s_tmin) != 0) {
        con_print("Error reading scalar for tmin, scc_init()\n");
        status = 1;
    }
    if (status == 0 && scan_value(init, scc.s_prcp) != 0) {
        con_print("Error reading scalar for prcp, scc_init()\n");
        status = 1;
    }
    if (status == 0 && scan_value(init, scc.s_vpd) != 0) {
        con_print("Error reading scalar for vpd, scc_init()\n");
        status = 1;
    }
    if (status == 0 && scan_value(init, scc.s_swavgfd) != 0) {
        con_print("Error reading scalar for swavgfd, scc_init()\n");
        status = 1;
    }
    // The multipliers are checked whatever happened before; zero is a valid multiplier.
    if (scc.s_prcp < SCALAR_MIN) {
        con_print("Error in scc_init(): prcp scalar must be positive\n");
        status = 1;
    }
    if (scc.s_vpd < SCALAR_MIN) {
        con_print("Error in scc_init(): vpd scalar must be positive\n");
        status = 1;
    }
    if (scc.s_swavgfd < SCALAR_MIN) {
        con_print("Error in scc_init(): swavgfd scalar must be positive\n");
        status = 1;
    }
    if (check_finite(scc) != 0) {
        status = 1;
    }
    return status;
}

} // namespace zan
