// Reader of the SITE section: soil texture of the seven layers, elevation, latitude,
// albedo, climate normals and optional measured soil data, into siteconst_struct. Fixes the
// layer geometry and derives each layer's retention and conductivity parameters, from its
// texture class or from the measured bulk density and critical water contents.
#include <array>
#include <cmath>
#include <cstddef>

#include "soil_texture.h"
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

using layer_values = std::array<double, N_SOILLAYERS>;

// Fixed layer geometry (m): bottoms at 0.1, 0.3, 0.6, 1, 2, 3 and 10 m.
constexpr layer_values LAYER_DEPTH = {0.1, 0.3, 0.6, 1.0, 2.0, 3.0, 10.0};
constexpr layer_values LAYER_THICKNESS = {0.1, 0.2, 0.3, 0.4, 1.0, 1.0, 7.0};
constexpr layer_values LAYER_MIDPOINT = {0.05, 0.2, 0.45, 0.8, 1.5, 2.5, 6.5};

constexpr double PSI_HW = -158.48931924611142; // MPa, -10^2.2: hygroscopic water in every soil
constexpr double PERCENT_TOTAL = 100.0;        // % of sand + silt + clay

// Saturation potential from texture: PSI_SAT_COEFF * 10^(a + b_sand * sand + b_silt * silt).
constexpr double PSI_SAT_COEFF = -9.8e-05; // MPa
constexpr double PSI_SAT_A = 1.54;
constexpr double PSI_SAT_B_SAND = -0.0095; // 1/%
constexpr double PSI_SAT_B_SILT = 0.0063;  // 1/%

// Saturated conductivity from texture: KSAT_COEFF * 10^(b_sand * sand + a + b_clay * clay).
constexpr double KSAT_COEFF = 7.05556e-06; // m/s
constexpr double KSAT_A = -0.6;
constexpr double KSAT_B_SAND = 0.0126;         // 1/%
constexpr double KSAT_B_CLAY = -0.0064;        // 1/%
constexpr double MPA_TO_SUCTION_HEAD = -100.0; // m of water suction per MPa of potential

// Critical water contents (m3/m3) must stand at least this far apart, top-down.
constexpr double VWC_MIN_GAP = 0.01;
// Contents written exactly VWC_MIN_GAP apart (0.09 and 0.08) differ by a little less in binary;
// gaps short of VWC_MIN_GAP by no more than this round-off are accepted.
constexpr double VWC_GAP_ROUNDOFF = 1e-9;
constexpr double VWC_HW_MIN = 0.01; // smallest hygroscopic water content
constexpr double VWC_SAT_MAX = 1.0; // largest saturation content

constexpr double ALBEDO_MAX = 1.0;
constexpr double RCN_MAX = 100.0; // runoff curve number of an impervious surface
// Bulk density (g/cm3) must stay below 0.356 / 0.144 = 2.472, where the water factor of the
// damped-wave soil temperature divides by zero (and below the mineral particle density 2.65,
// where the water-filled pore space does).
constexpr double BD_MES_MAX = 2.47;
// Elevation (m) must stay below 288.15 K / 0.0065 K/m = 44330.8 m, where the standard
// atmosphere's air pressure falls to zero; the same bound below sea level keeps it finite.
constexpr double ELEV_LIMIT = 44330.0;

constexpr int N_MEASURED = 5; // measured values per layer: BD and four critical contents

bool given(double value)
{
    return value != NODATA;
}

// Reads the seven values of one per-layer line; `message` takes the failing layer's index.
int read_layer_line(file &init, layer_values &values, const char *message)
{
    for (int layer = 0; layer < N_SOILLAYERS; ++layer) {
        const int nl = (layer == N_SOILLAYERS - 1) ? 1 : 0;
        if (scan_array(init, values[static_cast<std::size_t>(layer)], nl) != 0) {
            con_print(message, layer);
            return 1;
        }
    }
    return 0;
}

int read_line(file &init, double &value, const char *message)
{
    if (scan_value(init, value) != 0) {
        con_print("%s\n", message);
        return 1;
    }
    return 0;
}

