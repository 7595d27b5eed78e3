// End-to-end runs of planting, harvesting, mowing and thinning through the built program: a
// maize crop planted and harvested every year, a meadow mown on calendar days and by its leaf
// area, and a beech stand thinned once from a management file. Each run starts from the INI
// file of the conservation fixtures with its management sections replaced, and checks the
// day lines, the annual text columns, the daily pools and the balances of the log file.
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

namespace fs = std::filesystem;

constexpr int DAYS = 365;
constexpr int ANNTEXT_HEADER_LINES = 21;
constexpr double MAX_BALANCE_LOG10 = -9.0;

// Daily output codes of every run and their positions in a daily record.
enum daily_column { LEAFC, LEAFC_TRANSFER, FRUITC, SOFTSTEMC, CTDBC, THNSNK, MOWSNK, NCOL };
constexpr const char *DAILY_CODES = "7\n50\n52\n100\n103\n80\n106\n108\n";

// A site of the conservation fixtures: weather, site lines, constants and initial state.
struct fixture {
    const char *met; // relative to the source directory
    int metyears;
    int startyear;
    const char *epc; // relative to the source directory
    const char *elev, *lat, *albedo, *tmean, *trange, *co2, *ndep;
    const char *cstate[11];
    const char *nstate[2];
};

// clang-format off
const fixture MAIZE_FR_PUE = {
    "examples/fr_pue/fr_pue.met", 6, 2007, "tests/data/conservation/maize.epc",
    "270.0", "43.74", "0.12", "13.92", "18.32", "389.0", "0.0006",
    {"0.05", "0.0", "0.0", "0.01", "0.03", "0.06", "0.05", "0.02", "0.2", "2.0", "6.0"},
    {"0.0002", "0.002"}};
const fixture GRASS_CH_LAE = {
    "examples/ch_lae/ch_lae.met", 10, 2005, "tests/data/conservation/c3_grass.epc",
    "689.0", "47.48", "0.15", "7.99", "20.65", "389.0", "0.0020",
    {"0.05", "0.0", "0.0", "0.01", "0.03", "0.06", "0.05", "0.02", "0.2", "2.0", "6.0"},
    {"0.0002", "0.002"}};
const fixture WHEAT_CH_LAE = {
    "examples/ch_lae/ch_lae.met", 10, 2005, "tests/data/management/winter_wheat.epc",
    "689.0", "47.48", "0.15", "7.99", "20.65", "389.0", "0.0020",
    {"0.0", "0.0", "0.0", "0.01", "0.03", "0.06", "0.05", "0.02", "0.2", "2.0", "6.0"},
    {"0.0002", "0.002"}};
const fixture BEECH_CH_LAE = {
    "examples/ch_lae/ch_lae.met", 10, 2005, "examples/ch_lae/beech.epc",
    "689.0", "47.48", "0.15", "7.99", "20.65", "389.0", "0.0020",
    {"0.13", "11.0", "0.3", "0.02", "0.06", "0.12", "0.15", "0.04", "0.4", "2.5", "7.0"},
    {"0.0004", "0.002"}};
// clang-format on

void replace_all(std::string &text, const std::string &field, const std::string &value)
{
    for (std::size_t at = text.find(field); at != std::string::npos;
         at = text.find(field, at + value.size())) {
        text.replace(at, field.size(), value);
    }
}

// Replaces a management section of an INI text (from its keyword line to the blank line
// after it) by `section`, which starts with the keyword line.
void replace_section(std::string &ini, const std::string &section)
{
    const std::string keyword = section.substr(0, section.find('\n'));
    const std::size_t begin = ini.find("\n" + keyword + "\n");
    ASSERT_NE(begin, std::string::npos) << keyword;
    const std::size_t end = ini.find("\n\n", begin + 1);
    ASSERT_NE(end, std::string::npos) << keyword;
    ini.replace(begin + 1, end - begin, section);
}

struct run_outputs {
    test::run_result run;
    std::string log;
    std::vector<std::vector<double>> anntext; // one row of numbers per year
    std::vector<double> daily;                // NCOL values per day
    double at(int year, int yday, daily_column col) const
    {
        return daily[static_cast<std::size_t>((year * DAYS + yday) * NCOL + col)];
    }
};

