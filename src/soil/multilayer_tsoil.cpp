// Soil temperature of the day: the surface relaxes towards the daylight air temperature, more
// slowly under snow and, when warming, under a dense canopy; the layer temperatures follow
// either an empirical profile between the surface and the site's mean annual air temperature
// or a damped annual temperature wave driven by bulk density, soil water and a
// radiation-adjusted air temperature (STCM_flag). Writes metvar tsoil_surface, tsoil,
// tsoil_avg, tsoil_surface_pre and tday_pre.
#include <algorithm>
#include <cmath>

#include "soil_layers.h"
#include "zan/phenology.h"
#include "zan/soil.h"

namespace zan {

namespace {

constexpr double HEATING_COEFF_SNOW = 0.1;  // share of the air-soil difference closed per day
constexpr double HEATING_COEFF_BARE = 0.25; // the same without snow
constexpr double MIN_VEGETATION_EFFECT = 0.5;
constexpr double PROFILE_SLOPE = 0.1448;     // empirical profile: 0.1448 ln(depth in m) + 0.6667
constexpr double PROFILE_INTERCEPT = 0.6667; // share of the way to the annual mean
// Damped annual wave
constexpr double DAMP_BASE = 1000.0;     // mm, damping depth of a soil of no bulk density
constexpr double DAMP_BD_SCALE = 2500.0; // mm, increase of the damping depth with bulk density
constexpr double DAMP_BD_COEFF = 686.0;  // bulk density response of the damping depth
constexpr double DAMP_BD_RATE = -5.63;   // per g/cm3
constexpr double DAMP_WET = 500.0;       // mm, damping depth of a wet soil
constexpr double WATER_CAP_BASE = 0.356; // water holding per unit depth: 0.356 - 0.144 BD
constexpr double WATER_CAP_BD = 0.144;   // per g/cm3
constexpr double CM_PER_M = 100.0;       // cm/m
constexpr double MM_PER_M = 1000.0;      // mm/m
constexpr double ANGULAR_FREQ = 0.0174;  // radians per day of the annual wave
constexpr int HOTTEST_DAY = 200;         // day of the phenological year of the wave's maximum

double vegetation_effect(const epconst_struct &epc, const metvar_struct &metv,
                         const epvar_struct &epv)
{
    double effect = 1.0;
    if (metv.tday > metv.tsoil_surface_pre && epv.proj_lai > 0.0) {
        effect = std::exp(-epc.ext_coef * epv.proj_lai);
    }
    return std::max(effect, MIN_VEGETATION_EFFECT);
}

// Temperature of a layer by the damped annual wave.
double damped_wave(int yday, const epconst_struct &epc, const siteconst_struct &sitec,
                   const metvar_struct &metv, const epvar_struct &epv, std::size_t l)
{
    const double bd = sitec.BD[l];
    const double stv1 =
        DAMP_BASE + DAMP_BD_SCALE * bd / (bd + DAMP_BD_COEFF * std::exp(DAMP_BD_RATE * bd));
    const double stv2 = std::log(DAMP_WET / stv1);
    const double wc = epv.vwc_avg / ((WATER_CAP_BASE - WATER_CAP_BD * bd) *
                                     sitec.soillayer_depth[soil::AVG_LAYERS - 1] * CM_PER_M);
    const double ratio = (1.0 - wc) / (1.0 + wc);
    const double fx = std::exp(ratio * ratio * stv2);
    const double f1 = 1.0 / (fx * stv1);
    // The wave runs on the phenological year, so at a southern site it peaks half a year
    // after the northern day (calendar day 18) and restarts with the southern season.
    const double alx = (phenological_day(sitec, yday) - HOTTEST_DAY) * ANGULAR_FREQ;
    const double ta = sitec.tair_annavg + sitec.tair_annrange * std::cos(alx) / 2.0;
    const double td = metv.F_temprad_ra - ta;
    const double zd = -sitec.soillayer_midpoint[l] * MM_PER_M * f1 * epc.c_param_tsoil;
    return sitec.tair_annavg +
           std::exp(zd) * ((sitec.tair_annrange / 2.0) * std::cos(alx + zd) + td);
}

} // namespace

int multilayer_tsoil(int yday, const epconst_struct &epc, const siteconst_struct &sitec,
                     const wstate_struct &ws, metvar_struct &metv, const epvar_struct &epv)
{
    using namespace soil;
    const double hc = (ws.snoww != 0.0) ? HEATING_COEFF_SNOW : HEATING_COEFF_BARE;
    metv.tsoil_surface +=
        (metv.tday - metv.tsoil_surface_pre) * hc * vegetation_effect(epc, metv, epv);
    const double temp_diff_total = sitec.tair_annavg - metv.tsoil_surface;

    const double column_depth = sitec.soillayer_depth[AVG_LAYERS - 1];
    double tsoil_avg = 0.0;
    for (std::size_t l = 0; l < NLAYERS; ++l) {
        double tsoil = metv.tsoil_surface +
                       (PROFILE_SLOPE * std::log(sitec.soillayer_midpoint[l]) + PROFILE_INTERCEPT) *
                           temp_diff_total;
        if (epc.STCM_flag != 0) {
            tsoil = damped_wave(yday, epc, sitec, metv, epv, l);
        }
        metv.tsoil[l] = tsoil;
        if (l < AVG_LAYERS) {
            tsoil_avg += tsoil * sitec.soillayer_thickness[l] / column_depth;
        }
    }
    metv.tsoil_surface_pre = metv.tsoil_surface;
    metv.tday_pre = metv.tday;
    metv.tsoil_avg = tsoil_avg;
    return 0;
}

} // namespace zan