// The section's lines in order; stops at the first failing read.
int read_site_lines(file &init, siteconst_struct &s)
{
    if (scan_keyword(init, "SITE", "Error reading keyword, sitec_init()",
                     "Expecting keyword --> %s in %s\n") != 0) {
        return 1;
    }
    if (read_layer_line(init, s.sand, "Error reading percent sand in layer %i, sitec_init()\n") !=
            0 ||
        read_layer_line(init, s.silt, "Error reading percent silt in layer %i, sitec_init()\n") !=
            0 ||
        read_line(init, s.elev, "Error reading elevation, sitec_init()") != 0 ||
        read_line(init, s.lat, "Error reading site latitude, sitec_init()") != 0 ||
        read_line(init, s.sw_alb, "Error reading shortwave albedo, sitec_init()") != 0 ||
        read_line(init, s.tair_annavg, "Error reading tair_annavg, sitec_init()") != 0 ||
        read_line(init, s.tair_annrange, "Error reading tair_annrange, sitec_init()") != 0 ||
        read_line(init, s.RCN_mes, "Error reading measured runoff curve number: sitec_init()") !=
            0 ||
        read_layer_line(init, s.BD_mes, "Error reading BD_mes in layer %i, sitec_init()\n") != 0 ||
        read_layer_line(init, s.vwc_sat_mes,
                        "Error reading percent vwc_sat_mes in layer %i, sitec_init()\n") != 0 ||
        read_layer_line(init, s.vwc_fc_mes,
                        "Error reading percent vwc_fc_mes in layer %i, sitec_init()\n") != 0 ||
        read_layer_line(init, s.vwc_wp_mes,
                        "Error reading percent vwc_wp_mes in layer %i, sitec_init()\n") != 0 ||
        read_layer_line(init, s.vwc_hw_mes,
                        "Error reading percent vwc_hw_mes in layer %i, sitec_init()\n") != 0) {
        return 1;
    }
    return 0;
}

// How many of the layer's five measured values are marked as not given.
int n_not_given(const siteconst_struct &s, std::size_t layer)
{
    const std::array<double, N_MEASURED> values = {s.BD_mes[layer], s.vwc_sat_mes[layer],
                                                   s.vwc_fc_mes[layer], s.vwc_wp_mes[layer],
                                                   s.vwc_hw_mes[layer]};
    int n = 0;
    for (const double v : values) {
        n += given(v) ? 0 : 1;
    }
    return n;
}

// Measured soil data come as whole layers: a layer has all five values or none. When the top
// layer has none, no layer uses measured data. A measured bulk density must be physical.
int check_measured_data(siteconst_struct &s)
{
    if (n_not_given(s, 0) == N_MEASURED) {
        for (std::size_t l = 0; l < N_SOILLAYERS; ++l) {
            s.BD_mes[l] = s.vwc_sat_mes[l] = s.vwc_fc_mes[l] = s.vwc_wp_mes[l] = s.vwc_hw_mes[l] =
                NODATA;
        }
        return 0;
    }
    for (std::size_t l = 0; l < N_SOILLAYERS; ++l) {
        const int n = n_not_given(s, l);
        if (n != 0 && n != N_MEASURED) {
            con_print("Error in measured soil data in INI file\n");
            con_print("All or none measured bulk density and critical VWC data should to be set "
                      "by the user\n");
            return 1;
        }
    }
    int err = 0;
    for (std::size_t l = 0; l < N_SOILLAYERS; ++l) {
        const double bd = s.BD_mes[l];
        if (given(bd) && !(bd > 0.0 && bd < BD_MES_MAX)) {
            con_print("Error in measured soil data in INI file\n");
            con_print("BD_mes in layer %zu must be above 0 and below 2.47 g/cm3, sitec_init()\n",
                      l);
            err = 1;
        }
    }
    return err;
}

// The site scalars that later formulas divide by, raise or take as a weight.
int check_site_scalars(const siteconst_struct &s)
{
    int err = 0;
    if (!(s.sw_alb >= 0.0 && s.sw_alb <= ALBEDO_MAX)) {
        con_print("Error in site data in INI file: swalb, sitec_init()\n");
        err = 1;
    }
    if (given(s.RCN_mes) && !(s.RCN_mes > 0.0 && s.RCN_mes <= RCN_MAX)) {
        con_print("Error in site data in INI file: RCN_mes must be above 0 and at most 100 (or "
                  "-9999 if not measured), sitec_init()\n");
        err = 1;
    }
    if (!(s.elev > -ELEV_LIMIT && s.elev < ELEV_LIMIT)) {
        con_print("Error in site data in INI file: elevation must be between -44330 and 44330 m, "
                  "sitec_init()\n");
        err = 1;
    }
    return err;
}

// Soil water potential (MPa) belonging to the content vwc: the b parameter raised to the
// ratio of the saturation content to vwc, scaled by the saturation potential.
double psi_of_vwc(double psi_sat, double soil_b, double vwc_sat, double vwc)
{
    return psi_sat * std::exp(std::log(soil_b) * vwc_sat / vwc);
}

bool gap_ok(double upper, double lower)
{
    return upper - lower >= VWC_MIN_GAP - VWC_GAP_ROUNDOFF; // false for NaN
}

// Saturation, field capacity, wilting point and hygroscopic water in falling order.
bool contents_in_order(double sat, double fc, double wp, double hw)
{
    return gap_ok(sat, fc) && gap_ok(fc, wp) && gap_ok(wp, hw) && hw >= VWC_HW_MIN &&
           sat <= VWC_SAT_MAX;
}

