// Transpiration uptake by layer: the day's transpiration demand (wflux soilw_trans_SUM) is
// shared among the rooted layers by their root length and water stress, and no layer gives
// water below its hygroscopic content; the uptake is removed from the layers (wstate soilw,
// epvar vwc) and the total is reduced by what dry layers could not give.
#include <cmath>

#include "soil_layers.h"
#include "zan/console.h"
#include "zan/soil.h"

namespace zan {

namespace {

constexpr double SUM_TOLERANCE = 1e-10; // kg/m2, allowed mismatch of layer uptakes and total

// Share of the demand that each rooted layer supplies.
void share_demand(const epvar_struct &epv, wflux_struct &wf)
{
    const std::size_t n = soil::rooted_layers(epv.n_rootlayers);
    wf.soilw_trans.fill(0.0); // layers without roots give nothing
    for (std::size_t l = 0; l < n; ++l) {
        double share = 1.0;
        if (n > 1) {
            share = (epv.m_soilstress > 0.0)
                        ? epv.m_soilstress_layer[l] * epv.rootlength_prop[l] / epv.m_soilstress
                        : 0.0;
        }
        wf.soilw_trans[l] = wf.soilw_trans_SUM * share;
    }
}

bool layers_match_total(const wflux_struct &wf)
{
    double sum = 0.0;
    for (double uptake : wf.soilw_trans) {
        sum += uptake;
    }
    return std::fabs(sum - wf.soilw_trans_SUM) <= SUM_TOLERANCE;
}

} // namespace

int multilayer_transpiration(const control_struct &ctrl, const siteconst_struct &sitec,
                             epvar_struct &epv, wstate_struct &ws, wflux_struct &wf)
{
    using namespace soil;
    int status = 0;
    share_demand(epv, wf);
    if (!layers_match_total(wf)) {
        con_print("FATAL ERRROR: transpiration calculation error in multilayer_transpiration:\n");
        status = 1;
    }

    double total_deficit = 0.0; // kg/m2, negative: demand the dry layers could not supply
    for (std::size_t l = 0; l < NLAYERS; ++l) {
        const double thickness = sitec.soillayer_thickness[l];
        const double soilw_hw = layer_water(sitec.vwc_hw[l], thickness);
        const double deficit = ws.soilw[l] - wf.soilw_trans[l] - soilw_hw;
        if (deficit < 0.0) {
            wf.soilw_trans[l] += deficit;
            total_deficit += deficit;
            if (ctrl.onscreen != 0 && std::fabs(deficit) > SUM_TOLERANCE) {
                con_print("Limited transpiration due to dry soil (multilayer_transpiration)\n");
            }
        }
        ws.soilw[l] -= wf.soilw_trans[l];
        epv.vwc[l] = layer_vwc(ws.soilw[l], thickness);
    }
    wf.soilw_trans_SUM += total_deficit;
    if (!layers_match_total(wf)) {
        con_print("FATAL ERRROR: transpiration calculation error in multilayer_transpiration:\n");
        status = 1;
    }
    return status;
}

} // namespace zan
