// The accelerated spin-up through the core's run of an INI file, on the end-to-end fixture site
// (woody deciduous plant on loam, two-year synthetic weather record, windows of 10 years): it
// ends by its own test long before the ordinary spin-up (1200 years on this site), reports its
// jumps and its end in the log, and the balances stay closed across the jumps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_util.h"
#include "zan/console.h"
#include "zan/pointzan.h"
#include "zan/run_files.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t VALUE_COLUMN = 23; // the fixture INI's comments start in this column
constexpr int POOL_ROWS = 13;            // wood, woody debris, litter and soil pools

void set_line(std::string &ini, const std::string &comment, const std::string &value)
{
    const std::size_t at = ini.find(comment);
    ASSERT_NE(at, std::string::npos) << comment;
    const std::size_t line = ini.rfind('\n', at) + 1;
    ini.replace(line, at - line, value + std::string(VALUE_COLUMN - value.size(), ' '));
}

// The program's run of site.ini in `dir`, against which the INI's file names resolve, with
// the EPC lines `epc` changed.
int run_in(const fs::path &dir, const run_options &options, std::string &console,
           const std::vector<line_override> &epc = {})
{
    run_files setting;
    setting.run_dir = dir.string();
    setting.epc_overrides = epc;
    const run_files_scope scope(setting);
    console_capture cap(console);
    run_results_struct results;
    return run_ini("site.ini", options, results);
}