// Estimated contents of a class that stand closer than the minimum gap are pushed apart
// downwards, from saturation to hygroscopic water.
void spread_contents(double sat, double &fc, double &wp, double &hw)
{
    if (sat - fc < VWC_MIN_GAP) {
        fc = sat - VWC_MIN_GAP;
    }
    if (fc - wp < VWC_MIN_GAP) {
        wp = fc - VWC_MIN_GAP;
    }
    if (wp - hw < VWC_MIN_GAP) {
        hw = wp - VWC_MIN_GAP;
    }
}

// Retention and conductivity parameters of one layer.
int derive_layer(siteconst_struct &s, std::size_t l)
{
    const double sand = s.sand[l];
    const double silt = s.silt[l];
    s.clay[l] = PERCENT_TOTAL - sand - silt;
    texture_micro texture;
    if (!texture_to_micro(sand, silt, texture) || texture.clay < 0) {
        con_print("Error in site data in INI file: sand/silt/clay/vwc data, sitec_init()\n");
        con_print("Check values in initialization file.\n");
        return 1;
    }
    // Sand and silt summing to 100 % in decimals may leave a clay of -1e-14 in binary.
    if (s.clay[l] < 0.0) {
        s.clay[l] = 0.0;
    }
    const double clay = s.clay[l];

    const double psi_sat =
        PSI_SAT_COEFF * std::pow(10.0, PSI_SAT_A + PSI_SAT_B_SAND * sand + PSI_SAT_B_SILT * silt);
    double b = 0.0;
    double sat = 0.0;
    double fc = 0.0;
    double wp = 0.0;
    double bd = 0.0;
    double rcn = 0.0;
    if (soilb_estimation(sand, silt, b, sat, fc, wp, bd, rcn) != 0) {
        con_print("Error: soilb_estimation() for sitec_init \n");
        return 1;
    }

    const int missing = n_not_given(s, l);
    if (missing != 0 && missing != N_MEASURED) {
        return 1; // incomplete measured data, reported by the all-or-none check
    }
    const bool measured = missing == 0;
    double hw = 0.0;
    double psi_fc = 0.0;
    double psi_wp = 0.0;
    if (measured) {
        sat = s.vwc_sat_mes[l];
        fc = s.vwc_fc_mes[l];
        wp = s.vwc_wp_mes[l];
        hw = s.vwc_hw_mes[l];
        bd = s.BD_mes[l];
    } else {
        hw = sat * std::log(b) / std::log(PSI_HW / psi_sat);
        psi_fc = psi_of_vwc(psi_sat, b, sat, fc);
        psi_wp = psi_of_vwc(psi_sat, b, sat, wp);
        spread_contents(sat, fc, wp, hw);
    }
    if (!contents_in_order(sat, fc, wp, hw)) {
        con_print("Error in measured VWC data in INI file\n");
        con_print("rules: VWC_sat > VWC_fc; VWC_fc > VWC_wp; VWC_wp > VWC_hw; VWC_sat <1.0, "
                  "VWC_hw>0.01\n");
        return 1;
    }
    if (measured) {
        psi_fc = psi_of_vwc(psi_sat, b, sat, fc);
        psi_wp = psi_of_vwc(psi_sat, b, sat, wp);
    }

    const double conduct_sat =
        KSAT_COEFF * std::pow(10.0, KSAT_B_SAND * sand + KSAT_A + KSAT_B_CLAY * clay);
    const double diffus_sat = b * conduct_sat * (MPA_TO_SUCTION_HEAD * psi_sat) / sat;
    s.hydr_conduct_sat[l] = conduct_sat;
    s.hydr_diffus_sat[l] = diffus_sat;
    s.hydr_conduct_fc[l] = conduct_sat * std::pow(fc / sat, 2.0 * b + 3.0);
    s.hydr_diffus_fc[l] = diffus_sat * std::pow(fc / sat, b + 2.0);
    s.soil_b[l] = b;
    s.BD[l] = bd;
    s.psi_sat[l] = psi_sat;
    s.psi_fc[l] = psi_fc;
    s.psi_wp[l] = psi_wp;
    s.vwc_sat[l] = sat;
    s.vwc_fc[l] = fc;
    s.vwc_wp[l] = wp;
    s.vwc_hw[l] = hw;
    if (l == 0) {
        s.RCN = given(s.RCN_mes) ? s.RCN_mes : rcn;
    }
    return 0;
}

} // namespace

int sitec_init(file &init, siteconst_struct &sitec)
{
    sitec = siteconst_struct{};
    sitec.soillayer_depth = LAYER_DEPTH;
    sitec.soillayer_thickness = LAYER_THICKNESS;
    sitec.soillayer_midpoint = LAYER_MIDPOINT;
    sitec.psi_hw = PSI_HW;
    sitec.gwd_act = NODATA;

    if (read_site_lines(init, sitec) != 0) {
        return 1;
    }
    // Every check runs, so that one run reports every fault of the section.
    int err = check_measured_data(sitec);
    err |= check_site_scalars(sitec);
    for (std::size_t l = 0; l < N_SOILLAYERS; ++l) {
        err |= derive_layer(sitec, l);
    }
    return err;
}

} // namespace zan
