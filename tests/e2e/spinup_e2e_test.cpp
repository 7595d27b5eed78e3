// End-to-end tests of spin-up runs against the built program, on the end-to-end fixture site
// (woody deciduous plant on loam, synthetic weather): one test cycle of a one-year weather
// record with every output checked, a spin-up restarted from a steady state, the hand-over
// to a transient phase with varying CO2, and the refused and the failing transient phase.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e_util.h"
#include "test_util.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

using test::e2e::ANNTEXT_HEADER_BYTES;
using test::e2e::ANNTEXT_LINE_BYTES;
using test::e2e::DOUBLE_BYTES;
using test::e2e::ends_with;
using test::e2e::STATUS_FAILED;
using test::e2e::STATUS_OK;

constexpr int DAYS = 365;
constexpr std::size_t VALUE_COLUMN = 23; // the fixture INI's comments start in this column
constexpr std::size_t RESTART_BYTES = 968;
constexpr std::size_t RESTART_METYR = 776;
constexpr const char *START_LINES = "-----------------------------------------\n"
                                    "Start of spinup simulation. Please, wait!\n";

// What differs from the fixture INI.
struct spinup_site {
    int metyears = 1;
    int simyears = 2;
    int maxspinyears = 0;
    int onscreen = 0;
    int varco2 = 0;
    int read_restart = 0;
    int write_restart = 0;
    const char *ndep = "0.0015";                                    // kgN/m2/yr
    std::vector<std::pair<std::string, std::string>> extra_files{}; // file name, text
};

// Sets the value of the fixture INI line whose comment is `comment`.
void set_line(std::string &ini, const std::string &comment, const std::string &value)
{
    const std::string tail = std::string(VALUE_COLUMN - value.size(), ' ') + comment + "\n";
    std::size_t at = 0;
    while ((at = ini.find(comment + "\n", at)) != std::string::npos) {
        const std::size_t line = ini.rfind('\n', at) + 1;
        if (at - line == VALUE_COLUMN) {
            ini.replace(line, VALUE_COLUMN + comment.size() + 1, value + tail);
            return;
        }
        at += comment.size();
    }
    ADD_FAILURE() << "no INI line " << comment;
}

// The fixture's two weather years repeated to `metyears` years.
std::string weather(int metyears)
{
    const std::string met = test::read_text(std::string(ZAN_TEST_DATA_DIR) + "/e2e/site.met");
    std::size_t body = 0;
    for (int header = 0; header < 4; ++header) {
        body = met.find('\n', body) + 1;
    }
    std::vector<std::string> years;
    for (std::size_t at = body; at < met.size();) {
        std::size_t end = at;
        for (int d = 0; d < DAYS; ++d) {
            end = met.find('\n', end) + 1;
        }
        years.push_back(met.substr(at, end - at));
        at = end;
    }
    std::string text = met.substr(0, body);
    for (int y = 0; y < metyears; ++y) {
        text += years[static_cast<std::size_t>(y) % years.size()];
    }
    return text;
}

// Writes the site into `dir`. Its daily outputs are the N source of deposition and addition
// (code 311), the nitrogen added in the spin-up (464) and the soil carbon (638).
void write_site(const fs::path &dir, const spinup_site &s)
{
    fs::create_directories(dir);
    std::string ini = test::read_text(std::string(ZAN_TEST_DATA_DIR) + "/e2e/site.ini");
    auto n = [](int v) { return std::to_string(v); };
    set_line(ini, "years of the weather file", n(s.metyears));
    set_line(ini, "simulation years", n(s.simyears));
    set_line(ini, "normal run (no spin-up)", "1");
    set_line(ini, "most spin-up years", n(s.maxspinyears));
    set_line(ini, "constant CO2", n(s.varco2));
    set_line(ini, "N deposition (kgN/m2/yr)", s.ndep);
    set_line(ini, "on-screen output", n(s.onscreen));
    set_line(ini, "read restart file", n(s.read_restart));
    set_line(ini, "write restart file", n(s.write_restart));
    set_line(ini, "precipitation", "311");
    set_line(ini, "projected LAI", "464");
    set_line(ini, "gross primary production", "638");
    test::write_text((dir / "site.ini").string(), ini);
    fs::copy_file(std::string(ZAN_TEST_DATA_DIR) + "/e2e/site.epc", dir / "site.epc");
    test::write_text((dir / "site.met").string(), weather(s.metyears));
    for (const auto &[leaf, text] : s.extra_files) {
        test::write_text((dir / leaf).string(), text);
    }
}

