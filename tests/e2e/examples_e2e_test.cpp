// The example sites of examples/ run by the built program as their README says: the spin-up
// run to a steady state, writing its restart record, then the normal run over every weather
// year from that record, each with its outputs in the site's out/ folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_util.h"
#include "test_util.h"

namespace zan {
namespace {

using test::e2e::ANNTEXT_HEADER_BYTES;
using test::e2e::ANNTEXT_LINE_BYTES;
using test::e2e::ANY_SIZE;
using test::e2e::DOUBLE_BYTES;
using test::e2e::file_sizes;

// The daily and annual codes that every example INI selects.
constexpr long N_DAYCODES = 8;
constexpr long N_ANNCODES = 7;

struct example_site {
    const char *site;
    long years;               // years of the weather file, all simulated
    const char *console = ""; // what the normal run prints with on-screen output off
};

// The example's files as a user finds them, without any earlier outputs.
void copy_example(const std::filesystem::path &from, const std::filesystem::path &to)
{
    for (const auto &entry : std::filesystem::directory_iterator(from)) {
        if (entry.is_regular_file()) {
            std::filesystem::copy_file(entry.path(), to / entry.path().filename());
        }
    }
    std::filesystem::create_directory(to / "out");
}

// Every balance line of a log shows an error of at most 1e-9, and no value is NaN.
void expect_balances_closed(const std::string &log, const std::string &site)
{
    const std::string label = "10-base logarithm of the maximum ";
    int count = 0;
    for (std::size_t at = log.find(label); at != std::string::npos; at = log.find(label, at + 1)) {
        EXPECT_LE(std::strtod(log.c_str() + at + 56, nullptr), -9.0)
            << site << ": " << log.substr(at, 68);
        ++count;
    }
    EXPECT_EQ(count, 3) << site;
    EXPECT_EQ(log.find("nan"), std::string::npos) << site;
}

void expect_finite(const std::string &path, const std::string &site)
{
    const std::vector<double> values = test::read_doubles(path);
    for (std::size_t i = 0; i < values.size(); ++i) {
        ASSERT_TRUE(std::isfinite(values[i])) << site << ": value " << i << " of " << path;
    }
}

TEST(ExampleSites, SpinUpThenRunOverTheWeatherYears)
{
    // The cropland's ploughing day prints its depth line whatever the on-screen setting.
    const example_site sites[] = {{"ch_lae", 10},
                                  {"fr_pue", 6},
                                  {"solling", 54},
                                  {"dk_fou", 1, "Medium ploughing at 10-30 cm (ploughing)\n"}};
    for (const example_site &s : sites) {
        test::scratch_dir dir;
        const std::string site = s.site;
        copy_example(std::string(ZAN_SOURCE_DIR) + "/examples/" + site, dir.path());
        const auto before = test::e2e::file_sizes_in(dir.path());

        // The spin-up: silent, ended by the steady state well before its 6000 years, with
        // the end-of-year record of every spin-up year and the restart record with its
        // companion state.
        const test::run_result spinup =
            test::run_pointzan(dir.path().string(), site + "_spinup.ini");
        EXPECT_EQ(spinup.exit_code, 0) << site << "\n" << spinup.output;
        EXPECT_EQ(spinup.output, "") << site;
        const std::string spun = "out/" + site + "_spinup";
        const std::string spinup_log = test::read_text(dir / (spun + ".log"));
        EXPECT_TRUE(test::e2e::ends_with(spinup_log, test::e2e::STATUS_OK)) << site;
        const std::size_t years_at = spinup_log.rfind("spinyears = ");
        ASSERT_NE(years_at, std::string::npos) << site;
        const long spinyears = std::strtol(spinup_log.c_str() + years_at + 12, nullptr, 10);
        EXPECT_LT(spinyears, 6000) << site;
        expect_balances_closed(spinup_log, site + " spin-up");
        expect_finite(dir / (spun + ".annout"), site);

        const test::run_result r = test::run_pointzan(dir.path().string(), site + ".ini");
        const std::string out = "out/" + site;
        const std::string log = test::read_text(dir / (out + ".log"));
        // A silent, successful run (on-screen output 0) with one record per day, month or
        // year in the binary files and one line per year in the annual text file.
        EXPECT_EQ(r.exit_code, 0) << site << "\n" << r.output;
        EXPECT_EQ(r.output, s.console) << site;
        EXPECT_TRUE(test::e2e::ends_with(log, test::e2e::STATUS_OK)) << site << "\n" << log;
        expect_balances_closed(log, site);
        expect_finite(dir / (out + ".dayout"), site);
        const file_sizes outputs = {
            {spun + ".log", ANY_SIZE},
            {spun + ".annout", spinyears * N_ANNCODES * DOUBLE_BYTES},
            {spun + "_ann.txt", ANNTEXT_HEADER_BYTES},
            {spun + ".rst", 968},
            {spun + ".rst.state", 32 + 145 * 8}, // the record's companion state
            {out + ".log", ANY_SIZE},
            {out + ".dayout", s.years * 365 * N_DAYCODES * DOUBLE_BYTES},
            {out + ".monavgout", s.years * 12 * N_DAYCODES * DOUBLE_BYTES},
            {out + ".annavgout", s.years * N_DAYCODES * DOUBLE_BYTES},
            {out + ".annout", s.years * N_ANNCODES * DOUBLE_BYTES},
            {out + "_ann.txt", ANNTEXT_HEADER_BYTES + s.years * ANNTEXT_LINE_BYTES}};
        test::e2e::expect_created(before, test::e2e::file_sizes_in(dir.path()), outputs, site);
    }
}

} // namespace
} // namespace zan
