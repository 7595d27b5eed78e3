// Vertical soil water flow by an explicit sub-daily solution of gravity drainage plus
// diffusion between neighbouring layers, with an adaptive step length. Infiltration enters the
// top layer up to saturation at every sub-step; what cannot enter by the end of the day returns
// to the pond. The deepest layer passes its net gain on as deep percolation. Writes wstate
// soilw and pond_water, wflux pondw_to_soilw, soilw_to_pondw, soilw_percolated and
// soilw_diffused, and epvar vwc and the hydraulic diagnostics of the first and last sub-steps.
#include <algorithm>
#include <array>
#include <cmath>

#include "soil_layers.h"
#include "zan/soil.h"

namespace zan {

namespace {

using soil::NLAYERS;
using layer_array = std::array<double, NLAYERS>;

constexpr std::size_t NBOUNDARIES = NLAYERS - 1; // boundaries between neighbouring layers
constexpr int DISCRETLEVEL_OFFSET = 3;           // added to the user's discretisation level
constexpr double FIRST_STEP = 1.0;               // s, length of the first sub-step
constexpr double PSI_TO_SUCTION_HEAD = -100.0;   // m of water per MPa, as suction
constexpr double MM_PER_M = 1000.0;              // mm of water per m of water column

// Per-day constants of the layers, computed once so that the sub-steps do only the work that
// changes from one sub-step to the next.
struct layer_constants {
    layer_array dz{};           // thickness, m
    layer_array soilw_sat{};    // water at saturation, kg/m2
    layer_array soilw_fc{};     // water at field capacity, kg/m2
    layer_array soilw_hw{};     // hygroscopic water, kg/m2
    layer_array conduct_exp{};  // 2b + 3, exponent of the conductivity curve
    layer_array diffus_exp{};   // b + 2, exponent of the diffusivity curve
    layer_array diffus_coeff{}; // b Ksat (-100 psi_sat) / vwc_sat, diffusivity scale, m2/s
    layer_array dz_sum{};       // dz(l) + dz(l+1) for the boundary below layer l, m
};

layer_constants make_constants(const siteconst_struct &sitec)
{
    using soil::layer_water;
    layer_constants k;
    for (std::size_t l = 0; l < NLAYERS; ++l) {
        const double b = sitec.soil_b[l];
        k.dz[l] = sitec.soillayer_thickness[l];
        k.soilw_sat[l] = layer_water(sitec.vwc_sat[l], k.dz[l]);
        k.soilw_fc[l] = layer_water(sitec.vwc_fc[l], k.dz[l]);
        k.soilw_hw[l] = layer_water(sitec.vwc_hw[l], k.dz[l]);
        k.conduct_exp[l] = 2.0 * b + 3.0;
        k.diffus_exp[l] = b + 2.0;
        k.diffus_coeff[l] = b * sitec.hydr_conduct_sat[l] *
                            (PSI_TO_SUCTION_HEAD * sitec.psi_sat[l]) / sitec.vwc_sat[l];
    }
    for (std::size_t l = 0; l < NBOUNDARIES; ++l) {
        k.dz_sum[l] = k.dz[l] + k.dz[l + 1];
    }
    return k;
}

// Water a layer can give to a neighbour: what lies above field capacity, or above the
// hygroscopic water when the layer is drier than field capacity.
double water_to_give(const layer_constants &k, const layer_array &soilw, std::size_t l)
{
    const double floor_water = (soilw[l] >= k.soilw_fc[l]) ? k.soilw_fc[l] : k.soilw_hw[l];
    return std::max(0.0, soilw[l] - floor_water);
}

double room_to_saturation(const layer_constants &k, const layer_array &soilw, std::size_t l)
{
    return std::max(0.0, k.soilw_sat[l] - soilw[l]);
}

// The working state of one day.
struct day_state {
    layer_array soilw{};           // kg/m2
    layer_array vwc{};             // m3/m3
    layer_array hydr_conduct{};    // m/s, conductivity at each boundary's upper layer
    layer_array hydr_diffus{};     // m2/s, thickness-weighted diffusivity at each boundary
    double deepest_vwc_seen = 0.0; // vwc of the deepest layer when its boundary was computed
    double infilt = 0.0;           // kg/m2 waiting to enter the top layer
};

// One sub-step of length n_sec (s). Returns the largest one-second change of water content.
double substep(const siteconst_struct &sitec, const layer_constants &k, double n_sec, day_state &s,
               wflux_struct &wf)
{
    // Top layer intake; the rest waits for the next sub-step.
    const double intake = std::min(s.infilt, room_to_saturation(k, s.soilw, 0));
    if (intake > 0.0) {
        s.soilw[0] += intake;
        s.vwc[0] = soil::layer_vwc(s.soilw[0], k.dz[0]);
        s.infilt -= intake;
    }

    double vwc_diff_max = 0.0;
    for (std::size_t l = 0; l < NBOUNDARIES; ++l) {
        const std::size_t u = l + 1;
        const double rel_l = s.vwc[l] / sitec.vwc_sat[l];
        const double rel_u = s.vwc[u] / sitec.vwc_sat[u];
        s.hydr_conduct[l] = sitec.hydr_conduct_sat[l] * std::pow(rel_l, k.conduct_exp[l]);
        const double d_l = k.diffus_coeff[l] * std::pow(rel_l, k.diffus_exp[l]);
        const double d_u = k.diffus_coeff[u] * std::pow(rel_u, k.diffus_exp[u]);
        s.hydr_diffus[l] = (d_l * k.dz[l] + d_u * k.dz[u]) / k.dz_sum[l];
        if (u == soil::DEEPEST) {
            s.deepest_vwc_seen = s.vwc[u];
        }

        double percol = s.hydr_conduct[l] * MM_PER_M;                        // mm/s
        double diffus = (s.vwc[l] - s.vwc[u]) * s.hydr_diffus[l] * MM_PER_M; // mm/s
        double wflux = (percol + diffus) * n_sec;
        if (wflux > 0.0) {
            const double limit =
                std::min(water_to_give(k, s.soilw, l), room_to_saturation(k, s.soilw, u));
            if (wflux > limit) {
                wflux = limit;
                percol = wflux / n_sec;
                diffus = 0.0;
            }
        } else {
            const double limit =
                std::min(water_to_give(k, s.soilw, u), room_to_saturation(k, s.soilw, l));
            if (-wflux > limit) {
                wflux = -limit;
                diffus = wflux / n_sec;
                percol = 0.0;
            }
        }

        const double rate = percol + diffus; // mm/s
        vwc_diff_max =
            std::max(vwc_diff_max, std::fabs(s.vwc[l] - (s.soilw[l] - rate) / k.dz[l] / MM_PER_M));
        if (l + 2 < NLAYERS) {
            vwc_diff_max = std::max(vwc_diff_max,
                                    std::fabs(s.vwc[u] - (s.soilw[u] + rate) / k.dz[u] / MM_PER_M));
        }

        s.soilw[l] -= wflux;
        s.soilw[u] += wflux;
        s.vwc[l] = soil::layer_vwc(s.soilw[l], k.dz[l]);
        s.vwc[u] = soil::layer_vwc(s.soilw[u], k.dz[u]);
        wf.soilw_percolated[l] += n_sec * percol;
        wf.soilw_diffused[l] += n_sec * diffus;
    }
    return vwc_diff_max;
}

// The powers of ten that doubles hold exactly, 1e0 to 1e22: the same values as pow(10, k).
constexpr std::array<double, 23> EXACT_POWERS_OF_TEN = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10 to the power of a whole number `k` >= 0, from the table where it holds the value.
double power_of_ten(double k)
{
    if (k < static_cast<double>(EXACT_POWERS_OF_TEN.size())) {
        return EXACT_POWERS_OF_TEN[static_cast<std::size_t>(k)];
    }
    return std::pow(10.0, k);
}

// Length of the next sub-step from the largest one-second change of content: shorter when the
// contents change fast, the whole remaining day when nothing changes. Computed in floating
// point and capped at the time left before it becomes a whole number of seconds.
double next_step_length(double vwc_diff_max, int discretlevel, double time_left)
{
    double n_sec = SEC_PER_DAY;
    if (vwc_diff_max > 0.0) {
        const double e = discretlevel + std::floor(std::log10(vwc_diff_max));
        n_sec = (e < 0.0) ? power_of_ten(std::fabs(e)) : 1.0;
    }
    return std::floor(std::min(n_sec, time_left));
}

// Conductivity and diffusivity as the sub-step left them; the deepest layer, which has no
// boundary below, gets its own values from its content at its upper boundary.
void store_diagnostics(const siteconst_struct &sitec, const layer_constants &k, const day_state &s,
                       std::array<double, NLAYERS> &conduct, std::array<double, NLAYERS> &diffus)
{
    constexpr std::size_t d = soil::DEEPEST;
    for (std::size_t l = 0; l < NBOUNDARIES; ++l) {
        conduct[l] = s.hydr_conduct[l];
        diffus[l] = s.hydr_diffus[l];
    }
    const double rel = s.deepest_vwc_seen / sitec.vwc_sat[d];
    conduct[d] = sitec.hydr_conduct_sat[d] * std::pow(rel, k.conduct_exp[d]);
    diffus[d] = k.diffus_coeff[d] * std::pow(rel, k.diffus_exp[d]);
}

} // namespace

int richards(const siteconst_struct &sitec, const epconst_struct &epc, epvar_struct &epv,
             wstate_struct &ws, wflux_struct &wf)
{
    const layer_constants k = make_constants(sitec);
    const int discretlevel = epc.discretlevel_Richards + DISCRETLEVEL_OFFSET;

    day_state s;
    s.soilw = ws.soilw;
    s.vwc = epv.vwc;
    wf.pondw_to_soilw = ws.pond_water;
    s.infilt = wf.canopyw_to_soilw + wf.prcp_to_soilw + wf.snoww_to_soilw + wf.IRG_to_prcp +
               wf.pondw_to_soilw - wf.prcp_to_runoff;
    wf.soilw_percolated.fill(0.0);
    wf.soilw_diffused.fill(0.0);

    // The clock advances by the length each sub-step's fluxes were applied with; the last
    // sub-step is shortened so that the fluxes cover exactly one day.
    double n_sec = FIRST_STEP;
    double n_second = 0.0;
    bool first = true;
    while (n_second < SEC_PER_DAY) {
        const double vwc_diff_max = substep(sitec, k, n_sec, s, wf);
        if (first) {
            store_diagnostics(sitec, k, s, epv.hydr_conduct_S, epv.hydr_diffus_S);
            first = false;
        }
        n_second += n_sec;
        if (n_second >= SEC_PER_DAY) {
            store_diagnostics(sitec, k, s, epv.hydr_conduct_E, epv.hydr_diffus_E);
            break;
        }
        n_sec = std::max(FIRST_STEP,
                         next_step_length(vwc_diff_max, discretlevel, SEC_PER_DAY - n_second));
    }

    // Infiltration that found no room in the top layer stays on the surface.
    wf.soilw_to_pondw = s.infilt;
    ws.pond_water += wf.soilw_to_pondw - wf.pondw_to_soilw;

    for (std::size_t l = 0; l < soil::DEEPEST; ++l) {
        ws.soilw[l] = s.soilw[l];
        epv.vwc[l] = s.vwc[l];
    }
    wf.soilw_percolated[soil::DEEPEST] = s.soilw[soil::DEEPEST] - ws.soilw[soil::DEEPEST];
    wf.soilw_diffused[soil::DEEPEST] = 0.0;
    return 0;
}

} // namespace zan
