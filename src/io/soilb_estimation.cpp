// Soil texture class of a layer from its sand and silt content (the twelve classes of the
// texture triangle: sand, loamy sand, sandy loam, loam, silt loam, silt, sandy clay loam,
// clay loam, silty clay loam, sandy clay, silty clay, clay) and the class's retention
// parameter b, critical water contents, bulk density and runoff curve number.
#include <array>
#include <cstddef>

#include "soil_texture.h"
#include "zan/console.h"
#include "zan/io.h"

namespace zan {

namespace {

// Parameters of one texture class.
struct texture_class {
    double soil_b;  // Clapp-Hornberger b (-)
    double vwc_sat; // water content at saturation (m3/m3)
    double vwc_fc;  // water content at field capacity (m3/m3)
    double vwc_wp;  // water content at wilting point (m3/m3)
    double BD;      // bulk density (g/cm3)
    double RCN;     // runoff curve number (-)
};

constexpr std::size_t N_TEXTURE_CLASSES = 12;
constexpr int NO_CLASS = -1;

// From sand (0) to clay (11), in the order of the classification below.
constexpr std::array<texture_class, N_TEXTURE_CLASSES> TEXTURE_CLASSES = {{
    {3.45, 0.40, 0.155, 0.03, 1.60, 50},   // sand
    {4.11, 0.42, 0.19, 0.05, 1.58, 52},    // loamy sand
    {5.26, 0.44, 0.25, 0.09, 1.56, 54},    // sandy loam
    {6.12, 0.46, 0.31, 0.13, 1.54, 56},    // loam
    {5.39, 0.48, 0.36, 0.17, 1.52, 58},    // silt loam
    {4.02, 0.49, 0.38, 0.19, 1.50, 60},    // silt
    {7.63, 0.50, 0.39, 0.205, 1.48, 62},   // sandy clay loam
    {7.71, 0.505, 0.405, 0.22, 1.46, 64},  // clay loam
    {8.56, 0.51, 0.42, 0.24, 1.44, 66},    // silty clay loam
    {9.22, 0.515, 0.435, 0.26, 1.42, 68},  // sandy clay
    {10.45, 0.52, 0.445, 0.275, 1.40, 70}, // silty clay
    {12.46, 0.525, 0.46, 0.29, 1.38, 72},  // clay
}};

// A percentage as micro-percent.
constexpr long long pct(long long percent)
{
    return percent * TEXTURE_UNITS_PER_PERCENT;
}

// The class boundaries of the texture triangle. The rules are tested in this order and a
// later rule that holds overrides an earlier one.
int texture_class_index(const texture_micro &t)
{
    const long long sand = t.sand;
    const long long silt = t.silt;
    const long long clay = t.clay;
    const long long silt_2clay = silt + 2 * clay;
    // silt + 1.5 clay, doubled to stay in integers
    const long long silt_15clay_x2 = 2 * silt + 3 * clay;
    int cls = NO_CLASS;
    if (silt_15clay_x2 < 2 * pct(15)) {
        cls = 0;
    }
    if (silt_15clay_x2 >= 2 * pct(15) && silt_2clay < pct(30)) {
        cls = 1;
    }
    if (clay >= pct(7) && clay < pct(20) && sand > pct(52) && silt_2clay >= pct(30)) {
        cls = 2;
    }
    if (clay < pct(7) && silt < pct(50) && silt_2clay >= pct(30)) {
        cls = 2;
    }
    if (clay >= pct(7) && clay < pct(27) && silt >= pct(28) && silt < pct(50) && sand <= pct(52)) {
        cls = 3;
    }
    if (silt >= pct(50) && clay >= pct(12) && clay < pct(27)) {
        cls = 4;
    }
    if (silt >= pct(50) && silt < pct(80) && clay < pct(12)) {
        cls = 4;
    }
    if (silt >= pct(80) && clay < pct(12)) {
        cls = 5;
    }
    if (clay >= pct(20) && clay < pct(35) && silt < pct(28) && sand > pct(45)) {
        cls = 6;
    }
    if (clay >= pct(27) && clay < pct(40) && sand > pct(20) && sand <= pct(45)) {
        cls = 7;
    }
    if (clay >= pct(27) && clay < pct(40) && sand <= pct(20)) {
        cls = 8;
    }
    if (clay >= pct(35) && sand > pct(45)) {
        cls = 9;
    }
    if (clay >= pct(40) && silt >= pct(40)) {
        cls = 10;
    }
    if (clay >= pct(40) && sand <= pct(45) && silt < pct(40)) {
        cls = 11;
    }
    return cls;
}

} // namespace

int soilb_estimation(double sand, double silt, double &soil_b, double &vwc_sat, double &vwc_fc,
                     double &vwc_wp, double &BD, double &RCN)
{
    texture_micro texture;
    int cls = NO_CLASS;
    // An impossible texture (a share outside 0 to 100 %) has no class.
    if (texture_to_micro(sand, silt, texture) && texture.clay >= 0) {
        cls = texture_class_index(texture);
    }
    if (cls == NO_CLASS) {
        con_print("Error in soiltype founding\n");
        return 1;
    }
    const texture_class &c = TEXTURE_CLASSES[static_cast<std::size_t>(cls)];
    soil_b = c.soil_b;
    vwc_sat = c.vwc_sat;
    vwc_fc = c.vwc_fc;
    vwc_wp = c.vwc_wp;
    BD = c.BD;
    RCN = c.RCN;
    return 0;
}

} // namespace zan