long size_of(const fs::path &path)
{
    return fs::exists(path) ? static_cast<long>(fs::file_size(path)) : -1;
}

// The value after `label` on the last line that starts with it.
double value_after(const std::string &text, const std::string &label)
{
    const std::size_t at = text.rfind(label);
    return at == std::string::npos ? NAN : std::strtod(text.c_str() + at + label.size(), nullptr);
}

// The spin-up closing block: its lines with the labels and formats of the phase, ending with
// the number of spin-up years.
void expect_spinup_block(const std::string &log, int spinyears)
{
    const std::vector<std::pair<std::string, int>> lines = {
        {"Some important annual outputs  from last simulation year", 0},
        {"Mean annual GPP sum (gC/m2/year):                            ", 1},
        {"Mean annual NEE sum (gC/m2/year):                            ", 1},
        {"Maximum projected LAI in last simulation year (m2/m2):  ", 2},
        {"Recalcitrant SOM carbon content (kgC/m2):               ", 1},
        {"Total soil carbon content (kgC/m2):                     ", 1},
        {"Total soil mineralized nitrogen content (gN/m2):        ", 2},
        {"Mean annual SWC in rootzone (m3/m3):                    ", 2},
        {" ", 0},
        {"Mean annual N-plus (spinup_daily_allocation) (gN/year): ", 2},
        {" ", 0},
        {"10-base logarithm of the maximum carbon balance diff.:  ", 1},
        {"10-base logarithm of the maximum nitrogen balance diff.:", 1},
        {"10-base logarithm of the maximum water balance diff.:   ", 1},
        {" ", 0},
        {"spinyears = " + std::to_string(spinyears) + " ", 0},
        {" ", 0},
    };
    const std::size_t start = log.find(lines[0].first + "\n");
    ASSERT_NE(start, std::string::npos) << log;
    const std::vector<std::string> actual = test::lines_of(log.substr(start));
    ASSERT_GE(actual.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto &[label, decimals] = lines[i];
        if (decimals == 0) {
            EXPECT_EQ(actual[i], label);
            continue;
        }
        ASSERT_EQ(actual[i].size(), label.size() + 12) << actual[i];
        EXPECT_EQ(actual[i].substr(0, label.size()), label);
        const std::string value = actual[i].substr(label.size());
        const std::size_t point = value.find('.');
        ASSERT_NE(point, std::string::npos) << actual[i];
        EXPECT_EQ(value.size() - point - 1, static_cast<std::size_t>(decimals)) << actual[i];
    }
}

// Every balance line of the log shows an error of at most 1e-9.
void expect_balances_closed(const std::string &log)
{
    std::size_t at = 0;
    int count = 0;
    const std::string label = "10-base logarithm of the maximum ";
    while ((at = log.find(label, at)) != std::string::npos) {
        const double digits = std::strtod(log.c_str() + at + 56, nullptr);
        EXPECT_LE(digits, -9.0) << log.substr(at, 68);
        at += label.size();
        ++count;
    }
    EXPECT_GT(count, 0);
}

