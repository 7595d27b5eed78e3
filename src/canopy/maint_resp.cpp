// Maintenance respiration of the day for each living plant compartment, proportional to its
// nitrogen content with a Q10 response to the compartment's temperature (day and night air
// for leaves, the rooted soil layers for roots, the daily mean for the rest), optionally
// acclimated to the 10-day mean temperature; and the leaf day respiration per unit sunlit
// and shaded leaf area for photosynthesis. Reads cstate_struct, nstate_struct, the day's
// temperatures and the root distribution; writes cflux_struct and epvar_struct.
#include <array>
#include <cmath>

#include "zan/canopy.h"
#include "zan/console.h"

namespace zan {

namespace {

constexpr double T_REF = 20.0;                     // reference temperature of mrpern, degC
constexpr double Q10_FIXED = 2.0;                  // Q10 without temperature dependence (-)
constexpr double Q10_INTERCEPT = 3.22;             // temperature-dependent Q10 at 0 degC (-)
constexpr double Q10_SLOPE = 0.046;                // its decrease per degree of tavg, 1/degC
constexpr double Q10_STEP = 10.0;                  // degrees per Q10 step
constexpr double KGC_DAY_TO_UMOL_S = 0.0010377504; // 86400 * 1.2011e-8: kgC/m2/d per
                                                   // umol CO2/m2/s
constexpr double ACCLIM_COEF = -0.00794;           // log10 change of respiration per degree, 1/degC
constexpr double ACCLIM_BASE = 10.0;

using layer_factors = std::array<double, N_SOILLAYERS>;

// Respiration of a pool distributed over the rooted layers by root length, each layer at
// its own soil temperature (`factor`: the temperature factor of each rooted layer).
double rooted_resp(double n, double mrpern, int n_rootlayers, const layer_factors &factor,
                   const epvar_struct &epv)
{
    double resp = 0.0;
    for (int layer = 0; layer < n_rootlayers; ++layer) {
        resp += n * epv.rootlength_prop[layer] * mrpern * factor[layer];
    }
    return resp;
}

} // namespace

int maint_resp(const cstate_struct &cs, const nstate_struct &ns, const epconst_struct &epc,
               const metvar_struct &metv, cflux_struct &cf, epvar_struct &epv)
{
    const int n_rootlayers = epv.n_rootlayers;
    if (n_rootlayers < 0 || n_rootlayers > N_SOILLAYERS) {
        con_print("ERROR: number of rooted layers (%d) out of range (maint_resp)\n", n_rootlayers);
        return 1;
    }

    const double q10 = epc.q10depend_flag != 0 ? Q10_INTERCEPT - Q10_SLOPE * metv.tavg : Q10_FIXED;
    const double mrpern = epc.mrpern;
    auto f = [q10](double t) { return std::pow(q10, (t - T_REF) / Q10_STEP); };
    // Each temperature's factor is computed once and shared by the pools at that temperature.
    const double f_tavg = f(metv.tavg);
    layer_factors f_tsoil{};
    for (int layer = 0; layer < n_rootlayers; ++layer) {
        f_tsoil[layer] = f(metv.tsoil[layer]);
    }

    double leaf_day_mr = 0.0;
    double leaf_night_mr = 0.0;
    double dlmr_area_sun = 0.0;
    double dlmr_area_shade = 0.0;
    if (cs.leafc != 0.0) {
        const double f_tday = f(metv.tday);
        leaf_day_mr = ns.leafn * mrpern * f_tday * metv.dayl / SEC_PER_DAY;
        const double n_area_sun = 1.0 / (epv.sun_proj_sla * epc.leaf_cn);
        const double n_area_shade = 1.0 / (epv.shade_proj_sla * epc.leaf_cn);
        dlmr_area_sun = n_area_sun * mrpern * f_tday / KGC_DAY_TO_UMOL_S;
        dlmr_area_shade = n_area_shade * mrpern * f_tday / KGC_DAY_TO_UMOL_S;
        leaf_night_mr =
            ns.leafn * mrpern * f(metv.tnight) * (SEC_PER_DAY - metv.dayl) / SEC_PER_DAY;
    }

    double froot_mr =
        cs.frootc != 0.0 ? rooted_resp(ns.frootn, mrpern, n_rootlayers, f_tsoil, epv) : 0.0;
    double fruit_mr = cs.fruitc != 0.0 ? ns.fruitn * mrpern * f_tavg : 0.0;

    double livestem_mr = 0.0;
    double livecroot_mr = 0.0;
    double softstem_mr = 0.0;
    if (epc.woody != 0) {
        livestem_mr = ns.livestemn * mrpern * f_tavg;
        livecroot_mr = rooted_resp(ns.livecrootn, mrpern, n_rootlayers, f_tsoil, epv);
    } else {
        softstem_mr = ns.softstemn * mrpern * f_tavg;
    }

    // Acclimation lowers respiration in a warm spell and raises it in a cold one; the leaf
    // day respiration handed to photosynthesis stays unacclimated.
    if (epc.acclimation_flag == 1 || epc.acclimation_flag == 3) {
        const double acclim = std::pow(ACCLIM_BASE, ACCLIM_COEF * (metv.tavg10_ra - T_REF));
        leaf_day_mr *= acclim;
        leaf_night_mr *= acclim;
        froot_mr *= acclim;
        fruit_mr *= acclim;
        livestem_mr *= acclim;
        livecroot_mr *= acclim;
        softstem_mr *= acclim;
    }

    cf.leaf_day_mr = leaf_day_mr;
    cf.leaf_night_mr = leaf_night_mr;
    cf.froot_mr = froot_mr;
    cf.livestem_mr = livestem_mr;
    cf.livecroot_mr = livecroot_mr;
    cf.fruit_mr = fruit_mr;
    cf.softstem_mr = softstem_mr;
    epv.dlmr_area_sun = dlmr_area_sun;
    epv.dlmr_area_shade = dlmr_area_shade;
    return 0;
}

} // namespace zan
