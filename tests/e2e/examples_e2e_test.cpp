// The example sites of examples/ run by the built program as their README says: the INI
// file, its weather and constants files read to the closing keyword, then the normal run
// over every weather year, with the outputs in the site's out/ folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
    long years; // years of the weather file, all simulated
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

TEST(ExampleSites, ReadToTheEndAndRunOverTheWeatherYears)
{
    const example_site sites[] = {{"ch_lae", 10}, {"fr_pue", 6}, {"solling", 54}, {"dk_fou", 1}};
    for (const example_site &s : sites) {
        test::scratch_dir dir;
        const std::string site = s.site;
        copy_example(std::string(ZAN_SOURCE_DIR) + "/examples/" + site, dir.path());
        const auto before = test::e2e::file_sizes_in(dir.path());

        const test::run_result r = test::run_pointzan(dir.path().string(), site + ".ini");

        const std::string out = "out/" + site;
        const std::string log = test::read_text(dir / (out + ".log"));
        // A silent, successful run (on-screen output 0) with one record per day, month or
        // year in the binary files and one line per year in the annual text file.
        EXPECT_EQ(r.exit_code, 0) << site << "\n" << r.output;
        EXPECT_EQ(r.output, "") << site;
        EXPECT_TRUE(test::e2e::ends_with(log, test::e2e::STATUS_OK)) << site << "\n" << log;
        const file_sizes outputs = {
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
