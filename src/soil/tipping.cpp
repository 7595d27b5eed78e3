// Vertical soil water flow by a daily tipping bucket: infiltration fills each layer towards
// saturation and drains the rest towards field capacity, limited by the conductivity at
// saturation; water that finds no room backs up into the layers above and into a pond of at
// most 20 mm, whose surplus runs off. Unless SHCM_flag is 2, unsaturated diffusion then
// evens out the relative extractable water of neighbouring layers. Lengths in cm, water in cm
// (mm x 0.1) and conductivities in cm/d inside this file. Writes wstate soilw and pond_water,
// wflux pondw_to_soilw, soilw_to_pondw, prcp_to_runoff, soilw_percolated and soilw_diffused,
// and epvar vwc and the tipping-bucket diagnostics.
#include <algorithm>
#include <array>
#include <cmath>

#include "soil_layers.h"
#include "zan/soil.h"

namespace zan {

namespace {

using soil::NLAYERS;
using layer_array = std::array<double, NLAYERS>;

constexpr std::size_t NFLOW = NLAYERS - 1;   // layers 0 to 5 take part in the flow
constexpr double CM_PER_M = 100.0;           // cm/m
constexpr double MM_PER_CM = 10.0;           // mm/cm
constexpr double CM_PER_MM = 0.1;            // cm/mm
constexpr double POND_MAX = 20.0;            // mm, largest pond on the surface
constexpr double SATURATION_GAP = 1e-10;     // m3/m3, a layer this close is saturated
constexpr double DRAIN_COEFF_SCALE = 0.1122; // drainage coefficient = 0.1122 Ksat^0.339
constexpr double DRAIN_COEFF_EXP = 0.339;    // Ksat in cm/d
constexpr double DIFFUS_MAX = 100.0;         // cm2/d, largest unsaturated diffusivity
constexpr double DIFFUS_SCALE = 0.88;        // cm2/d, diffusivity = 0.88 exp(17.7 theta)
constexpr double DIFFUS_RATE = 17.7;         // per unit of extractable water content
constexpr int SHCM_TIPPING_NO_DIFFUSION = 2;

struct layer_flow {
    double drain_coeff = 0.0; // 1/d
    double conduct = 0.0;     // cm/d
    double conduct_sat = 0.0; // cm/d, 0 when the layer below cannot take water
};

// Drainage coefficient and unsaturated conductivity from the chosen conductivity at
// saturation (cm/d).
layer_flow flow_of(const siteconst_struct &sitec, const layer_array &vwc, std::size_t l,
                   double conduct_sat)
{
    layer_flow f;
    f.conduct_sat = conduct_sat;
    // A layer that may not drain (most layers on a dry day) has both values 0.
    if (conduct_sat != 0.0) {
        f.drain_coeff = DRAIN_COEFF_SCALE * std::pow(conduct_sat, DRAIN_COEFF_EXP);
        f.conduct = conduct_sat * std::pow(vwc[l] / sitec.vwc_sat[l], 2.0 * sitec.soil_b[l] + 3.0);
    }
    return f;
}

double conduct_sat_cm_per_day(const siteconst_struct &sitec, std::size_t l)
{
    return sitec.hydr_conduct_sat[l] * CM_PER_M * SEC_PER_DAY;
}

double dz_cm(const siteconst_struct &sitec, std::size_t l)
{
    return sitec.soillayer_thickness[l] * CM_PER_M;
}

void store_diagnostics(epvar_struct &epv, std::size_t l, const layer_flow &f, double infilt,
                       double drain, double drn, double hold)
{
    epv.drcoeff_tipping[l] = f.drain_coeff;
    epv.conduct_tipping[l] = f.conduct;
    epv.INFILT_tipping[l] = infilt;
    epv.DRAIN_tipping[l] = drain;
    epv.DRN_tipping[l] = drn;
    epv.HOLD_tipping[l] = hold;
}

// Water that saturated layer l cannot hold backs up into the layers above; what is left
// over (cm) goes to the pond.
double back_up(const siteconst_struct &sitec, std::size_t l, double excess, layer_array &vwc)
{
    for (std::size_t k = l; k-- > 0 && excess > 0.0;) {
        const double dz = dz_cm(sitec, k);
        const double hold = std::min(excess, (sitec.vwc_sat[k] - vwc[k]) * dz);
        if (hold > 0.0) {
            vwc[k] += hold / dz;
            excess -= hold;
        }
    }
    return excess;
}

// A day with infiltration: the water arriving from above is held or drained layer by layer.
// Returns the water (cm) passed down out of the sixth layer; overflow to the pond in cm.
double infiltrate(const siteconst_struct &sitec, double infilt, layer_array &vwc, epvar_struct &epv,
                  wflux_struct &wf, double &overflow)
{
    for (std::size_t l = 0; l < NFLOW; ++l) {
        const double dz0 = dz_cm(sitec, l);
        const bool below_open = sitec.vwc_sat[l + 1] - vwc[l + 1] > SATURATION_GAP;
        const layer_flow f =
            flow_of(sitec, vwc, l, below_open ? conduct_sat_cm_per_day(sitec, l) : 0.0);
        const double hold = (sitec.vwc_sat[l] - vwc[l]) * dz0;
        double drain = 0.0;
        double drn = 0.0;
        if (infilt > 0.0 && infilt > hold) {
            drain = f.drain_coeff * (sitec.vwc_sat[l] - sitec.vwc_fc[l]) * dz0;
            drn = infilt - hold + drain;
            if (drn > f.conduct_sat) {
                drn = f.conduct_sat;
                drain = drn + hold - infilt;
            }
            vwc[l] += (infilt - drn) / dz0;
            if (vwc[l] >= sitec.vwc_sat[l]) {
                const double excess = (vwc[l] - sitec.vwc_sat[l]) * dz0;
                vwc[l] = sitec.vwc_sat[l];
                if (excess > 0.0) {
                    overflow += back_up(sitec, l, excess, vwc);
                }
            }
            infilt = drn;
        } else {
            vwc[l] += infilt / dz0;
            if (vwc[l] >= sitec.vwc_fc[l]) {
                drain = std::min((vwc[l] - sitec.vwc_fc[l]) * f.drain_coeff * dz0, f.conduct_sat);
                drn = drain;
                vwc[l] -= drain / dz0;
                infilt = drain;
            } else {
                infilt = 0.0;
            }
        }
        wf.soilw_percolated[l] = drn * MM_PER_CM;
        store_diagnostics(epv, l, f, infilt, drain, drn, hold);
    }
    return infilt;
}

// A day without infiltration: the drainage the layers would give is reported as percolation;
// the water contents stay as they are.
void report_drainage(const siteconst_struct &sitec, double infilt, const layer_array &vwc,
                     epvar_struct &epv, wflux_struct &wf)
{
    double drn = 0.0;
    for (std::size_t l = 0; l < NFLOW; ++l) {
        const double dz0 = dz_cm(sitec, l);
        const bool below_saturated = sitec.vwc_sat[l + 1] - vwc[l + 1] <= SATURATION_GAP;
        const layer_flow f =
            flow_of(sitec, vwc, l, below_saturated ? conduct_sat_cm_per_day(sitec, l) : 0.0);
        const double over_fc = vwc[l] - sitec.vwc_fc[l];
        const double drmx =
            (over_fc > SATURATION_GAP) ? std::max(0.0, over_fc * f.drain_coeff * dz0) : 0.0;
        if (l == 0) {
            drn = drmx;
        } else {
            const double hold = (vwc[l] < sitec.vwc_fc[l]) ? (sitec.vwc_fc[l] - vwc[l]) * dz0 : 0.0;
            drn = std::max(0.0, drn + drmx - hold);
        }
        drn = std::min(drn, f.conduct_sat);
        wf.soilw_percolated[l] = drn * MM_PER_CM;
        // The water a layer could hold is a diagnostic of the days with infiltration: a dry
        // day keeps the value of the last one.
        store_diagnostics(epv, l, f, infilt, 0.0, drn, epv.HOLD_tipping[l]);
    }
}

// Unsaturated diffusion across the boundaries of layers 0 to 5, driven by the difference of
// their relative extractable water.
void diffuse(const siteconst_struct &sitec, layer_array &vwc, wflux_struct &wf)
{
    for (std::size_t l = 0; l + 1 < NFLOW; ++l) {
        const std::size_t u = l + 1;
        const double dz0 = dz_cm(sitec, l);
        const double dz1 = dz_cm(sitec, u);
        const double esw0 = sitec.vwc_fc[l] - sitec.vwc_wp[l];
        const double esw1 = sitec.vwc_fc[u] - sitec.vwc_wp[u];
        const double thet0 = std::clamp(vwc[l] - sitec.vwc_wp[l], 0.0, esw0);
        const double thet1 = std::clamp(vwc[u] - sitec.vwc_wp[u], 0.0, esw1);
        const double dbar =
            std::min(DIFFUS_MAX, DIFFUS_SCALE * std::exp(DIFFUS_RATE * (thet0 * dz0 + thet1 * dz1) /
                                                         (dz0 + dz1)));
        const double grad = (thet1 / esw1 - thet0 / esw0) * (esw0 * dz0 + esw1 * dz1) / (dz0 + dz1);
        const double flow = 0.5 * dbar * grad / (dz0 + dz1); // cm/d, positive upward
        wf.soilw_diffused[l] = (flow == 0.0) ? 0.0 : -flow * MM_PER_CM;
        vwc[l] += flow / dz0;
        vwc[u] -= flow / dz1;
    }
}

} // namespace

int tipping(const siteconst_struct &sitec, const epconst_struct &epc, epvar_struct &epv,
            wstate_struct &ws, wflux_struct &wf)
{
    using soil::DEEPEST;
    layer_array vwc{};
    for (std::size_t l = 0; l < NLAYERS; ++l) {
        vwc[l] = soil::layer_vwc(ws.soilw[l], sitec.soillayer_thickness[l]);
    }

    wf.pondw_to_soilw = ws.pond_water;
    double infilt = (wf.canopyw_to_soilw + wf.prcp_to_soilw + wf.snoww_to_soilw + wf.IRG_to_prcp +
                     wf.pondw_to_soilw - wf.prcp_to_runoff) *
                    CM_PER_MM;
    wf.soilw_to_pondw = 0.0;
    wf.soilw_diffused.fill(0.0);
    if (infilt > 0.0) {
        double overflow = 0.0; // cm
        infilt = infiltrate(sitec, infilt, vwc, epv, wf, overflow);
        wf.soilw_to_pondw = overflow * MM_PER_CM;
    } else {
        report_drainage(sitec, infilt, vwc, epv, wf);
    }
    store_diagnostics(epv, DEEPEST, layer_flow{}, 0.0, 0.0, 0.0, 0.0);

    ws.pond_water += wf.soilw_to_pondw - wf.pondw_to_soilw;
    if (ws.pond_water > POND_MAX) {
        wf.prcp_to_runoff += ws.pond_water - POND_MAX;
        ws.pond_water = POND_MAX;
    }

    if (epc.SHCM_flag != SHCM_TIPPING_NO_DIFFUSION) {
        diffuse(sitec, vwc, wf);
    }
    wf.soilw_diffused[DEEPEST] = 0.0;
    wf.soilw_percolated[DEEPEST] = infilt * MM_PER_CM;

    for (std::size_t l = 0; l < DEEPEST; ++l) {
        ws.soilw[l] = soil::layer_water(vwc[l], sitec.soillayer_thickness[l]);
        epv.vwc[l] = vwc[l];
    }
    return 0;
}

} // namespace zan
