// Daily water state update: books the day's canopy interception, snow, ponded-water evaporation
// and the water leaving or entering the column into the water stores and accumulators. Soil
// layer water itself is moved by the soil water routines. Reads wf; writes ws, and the day's
// evapotranspiration into wf.
#include "zan/cn_cycle.h"

namespace zan {

namespace {

constexpr int DEEPEST = N_SOILLAYERS - 1; // the lower-boundary layer

} // namespace

int daily_water_state_update(wflux_struct &wf, wstate_struct &ws)
{
    // precipitation: the part reaching the soil is added to the layers by the water movement
    ws.canopyw += wf.prcp_to_canopyw;
    ws.snoww += wf.prcp_to_snoww;
    ws.prcp_src += wf.prcp_to_canopyw + wf.prcp_to_soilw + wf.prcp_to_snoww;

    ws.canopyevap_snk += wf.canopyw_evap;
    ws.canopyw -= wf.canopyw_evap;
    ws.canopyw -= wf.canopyw_to_soilw;

    ws.pondwevap_snk += wf.pondw_evap;
    ws.pond_water -= wf.pondw_evap;

    ws.snoww -= wf.snoww_to_soilw;
    ws.snowsubl_snk += wf.snoww_subl;
    ws.snoww -= wf.snoww_subl;

    ws.soilevap_snk += wf.soilw_evap;
    ws.trans_snk += wf.soilw_trans_SUM;
    ws.runoff_snk += wf.prcp_to_runoff;

    // the deepest layer is the lower boundary: its outflows leave the column, its uptake enters
    ws.deeppercolation_snk += wf.soilw_percolated[DEEPEST];
    ws.deepdiffusion_snk += wf.soilw_diffused[DEEPEST];
    ws.deeptrans_src += wf.soilw_trans[DEEPEST];
    for (const double from_gw : wf.soilw_from_GW) {
        ws.groundwater_src += from_gw;
    }

    ws.soilw_SUM = 0.0;
    for (const double w : ws.soilw) {
        ws.soilw_SUM += w;
    }
    // ponded-water evaporation is not part of evapotranspiration
    wf.evapotransp = wf.canopyw_evap + wf.soilw_evap + wf.soilw_trans_SUM + wf.snoww_subl;
    return 0;
}

} // namespace zan
