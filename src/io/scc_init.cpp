// Reader of the CLIM_CHANGE section: the climate-change scenario applied to every day of the
// weather record, as shifts of the maximum and minimum temperature and multipliers of
// precipitation, vapour pressure deficit and shortwave radiation (neutral: 0, 0, 1, 1, 1).
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

constexpr double SCALAR_MIN = 0.0; // lowest multiplier (-)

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
    return status;
}

} // namespace zan
