// End-to-end runs of the built program for the growing season index and senescence: a
// hand-made two-year weather record whose first year is too cold for any season (log summary,
// console lines, diagnostic file), a grassland under drought (standing dead biomass rising and
// falling, the annual senescence column, balances), and maize whose leaves die once it has
// reached its maturity degree days; and a spin-up run whose diagnostic file holds the tables of
// both its phases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "test_util.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

constexpr int DAYS = 365;
constexpr int ANNTEXT_HEADER_LINES = 21;
constexpr const char *STATUS_OK = "SIMULATION STATUS [0 - failure; 1 - success]\n1\n";

void replace_all(std::string &text, const std::string &field, const std::string &value)
{
    for (std::size_t at = text.find(field); at != std::string::npos;
         at = text.find(field, at + value.size())) {
        text.replace(at, field.size(), value);
    }
}

// Sets the value (first token) of value line `line` (counted after the ECOPHYS line) of an
// EPC text.
void set_epc_value(std::string &epc, int line, const std::string &value)
{
    std::size_t begin = 0;
    for (int n = 0; n < line; ++n) {
        begin = epc.find('\n', begin) + 1;
    }
    const std::size_t end = epc.find_first_of(" \t\r\n", begin);
    epc.replace(begin, end - begin, value);
}

// One run of a site made from the conservation fixture's INI template.
struct site_run {
    std::string epc_file; // relative to the source directory
    std::vector<std::pair<int, std::string>> epc_changes;
    std::string met_text; // the weather file, or empty for met_file
    std::string met_file; // relative to the source directory
    int metyears = 2;
    int simyears = 2;
    int startyear = 2001;
    std::string lat = "47.0";
    int gsi = 0;
    double prcp_multiplier = 1.0;
    std::vector<int> daily_codes;
};

struct run_output {
    test::run_result r;
    std::string log, gsi, anntext;
    std::vector<double> daily; // records of daily_codes.size() values
};

run_output run_site(const site_run &s)
{
    test::scratch_dir dir;
    fs::create_directory(dir / "out");
    std::string epc = test::read_text(std::string(ZAN_SOURCE_DIR) + "/" + s.epc_file);
    for (const auto &[line, value] : s.epc_changes) {
        set_epc_value(epc, line, value);
    }
    test::write_text(dir / "run.epc", epc);
    const std::string met =
        s.met_text.empty() ? fs::path(s.met_file).filename().string() : std::string("site.met");
    if (s.met_text.empty()) {
        fs::copy_file(fs::path(ZAN_SOURCE_DIR) / s.met_file, dir.path() / met);
    } else {
        test::write_text(dir / met, s.met_text);
    }
    std::string ini = test::read_text(std::string(ZAN_TEST_DATA_DIR) + "/conservation/site.ini.in");
    const std::string loam = "40 40 40 40 40 40 40";
    std::string codes = std::to_string(s.daily_codes.size()) + "\n";
    for (int k : s.daily_codes) {
        codes += std::to_string(k) + "\n";
    }
    char prcp[32];
    std::snprintf(prcp, sizeof prcp, "%.2f", s.prcp_multiplier);
    const std::pair<const char *, std::string> fields[] = {
        {"@CASE@", "phenology and senescence"},
        {"@MET@", met},
        {"@METYEARS@", std::to_string(s.metyears)},
        {"@SIMYEARS@", std::to_string(s.simyears)},
        {"@STARTYEAR@", std::to_string(s.startyear)},
        {"@CO2@", "389.0"},
        {"@NDEP@", "0.0015"},
        {"@SAND@", loam},
        {"@SILT@", loam},
        {"@ELEV@", "500.0"},
        {"@LAT@", s.lat},
        {"@ALBEDO@", "0.15"},
        {"@TMEAN@", "8.75"},
        {"@TRANGE@", "19.0"},
        {"@C11@", "6.0"},
        {"@C10@", "2.0"},
        {"@C1@", "0.05"},
        {"@C2@", "0.0"},
        {"@C3@", "0.0"},
        {"@C4@", "0.01"},
        {"@C5@", "0.03"},
        {"@C6@", "0.06"},
        {"@C7@", "0.05"},
        {"@C8@", "0.02"},
        {"@C9@", "0.2"},
        {"@N1@", "0.0002"},
        {"@N2@", "0.002"},
        {"@GSI@", std::to_string(s.gsi)},
        {"@DAILY_OUTPUT@", codes},
        {"@ANNUAL_OUTPUT@", "1\n638\n"},
        {"1.0                    precipitation multiplier", std::string(prcp)},
    };
    for (const auto &[field, value] : fields) {
        replace_all(ini, field, value);
    }
    EXPECT_EQ(ini.find('@'), std::string::npos) << "unfilled field in the INI";
    test::write_text(dir / "run.ini", ini);

    run_output o;
    o.r = test::run_pointzan(dir.path().string(), "run.ini");
    o.log = test::read_text(dir / "out/run.log");
    o.gsi = test::read_text(dir / "out/run_gsi.txt");
    o.anntext = test::read_text(dir / "out/run_ann.txt");
    o.daily = test::read_doubles(dir / "out/run.dayout");
    return o;
}

