// Hand-built site constants and day records for the soil tests and benchmarks: the fixed
// geometry of the seven layers, three texture classes with the hydraulic constants that the
// site reader derives from texture, and a uniform soil with round numbers for hand
// calculations. Free of the test framework so that the benchmarks can use it as well.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "zan/constants.h"
#include "zan/site_epc_records.h"
#include "zan/water_records.h"

namespace zan::test {

using layers = std::array<double, N_SOILLAYERS>;

inline constexpr layers LAYER_DEPTH = {0.1, 0.3, 0.6, 1.0, 2.0, 3.0, 10.0};
inline constexpr layers LAYER_THICKNESS = {0.1, 0.2, 0.3, 0.4, 1.0, 1.0, 7.0};
inline constexpr layers LAYER_MIDPOINT = {0.05, 0.2, 0.45, 0.8, 1.5, 2.5, 6.5};
inline constexpr double PSI_HW = -158.48931924611142; // MPa, hygroscopic water of every soil

// One row of the texture class table with the sand and silt that select it.
struct texture {
    const char *name;
    double sand, silt;                     // %
    double b, vwc_sat, vwc_fc, vwc_wp, BD; // class parameters
    double RCN;                            // curve number of the class
};

inline constexpr texture SAND = {"sand", 92, 4, 3.45, 0.40, 0.155, 0.03, 1.60, 50};
inline constexpr texture LOAM = {"loam", 40, 40, 6.12, 0.46, 0.31, 0.13, 1.54, 56};
inline constexpr texture CLAY = {"clay", 20, 20, 12.46, 0.525, 0.46, 0.29, 1.38, 72};

inline siteconst_struct site_geometry()
{
    siteconst_struct s;
    s.soillayer_depth = LAYER_DEPTH;
    s.soillayer_thickness = LAYER_THICKNESS;
    s.soillayer_midpoint = LAYER_MIDPOINT;
    s.psi_hw = PSI_HW;
    s.gwd_act = NODATA;
    s.tair_annavg = 10.0;
    s.tair_annrange = 20.0;
    return s;
}

// A site of one texture in every layer, with the constants the site reader derives from
// texture: air-entry potential and conductivity from sand and clay, hygroscopic water from
// the retention curve at -10^2.2 MPa, water contents spread at least 0.01 apart.
inline siteconst_struct textured_site(const texture &t)
{
    siteconst_struct s = site_geometry();
    const double clay = 100.0 - t.sand - t.silt;
    const double psi_sat = -9.8e-05 * std::pow(10.0, 1.54 - 0.0095 * t.sand + 0.0063 * t.silt);
    double hw = t.vwc_sat * std::log(t.b) / std::log(PSI_HW / psi_sat);
    if (t.vwc_wp - hw < 0.01) {
        hw = t.vwc_wp - 0.01;
    }
    const double ksat = 7.05556e-06 * std::pow(10.0, 0.0126 * t.sand - 0.6 - 0.0064 * clay);
    for (std::size_t l = 0; l < N_SOILLAYERS; ++l) {
        s.sand[l] = t.sand;
        s.silt[l] = t.silt;
        s.clay[l] = clay;
        s.soil_b[l] = t.b;
        s.BD[l] = t.BD;
        s.vwc_sat[l] = t.vwc_sat;
        s.vwc_fc[l] = t.vwc_fc;
        s.vwc_wp[l] = t.vwc_wp;
        s.vwc_hw[l] = hw;
        s.psi_sat[l] = psi_sat;
        s.hydr_conduct_sat[l] = ksat;
    }
    s.RCN = t.RCN;
    return s;
}

// A soil with round numbers for hand calculations: b 4, contents 0.5 / 0.3 / 0.15 / 0.05
// (saturation, field capacity, wilting point, hygroscopic), air-entry potential -0.001 MPa,
// conductivity at saturation 1e-5 m/s, curve number 50.
inline siteconst_struct uniform_site()
{
    siteconst_struct s = site_geometry();
    for (std::size_t l = 0; l < N_SOILLAYERS; ++l) {
        s.soil_b[l] = 4.0;
        s.BD[l] = 1.5;
        s.vwc_sat[l] = 0.5;
        s.vwc_fc[l] = 0.3;
        s.vwc_wp[l] = 0.15;
        s.vwc_hw[l] = 0.05;
        s.psi_sat[l] = -0.001;
        s.hydr_conduct_sat[l] = 1e-5;
    }
    s.RCN = 50.0;
    return s;
}

// Sets every layer's water to the given volumetric contents (state and derived content).
inline void set_contents(const siteconst_struct &s, const layers &vwc, wstate_struct &ws,
                         epvar_struct &epv)
{
    for (std::size_t l = 0; l < N_SOILLAYERS; ++l) {
        ws.soilw[l] = vwc[l] * s.soillayer_thickness[l] * 1000.0;
        epv.vwc[l] = ws.soilw[l] / (s.soillayer_thickness[l] * 1000.0);
    }
}

inline layers same_in_all(double v)
{
    layers a{};
    a.fill(v);
    return a;
}

// The content a share `w` of the way from hygroscopic water to saturation, in every layer.
inline layers wetness(const siteconst_struct &s, double w)
{
    layers a{};
    for (std::size_t l = 0; l < N_SOILLAYERS; ++l) {
        a[l] = s.vwc_hw[l] + w * (s.vwc_sat[l] - s.vwc_hw[l]);
    }
    return a;
}

inline double total_soilw(const wstate_struct &ws)
{
    double sum = 0.0;
    for (double w : ws.soilw) {
        sum += w;
    }
    return sum;
}

} // namespace zan::test
