// Leaf and canopy conductances of the day: the maximum stomatal conductance (with the CO2
// effect) reduced by multipliers for light, soil water, minimum temperature and vapour
// pressure deficit, combined with cuticular and boundary-layer conductance, all corrected
// for temperature and air pressure. Reads the day's weather, the soil water and root
// distribution of epvar_struct and the EPC conductance constants; writes epvar_struct.
#include <cmath>
#include <cstddef>

#include "zan/canopy.h"
#include "zan/console.h"

namespace zan {

namespace {

constexpr double KELVIN = 273.15;               // degrees C to K
constexpr double T_REF = 293.15;                // reference temperature of the conductances, K
constexpr double P_REF = 101300.0;              // reference air pressure of the conductances, Pa
constexpr double GCORR_EXPONENT = 1.75;         // temperature exponent of gas diffusivity (-)
constexpr double PPFD_HALF = 75.0;              // photon flux of half-open stomata, umol/m2/s
constexpr double CO2_COEF = 39.43;              // CO2 response of maximum conductance (-)
constexpr double CO2_EXPONENT = -0.64;          // its exponent (-)
constexpr double CO2_NORM = 0.9115766171874484; // 39.43 * 360^-0.64: the response is 1 at 360 ppm
constexpr double EXCESS_WATER_END = 1.01;       // relative water content of complete wet stress (-)
constexpr double TMIN_CLOSE = -8.0;             // minimum temperature of complete closure, degC
constexpr double TMIN_SLOPE = 0.125; // rise of the multiplier per degree above it, 1/degC

// Soil-water multiplier of one layer from its relative extractable water.
double layer_soilstress(double vwc_ratio, double ratio_crit1, double ratio_crit2)
{
    if (vwc_ratio < ratio_crit1) {
        return vwc_ratio / ratio_crit1;
    }
    if (vwc_ratio <= ratio_crit2) {
        return 1.0;
    }
    // Falls linearly to 0 at EXCESS_WATER_END; a wetter layer stays at 0 rather than giving
    // a negative conductance.
    const double m = (EXCESS_WATER_END - vwc_ratio) / (EXCESS_WATER_END - ratio_crit2);
    return m > 0.0 ? m : 0.0;
}

// Root-length-weighted soil-water multiplier; the layer multipliers go to epv.
double soilstress(const siteconst_struct &sitec, epvar_struct &epv)
{
    double m_soilstress = 0.0;
    for (int layer = 0; layer < N_SOILLAYERS; ++layer) {
        const double vwc = epv.vwc[layer];
        const double vwc_wp = sitec.vwc_wp[layer];
        double vwc_ratio = 0.0;
        if (vwc > vwc_wp) {
            vwc_ratio = (vwc - vwc_wp) / (sitec.vwc_sat[layer] - vwc_wp);
        }
        const double m =
            layer_soilstress(vwc_ratio, epv.vwc_ratio_crit1[layer], epv.vwc_ratio_crit2[layer]);
        epv.m_soilstress_layer[layer] = m;
        m_soilstress += m * epv.rootlength_prop[layer];
    }
    return m_soilstress;
}

double tmin_multiplier(double tmin)
{
    if (tmin > 0.0) {
        return 1.0;
    }
    if (tmin < TMIN_CLOSE) {
        return 0.0;
    }
    return 1.0 + TMIN_SLOPE * tmin;
}

double vpd_multiplier(double vpd, double vpd_open, double vpd_close)
{
    if (vpd < vpd_open) {
        return 1.0;
    }
    if (vpd > vpd_close) {
        return 0.0;
    }
    return (vpd_close - vpd) / (vpd_close - vpd_open);
}

// Total leaf conductance to water vapour: boundary layer in series with stomata and
// cuticle in parallel.
double total_leaf_conductance(double gl_bl, double gl_s, double gl_c)
{
    return gl_bl * (gl_s + gl_c) / (gl_bl + gl_s + gl_c);
}

} // namespace

int conduct_calc(const control_struct &ctrl, const metvar_struct &metv, const epconst_struct &epc,
                 const siteconst_struct &sitec, int simyr, epvar_struct &epv)
{
    const double gcorr = std::pow((metv.tday + KELVIN) / T_REF, GCORR_EXPONENT) * P_REF / metv.pa;
    const double gl_bl = epc.gl_bl * gcorr;
    const double gl_c = epc.gl_c * gcorr;

    const double m_ppfd_sun = metv.ppfd_per_plaisun / (metv.ppfd_per_plaisun + PPFD_HALF);
    const double m_ppfd_shade = metv.ppfd_per_plaishade / (metv.ppfd_per_plaishade + PPFD_HALF);

    double m_co2 = 1.0;
    if (epc.CO2conduct_flag != 0) {
        m_co2 = CO2_COEF * std::pow(metv.co2, CO2_EXPONENT) / CO2_NORM;
    }

    // The annual conductances serve the normal run and the transient phase, not the spin-up.
    double max_conduct = 0.0;
    if (ctrl.varMSC_flag != 0 && ctrl.spinup != 1) {
        if (simyr < 0 || static_cast<std::size_t>(simyr) >= epc.msc_array.size()) {
            con_print("ERROR: no annual maximum stomatal conductance for simulation year %d "
                      "(conduct_calc)\n",
                      simyr);
            return 1;
        }
        max_conduct = epc.msc_array[static_cast<std::size_t>(simyr)] * m_co2;
    } else {
        max_conduct = epc.gl_smax * m_co2;
    }

    const double m_soilstress = soilstress(sitec, epv);
    const double m_tmin = tmin_multiplier(metv.tmin);
    const double m_vpd = vpd_multiplier(metv.vpd, epc.vpd_open, epc.vpd_close);

    const double m_final_sun = m_ppfd_sun * m_soilstress * m_tmin * m_vpd;
    const double m_final_shade = m_ppfd_shade * m_soilstress * m_tmin * m_vpd;

    const double gl_s_sun = max_conduct * m_final_sun * gcorr;
    const double gl_s_shade = max_conduct * m_final_shade * gcorr;

    // Intercepted water and sensible heat leave the leaf through the boundary layer only.
    const double gl_e_wv = gl_bl;
    const double gl_sh = gl_bl;

    epv.m_soilstress = m_soilstress;
    epv.m_ppfd_sun = m_ppfd_sun;
    epv.m_ppfd_shade = m_ppfd_shade;
    epv.m_tmin = m_tmin;
    epv.m_vpd = m_vpd;
    epv.m_final_sun = m_final_sun;
    epv.m_final_shade = m_final_shade;
    epv.max_conduct = max_conduct;
    epv.gl_bl = gl_bl;
    epv.gl_c = gl_c;
    epv.gl_s_sun = gl_s_sun;
    epv.gl_s_shade = gl_s_shade;
    epv.gl_e_wv = gl_e_wv;
    epv.gl_sh = gl_sh;
    epv.gl_t_wv_sun = total_leaf_conductance(gl_bl, gl_s_sun, gl_c);
    epv.gl_t_wv_shade = total_leaf_conductance(gl_bl, gl_s_shade, gl_c);
    epv.gc_e_wv = gl_e_wv * epv.proj_lai;
    epv.gc_sh = gl_sh * epv.proj_lai;
    return 0;
}

} // namespace zan
