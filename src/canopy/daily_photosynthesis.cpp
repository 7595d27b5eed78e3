// The canopy's photosynthesis of the day. On a day with leaves, a current growth period,
// daylight and snow at or below the snow-cover limit, each leaf class (sunlit, shaded) gets
// its leaf nitrogen, light, CO2 conductance and day respiration per unit leaf area, and its
// net assimilation plus day respiration, scaled by leaf area and day length, becomes the
// gross photosynthesis flux into the assimilate pool (cflux_struct). On other days the
// assimilation results of epvar_struct and of both psn_struct records are cleared.
#include "zan/canopy.h"

namespace zan {

namespace {

constexpr double KELVIN = 273.15;             // degrees C to K
constexpr double UMOL_PER_MOL = 1000000.0;    // umol/mol
constexpr double R_GAS_CO2 = 13.30288;        // gas constant over the CO2 to water vapour
                                              // diffusivity ratio, 8.3143 * 1.6, J/mol/K
constexpr double UMOL_CO2_TO_KGC = 1.2011e-8; // kgC per umol of CO2

// Inputs of one leaf class. The leaf conductance to water vapour (m/s) becomes a
// conductance to CO2 per unit of partial pressure (umol/m2/s/Pa).
void set_leaf_class(const epconst_struct &epc, const metvar_struct &metv, double proj_sla,
                    double ppfd, double gl_t_wv, double dlmr, psn_struct &psn)
{
    psn.c3 = epc.c3_flag;
    psn.co2 = metv.co2;
    psn.pa = metv.pa;
    psn.t = metv.tday;
    psn.lnc = 1.0 / (proj_sla * epc.leaf_cn);
    psn.flnr = epc.flnr;
    psn.flnp = epc.flnp;
    psn.ppfd = ppfd;
    psn.g = gl_t_wv * UMOL_PER_MOL / (R_GAS_CO2 * (metv.tday + KELVIN));
    psn.dlmr = dlmr;
}

void clear_leaf_class(psn_struct &psn)
{
    psn.Ci = 0.0;
    psn.lnc = 0.0;
    psn.g = 0.0;
    psn.dlmr = 0.0;
    psn.Vmax = 0.0;
    psn.Jmax = 0.0;
    psn.A = 0.0;
}

// Gross photosynthesis of a leaf class, kgC/m2/d: the net rate plus the day respiration
// (umol/m2 leaf/s) over the class's leaf area and the day length.
double gross_flux(double assim, double dlmr, double plai, double dayl)
{
    return (assim + dlmr) * plai * dayl * UMOL_CO2_TO_KGC;
}

} // namespace

int daily_photosynthesis(const epconst_struct &epc, const metvar_struct &metv,
                         const cstate_struct &cs, const phenology_struct &phen,
                         const wstate_struct &ws, const GSI_struct &GSI, epvar_struct &epv,
                         psn_struct &psn_sun, psn_struct &psn_shade, cflux_struct &cf)
{
    const bool active = cs.leafc != 0.0 && phen.remdays_curgrowth != 0.0 && metv.dayl != 0.0 &&
                        ws.snoww <= GSI.snowcover_limit;
    if (!active) {
        epv.assim_sun = 0.0;
        epv.assim_shade = 0.0;
        clear_leaf_class(psn_sun);
        clear_leaf_class(psn_shade);
        epv.m_ppfd_sun = 0.0;
        epv.m_ppfd_shade = 0.0;
        return 0;
    }

    set_leaf_class(epc, metv, epv.sun_proj_sla, metv.ppfd_per_plaisun, epv.gl_t_wv_sun,
                   epv.dlmr_area_sun, psn_sun);
    if (photosynthesis(epc, metv, psn_sun) != 0) {
        return 1;
    }
    epv.assim_sun = psn_sun.A;
    cf.psnsun_to_cpool = gross_flux(epv.assim_sun, epv.dlmr_area_sun, epv.plaisun, metv.dayl);

    set_leaf_class(epc, metv, epv.shade_proj_sla, metv.ppfd_per_plaishade, epv.gl_t_wv_shade,
                   epv.dlmr_area_shade, psn_shade);
    if (photosynthesis(epc, metv, psn_shade) != 0) {
        return 1;
    }
    epv.assim_shade = psn_shade.A;
    cf.psnshade_to_cpool =
        gross_flux(epv.assim_shade, epv.dlmr_area_shade, epv.plaishade, metv.dayl);
    return 0;
}

} // namespace zan
