// Grazing, ploughing, fertilizing and irrigation in whole runs of the built program on the
// fixture site of tests/data/e2e (two synthetic weather years, rain on every third day): what
// each shows in the annual text file, the daily outputs and the console, and that the water,
// carbon and nitrogen balances stay at round-off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "test_util.h"

namespace zan {
namespace {

constexpr int DAYS = 365;
constexpr int YEARS = 2;
constexpr int ANNTEXT_HEADER_LINES = 21;
constexpr double MAX_BALANCE_LOG10 = -9.0;

// Annual text columns, counted from 1 as in the file's header.
constexpr int COL_PRCP = 2;
constexpr int COL_CCHG_GRZ = 13;
constexpr int COL_CCHG_FRZ = 15;
constexpr int COL_NPLUS_GRZ = 16;
constexpr int COL_NPLUS_FRZ = 17;

// Output codes used below.
constexpr int SOILW = 20;        // soil water of the profile (kg/m2)
constexpr int CH4_FERMENT = 250; // mgC/m2/d
constexpr int CH4_MANURE = 251;  // mgC/m2/d
constexpr int N2O_GRZ = 462;     // mgN/m2/d
constexpr int PLG_CPOOL = 615;   // carbon in the ploughing pool (kgC/m2)
constexpr int LEAFC = 50;

const std::string ZEROS = " 0 0 0 0 0 0";
const std::string NO_DAYS = " -1 -1 -1 -1 -1 -1";

// Replaces the section `keyword` (keyword line to the blank line after it) by `text`.
void set_section(std::string &ini, const std::string &keyword, const std::string &text)
{
    const auto begin = ini.find("\n" + keyword + "\n");
    ASSERT_NE(begin, std::string::npos) << keyword;
    const auto end = ini.find("\n\n", begin + 1);
    ini.replace(begin + 1, end - begin, text);
}

void set_line(std::string &ini, const std::string &from, const std::string &to)
{
    const auto at = ini.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    ini.replace(at, from.size(), to);
}

void set_daily_outputs(std::string &ini, const std::vector<int> &codes)
{
    std::string text = "DAILY_OUTPUT\n" + std::to_string(codes.size()) + "\n";
    for (int code : codes) {
        text += std::to_string(code) + "\n";
    }
    set_section(ini, "DAILY_OUTPUT", text);
}

struct run_outputs {
    int exit_code = -1;
    std::string console;
    std::string log;
    std::vector<std::vector<double>> annual; // annual text rows, columns from index 1
    std::vector<double> daily;               // daily records of the selected codes
    std::size_t ncodes = 0;

