// Precipitation routing: on a day above freezing the rain is intercepted by the canopy up to
// its capacity (proportional to the all-sided leaf area) and the rest reaches the soil; on a
// day at or below freezing all precipitation falls as snow. Reads metvar_struct, writes the
// day's routing fluxes of wflux_struct.
#include "zan/canopy.h"

namespace zan {

int prcp_route(const metvar_struct &metv, double precip_int_coef, double all_lai, wflux_struct &wf)
{
    const double prcp = metv.prcp;
    const double max_int = precip_int_coef * prcp * all_lai;

    if (metv.tavg > 0.0) {
        if (prcp <= max_int) {
            wf.prcp_to_canopyw = prcp;
            wf.prcp_to_soilw = 0.0;
        } else {
            wf.prcp_to_canopyw = max_int;
            wf.prcp_to_soilw = prcp - max_int;
        }
    } else {
        wf.prcp_to_snoww = prcp;
    }
    return 0;
}

} // namespace zan
