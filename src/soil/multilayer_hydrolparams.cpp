// Hydraulic state of the soil layers at the start of the day: volumetric water content,
// soil water potential by the power-law retention curve and pF of every layer (epvar), their
// thickness-weighted means over the top 3 m, and the trimming of a layer that holds slightly
// more water than saturation (wstate soilw, the trimmed water counted as deep percolation).
#include <cmath>

#include "soil_layers.h"
#include "zan/console.h"
#include "zan/soil.h"

namespace zan {

namespace {

constexpr double MPA_TO_CM_WATER = 10000.0;    // cm of water column per MPa
constexpr double SATURATION_TOLERANCE = 0.001; // m3/m3 over saturation that is trimmed silently

} // namespace

int multilayer_hydrolparams(const siteconst_struct &sitec, wstate_struct &ws, epvar_struct &epv)
{
    using namespace soil;
    int status = 0;
    double psi_avg = 0.0;
    double vwc_avg = 0.0;
    const double column_depth = sitec.soillayer_depth[AVG_LAYERS - 1];
    for (std::size_t l = 0; l < NLAYERS; ++l) {
        const double thickness = sitec.soillayer_thickness[l];
        double vwc = layer_vwc(ws.soilw[l], thickness);
        const double psi = sitec.psi_sat[l] * std::pow(vwc / sitec.vwc_sat[l], -sitec.soil_b[l]);
        epv.psi[l] = psi;
        epv.pF[l] = std::log10(std::fabs(psi * MPA_TO_CM_WATER));
        if (l < AVG_LAYERS) {
            const double weight = thickness / column_depth;
            psi_avg += psi * weight;
            vwc_avg += vwc * weight;
        }
        if (vwc > sitec.vwc_sat[l]) {
            const double excess = vwc - sitec.vwc_sat[l];
            if (excess > SATURATION_TOLERANCE) {
                con_print("Fatal error: soil water content is higher than saturation value "
                          "(multilayer_hydrolparams)\n");
                status = 1;
            } else {
                // The water removed, (excess) x thickness x 1000, taken as the exact difference
                // so that the water balance closes to the last bit.
                const double trimmed = layer_water(sitec.vwc_sat[l], thickness);
                ws.deeppercolation_snk += ws.soilw[l] - trimmed;
                ws.soilw[l] = trimmed;
                vwc = sitec.vwc_sat[l];
            }
        }
        epv.vwc[l] = vwc;
    }
    epv.vwc_avg = vwc_avg;
    epv.psi_avg = psi_avg;
    return status;
}

} // namespace zan