// Runs `years` years of the fixture with the given management sections; `files` are further
// files written into the run directory (management files), as name and text.
run_outputs run_managed(const fixture &f, int years, const std::vector<std::string> &sections,
                        const std::vector<std::pair<std::string, std::string>> &files = {})
{
    test::scratch_dir dir;
    const fs::path met = fs::path(ZAN_SOURCE_DIR) / f.met;
    fs::copy_file(met, dir.path() / met.filename());
    fs::create_directory(dir / "out");
    fs::copy_file(fs::path(ZAN_SOURCE_DIR) / f.epc, dir / "run.epc");
    std::string ini = test::read_text(std::string(ZAN_TEST_DATA_DIR) + "/conservation/site.ini.in");
    replace_all(ini, "@CASE@", "management");
    replace_all(ini, "@MET@", met.filename().string());
    replace_all(ini, "@METYEARS@", std::to_string(f.metyears));
    replace_all(ini, "@SIMYEARS@", std::to_string(years));
    replace_all(ini, "@STARTYEAR@", std::to_string(f.startyear));
    replace_all(ini, "@CO2@", f.co2);
    replace_all(ini, "@NDEP@", f.ndep);
    replace_all(ini, "@SAND@", "40 40 40 40 40 40 40");
    replace_all(ini, "@SILT@", "40 40 40 40 40 40 40");
    replace_all(ini, "@ELEV@", f.elev);
    replace_all(ini, "@LAT@", f.lat);
    replace_all(ini, "@ALBEDO@", f.albedo);
    replace_all(ini, "@TMEAN@", f.tmean);
    replace_all(ini, "@TRANGE@", f.trange);
    for (int i = 11; i > 0; --i) { // @C11@ before @C1@
        replace_all(ini, "@C" + std::to_string(i) + "@", f.cstate[i - 1]);
    }
    replace_all(ini, "@N1@", f.nstate[0]);
    replace_all(ini, "@N2@", f.nstate[1]);
    replace_all(ini, "@GSI@", "0");
    replace_all(ini, "@DAILY_OUTPUT@", DAILY_CODES);
    replace_all(ini, "@ANNUAL_OUTPUT@", "1\n50\n");
    for (const std::string &s : sections) {
        replace_section(ini, s);
    }
    test::write_text(dir / "run.ini", ini);
    for (const auto &[name, text] : files) {
        test::write_text(dir / name, text);
    }

    run_outputs o;
    o.run = test::run_pointzan(dir.path().string(), "run.ini");
    o.log = test::read_text(dir / "out/run.log");
    std::istringstream lines(test::read_text(dir / "out/run_ann.txt"));
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n >= ANNTEXT_HEADER_LINES) {
            std::istringstream numbers(line);
            std::vector<double> row;
            for (double v = 0.0; numbers >> v;) {
                row.push_back(v);
            }
            o.anntext.push_back(row);
        }
    }
    o.daily = test::read_doubles(dir / "out/run.dayout");
    return o;
}

void expect_balanced_run(const run_outputs &o, int years)
{
    ASSERT_EQ(o.run.exit_code, 0) << o.run.output.substr(
        o.run.output.size() > 3000 ? o.run.output.size() - 3000 : 0);
    ASSERT_EQ(o.daily.size(), static_cast<std::size_t>(years * DAYS * NCOL));
    ASSERT_EQ(o.anntext.size(), static_cast<std::size_t>(years));
    for (const char *label : {"10-base logarithm of the maximum carbon balance diff.:",
                              "10-base logarithm of the maximum nitrogen balance diff.:",
                              "10-base logarithm of the maximum water balance diff.:"}) {
        const std::size_t at = o.log.find(label);
        ASSERT_NE(at, std::string::npos) << label;
        const double value = std::strtod(o.log.c_str() + at + std::string(label).size(), nullptr);
        EXPECT_LE(value, MAX_BALANCE_LOG10) << label;
    }
}

std::size_t count_of(const std::string &text, const std::string &what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// A value of the constants file: the first token of the line that names it.
double epc_value(const char *epc, const std::string &name)
{
    std::istringstream lines(test::read_text(std::string(ZAN_SOURCE_DIR) + "/" + epc));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(name) != std::string::npos) {
            return std::strtod(line.c_str(), nullptr);
        }
    }
    ADD_FAILURE() << name << " not in " << epc;
    return NAN;
}

constexpr const char *MAIZE_PLANTING = "PLANTING\n"
                                       "1\n"
                                       "110 -1 -1 -1 -1 -1 -1\n"
                                       "200 0 0 0 0 0 0\n"
                                       "45 0 0 0 0 0 0\n"
                                       "80 0 0 0 0 0 0\n";
constexpr const char *MAIZE_HARVEST = "HARVESTING\n"
                                      "1\n"
                                      "280 -1 -1 -1 -1 -1 -1\n"
                                      "0.1 0 0 0 0 0 0\n"
                                      "90 0 0 0 0 0 0\n";