// The value after the label of the log's closing block (NAN when missing).
double log_value(const std::string &log, const std::string &label)
{
    const std::size_t at = log.find(label);
    return at == std::string::npos ? NAN : std::strtod(log.c_str() + at + label.size(), nullptr);
}

void expect_balanced_success(const run_output &o)
{
    ASSERT_EQ(o.r.exit_code, 0) << o.r.output.substr(
        o.r.output.size() > 3000 ? o.r.output.size() - 3000 : 0);
    ASSERT_GE(o.log.size(), std::string(STATUS_OK).size());
    EXPECT_EQ(o.log.substr(o.log.size() - std::string(STATUS_OK).size()), STATUS_OK);
    for (const char *label : {"10-base logarithm of the maximum carbon balance diff.:",
                              "10-base logarithm of the maximum nitrogen balance diff.:",
                              "10-base logarithm of the maximum water balance diff.:"}) {
        EXPECT_LE(log_value(o.log, label), -9.0) << label;
    }
}

// The sixteen values of each year line of the annual text file.
std::vector<std::vector<double>> annual_columns(const std::string &anntext)
{
    std::vector<std::vector<double>> years;
    const std::vector<std::string> lines = test::lines_of(anntext);
    for (std::size_t i = ANNTEXT_HEADER_LINES; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        int year = 0;
        in >> year;
        std::vector<double> values(16);
        for (double &v : values) {
            in >> v;
        }
        years.push_back(values);
    }
    return years;
}

// ---------------------------------------------------------------------------------------------
// Growing season index: a year too cold for any season
// ---------------------------------------------------------------------------------------------

// 2001: a year of frost (minimum temperature at most -6 degrees C, below the index's lower
// limit of -2 every day) with a little snow; 2002: a mid-latitude seasonal year (mean
// temperature 8.5 + 9.5 cos(2 pi (yday - 200) / 365) degrees C). Astronomical day length at
// 47 N.
std::string frost_then_normal_weather()
{
    constexpr double PI = 3.14159265358979323846;
    constexpr double LAT = 47.0 * PI / 180.0;
    std::string text = "Hand-made weather: 2001 a year of frost, 2002 a seasonal year\n"
                       "frost: Tavg = -9 + 3 cos; seasonal: Tavg = 8.5 + 9.5 cos(2 pi (yday - "
                       "200) / 365)\n"
                       "rain or snow on every third day\n"
                       "year yday Tmax Tmin Tday prcp VPD srad daylen\n";
    for (int y = 0; y < 2; ++y) {
        for (int d = 1; d <= DAYS; ++d) {
            const double season = std::cos(2.0 * PI * (d - 200) / 365.0);
            const double tavg = (y == 0) ? -9.0 + 3.0 * season : 8.5 + 9.5 * season;
            const double half_range = 3.0;
            const bool wet = d % 3 == 0;
            const double prcp = wet ? (y == 0 ? 0.05 : 0.6) : 0.0;
            const double vpd = (y == 0 ? 100.0 : 550.0 + 450.0 * season) * (wet ? 0.4 : 1.0);
            const double srad = (260.0 + 170.0 * season) * (wet ? 0.5 : 1.0);
            const double decl = 0.409 * std::sin(2.0 * PI * d / 365.0 - 1.39);
            const double omega =
                std::acos(std::max(-1.0, std::min(1.0, -std::tan(LAT) * std::tan(decl))));
            char line[160];
            std::snprintf(line, sizeof line, "%4d %3d %7.2f %7.2f %7.2f %7.3f %8.1f %8.2f %8.1f\n",
                          2001 + y, d, tavg + half_range, tavg - half_range,
                          tavg + 0.45 * half_range, prcp, vpd, srad, 86400.0 * omega / PI);
            text += line;
        }
    }
    return text;
}