    // Value of the `k`-th selected code on day `yday` of simulation year `year`.
    double day(int year, int yday, std::size_t k) const
    {
        return daily[(static_cast<std::size_t>(year) * DAYS + static_cast<std::size_t>(yday)) *
                         ncodes +
                     k];
    }
};

// Runs the fixture with `edit` applied to its INI text and the daily outputs `codes`.
template <class Edit>
run_outputs run_fixture(const std::vector<int> &codes, Edit &&edit,
                        const std::vector<std::pair<std::string, std::string>> &files = {})
{
    test::scratch_dir dir;
    std::string ini = test::read_text(std::string(ZAN_TEST_DATA_DIR) + "/e2e/site.ini");
    set_daily_outputs(ini, codes);
    edit(ini);
    test::write_text(dir / "site.ini", ini);
    for (const char *leaf : {"site.epc", "site.met"}) {
        std::filesystem::copy_file(std::string(ZAN_TEST_DATA_DIR) + "/e2e/" + leaf, dir / leaf);
    }
    for (const auto &[leaf, text] : files) {
        test::write_text(dir / leaf, text);
    }
    const test::run_result r = test::run_pointzan(dir.path().string(), "site.ini");
    run_outputs out;
    out.exit_code = r.exit_code;
    out.console = r.output;
    out.log = test::read_text(dir / "site.log");
    std::istringstream text(test::read_text(dir / "site_ann.txt"));
    std::string line;
    for (int n = 0; std::getline(text, line); ++n) {
        if (n < ANNTEXT_HEADER_LINES) {
            continue;
        }
        std::istringstream values(line);
        std::vector<double> row(1, 0.0);
        for (double v = 0.0; values >> v;) {
            row.push_back(v);
        }
        out.annual.push_back(row);
    }
    out.daily = test::read_doubles(dir / "site.dayout");
    out.ncodes = codes.size();
    return out;
}

void expect_balances_at_round_off(const std::string &log)
{
    for (const char *label : {"10-base logarithm of the maximum carbon balance diff.:",
                              "10-base logarithm of the maximum nitrogen balance diff.:",
                              "10-base logarithm of the maximum water balance diff.:"}) {
        const auto at = log.find(label);
        ASSERT_NE(at, std::string::npos) << label;
        const double value = std::strtod(log.c_str() + at + std::string(label).size(), nullptr);
        EXPECT_LE(value, MAX_BALANCE_LOG10) << label;
    }
}

std::size_t count(const std::string &text, const std::string &part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// One grazing period from `first` to `last` of each year: 2 animals/ha of 500 kg eating
// 10 kg dry matter a day.
std::string grazing_section(int first, int last, const char *stocking = "2")
{
    return "GRAZING\n1\n" + std::to_string(first) + NO_DAYS + "\n" + std::to_string(last) +
           NO_DAYS + "\n500" + ZEROS + "\n" + stocking + ZEROS + "\n10" + ZEROS + "\n0.5" + ZEROS +
           "\n40" + ZEROS + "\n50" + ZEROS + "\n45" + ZEROS + "\n3" + ZEROS + "\n40" + ZEROS +
           "\n0.01" + ZEROS + "\n0.3" + ZEROS + "\n10" + ZEROS + "\n100" + ZEROS + "\n";
}

TEST(FieldOperationsEndToEnd, GrazingShowsOnGrazingDaysAndInItsAnnualColumns)
{
    const std::vector<int> codes = {LEAFC, CH4_FERMENT, CH4_MANURE, N2O_GRZ};
    const run_outputs plain = run_fixture(codes, [](std::string &) {});
    const run_outputs grazed = run_fixture(
        codes, [](std::string &ini) { set_section(ini, "GRAZING", grazing_section(160, 170)); });
    ASSERT_EQ(grazed.exit_code, 0) << grazed.console;
    EXPECT_EQ(grazed.console, "");
    expect_balances_at_round_off(grazed.log);
    ASSERT_EQ(grazed.annual.size(), static_cast<std::size_t>(YEARS));
    for (int y = 0; y < YEARS; ++y) {
        EXPECT_LT(grazed.annual[y][COL_CCHG_GRZ], 0.0) << "eaten more than returned";
        EXPECT_GT(grazed.annual[y][COL_NPLUS_GRZ], 0.0);
        EXPECT_EQ(plain.annual[y][COL_CCHG_GRZ], 0.0);
        EXPECT_EQ(plain.annual[y][COL_NPLUS_GRZ], 0.0);
        for (int d = 0; d < DAYS; ++d) {
            const bool grazing_day = d >= 160 && d <= 170;
            for (std::size_t k = 1; k < codes.size(); ++k) {
                EXPECT_EQ(grazed.day(y, d, k) != 0.0, grazing_day)
                    << "code " << codes[k] << " year " << y << " day " << d;
            }
        }
        EXPECT_LT(grazed.day(y, 170, 0), plain.day(y, 170, 0)) << "leaves eaten";
    }
}

TEST(FieldOperationsEndToEnd, GrazingWithoutLeavesReportsTheShortage)
{
    // The deciduous fixture plant has no leaves in January: the animals find nothing to eat
    // but their emissions are still reported.
    const std::vector<int> codes = {N2O_GRZ};
    const run_outputs r = run_fixture(codes, [](std::string &ini) {
        set_section(ini, "GRAZING", grazing_section(10, 11));
        set_line(ini, "0                      on-screen output", "1");
    });
    ASSERT_EQ(r.exit_code, 0) << r.console;
    for (const char *line :
         {"FIRST DAY OF GRAZING on yday 10\n", "not enough grass for grazing on yday: 10\n",
          "LAST DAY OF GRAZING on yday 11\n", "not enough grass for grazing on yday: 11\n"}) {
        EXPECT_EQ(count(r.console, line), 2U) << line << r.console;
    }
    EXPECT_EQ(r.annual[0][COL_CCHG_GRZ], 0.0);
    EXPECT_GT(r.day(0, 10, 0), 0.0);
}

// Ploughing on day 2 of each year with depth code `code` and a tenth of the pool dissolving
// a day.
std::string ploughing_section(const char *code)
{
    return std::string("PLOUGHING\n1\n2") + NO_DAYS + "\n" + code + ZEROS + "\n0.1" + ZEROS + "\n";
}

// Two measured soils: a light top layer (saturated at 0.30) over a heavy one (field capacity
// 0.52), both at field capacity when the run starts. One volumetric content for both would
// be 0.43, above the top layer's saturation.
void two_textures(std::string &ini)
{
    const std::string rest = " -9999 -9999 -9999 -9999 -9999   measured ";
    const std::string none = "-9999 -9999 -9999 -9999 -9999 -9999 -9999   measured ";
    set_line(ini, none + "bulk density", "1.5 1.3" + rest + "bulk density");
    set_line(ini, none + "VWC at saturation", "0.30 0.55" + rest + "VWC at saturation");
    set_line(ini, none + "VWC at field capacity", "0.25 0.52" + rest + "VWC at field capacity");
    set_line(ini, none + "VWC at wilting point", "0.08 0.30" + rest + "VWC at wilting point");
    set_line(ini, none + "VWC of hygroscopic water", "0.03 0.20" + rest + "VWC of hygroscopic");
}

TEST(FieldOperationsEndToEnd, PloughingTwoTexturesNearSaturationKeepsTheRunGoing)
{
    const std::vector<int> codes = {PLG_CPOOL, SOILW};
    const run_outputs r = run_fixture(codes, [](std::string &ini) {
        two_textures(ini);
        set_section(ini, "PLOUGHING", ploughing_section("2"));
    });
    ASSERT_EQ(r.exit_code, 0) << r.console;
    // The depth line is printed whatever the on-screen setting.
    EXPECT_EQ(r.console, "Medium ploughing at 10-30 cm (ploughing)\n"
                         "Medium ploughing at 10-30 cm (ploughing)\n");
    expect_balances_at_round_off(r.log);
    // The plant's reserves fill the pool, which then loses a tenth a day.
    ASSERT_GT(r.day(0, 2, 0), 0.0);
    EXPECT_EQ(r.day(0, 1, 0), 0.0);
    for (int d = 3; d < 40; ++d) {
        EXPECT_NEAR(r.day(0, d, 0), 0.9 * r.day(0, d - 1, 0), 1e-15 * r.day(0, 2, 0)) << d;
    }
}

TEST(FieldOperationsEndToEnd, PloughingDepthCodeTwoAndAHalfStopsTheRun)
{
    const run_outputs r = run_fixture({PLG_CPOOL}, [](std::string &ini) {
        set_section(ini, "PLOUGHING", ploughing_section("2.5"));
    });
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.console, "Error: incorrect ploughing depth data(1, 2 or 3) (ploughing)\n"
                         "Error in ploughing() from zan()\n"
                         "ERROR at year 0\n"
                         "ERROR at yday 2\n"
                         "Error in call to zan()\n");
    EXPECT_NE(r.log.find("SIMULATION STATUS [0 - failure; 1 - success]\n0\n"), std::string::npos);
}

TEST(FieldOperationsEndToEnd, FertilizerNitrogenReachesTheSoilInItsAnnualColumn)
{
    // 100 kg/ha with 30 % nitrate on day 90, dissolving by half a day, 80 % utilized.
    const run_outputs r = run_fixture({SOILW}, [](std::string &ini) {
        set_section(ini, "FERTILIZING",
                    "FERTILIZING\n1\n90" + NO_DAYS + "\n100" + ZEROS + "\n30" + ZEROS + "\n0" +
                        ZEROS + "\n0" + ZEROS + "\n25" + ZEROS + "\n25" + ZEROS + "\n25" + ZEROS +
                        "\n25" + ZEROS + "\n0.5" + ZEROS + "\n80" + ZEROS + "\n0.01" + ZEROS +
                        "\n");
    });
    ASSERT_EQ(r.exit_code, 0) << r.console;
    expect_balances_at_round_off(r.log);
    for (int y = 0; y < YEARS; ++y) {
        // Hand-computed: 0.01 kg/m2 x 30 % x 80 % = 2.40 gN/m2 once the pool has dissolved.
        EXPECT_EQ(r.annual[y][COL_NPLUS_FRZ], 2.40) << y;
        EXPECT_EQ(r.annual[y][COL_CCHG_FRZ], 0.0) << y;
    }
}

// Irrigation events of the INI file: `amount` mm on day 199 (dry, like the day before) and
// 0 mm on day 250.
std::string irrigation_section(const char *amount)
{
    return std::string("IRRIGATION\n1\n199 250 -1 -1 -1 -1 -1\n") + amount + " 0 0 0 0 0 0\n";
}

TEST(FieldOperationsEndToEnd, IrrigationRaisesSoilWaterWithoutCountingAsPrecipitation)
{
    const std::vector<int> codes = {SOILW};
    const run_outputs plain = run_fixture(codes, [](std::string &) {});
    const run_outputs r = run_fixture(codes, [](std::string &ini) {
        set_section(ini, "IRRIGATION", irrigation_section("50"));
        set_line(ini, "0                      on-screen output", "1");
    });
    ASSERT_EQ(r.exit_code, 0) << r.console;
    expect_balances_at_round_off(r.log);
    // An amount of 0 still makes an irrigation day.
    EXPECT_EQ(count(r.console, "IRRIGATION on yday 199\n"), 2U);
    EXPECT_EQ(count(r.console, "IRRIGATION on yday 250\n"), 2U);
    for (int y = 0; y < YEARS; ++y) {
        EXPECT_EQ(r.annual[y][COL_PRCP], plain.annual[y][COL_PRCP]);
        const double gain = r.day(y, 199, 0) - plain.day(y, 199, 0);
        const double before = r.day(y, 198, 0) - plain.day(y, 198, 0);
        EXPECT_GT(gain - before, 20.0) << "most of the 50 mm stays in the soil, year " << y;
        EXPECT_LE(gain - before, 50.0) << y;
    }
}

TEST(FieldOperationsEndToEnd, ManagementFileNamedWithALeadingDigitActsInItsYearsOnly)
{
    // "0_irg.txt" is a file name; its events differ by simulation year.
    const std::vector<int> codes = {SOILW};
    const run_outputs plain = run_fixture(codes, [](std::string &) {});
    const run_outputs r =
        run_fixture(codes,
                    [](std::string &ini) {
                        set_section(ini, "IRRIGATION",
                                    "IRRIGATION\n0_irg.txt\n-1" + NO_DAYS + "\n0" + ZEROS + "\n");
                        set_line(ini, "0                      on-screen output", "1");
                    },
                    {{"0_irg.txt", "IRRIGATION_DAYS\n-1" + NO_DAYS + "\n199" + NO_DAYS +
                                       "\nWATER\n0" + ZEROS + "\n50" + ZEROS + "\n"}});
    ASSERT_EQ(r.exit_code, 0) << r.console;
    EXPECT_NE(r.console.find("INFORMATION: irrigation information from file\n"), std::string::npos);
    EXPECT_EQ(count(r.console, "IRRIGATION on yday 199\n"), 1U);
    for (int d = 0; d < DAYS; ++d) {
        ASSERT_EQ(r.day(0, d, 0), plain.day(0, d, 0)) << "no irrigation in the first year";
    }
    EXPECT_GT(r.day(1, 199, 0) - plain.day(1, 199, 0), 20.0);
}

} // namespace
} // namespace zan