// Seed 200 g/m2 at 45 % carbon, 80 % utilized: 72 gC/m2 planted every year (column 10), the
// harvest a loss (column 14); the field holds cut-down biomass from the harvest day on, and
// it decays until the next harvest.
TEST(ManagementRuns, MaizePlantedOnDay110AndHarvestedOnDay280EveryYear)
{
    constexpr int YEARS = 3;
    const run_outputs o = run_managed(MAIZE_FR_PUE, YEARS, {MAIZE_PLANTING, MAIZE_HARVEST});
    ASSERT_NO_FATAL_FAILURE(expect_balanced_run(o, YEARS));
    EXPECT_EQ(count_of(o.run.output, "PLANTING on yday 110\n"), static_cast<std::size_t>(YEARS));
    EXPECT_EQ(count_of(o.run.output, "HARVESTING on yday 280\n"), static_cast<std::size_t>(YEARS));
    for (int y = 0; y < YEARS; ++y) {
        ASSERT_GE(o.anntext[static_cast<std::size_t>(y)].size(), 14U);
        EXPECT_DOUBLE_EQ(o.anntext[static_cast<std::size_t>(y)][9], 72.00) << "year " << y;
        EXPECT_LT(o.anntext[static_cast<std::size_t>(y)][13], 0.0) << "year " << y;

        EXPECT_GT(o.at(y, 110, LEAFC_TRANSFER), o.at(y, 109, LEAFC_TRANSFER));
        // All leaves and fruit gone on the harvest day; the soft stem left is the stubble.
        EXPECT_EQ(o.at(y, 280, LEAFC), 0.0);
        EXPECT_EQ(o.at(y, 280, FRUITC), 0.0);
        EXPECT_LE(o.at(y, 280, SOFTSTEMC), 0.1 + 1e-12);
        EXPECT_GT(o.at(y, 280, CTDBC), 0.0);
        for (int d = 281; d < DAYS; ++d) {
            EXPECT_LT(o.at(y, d, CTDBC), o.at(y, d - 1, CTDBC)) << "year " << y << " day " << d;
        }
    }
    EXPECT_EQ(o.at(0, 279, CTDBC), 0.0);
}

// Calendar mode: on the two mowing days the leaf area drops to the event's limit.
TEST(ManagementRuns, MeadowMownOnCalendarDaysDownToTheLimit)
{
    constexpr int YEARS = 2;
    const run_outputs o = run_managed(GRASS_CH_LAE, YEARS,
                                      {"MOWING\n1\n0\n3.0\n1.5\n"
                                       "160 230 -1 -1 -1 -1 -1\n"
                                       "1.0 1.2 0 0 0 0 0\n"
                                       "80 80 0 0 0 0 0\n"});
    ASSERT_NO_FATAL_FAILURE(expect_balanced_run(o, YEARS));
    const double sla = epc_value(GRASS_CH_LAE.epc, "avg_proj_sla");
    EXPECT_EQ(count_of(o.run.output, "MOWING on yday 160\n"), 2U);
    for (int y = 0; y < YEARS; ++y) {
        for (const auto &[day, limit] : {std::pair{160, 1.0}, std::pair{230, 1.2}}) {
            // A canopy already below the limit (leaves lost to drought) is left standing.
            const double before = o.at(y, day - 1, LEAFC) * sla;
            if (before > limit) {
                EXPECT_NEAR(o.at(y, day, LEAFC) * sla, limit, 1e-9)
                    << "year " << y << " day " << day;
            } else {
                EXPECT_GE(o.at(y, day, LEAFC) * sla, before * (1.0 - 0.1))
                    << "year " << y << " day " << day;
            }
        }
        EXPECT_GT(o.at(y, 160, CTDBC), o.at(y, 159, CTDBC));
    }
}

// LAI mode: whenever the canopy grows past LAI 3 it is cut back to 1.5, so no day ends above 3
// (everything cut is carried off), and no mowing day line is printed.
TEST(ManagementRuns, MeadowMownWheneverItsLeafAreaExceedsTheTrigger)
{
    constexpr int YEARS = 2;
    const run_outputs o = run_managed(GRASS_CH_LAE, YEARS,
                                      {"MOWING\n1\n1\n3.0\n1.5\n"
                                       "-1 -1 -1 -1 -1 -1 -1\n"
                                       "0 0 0 0 0 0 0\n"
                                       "100 0 0 0 0 0 0\n"});
    ASSERT_NO_FATAL_FAILURE(expect_balanced_run(o, YEARS));
    const double sla = epc_value(GRASS_CH_LAE.epc, "avg_proj_sla");
    EXPECT_EQ(count_of(o.run.output, "MOWING on yday"), 0U);
    int cuts = 0;
    for (int day = 0; day < YEARS * DAYS; ++day) {
        const double lai = o.at(0, day, LEAFC) * sla;
        EXPECT_LE(lai, 3.0 + 1e-9) << "day " << day;
        if (day > 0 && o.at(0, day, MOWSNK) > o.at(0, day - 1, MOWSNK)) {
            EXPECT_NEAR(lai, 1.5, 1e-9) << "day " << day;
            ++cuts;
        }
    }
    EXPECT_GT(cuts, 0);
}

