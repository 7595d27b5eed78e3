// The SITE section: its lines and messages, the texture classes at their boundaries, the
// retention and conductivity parameters estimated from texture or taken from measured data,
// and the range checks of the site data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "test_util.h"
#include "zan/console.h"
#include "zan/io.h"

namespace zan {
namespace {

using test::open_text;
using test::scratch_dir;

const std::string NONE7 = "-9999 -9999 -9999 -9999 -9999 -9999 -9999";

// The lines of a SITE section, by default a loam in every layer without measured data; every
// test changes the lines it is about.
struct site_lines {
    std::string keyword = "SITE";
    std::string sand = "40 40 40 40 40 40 40";
    std::string silt = "40 40 40 40 40 40 40";
    std::string elev = "250";
    std::string lat = "47.5";
    std::string alb = "0.2";
    std::string tavg = "10.5";
    std::string trange = "21";
    std::string rcn = "-9999";
    std::string bd = NONE7;
    std::string sat = NONE7;
    std::string fc = NONE7;
    std::string wp = NONE7;
    std::string hw = NONE7;

    std::string text() const
    {
        return keyword + "\n" + sand + "   sand (%)\n" + silt + "   silt (%)\n" + elev +
               "   elevation (m)\n" + lat + "   latitude\n" + alb + "   albedo\n" + tavg +
               "   mean annual temperature\n" + trange + "   annual range\n" + rcn +
               "   runoff curve number\n" + bd + "   BD\n" + sat + "   vwc_sat\n" + fc +
               "   vwc_fc\n" + wp + "   vwc_wp\n" + hw + "   vwc_hw\n";
    }
};

struct site_read {
    int status = -1;
    std::string out;  // console text
    std::string name; // the INI file's name, as messages print it
    siteconst_struct sitec;
};

site_read read_site(const scratch_dir &dir, const std::string &text)
{
    site_read r;
    file ini = open_text(dir / "site.ini", text);
    r.name = ini.name;
    console_capture capture(r.out);
    r.status = sitec_init(ini, r.sitec);
    return r;
}

void expect_rel(double actual, double expected)
{
    EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected)) << "expected " << expected;
}

TEST(SiteSection, ReadsTheLinesAndFixesTheLayerGeometry)
{
    scratch_dir dir;
    site_lines lines;
    // The bottom layer: sand and silt summing to 100 % in decimals, a clay of -7e-15 in binary.
    lines.sand = "40 40 40 40 40 40 64.4";
    lines.silt = "40 40 40 40 40 40 35.6";
    const site_read r = read_site(dir, lines.text());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    const siteconst_struct &s = r.sitec;
    EXPECT_EQ(s.sand[6], 64.4);
    EXPECT_EQ(s.silt[6], 35.6);
    EXPECT_EQ(s.clay[6], 0.0);
    EXPECT_EQ(s.clay[0], 20.0);
    EXPECT_EQ(s.soil_b[6], 5.26); // sandy loam
    EXPECT_EQ(s.elev, 250.0);
    EXPECT_EQ(s.lat, 47.5);
    EXPECT_EQ(s.sw_alb, 0.2);
    EXPECT_EQ(s.tair_annavg, 10.5);
    EXPECT_EQ(s.tair_annrange, 21.0);
    EXPECT_EQ(s.RCN_mes, NODATA);
    EXPECT_EQ(s.RCN, 56.0); // class value of the loam top layer
    EXPECT_EQ(s.gwd_act, NODATA);
    EXPECT_EQ(s.psi_hw, -158.48931924611142);
    const std::array<double, N_SOILLAYERS> depth = {0.1, 0.3, 0.6, 1.0, 2.0, 3.0, 10.0};
    const std::array<double, N_SOILLAYERS> thickness = {0.1, 0.2, 0.3, 0.4, 1.0, 1.0, 7.0};
    const std::array<double, N_SOILLAYERS> midpoint = {0.05, 0.2, 0.45, 0.8, 1.5, 2.5, 6.5};
    EXPECT_EQ(s.soillayer_depth, depth);
    EXPECT_EQ(s.soillayer_thickness, thickness);
    EXPECT_EQ(s.soillayer_midpoint, midpoint);
    for (std::size_t l = 0; l < N_SOILLAYERS; ++l) {
        EXPECT_EQ(s.BD_mes[l], NODATA);
        EXPECT_EQ(s.vwc_hw_mes[l], NODATA);
    }
}

