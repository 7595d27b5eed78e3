// Reader of the W_STATE section: the initial snow water and the initial soil water
// proportion, into wstate_struct. Every soil layer starts at field capacity of the site
// (siteconst_struct, read before); the proportion is only range-checked.
#include <cstddef>

#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

constexpr double WATER_DENSITY = 1000.0; // kg/m3: water per m3 of soil water content

} // namespace

int wstate_init(file &init, const siteconst_struct &sitec, wstate_struct &ws)
{
    if (scan_keyword(init, "W_STATE", "Error reading keyword, wstate_init()",
                     "Expexting keyword --> %s in %s\n") != 0) {
        return 1;
    }
    if (scan_value(init, ws.snoww) != 0) {
        con_print("Error reading snowpack, wstate_init()\n");
        return 1;
    }
    double proportion = 0.0;
    if (scan_value(init, proportion) != 0) {
        con_print("Error reading soilwater, wstate_init()\n");
        return 1;
    }
    if (!(proportion >= 0.0 && proportion <= 1.0)) {
        con_print("Error: initial soil water proportion must be >= 0.0 and <= 1.0\n");
        return 1;
    }
    double total = 0.0;
    for (std::size_t l = 0; l < N_SOILLAYERS; ++l) {
        ws.soilw[l] = sitec.vwc_fc[l] * sitec.soillayer_thickness[l] * WATER_DENSITY;
        total += ws.soilw[l];
    }
    ws.soilw_SUM = total;
    return 0;
}

} // namespace zan