TEST(GrowingSeasonIndexRun, FrostYearHasNoSeasonAndTheDiagnosticFileHoldsBothYears)
{
    site_run s;
    s.epc_file = "tests/data/conservation/c3_grass.epc";
    s.epc_changes = {{4, "1"}}; // the model decides the season
    s.met_text = frost_then_normal_weather();
    s.gsi = 1;
    s.daily_codes = {509};
    const run_output o = run_site(s);
    expect_balanced_success(o);

    // The diagnostic file: header, 730 day lines, then year, onset and offset of each year.
    const std::vector<std::string> lines = test::lines_of(o.gsi);
    ASSERT_EQ(lines.size(), 1U + 730U + 6U);
    EXPECT_EQ(lines[0], "year yday snowcover heatsum_act tmin_index vpd_index dayl_index "
                        "heatsum_index GSI_index_avg GSI_index_total");
    const std::regex day_line(R"((2001|2002) \d{1,3} [ \d]\d*\.\d\d [ \d-]*\d\.\d)"
                              R"(( \d\.\d\d\d){6})");
    for (std::size_t i = 1; i <= 730; ++i) {
        ASSERT_TRUE(std::regex_match(lines[i], day_line)) << lines[i];
        const int yday = std::atoi(lines[i].c_str() + 5);
        ASSERT_EQ(yday, static_cast<int>((i - 1) % DAYS)) << lines[i];
    }
    EXPECT_EQ(lines[731], "2001");
    EXPECT_EQ(lines[732], "362");
    EXPECT_EQ(lines[733], "364");
    EXPECT_EQ(lines[734], "2002");
    const int onday = std::atoi(lines[735].c_str());
    const int offday = std::atoi(lines[736].c_str());
    EXPECT_GT(onday, 60);
    EXPECT_LT(onday, 240);
    EXPECT_GT(offday, 240);
    EXPECT_LT(offday, 364);

    // The log: the frost year's onset 362 is the largest beside the seasonal year's.
    char sgs[80];
    char egs[80];
    std::snprintf(sgs, sizeof sgs, "SGS value (min and max): %6i %6i\n", onday, 362);
    std::snprintf(egs, sizeof egs, "EGS value (min and max): %6i %6i\n", offday, 364);
    EXPECT_NE(o.log.find("SGS data - GSI method\n"), std::string::npos) << o.log;
    EXPECT_NE(o.log.find(std::string(sgs) + egs + " \n"), std::string::npos) << o.log;

    // The console: the warning of the frost year and the days found in 2002, before the
    // first simulation year.
    const std::string days = "WARNING: no real vegetation period - check meteorological data\n"
                             "Year: 2002\nonday  - " +
                             std::to_string(onday) + "\noffday - " + std::to_string(offday) + "\n";
    const std::size_t at = o.r.output.find(days);
    EXPECT_NE(at, std::string::npos) << o.r.output.substr(0, 2000);
    EXPECT_LT(at, o.r.output.find("Year: 2001\t\n"));

    // The grass has leaves only in the seasons: the two last days of the frost year and the
    // seasonal year from its onset to its offset.
    ASSERT_EQ(o.daily.size(), 730U);
    for (int d = 0; d < 2 * DAYS; ++d) {
        const bool season = (d >= 362 && d < DAYS) || (d >= DAYS + onday && d <= DAYS + offday);
        if (!season) {
            EXPECT_EQ(o.daily[static_cast<std::size_t>(d)], 0.0) << "day " << d;
        }
    }
    EXPECT_GT(o.daily[static_cast<std::size_t>(DAYS + onday + 30)], 0.0);
}

// ---------------------------------------------------------------------------------------------
// Senescence under drought
// ---------------------------------------------------------------------------------------------

enum drought_column { STDBC, VEGC_TO_SNSC, STDBC_TO_SNSC, FIRE_SNK, LEAFC, NDROUGHT };