// Sand 40 %, silt 40 %, clay 20 %: loam, b 6.12, contents 0.46 / 0.31 / 0.13, BD 1.54.
// Expected values hand-computed from the texture formulas:
//   psi_sat = -9.8e-5 * 10^(1.54 - 0.38 + 0.252) = -9.8e-5 * 25.8226 = -0.00253061 MPa
//   vwc_hw  = 0.46 * ln 6.12 / ln(158.489 / 0.00253061) = 0.46 * 1.81156 / 11.0449 = 0.0754477
//   psi_fc  = psi_sat * 6.12^(0.46 / 0.31) = psi_sat * 14.7042 = -0.0372103 MPa
//   psi_wp  = psi_sat * 6.12^(0.46 / 0.13) = psi_sat * 607.98 = -1.53856 MPa
//   Ksat    = 7.05556e-6 * 10^(0.504 - 0.6 - 0.128) = 7.05556e-6 * 0.597035 = 4.21242e-6 m/s
//   Dsat    = 6.12 * Ksat * 0.253061 / 0.46 = 1.41824e-5
//   Kfc     = Ksat * (0.31 / 0.46)^15.24 = 1.02909e-8 m/s
//   Dfc     = Dsat * (0.31 / 0.46)^8.12 = 5.75459e-7
TEST(SiteSection, EstimatesALoamLayerFromItsTexture)
{
    scratch_dir dir;
    const site_read r = read_site(dir, site_lines{}.text());
    ASSERT_EQ(r.status, 0) << r.out;
    const siteconst_struct &s = r.sitec;
    for (std::size_t l = 0; l < N_SOILLAYERS; ++l) {
        EXPECT_EQ(s.soil_b[l], 6.12);
        EXPECT_EQ(s.BD[l], 1.54);
        EXPECT_EQ(s.vwc_sat[l], 0.46);
        EXPECT_EQ(s.vwc_fc[l], 0.31);
        EXPECT_EQ(s.vwc_wp[l], 0.13);
        expect_rel(s.vwc_hw[l], 0.07544771963360881);
        expect_rel(s.psi_sat[l], -0.002530614986821905);
        expect_rel(s.psi_fc[l], -0.037210342703130075);
        expect_rel(s.psi_wp[l], -1.5385645557676841);
        expect_rel(s.hydr_conduct_sat[l], 4.212418286609456e-06);
        expect_rel(s.hydr_diffus_sat[l], 1.4182446552774353e-05);
        expect_rel(s.hydr_conduct_fc[l], 1.0290923472712273e-08);
        expect_rel(s.hydr_diffus_fc[l], 5.754591716950922e-07);
    }
}

// A sand (92 / 0 / 8) would hold hygroscopic water 0.4 * ln 3.45 / ln(158.489 / 4.5418e-4)
// = 0.0388 above its wilting point 0.03; it is spread to 0.01 below the wilting point. The
// wilting-point potential keeps its value from the unspread contents:
// psi_wp = -4.5418e-4 * 3.45^(0.40 / 0.03) = -6732.05 MPa. A loamy sand (88 / 2 / 10) is
// spread in the same way to 0.05 - 0.01.
TEST(SiteSection, SpreadsEstimatedHygroscopicWaterBelowTheWiltingPoint)
{
    scratch_dir dir;
    site_lines lines;
    lines.sand = "92 88 40 40 40 40 40";
    lines.silt = "0 2 40 40 40 40 40";
    const site_read r = read_site(dir, lines.text());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.sitec.vwc_wp[0], 0.03);
    EXPECT_EQ(r.sitec.vwc_hw[0], 0.03 - 0.01);
    expect_rel(r.sitec.psi_wp[0], -6732.050161933762);
    EXPECT_EQ(r.sitec.vwc_wp[1], 0.05);
    EXPECT_EQ(r.sitec.vwc_hw[1], 0.05 - 0.01);
    EXPECT_EQ(r.sitec.RCN, 50.0); // sand class of the top layer
}