// One test cycle of three blocks of 100 years (the one-year record repeated), on screen:
// every output of every spin-up year, the control file of the first 100 years, no annual text
// line, and the nitrogen added reported as what the daily additions sum to.
TEST(SpinupEndToEnd, OneCycleOfAOneYearRecordOnScreen)
{
    test::scratch_dir dir;
    write_site(dir.path(), {.metyears = 1, .maxspinyears = 0, .onscreen = 1});
    const test::run_result r = test::run_pointzan(dir.path().string(), "site.ini");
    ASSERT_EQ(r.exit_code, 0) << r.output;

    const std::string row(300, 'o');
    const std::string head = START_LINES + row + "\nSPINUP: residual trend   = ";
    ASSERT_EQ(r.output.substr(0, head.size()), head) << r.output;
    EXPECT_TRUE(ends_with(r.output, "\nSPINUP: number of years  = 300\n")) << r.output;
    EXPECT_EQ(test::lines_of(r.output).size(), 5U) << r.output;

    const std::string log = test::read_text(dir / "site.log");
    // The phase header follows the soil-water limits and precedes the onset and offset days.
    EXPECT_NE(log.find("PSI (limit1 and limit2):       -0.2778      -0.0032\n \n"
                       "---------------- \nspinup phase\n---------------- \n"
                       "Information about SGS and EGS values"),
              std::string::npos)
        << log;
    expect_spinup_block(log, 300);
    expect_balances_closed(log);
    EXPECT_TRUE(ends_with(log, std::string("spinyears = 300 \n \n") + STATUS_OK));

    constexpr long YEARS = 300;
    EXPECT_EQ(size_of(dir.path() / "site.dayout"), YEARS * DAYS * 3 * DOUBLE_BYTES);
    EXPECT_EQ(size_of(dir.path() / "site.monavgout"), YEARS * 12 * 3 * DOUBLE_BYTES);
    EXPECT_EQ(size_of(dir.path() / "site.annavgout"), YEARS * 3 * DOUBLE_BYTES);
    EXPECT_EQ(size_of(dir.path() / "site.annout"), YEARS * 2 * DOUBLE_BYTES);
    EXPECT_EQ(size_of(dir.path() / "site_ann.txt"), ANNTEXT_HEADER_BYTES);

    // Control file: the header, then the days of spin-up years 0 to 99 in order.
    const std::vector<std::string> control = test::lines_of(test::read_text(dir / "site.control"));
    ASSERT_EQ(control.size(), 1U + 100 * DAYS);
    for (std::size_t i = 1; i < control.size(); ++i) {
        const std::size_t year = (i - 1) / DAYS;
        const std::string prefix =
            std::to_string(year) + " " + std::to_string((i - 1) % DAYS) + " ";
        ASSERT_EQ(control[i].substr(0, prefix.size()), prefix) << "line " << i;
    }

    // The nitrogen source grows by the deposition and the additions: the additions are what
    // the daily nplus values sum to, and the log reports their mean per year in g.
    const std::vector<double> daily = test::read_doubles(dir / "site.dayout");
    double nplus = 0.0;
    for (std::size_t d = 0; d < daily.size(); d += 3) {
        nplus += daily[d + 1];
        ASSERT_TRUE(std::isfinite(daily[d]) && std::isfinite(daily[d + 2])) << "day " << d / 3;
    }
    const double deposition = 0.0015 * YEARS; // kgN/m2 over the spin-up
    EXPECT_GT(nplus, 0.0);
    EXPECT_NEAR(nplus, daily[daily.size() - 3] - deposition, 1e-11);
    char mean[32];
    std::snprintf(mean, sizeof mean, "%12.2f", nplus / YEARS * 1000.0);
    EXPECT_NE(log.find(std::string("Mean annual N-plus (spinup_daily_allocation) (gN/year): ") +
                       mean + "\n"),
              std::string::npos)
        << mean;
}

// A spin-up that reached a steady state, continued from its restart record, is steady at
// its first two tests: two cycles, the earliest end. The site's nitrogen deposition is high
// enough that the steady stand is not short of nitrogen, so the first block adds almost none.
TEST(SpinupEndToEnd, RestartFromASteadyStateEndsAtTheEarliestTest)
{
    test::scratch_dir dir;
    spinup_site s{.metyears = 50, .maxspinyears = 3000, .onscreen = 1, .ndep = "0.006"};
    s.write_restart = 1;
    write_site(dir.path(), s);
    const test::run_result first = test::run_pointzan(dir.path().string(), "site.ini");
    ASSERT_EQ(first.exit_code, 0) << first.output;
    const double first_years = value_after(first.output, "SPINUP: number of years  = ");
    EXPECT_LT(first_years, 3000.0); // ended by the steady-state test
    EXPECT_EQ(std::fmod(first_years, 150.0), 0.0);

    fs::rename(dir.path() / "restart_out.rst", dir.path() / "restart_in.rst");
    s.read_restart = 1;
    fs::remove(dir.path() / "site.ini");
    fs::remove(dir.path() / "site.epc");
    write_site(dir.path(), s);
    const test::run_result again = test::run_pointzan(dir.path().string(), "site.ini");
    ASSERT_EQ(again.exit_code, 0) << again.output;
    EXPECT_TRUE(ends_with(again.output, "\nSPINUP: number of years  = 300\n")) << again.output;
    EXPECT_LT(std::fabs(value_after(again.output, "SPINUP: residual trend   = ")), 0.005);
    EXPECT_EQ(size_of(dir.path() / "restart_out.rst"), static_cast<long>(RESTART_BYTES));
}