// A C3 meadow at CH-Lae with 30 % of the precipitation for ten years: drought kills leaves and
// roots, the dead leaves stand and fall at 1 % a day (no grazing here); years in which the
// standing dead stock grows lose carbon by senescence in the annual text file (column 9).
TEST(SenescenceRun, GrasslandUnderDrought)
{
    site_run s;
    s.epc_file = "tests/data/conservation/c3_grass.epc";
    s.met_file = "examples/ch_lae/ch_lae.met";
    s.metyears = 10;
    s.simyears = 10;
    s.startyear = 2005;
    s.prcp_multiplier = 0.3;
    s.daily_codes = {79, 252, 253, 99, 50}; // no fire mortality: its sink stays 0
    const run_output o = run_site(s);
    expect_balanced_success(o);
    const std::size_t ndays = 10U * DAYS;
    ASSERT_EQ(o.daily.size(), ndays * NDROUGHT);
    auto at = [&](std::size_t day, drought_column c) { return o.daily[day * NDROUGHT + c]; };

    double largest_stdb = 0.0;
    double dying = 0.0;
    int decay_days = 0;
    for (std::size_t d = 1; d < ndays; ++d) {
        largest_stdb = std::max(largest_stdb, at(d, STDBC));
        dying += at(d, VEGC_TO_SNSC);
        EXPECT_EQ(at(d, FIRE_SNK), 0.0);
        // A day on which nothing dies: the stock loses exactly its daily fall.
        if (at(d, VEGC_TO_SNSC) == 0.0 && at(d - 1, STDBC) > 1e-6) {
            ++decay_days;
            EXPECT_NEAR(at(d, STDBC), at(d - 1, STDBC) * 0.99, 1e-12 * at(d - 1, STDBC))
                << "day " << d;
            EXPECT_NEAR(at(d, STDBC_TO_SNSC), at(d - 1, STDBC) * 0.01, 1e-15) << "day " << d;
        }
    }
    EXPECT_GT(dying, 0.01);         // kgC/m2 over the run
    EXPECT_GT(largest_stdb, 0.002); // kgC/m2
    EXPECT_GT(decay_days, 300);

    const std::vector<std::vector<double>> years = annual_columns(o.anntext);
    ASSERT_EQ(years.size(), 10U);
    int growing_years = 0;
    for (std::size_t y = 0; y < years.size(); ++y) {
        const double start = (y == 0) ? 0.0 : at(y * DAYS - 1, STDBC);
        const double end = at(y * DAYS + DAYS - 1, STDBC);
        const double col9 = years[y][7]; // column 9 (the year is column 1), gC/m2/yr
        // Over a year the senescence change is what entered the standing dead stock less
        // what left it: minus the growth of the stock.
        EXPECT_NEAR(col9, -(end - start) * 1000.0, 0.006) << "year " << y;
        if (end > start + 1e-4) {
            ++growing_years;
            EXPECT_LT(col9, 0.0) << "year " << y;
        }
    }
    EXPECT_GE(growing_years, 1);
}

// ---------------------------------------------------------------------------------------------
// Maize past maturity
// ---------------------------------------------------------------------------------------------

enum maize_column { GDD, LAI, NMAIZE };