// Layers 0 and 1 measured, the rest not: the measured layers take the measured contents and
// bulk density, the others the loam class values. Layer 1's contents stand exactly 0.01
// apart (0.10 / 0.09 / 0.08), which is accepted although 0.09 - 0.08 is a little less than
// 0.01 in binary. Hand-computed for layer 0 (loam texture, measured 0.45 / 0.32 / 0.15 /
// 0.06): psi_fc = -0.00253061 * 6.12^(0.45 / 0.32) = -0.0323292 MPa, psi_wp = -0.00253061 *
// 6.12^3 = -0.580070 MPa, Kfc = 4.21242e-6 * (0.32 / 0.45)^15.24 = 2.33377e-8 m/s.
TEST(SiteSection, MeasuredDataReplaceTheClassValuesLayerByLayer)
{
    scratch_dir dir;
    site_lines lines;
    lines.rcn = "75";
    lines.bd = "1.3 1.4 -9999 -9999 -9999 -9999 -9999";
    lines.sat = "0.45 0.20 -9999 -9999 -9999 -9999 -9999";
    lines.fc = "0.32 0.10 -9999 -9999 -9999 -9999 -9999";
    lines.wp = "0.15 0.09 -9999 -9999 -9999 -9999 -9999";
    lines.hw = "0.06 0.08 -9999 -9999 -9999 -9999 -9999";
    const site_read r = read_site(dir, lines.text());
    ASSERT_EQ(r.status, 0) << r.out;
    const siteconst_struct &s = r.sitec;
    EXPECT_EQ(s.RCN, 75.0);
    EXPECT_EQ(s.BD[0], 1.3);
    EXPECT_EQ(s.vwc_sat[0], 0.45);
    EXPECT_EQ(s.vwc_fc[0], 0.32);
    EXPECT_EQ(s.vwc_wp[0], 0.15);
    EXPECT_EQ(s.vwc_hw[0], 0.06);
    EXPECT_EQ(s.soil_b[0], 6.12);
    expect_rel(s.psi_fc[0], -0.03232922271518613);
    expect_rel(s.psi_wp[0], -0.5800699156900251);
    expect_rel(s.hydr_conduct_fc[0], 2.3337721295048737e-08);
    EXPECT_EQ(s.BD[1], 1.4);
    EXPECT_EQ(s.vwc_hw[1], 0.08);
    for (std::size_t l = 2; l < N_SOILLAYERS; ++l) {
        EXPECT_EQ(s.BD[l], 1.54);
        EXPECT_EQ(s.vwc_sat[l], 0.46);
        expect_rel(s.vwc_hw[l], 0.07544771963360881);
    }
}

struct texture_case {
    double sand;
    double silt;
    double b; // class b, from the class table
    double vwc_sat;
    double BD;
    double RCN;
    const char *why;
};