// Winter wheat sown on day 280 (after the season's end on day 209) and harvested on day 205:
// the crop sown in autumn overwinters, leafs out from its seed reserves in spring, carries
// fruit and is harvested in the following summer, every year.
TEST(ManagementRuns, AutumnSownWinterWheatGrowsInItsSecondSeasonAndIsHarvested)
{
    constexpr int YEARS = 3;
    const run_outputs o = run_managed(WHEAT_CH_LAE, YEARS,
                                      {"PLANTING\n1\n"
                                       "280 -1 -1 -1 -1 -1 -1\n"
                                       "18 0 0 0 0 0 0\n"
                                       "45 0 0 0 0 0 0\n"
                                       "90 0 0 0 0 0 0\n",
                                       "HARVESTING\n1\n"
                                       "205 -1 -1 -1 -1 -1 -1\n"
                                       "0.05 0 0 0 0 0 0\n"
                                       "80 0 0 0 0 0 0\n"});
    ASSERT_NO_FATAL_FAILURE(expect_balanced_run(o, YEARS));
    EXPECT_EQ(o.at(0, 280, LEAFC), 0.0); // sown: seed in the transfer pools only
    EXPECT_GT(o.at(0, 280, LEAFC_TRANSFER), 0.0);
    for (int y = 1; y < YEARS; ++y) {
        // Leaves out of the seed reserves from the onset day 59, growing by photosynthesis.
        EXPECT_GT(o.at(y, 70, LEAFC), 0.0) << "year " << y;
        EXPECT_GT(o.at(y, 150, LEAFC), 3.0 * o.at(y, 70, LEAFC)) << "year " << y;
        EXPECT_GT(o.at(y, 204, FRUITC), 0.0) << "year " << y;
        EXPECT_EQ(o.at(y, 205, LEAFC), 0.0) << "year " << y;
        EXPECT_EQ(o.at(y, 205, FRUITC), 0.0) << "year " << y;
        EXPECT_LT(o.anntext[static_cast<std::size_t>(y)][13], 0.0) << "year " << y;
        // 18 g/m2 x 45 % x 90 % = 7.29 gC/m2 sown every year
        EXPECT_DOUBLE_EQ(o.anntext[static_cast<std::size_t>(y)][9], 7.29) << "year " << y;
    }
}

// A management file with thinning in the second simulation year only: the beech stand loses
// 30 % of its leaves that day and nothing in the other years.
TEST(ManagementRuns, BeechThinnedOnceFromAManagementFile)
{
    constexpr int YEARS = 3;
    const std::string file = "thinning days\n"
                             "-1 -1 -1 -1 -1 -1 -1\n"
                             "200 -1 -1 -1 -1 -1 -1\n"
                             "-1 -1 -1 -1 -1 -1 -1\n"
                             "thinning rate\n"
                             "0 0 0 0 0 0 0\n"
                             "0.3 0 0 0 0 0 0\n"
                             "0 0 0 0 0 0 0\n"
                             "woody transport\n"
                             "0 0 0 0 0 0 0\n"
                             "80 0 0 0 0 0 0\n"
                             "0 0 0 0 0 0 0\n"
                             "non-woody transport\n"
                             "0 0 0 0 0 0 0\n"
                             "0 0 0 0 0 0 0\n"
                             "0 0 0 0 0 0 0\n";
    const run_outputs o = run_managed(BEECH_CH_LAE, YEARS,
                                      {"THINNING\nthinning.txt\n"
                                       "-1 -1 -1 -1 -1 -1 -1\n"
                                       "0 0 0 0 0 0 0\n"
                                       "0 0 0 0 0 0 0\n"
                                       "0 0 0 0 0 0 0\n"},
                                      {{"thinning.txt", file}});
    ASSERT_NO_FATAL_FAILURE(expect_balanced_run(o, YEARS));
    EXPECT_EQ(count_of(o.run.output, "THINNING on yday 200\n"), 1U);
    EXPECT_EQ(o.at(1, 199, THNSNK), 0.0);
    EXPECT_GT(o.at(1, 200, THNSNK), 0.0);
    EXPECT_EQ(o.at(2, 364, THNSNK), o.at(1, 200, THNSNK));
    // Leaf carbon after the thinning: 70 % of the day before, give or take one day's growth.
    EXPECT_NEAR(o.at(1, 200, LEAFC), 0.7 * o.at(1, 199, LEAFC), 0.02 * o.at(1, 199, LEAFC));
    EXPECT_GT(o.at(1, 200, CTDBC), 0.0);
    EXPECT_LT(o.at(2, 364, CTDBC), o.at(1, 200, CTDBC));
}

} // namespace
} // namespace zan
