// Canopy evapotranspiration of the day: the intercepted water evaporates first (through the
// canopy boundary layer, with the shortwave absorbed by the canopy); the sunlit and shaded
// leaves transpire for the rest of the day length, and the soil-water multiplier reduces the
// demand. Intercepted water left over drips to the soil the same day. Reads conductances,
// leaf areas and the soil-water multiplier of epvar_struct and the day's weather; writes
// wf.canopyw_evap, wf.canopyw_to_soilw and wf.soilw_trans_SUM.
#include "zan/canopy.h"
#include "zan/console.h"

namespace zan {

namespace {

// Penman-Monteith rate (kg/m2/s) of a surface under the day's air. Returns false on failure.
bool evaporation_rate(const metvar_struct &metv, double rv, double rh, double irad, double &e)
{
    pmet_struct pmet;
    pmet.ta = metv.tday;
    pmet.pa = metv.pa;
    pmet.vpd = metv.vpd;
    pmet.irad = irad;
    pmet.rv = rv;
    pmet.rh = rh;
    return penmon(pmet, 0, e) == 0;
}

// Transpiration of sunlit and shaded leaves over `t_dayl` seconds (kg/m2).
bool transpiration(const metvar_struct &metv, const epvar_struct &epv, double t_dayl, double &trans)
{
    bool ok = true;
    double t = 0.0;
    if (!evaporation_rate(metv, 1.0 / epv.gl_t_wv_sun, 1.0 / epv.gl_sh, metv.swabs_per_plaisun,
                          t)) {
        con_print("ERROR: penmon() for adjusted transpiration... \n");
        ok = false;
    }
    const double trans_sun = t * t_dayl * epv.plaisun;

    t = 0.0;
    if (!evaporation_rate(metv, 1.0 / epv.gl_t_wv_shade, 1.0 / epv.gl_sh, metv.swabs_per_plaishade,
                          t)) {
        con_print("ERROR: penmon() for adjusted transpiration... \n");
        ok = false;
    }
    const double trans_shade = t * t_dayl * epv.plaishade;

    trans = trans_sun + trans_shade;
    return ok;
}

} // namespace

int canopy_et(const epconst_struct &epc, const metvar_struct &metv, const epvar_struct &epv,
              wflux_struct &wf)
{
    (void)epc; // the canopy's constants enter through the conductances of epv
    bool ok = true;
    double trans = 0.0;
    double cwe = 0.0;
    const double dayl = metv.dayl;
    const double intercepted = wf.prcp_to_canopyw;

    if (intercepted != 0.0) {
        double e = 0.0;
        if (!evaporation_rate(metv, 1.0 / epv.gc_e_wv, 1.0 / epv.gc_sh, metv.swabs, e)) {
            con_print("ERROR: penmon() for canopy evap... \n");
            ok = false;
        }
        const double e_dayl = intercepted / e; // time to evaporate the intercepted water, s
        if (e_dayl > dayl) {
            // The water lasts all day: the leaves stay wet and do not transpire.
            trans = 0.0;
            cwe = dayl * e;
        } else {
            cwe = intercepted;
            if (!transpiration(metv, epv, dayl - e_dayl, trans)) {
                ok = false;
            }
        }
    } else if (!transpiration(metv, epv, dayl, trans)) {
        ok = false;
    }

    wf.soilw_trans_SUM = epv.m_soilstress * trans;
    wf.canopyw_evap = cwe;
    wf.canopyw_to_soilw = intercepted - cwe;
    return ok ? 0 : 1;
}

} // namespace zan