// Boundaries of the texture classes; each expected class follows from the rules (clay =
// 100 - sand - silt) and its parameters from the class table.
TEST(SoilTexture, ClassesAtTheirBoundaries)
{
    const std::vector<texture_case> cases = {
        {92, 0, 3.45, 0.40, 1.60, 50, "silt + 1.5 clay = 12 < 15: sand"},
        {90, 0, 4.11, 0.42, 1.58, 52, "silt + 1.5 clay exactly 15, silt + 2 clay 20: loamy sand"},
        {88, 6, 4.11, 0.42, 1.58, 52, "silt + 1.5 clay exactly 15 with clay 6: loamy sand"},
        {100, 0, 3.45, 0.40, 1.60, 50, "pure sand"},
        {53, 28, 5.26, 0.44, 1.56, 54, "clay 19, sand 53 > 52: sandy loam"},
        {52, 28, 6.12, 0.46, 1.54, 56, "clay 20, sand 52: loam"},
        {40, 40, 6.12, 0.46, 1.54, 56, "clay 20, silt 40: loam"},
        {64.4, 35.6, 5.26, 0.44, 1.56, 54, "clay 0 in decimals, silt 35.6 < 50: sandy loam"},
        {8, 80, 5.39, 0.48, 1.52, 58, "silt 80 with clay 12: silt loam"},
        {10, 79, 5.39, 0.48, 1.52, 58, "silt 79 with clay 11: silt loam"},
        {9, 80, 4.02, 0.49, 1.50, 60, "silt 80 with clay 11: silt"},
        {0, 100, 4.02, 0.49, 1.50, 60, "pure silt"},
        {46, 27, 7.63, 0.50, 1.48, 62, "clay 27, silt 27, sand 46: sandy clay loam"},
        {30, 43, 7.71, 0.505, 1.46, 64, "clay 27, sand 30: clay loam"},
        {45, 20, 7.71, 0.505, 1.46, 64, "clay 35, sand 45: clay loam"},
        {20, 53, 8.56, 0.51, 1.44, 66, "clay 27, sand 20: silty clay loam"},
        {46, 19, 9.22, 0.515, 1.42, 68, "clay 35, sand 46: sandy clay"},
        {20, 40, 10.45, 0.52, 1.40, 70, "clay 40, silt 40: silty clay"},
        {0.4, 59.6, 10.45, 0.52, 1.40, 70, "clay 40 in decimals (39.99999999999999 in binary)"},
        {21, 39, 12.46, 0.525, 1.38, 72, "clay 40, silt 39: clay"},
        {0, 0, 12.46, 0.525, 1.38, 72, "pure clay"},
    };
    for (const texture_case &c : cases) {
        double b = 0.0;
        double sat = 0.0;
        double fc = 0.0;
        double wp = 0.0;
        double bd = 0.0;
        double rcn = 0.0;
        std::string out;
        console_capture capture(out);
        ASSERT_EQ(soilb_estimation(c.sand, c.silt, b, sat, fc, wp, bd, rcn), 0) << c.why;
        EXPECT_EQ(b, c.b) << c.why;
        EXPECT_EQ(sat, c.vwc_sat) << c.why;
        EXPECT_EQ(bd, c.BD) << c.why;
        EXPECT_EQ(rcn, c.RCN) << c.why;
        EXPECT_EQ(out, "") << c.why;
    }
}