std::size_t count_of(const std::string &text, const std::string &what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// The fixture site as a spin-up run of at most `maxspinyears` years, written into `dir`.
void write_spinup_site(const test::scratch_dir &dir, const std::string &maxspinyears)
{
    std::string ini = test::read_text(std::string(ZAN_TEST_DATA_DIR) + "/e2e/site.ini");
    set_line(ini, "normal run (no spin-up)", "1");
    set_line(ini, "most spin-up years", maxspinyears);
    test::write_text(dir / "site.ini", ini);
    fs::copy_file(std::string(ZAN_TEST_DATA_DIR) + "/e2e/site.epc", dir.path() / "site.epc");
    fs::copy_file(std::string(ZAN_TEST_DATA_DIR) + "/e2e/site.met", dir.path() / "site.met");
}

// The log of the accelerated spin-up of the site in `dir`, which must succeed.
std::string accelerated_log(const test::scratch_dir &dir)
{
    std::string console;
    run_options options;
    options.accel_spinup = 1;
    EXPECT_EQ(run_in(dir.path(), options, console), 0) << console;
    return test::read_text(dir / "site.log");
}

// The spin-up years of the log's line of a steady end, -1 without one.
long steady_years(const std::string &log)
{
    const std::string steady = "accelerated spinup: steady after ";
    const std::size_t at = log.find(steady);
    return (at == std::string::npos) ? -1
                                     : std::strtol(log.c_str() + at + steady.size(), nullptr, 10);
}

TEST(AcceleratedSpinup, EndsByItsOwnTestWithJumpsLoggedAndBalancesClosed)
{
    {
        test::scratch_dir dir;
        write_spinup_site(dir, "3000");
        const std::string log = accelerated_log(dir);

        // Steady after whole windows, far sooner than the 1200 years of the ordinary spin-up,
        // and the closing block counts the same years.
        const long years = steady_years(log);
        EXPECT_GT(years, 10) << log;
        EXPECT_LE(years, 600);
        EXPECT_EQ(years % 10, 0);
        EXPECT_NE(log.find("spinyears = " + std::to_string(years) + " \n"), std::string::npos)
            << log;
        EXPECT_EQ(count_of(log, "accelerated spinup: steady after "), 1U);

        // Every balance line shows an error of at most 1e-9: a jump not booked in the checks
        // would show as a carbon and nitrogen error of its own size.
        const std::string label = "10-base logarithm of the maximum ";
        int balances = 0;
        for (std::size_t at = log.find(label); at != std::string::npos;
             at = log.find(label, at + 1)) {
            EXPECT_LE(std::strtod(log.c_str() + at + 56, nullptr), -9.0) << log.substr(at, 68);
            ++balances;
        }
        EXPECT_EQ(balances, 3);

        // Windows of 10 years (the record repeated five times), a jump after each window but the
        // last, each reporting every pool and the amounts it added.
        const std::size_t jumps = count_of(log, "accelerated spinup: jump ");
        ASSERT_GE(jumps, 1U) << log;
        EXPECT_LT(jumps, static_cast<std::size_t>(years / 10)) << log;
        EXPECT_NE(log.find(" and " + std::to_string(jumps) +
                           " jumps; change over the last 10 "
                           "years: wood, woody debris, litter and soil carbon "),
                  std::string::npos)
            << log;
        EXPECT_NE(
            log.find("accelerated spinup: jump 1 after 10 spinup years to the steady state of "
                     "wood, woody debris, litter and soil organic matter\n"
                     "pool      C before (g/m2)  C after (g/m2)  N before (g/m2)  N after "
                     "(g/m2)\n"
                     "livestem "),
            std::string::npos)
            << log;
        // This nitrogen-short stand's jumps shrink by a constant ratio: some are extrapolated,
        // each saying so before its table. Every whole window is tested, and says so.
        EXPECT_GE(count_of(log, " times the change to the steady state, as the last three "
                                "jumps shrank by a constant ratio\npool "),
                  1U)
            << log;
        EXPECT_EQ(count_of(log, "accelerated spinup: test after "),
                  static_cast<std::size_t>(years / 10));
        EXPECT_NE(log.find("accelerated spinup: test after 10 spinup years: change over the "
                           "last 10 years: wood, woody debris, litter and soil carbon "),
                  std::string::npos)
            << log;
        EXPECT_EQ(count_of(log, "\nsoil4 "), jumps);
        EXPECT_EQ(count_of(log, " g/m2 (booked as a source of the balance checks)\n"), jumps);
        EXPECT_EQ(count_of(log, "\nlitr"), 4 * jumps);
        EXPECT_EQ(static_cast<int>(count_of(log, "\nsoil") + count_of(log, "\nlitr") +
                                   count_of(log, "\ncwd ") + count_of(log, "\nlive") +
                                   count_of(log, "\ndead")),
                  POOL_ROWS * static_cast<int>(jumps));
    }
}

TEST(AcceleratedSpinup, WindowsEndWithTheWeatherRecord)
{
    // A 15-year record (the fixture's two years repeated): a jump after 10 years, one at the
    // end of the record, then windows of the whole record, tested only there, and the end
    // falls at the end of a record.
    test::scratch_dir dir;
    write_spinup_site(dir, "3000");
    std::string ini = test::read_text(dir / "site.ini");
    set_line(ini, "years of the weather file", "15");
    test::write_text(dir / "site.ini", ini);
    const std::string met = test::read_text(dir / "site.met");
    std::size_t body = 0;
    for (int line = 0; line < 4; ++line) {
        body = met.find('\n', body) + 1;
    }
    std::string record = met.substr(0, body);
    const std::string years = met.substr(body);
    for (int repeat = 0; repeat < 8; ++repeat) {
        std::size_t at = 0;
        for (int day = 0; day < 730 && (repeat < 7 || day < 365); ++day) {
            const std::size_t end = years.find('\n', at) + 1;
            std::string line = years.substr(at, end - at);
            line.replace(0, 4, std::to_string(2001 + 2 * repeat + day / 365));
            record += line;
            at = end;
        }
    }
    test::write_text(dir / "site.met", record);
    const std::string log = accelerated_log(dir);
    EXPECT_NE(log.find("accelerated spinup: jump 1 after 10 spinup years "), std::string::npos)
        << log;
    EXPECT_NE(log.find("accelerated spinup: jump 2 after 15 spinup years "), std::string::npos)
        << log;
    EXPECT_EQ(log.find("accelerated spinup: test after 10 "), std::string::npos);
    EXPECT_EQ(log.find("accelerated spinup: test after 15 "), std::string::npos);
    EXPECT_NE(log.find("accelerated spinup: test after 30 spinup years: change over the last "
                       "15 years: "),
              std::string::npos)
        << log;
    const long end = steady_years(log);
    EXPECT_GT(end, 0) << log;
    EXPECT_EQ(end % 15, 0) << end;
}

TEST(AcceleratedSpinup, EndsAtTheMostSpinupYearsWithoutJumpingAtTheLastWindow)
{
    // At most 0 years: the first window ends the spin-up, with the state it simulated.
    test::scratch_dir dir;
    write_spinup_site(dir, "0");
    const std::string log = accelerated_log(dir);
    EXPECT_NE(log.find("accelerated spinup: stopped at the most spin-up years, 10 spinup years "
                       "and 0 jumps; change over the last 10 years: "),
              std::string::npos)
        << log;
    EXPECT_EQ(count_of(log, "accelerated spinup: jump "), 0U);
    EXPECT_NE(log.find("spinyears = 10 \n"), std::string::npos) << log;
}

TEST(AcceleratedSpinup, PoolsWithoutSteadyStateKeepGrowingOutsideTheJumps)
{
    // Woody debris and litter that never decompose or burn (every base rate 0, no fire) only
    // gain, as in the ordinary spin-up: each is named once in the log and left out of the jumps
    // and the test, which the other pools pass.
    test::scratch_dir dir;
    write_spinup_site(dir, "3000");
    std::vector<line_override> epc = {{"", 21, "0"}}; // fire mortality
    for (int line = 86; line <= 93; ++line) {         // decomposition and fragmentation rates
        epc.push_back({"", line, "0"});
    }
    std::string console;
    run_options options;
    options.accel_spinup = 1;
    ASSERT_EQ(run_in(dir.path(), options, console, epc), 0) << console;
    const std::string log = test::read_text(dir / "site.log");
    for (const char *pool : {"cwd", "litr1", "litr2", "litr3", "litr4"}) {
        EXPECT_EQ(count_of(log, std::string("accelerated spinup: WARNING: ") + pool +
                                    " gains and never loses, so it has no steady state; it "
                                    "keeps growing as in the ordinary spin-up, outside the jumps "
                                    "and the test\n"),
                  1U)
            << pool << "\n"
            << log;
    }
    EXPECT_EQ(count_of(log, "accelerated spinup: WARNING: "), 5U);
    EXPECT_GT(steady_years(log), 0) << log;
}

} // namespace
} // namespace zan