// Maize at FR-Pue (user-given season, days 129 to 273), here of an earlier hybrid maturing at
// 1100 degree days above 10 degrees C, reaches maturity in August; from then on its leaves die
// at 10 % a day, so its leaf area falls before the litterfall period (the last 29 days of the
// season) begins. Without leaf senescence the leaf area holds until then.
TEST(SenescenceRun, MaizeLosesLeafAreaAfterMaturity)
{
    auto run = [](const std::string &leafphen) {
        site_run s;
        s.epc_file = "tests/data/conservation/maize.epc";
        // Maturity at 1100 degree days, no drought mortality.
        s.epc_changes = {{17, "1100"}, {63, leafphen}, {61, "0"}, {62, "0"}};
        s.met_file = "examples/fr_pue/fr_pue.met";
        s.metyears = 6;
        s.simyears = 2;
        s.startyear = 2007;
        s.lat = "43.74";
        s.daily_codes = {16, 509};
        return run_site(s);
    };
    const run_output aging = run("0.1");
    const run_output ageless = run("0.0");
    expect_balanced_success(aging);
    expect_balanced_success(ageless);
    ASSERT_EQ(aging.daily.size(), 2U * DAYS * NMAIZE);
    ASSERT_EQ(ageless.daily.size(), aging.daily.size());
    auto value = [](const run_output &o, std::size_t day, maize_column c) {
        return o.daily[day * NMAIZE + c];
    };
    constexpr int OFFDAY = 273;
    constexpr int LITFALL_START = OFFDAY - 29 + 1;
    for (std::size_t y = 0; y < 2; ++y) {
        SCOPED_TRACE("year " + std::to_string(y));
        std::size_t mature = 0;
        for (std::size_t d = y * DAYS; d < y * DAYS + DAYS && mature == 0; ++d) {
            mature = (value(aging, d, GDD) > 1100.0) ? d : 0;
        }
        ASSERT_GT(mature, y * DAYS);
        const std::size_t litfall = y * DAYS + LITFALL_START;
        ASSERT_LT(mature + 5, litfall) << "maturity on day " << mature - y * DAYS;
        EXPECT_LT(value(aging, litfall - 1, LAI), 0.8 * value(aging, mature, LAI));
        EXPECT_LT(value(aging, litfall - 1, LAI), 0.8 * value(ageless, litfall - 1, LAI));
        EXPECT_GT(value(ageless, litfall - 1, LAI), 0.0);
    }
}

// ---------------------------------------------------------------------------------------------
// Spin-up and transient phase
// ---------------------------------------------------------------------------------------------

// Sets the value of the end-to-end fixture INI line whose comment is `comment` (values in
// the first 23 columns).
void set_ini_line(std::string &ini, const std::string &comment, const std::string &value)
{
    const std::size_t at = ini.find(" " + comment + "\n");
    ASSERT_NE(at, std::string::npos) << comment;
    const std::size_t line = ini.rfind('\n', at) + 1;
    const std::size_t text = ini.find_first_not_of(' ', at);
    ini.replace(line, text - line, value + std::string(23 - value.size(), ' '));
}

// A spin-up run with varying CO2 (spin-up phase, then transient phase over three years) with
// the growing season index on and screen output: each phase writes its complete table to the
// diagnostic file, the transient phase's after the spin-up phase's; only the spin-up phase
// is no normal run, so neither prints the days found.
TEST(GrowingSeasonIndexRun, SpinupRunWritesTheTablesOfBothPhases)
{
    test::scratch_dir dir;
    std::string ini = test::read_text(std::string(ZAN_TEST_DATA_DIR) + "/e2e/site.ini");
    set_ini_line(ini, "years of the weather file", "2");
    set_ini_line(ini, "simulation years", "2");
    set_ini_line(ini, "normal run (no spin-up)", "1");
    set_ini_line(ini, "most spin-up years", "0");
    set_ini_line(ini, "constant CO2", "1");
    set_ini_line(ini, "growing-season index off", "1");
    set_ini_line(ini, "on-screen output", "1");
    test::write_text(dir / "site.ini", ini);
    std::string epc = test::read_text(std::string(ZAN_TEST_DATA_DIR) + "/e2e/site.epc");
    set_epc_value(epc, 4, "1");
    test::write_text(dir / "site.epc", epc);
    fs::copy_file(std::string(ZAN_TEST_DATA_DIR) + "/e2e/site.met", dir / "site.met");
    test::write_text(dir / "co2_annual.txt", "2001 380.0\n2002 382.0\n");

    const test::run_result r = test::run_pointzan(dir.path().string(), "site.ini");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output.find("onday  - "), std::string::npos) << r.output;
    const std::vector<std::string> lines = test::lines_of(test::read_text(dir / "site.gsi"));
    constexpr std::size_t TABLE = 1 + 2 * DAYS + 2 * 3;
    ASSERT_EQ(lines.size(), 2 * TABLE);
    const std::vector<std::string> spinup(lines.begin(), lines.begin() + TABLE);
    const std::vector<std::string> transient(lines.begin() + TABLE, lines.end());
    EXPECT_EQ(spinup[0].substr(0, 15), "year yday snowc");
    // Both phases read the same weather record: the same index, the same days.
    EXPECT_EQ(spinup, transient);
    EXPECT_EQ(spinup[1].substr(0, 7), "2001 0 ");
    EXPECT_EQ(spinup[TABLE - 3], "2002");
}

} // namespace
} // namespace zan