TEST(SoilTexture, EveryWholePercentTextureHasAClassAndImpossibleOnesNone)
{
    double b = 0.0;
    double sat = 0.0;
    double fc = 0.0;
    double wp = 0.0;
    double bd = 0.0;
    double rcn = 0.0;
    for (int sand = 0; sand <= 100; ++sand) {
        for (int silt = 0; silt <= 100 - sand; ++silt) {
            ASSERT_EQ(soilb_estimation(sand, silt, b, sat, fc, wp, bd, rcn), 0)
                << "sand " << sand << " silt " << silt;
        }
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<double, double>> impossible = {
        {60, 50}, {-1, 50}, {50, -1}, {nan, 10}, {101, 0}};
    for (const auto &[sand, silt] : impossible) {
        std::string out;
        console_capture capture(out);
        EXPECT_EQ(soilb_estimation(sand, silt, b, sat, fc, wp, bd, rcn), 1) << sand << " " << silt;
        EXPECT_EQ(out, "Error in soiltype founding\n");
    }
}

// Each read failure prints the reading layer's message, then the line's own message, and
// stops the section.
TEST(SiteSection, ReadFailuresNameTheLineAndTheLayer)
{
    struct read_case {
        std::string site_lines::*line;
        std::string text;
        std::string message;
    };
    const std::string dbl = "Error reading double value from ";
    const std::vector<read_case> cases = {
        {&site_lines::sand, "40 40 40 x 40 40 40",
         "Error reading percent sand in layer 3, sitec_init()\n"},
        {&site_lines::silt, "x 40 40 40 40 40 40",
         "Error reading percent silt in layer 0, sitec_init()\n"},
        {&site_lines::elev, "high", "Error reading elevation, sitec_init()\n"},
        {&site_lines::lat, "north", "Error reading site latitude, sitec_init()\n"},
        {&site_lines::alb, "-", "Error reading shortwave albedo, sitec_init()\n"},
        {&site_lines::tavg, "warm", "Error reading tair_annavg, sitec_init()\n"},
        {&site_lines::trange, "wide", "Error reading tair_annrange, sitec_init()\n"},
        {&site_lines::rcn, "none", "Error reading measured runoff curve number: sitec_init()\n"},
        {&site_lines::bd, "1 1 1 1 1 1 y", "Error reading BD_mes in layer 6, sitec_init()\n"},
        {&site_lines::sat, "y", "Error reading percent vwc_sat_mes in layer 0, sitec_init()\n"},
        {&site_lines::fc, "1 y", "Error reading percent vwc_fc_mes in layer 1, sitec_init()\n"},
        {&site_lines::wp, "1 1 y", "Error reading percent vwc_wp_mes in layer 2, sitec_init()\n"},
        {&site_lines::hw, "1 1 1 y", "Error reading percent vwc_hw_mes in layer 3, sitec_init()\n"},
    };
    for (const read_case &c : cases) {
        scratch_dir dir;
        site_lines lines;
        lines.*c.line = c.text;
        const site_read r = read_site(dir, lines.text());
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.out, dbl + r.name + "\n" + c.message);
    }
    scratch_dir dir;
    site_lines lines;
    lines.keyword = "SITES";
    site_read r = read_site(dir, lines.text());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Expecting keyword --> SITE in " + r.name + "\n");
    r = read_site(dir, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Error reading string value from " + r.name +
                         "\nError reading keyword, sitec_init()\n");
}

const std::string NEGATIVE_TEXTURE =
    "Error in site data in INI file: sand/silt/clay/vwc data, sitec_init()\n"
    "Check values in initialization file.\n";
const std::string VWC_RULES = "Error in measured VWC data in INI file\n"
                              "rules: VWC_sat > VWC_fc; VWC_fc > VWC_wp; VWC_wp > VWC_hw; "
                              "VWC_sat <1.0, VWC_hw>0.01\n";
const std::string ALL_OR_NONE = "Error in measured soil data in INI file\n"
                                "All or none measured bulk density and critical VWC data "
                                "should to be set by the user\n";
const std::string ALBEDO = "Error in site data in INI file: swalb, sitec_init()\n";
const std::string RCN_RANGE = "Error in site data in INI file: RCN_mes must be above 0 and at "
                              "most 100 (or -9999 if not measured), sitec_init()\n";
const std::string ELEVATION = "Error in site data in INI file: elevation must be between "
                              "-44330 and 44330 m, sitec_init()\n";

// A SITE section with measured data in every layer: sat 0.45, fc 0.32, wp 0.15, hw 0.06.
site_lines measured_site()
{
    site_lines lines;
    lines.bd = "1.3 1.3 1.3 1.3 1.3 1.3 1.3";
    lines.sat = "0.45 0.45 0.45 0.45 0.45 0.45 0.45";
    lines.fc = "0.32 0.32 0.32 0.32 0.32 0.32 0.32";
    lines.wp = "0.15 0.15 0.15 0.15 0.15 0.15 0.15";
    lines.hw = "0.06 0.06 0.06 0.06 0.06 0.06 0.06";
    return lines;
}