// Varying CO2: the spin-up phase (one cycle of 50-year blocks), then the transient phase over
// the three simulation years with their calendar years on screen and in the annual text file;
// binary records come from the spin-up years only.
TEST(SpinupEndToEnd, VaryingCo2HandsOverToATransientPhase)
{
    test::scratch_dir dir;
    spinup_site s{.metyears = 50, .simyears = 3, .maxspinyears = 0, .onscreen = 1, .varco2 = 1};
    s.write_restart = 1;
    s.extra_files = {{"co2_annual.txt", "2001 380.0\n2002 382.0\n2003 384.0\n"}};
    write_site(dir.path(), s);
    const test::run_result r = test::run_pointzan(dir.path().string(), "site.ini");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output.substr(0, std::strlen(START_LINES) + 151),
              START_LINES + std::string(150, 'o') + "\n");
    EXPECT_TRUE(ends_with(r.output, "SPINUP: number of years  = 150\n"
                                    "-----------------------------------------\n"
                                    "Start of transient run.\n"
                                    "Year:   2001\nYear:   2002\nYear:   2003\n"))
        << r.output;

    const std::vector<std::string> ann = test::lines_of(test::read_text(dir / "site_ann.txt"));
    ASSERT_EQ(ann.size(), 24U);
    EXPECT_EQ(ann[21].substr(0, 5), "2001 ");
    EXPECT_EQ(ann[23].substr(0, 5), "2003 ");
    EXPECT_EQ(size_of(dir.path() / "site_ann.txt"), ANNTEXT_HEADER_BYTES + 3 * ANNTEXT_LINE_BYTES);
    EXPECT_EQ(size_of(dir.path() / "site.dayout"), 150L * DAYS * 3 * DOUBLE_BYTES);
    EXPECT_EQ(size_of(dir.path() / "site.annout"), 150L * 2 * DOUBLE_BYTES);

    const std::string log = test::read_text(dir / "site.log");
    expect_spinup_block(log, 150);
    expect_balances_closed(log);
    const std::size_t transient = log.find("spinyears = 150 \n \n---------------- \n"
                                           "transient phase\n---------------- \n");
    ASSERT_NE(transient, std::string::npos) << log;
    const std::string tail = log.substr(transient);
    EXPECT_NE(tail.find("Some important annual outputs\n"
                        "Mean annual GPP sum (gC/m2/year):                       "),
              std::string::npos);
    EXPECT_NE(tail.find("\nTotal soil carbon content (kgC/m2):                     "),
              std::string::npos);
    const std::size_t swc = tail.find("Mean annual SWC in rootzone (m3/m3):                    ");
    ASSERT_NE(swc, std::string::npos);
    EXPECT_EQ(tail.substr(swc + 56, 12).find('.'), 9U) << tail.substr(swc, 70); // two decimals
    EXPECT_TRUE(ends_with(log, STATUS_OK));

    // The restart record holds the spin-up phase's weather year: 150 years of a 50-year record.
    const std::string record = test::read_text(dir / "restart_out.rst");
    ASSERT_EQ(record.size(), RESTART_BYTES);
    std::int32_t metyr = 0;
    std::memcpy(&metyr, record.data() + RESTART_METYR, sizeof metyr);
    EXPECT_EQ(metyr, 50);
}

