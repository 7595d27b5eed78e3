// The day's soil water movement around the vertical flow: surface runoff by the curve-number
// method, the flow method chosen by SHCM_flag, soil evaporation from the top layer, the lower
// boundary held at field capacity without a shallow water table, pond evaporation, and the
// hygroscopic and saturated limits of every layer. Writes wflux (runoff, evaporation, the
// flow fluxes), wstate (soilw, pond_water, deeppercolation_snk) and epvar vwc.
#include <algorithm>
#include <cmath>

#include "soil_layers.h"
#include "zan/console.h"
#include "zan/soil.h"

namespace zan {

namespace {

constexpr double CN_RETENTION_SCALE = 254.0; // mm, potential retention of curve number 1 per unit
constexpr double CN_MAX = 100.0;             // curve number of a surface that sheds all water
constexpr double CN_MOISTURE_COEFF = 0.15;   // share of the retention set by top-layer dryness
constexpr double HYGROSCOPIC_TOLERANCE = 0.001; // m3/m3 below hygroscopic water raised silently
constexpr double SATURATION_TOLERANCE = 0.01;   // m3/m3 over saturation trimmed silently
constexpr int SHCM_RICHARDS = 0;

// Surface runoff by the curve-number method from the water reaching the soil surface.
void surface_runoff(const siteconst_struct &sitec, const epvar_struct &epv, const wstate_struct &ws,
                    wflux_struct &wf)
{
    const double surface_water =
        wf.prcp_to_soilw + wf.snoww_to_soilw + wf.IRG_to_prcp + ws.pond_water;
    const double coeff_soiltype = CN_RETENTION_SCALE * (CN_MAX / sitec.RCN - 1.0);
    const double coeff_soilmoist =
        CN_MOISTURE_COEFF * (sitec.vwc_sat[0] - epv.vwc[0]) / (sitec.vwc_sat[0] - sitec.vwc_hw[0]);
    const double coeff_runoff = coeff_soiltype * coeff_soilmoist;
    wf.prcp_to_runoff = 0.0;
    if (surface_water > coeff_runoff) {
        const double excess = surface_water - coeff_runoff;
        const double runoff =
            excess * excess / (surface_water + coeff_soiltype * (1.0 - coeff_soilmoist));
        // Never more than the water at the surface (the formula can exceed it by round-off).
        wf.prcp_to_runoff = std::min(runoff, surface_water);
    }
}

// Soil evaporation from the top layer, never below its hygroscopic water.
void soil_evaporation(const siteconst_struct &sitec, epvar_struct &epv, wstate_struct &ws,
                      wflux_struct &wf)
{
    using namespace soil;
    const double thickness = sitec.soillayer_thickness[0];
    const double soilw_hw = layer_water(sitec.vwc_hw[0], thickness);
    const double deficit = ws.soilw[0] - wf.soilw_evap - soilw_hw;
    if (deficit < 0.0) {
        wf.soilw_evap += deficit;
    }
    ws.soilw[0] -= wf.soilw_evap;
    epv.vwc[0] = layer_vwc(ws.soilw[0], thickness);
}

// Without groundwater in the column the deepest layer is held at field capacity; the water
// removed (negative: added) leaves as deep percolation.
void lower_boundary(const siteconst_struct &sitec, epvar_struct &epv, wstate_struct &ws)
{
    using namespace soil;
    if (sitec.gwd_act == NODATA || sitec.gwd_act > sitec.soillayer_depth[DEEPEST]) {
        const double soilw_fc =
            layer_water(sitec.vwc_fc[DEEPEST], sitec.soillayer_thickness[DEEPEST]);
        ws.deeppercolation_snk += ws.soilw[DEEPEST] - soilw_fc;
        ws.soilw[DEEPEST] = soilw_fc;
        epv.vwc[DEEPEST] = sitec.vwc_fc[DEEPEST];
    }
}

void pond_evaporation(const control_struct &ctrl, const wstate_struct &ws, wflux_struct &wf)
{
    if (ws.pond_water > 0.0) {
        if (ctrl.onscreen != 0 && ctrl.spinup == 0) {
            con_print("INFORMATION: pond water on soil surface on yday: %3i\n", ctrl.yday);
        }
        wf.pondw_evap = (ws.pond_water > wf.pot_evap) ? wf.pot_evap : ws.pond_water;
    }
}

// Moves a layer's content to `limit` and books the water added (negative: removed). The
// flux out of the deepest layer is its deep percolation, which the water state update counts
// once; for the other layers the change goes straight to the deep percolation sink.
void set_layer_to(std::size_t l, double limit_vwc, const siteconst_struct &sitec, epvar_struct &epv,
                  wstate_struct &ws, wflux_struct &wf)
{
    using namespace soil;
    const double target = layer_water(limit_vwc, sitec.soillayer_thickness[l]);
    const double removed = ws.soilw[l] - target;
    ws.soilw[l] = target;
    epv.vwc[l] = limit_vwc;
    wf.soilw_percolated[l] += removed;
    if (l != DEEPEST) {
        ws.deeppercolation_snk += removed;
    }
}

int enforce_limits(const siteconst_struct &sitec, epvar_struct &epv, wstate_struct &ws,
                   wflux_struct &wf)
{
    int status = 0;
    for (std::size_t l = 0; l < soil::NLAYERS; ++l) {
        const double vwc = epv.vwc[l];
        bool out_of_range = false;
        if (vwc < sitec.vwc_hw[l]) {
            if (sitec.vwc_hw[l] - vwc < HYGROSCOPIC_TOLERANCE) {
                set_layer_to(l, sitec.vwc_hw[l], sitec, epv, ws, wf);
            } else {
                out_of_range = true;
            }
        } else if (vwc > sitec.vwc_sat[l]) {
            if (vwc - sitec.vwc_sat[l] < SATURATION_TOLERANCE) {
                set_layer_to(l, sitec.vwc_sat[l], sitec, epv, ws, wf);
            } else {
                out_of_range = true;
            }
        }
        if (out_of_range) {
            con_print("FATAL ERROR in soil water content calculation (multilayer_hydrolprocess)\n");
            status = 1;
        }
    }
    return status;
}

} // namespace

int multilayer_hydrolprocess(const control_struct &ctrl, const siteconst_struct &sitec,
                             const epconst_struct &epc, epvar_struct &epv, wstate_struct &ws,
                             wflux_struct &wf)
{
    surface_runoff(sitec, epv, ws, wf);

    if (epc.SHCM_flag == SHCM_RICHARDS) {
        if (richards(sitec, epc, epv, ws, wf) != 0) {
            con_print("Error in richards() from zan()\n");
            return 1;
        }
    } else if (tipping(sitec, epc, epv, ws, wf) != 0) {
        con_print("Error in tipping() from zan()\n");
        return 1;
    }

    soil_evaporation(sitec, epv, ws, wf);
    lower_boundary(sitec, epv, ws);
    pond_evaporation(ctrl, ws, wf);
    return enforce_limits(sitec, epv, ws, wf);
}

} // namespace zan