TEST(SiteSection, RangeChecksPrintTheirMessages)
{
    struct range_case {
        bool measured; // start from measured_site() instead of the default section
        std::string site_lines::*line;
        std::string text;
        std::string out; // "" when accepted
    };
    const std::vector<range_case> cases = {
        {false, &site_lines::sand, "40 40 70 40 40 40 40", NEGATIVE_TEXTURE}, // clay -10
        {false, &site_lines::silt, "40 40 40 40 40 40 -1", NEGATIVE_TEXTURE},
        {false, &site_lines::alb, "-0.01", ALBEDO},
        {false, &site_lines::alb, "1.5", ALBEDO},
        {false, &site_lines::alb, "1", ""},
        {false, &site_lines::alb, "0", ""},
        {false, &site_lines::rcn, "0", RCN_RANGE},
        {false, &site_lines::rcn, "100.5", RCN_RANGE},
        {false, &site_lines::rcn, "100", ""},
        {false, &site_lines::elev, "44330", ELEVATION},
        {false, &site_lines::elev, "-44330", ELEVATION},
        {false, &site_lines::elev, "8848", ""},
        // All or none on the top layer: bulk density given, the contents not.
        {false, &site_lines::bd, "1.3 -9999 -9999 -9999 -9999 -9999 -9999", ALL_OR_NONE},
        // Top layer measured but hygroscopic water missing.
        {true, &site_lines::hw, "-9999 0.06 0.06 0.06 0.06 0.06 0.06", ALL_OR_NONE},
        // All or none in a lower layer: saturation given, bulk density not.
        {true, &site_lines::bd, "1.3 1.3 1.3 1.3 -9999 1.3 1.3", ALL_OR_NONE},
        // Measured contents less than 0.01 apart are not spread but rejected.
        {true, &site_lines::wp, "0.15 0.15 0.15 0.15 0.15 0.15 0.0501", VWC_RULES},
        {true, &site_lines::sat, "1.01 0.45 0.45 0.45 0.45 0.45 0.45", VWC_RULES},
        {true, &site_lines::hw, "0.06 0.06 0.06 0.06 0.0099 0.06 0.06", VWC_RULES},
        {true, &site_lines::hw, "0.06 0.06 0.06 0.06 0.01 0.06 0.06", ""},
        {true, &site_lines::bd, "1.3 0 1.3 1.3 1.3 1.3 1.3",
         "Error in measured soil data in INI file\n"
         "BD_mes in layer 1 must be above 0 and below 2.47 g/cm3, sitec_init()\n"},
        {true, &site_lines::bd, "1.3 1.3 1.3 2.5 1.3 1.3 1.3",
         "Error in measured soil data in INI file\n"
         "BD_mes in layer 3 must be above 0 and below 2.47 g/cm3, sitec_init()\n"},
    };
    for (const range_case &c : cases) {
        scratch_dir dir;
        site_lines lines = c.measured ? measured_site() : site_lines{};
        lines.*c.line = c.text;
        const site_read r = read_site(dir, lines.text());
        EXPECT_EQ(r.status, c.out.empty() ? 0 : 1) << c.text;
        EXPECT_EQ(r.out, c.out) << c.text;
    }
}

// The checks after reading all run, so one run reports every fault it finds, in order:
// measured data, albedo, then layer by layer.
TEST(SiteSection, ReportsEveryFailingCheck)
{
    scratch_dir dir;
    site_lines lines = measured_site();
    lines.alb = "2";
    lines.sand = "40 70 40 40 40 40 40";
    lines.fc = "0.32 0.32 0.32 0.32 0.32 0.445 0.32";
    const site_read r = read_site(dir, lines.text());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, ALBEDO + NEGATIVE_TEXTURE + VWC_RULES);
}

} // namespace
} // namespace zan