// The EPC gives the step soil3 to soil4 the respiration fraction 0.75 where the decomposition
// respires 0.55: the run says so once and goes on with 0.55, and every soil pool ends the
// spin-up at its own C:N. (Immobilization reckoned with the EPC's fraction drained the
// recalcitrant pool's nitrogen until a negative stock stopped this spin-up after 203 years.)
TEST(SpinupEndToEnd, OtherRespirationFractionLeavesTheSoilPoolsAtTheirCn)
{
    test::scratch_dir dir;
    std::string epc = test::read_text(std::string(ZAN_TEST_DATA_DIR) + "/e2e/site.epc");
    const std::string line = "0.55         ( 85) rfs3s4";
    const std::size_t at = epc.find(line);
    ASSERT_NE(at, std::string::npos);
    epc.replace(at, 4, "0.75");
    spinup_site s{.metyears = 1, .maxspinyears = 0, .write_restart = 1};
    s.extra_files = {{"site.epc", epc}};
    write_site(dir.path(), s);
    const test::run_result r = test::run_pointzan(dir.path().string(), "site.ini");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output, "WARNING: the respiration fraction of the decomposition step soil3 to "
                        "soil4 (EPC line 85) is 0.75; the decomposition uses 0.55 (epc_init)\n");
    EXPECT_TRUE(ends_with(test::read_text(dir / "site.log"), STATUS_OK));

    const std::string record = test::read_text(dir / "restart_out.rst");
    ASSERT_EQ(record.size(), RESTART_BYTES);
    const auto value_at = [&record](std::size_t offset) {
        double v = 0.0;
        std::memcpy(&v, record.data() + offset, sizeof v);
        return v;
    };
    constexpr std::size_t SOIL1C = 360;
    constexpr std::size_t SOIL1N = 656;
    constexpr double SOIL_CN[4] = {12.0, 12.0, 10.0, 10.0};
    for (std::size_t pool = 0; pool < 4; ++pool) {
        const double c = value_at(SOIL1C + pool * sizeof(double));
        const double n = value_at(SOIL1N + pool * sizeof(double));
        ASSERT_GT(n, 0.0) << "soil" << pool + 1;
        EXPECT_NEAR(c / n, SOIL_CN[pool], 1e-9 * SOIL_CN[pool]) << "soil" << pool + 1;
    }
}

// Refused during set-up (nothing simulated) and failing in the transient phase: both end the
// run through the entry point, with its console and log lines and no restart record.
TEST(SpinupEndToEnd, RefusedAndFailingTransientPhase)
{
    struct row {
        const char *name;
        spinup_site site;
        std::string console;
        long dayout_bytes;
    };
    const std::string failing_onday = "2001 110\n2002 400\n2003 110\n";
    const std::vector<row> rows = {
        {"simulation years beyond the weather record",
         {.metyears = 2,
          .simyears = 3,
          .varco2 = 1,
          .write_restart = 1,
          .extra_files = {{"co2_annual.txt", "2001 380\n2002 382\n2003 384\n"}}},
         "Error in spinup_zan(): the transient phase needs one weather year per simulation "
         "year, but simyears (3) exceeds the number of met years (2)\n"
         "Error in call to zan()\n",
         0},
        {"onset day outside the year in the transient phase",
         {.metyears = 50,
          .simyears = 3,
          .varco2 = 1,
          .write_restart = 1,
          .extra_files = {{"co2_annual.txt", "2001 380\n2002 382\n2003 384\n"},
                          {"onday_transient.txt", failing_onday}}},
         "INFORMATION: reading onday_transient.txt: annual varying SGS data in transient "
         "phase\n"
         "FATAL ERROR: user-defined onday (400) or offday (290) of phenological year 1 is not "
         "a day of the year 0-364 (prephenology)\n"
         "Error in call to prephenology(), from zan()\n"
         "ERROR at year -1\nERROR at yday -1\n"
         "Error in call to zan()\n",
         150L * DAYS * 3 * DOUBLE_BYTES},
    };
    for (const row &c : rows) {
        test::scratch_dir dir;
        write_site(dir.path(), c.site);
        const test::run_result r = test::run_pointzan(dir.path().string(), "site.ini");
        EXPECT_EQ(r.exit_code, 1) << c.name;
        EXPECT_EQ(r.output, c.console) << c.name;
        const std::string log = test::read_text(dir / "site.log");
        EXPECT_TRUE(ends_with(log, std::string("ERROR in spinup run\n") + STATUS_FAILED))
            << c.name << "\n"
            << log;
        EXPECT_EQ(size_of(dir.path() / "site.dayout"), c.dayout_bytes) << c.name;
        EXPECT_FALSE(fs::exists(dir.path() / "restart_out.rst")) << c.name;
    }
}

} // namespace
} // namespace zan
