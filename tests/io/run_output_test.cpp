// Output written during a run: record sizes and averages of the binary files, the annual
// text line format, write failures and the closing log block.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "test_util.h"
#include "zan/console.h"
#include "zan/run_output.h"

namespace zan {
namespace {

using test::read_doubles;
using test::scratch_dir;

struct one_year_files {
    std::vector<double> day;
    std::vector<double> mon;
    std::vector<double> ann;
    std::uintmax_t day_bytes = 0;
    std::uintmax_t mon_bytes = 0;
    std::uintmax_t ann_bytes = 0;
};

// Simulates one year of daily output of three variables: the day of year, a constant and a
// variable that is 0 except on day 58 (the last day of February). `fail_day` marks a day on
// which the run failed (-1: none).
one_year_files run_one_year(const scratch_dir &dir, int fail_day)
{
    double yday_value = 0.0;
    double constant = 2.5;
    double spike = 0.0;
    output_map_type map{};
    map[10] = &yday_value;
    map[11] = &constant;
    map[12] = &spike;
    control_struct ctrl;
    ctrl.dodaily = ctrl.domonavg = ctrl.doannavg = 1;
    ctrl.ndayout = 3;
    ctrl.daycodes = {10, 11, 12};
    zanout_struct out;
    out.dayout.name = dir / "r.dayout";
    out.monavgout.name = dir / "r.monavgout";
    out.annavgout.name = dir / "r.annavgout";
    EXPECT_EQ(file_open(out.dayout, 'w'), 0);
    EXPECT_EQ(file_open(out.monavgout, 'w'), 0);
    EXPECT_EQ(file_open(out.annavgout, 'w'), 0);
    output_buffers buf;
    EXPECT_EQ(output_buffers_init(ctrl, buf), 0);
    for (int d = 0; d < NDAYS_OF_YEAR; ++d) {
        ctrl.yday = d;
        yday_value = d;
        spike = (d == 58) ? 28.0 : 0.0;
        EXPECT_EQ(write_daily_outputs(ctrl, map, out, buf, d != fail_day), 0);
    }
    EXPECT_EQ(file_close(out.dayout), 0);
    EXPECT_EQ(file_close(out.monavgout), 0);
    EXPECT_EQ(file_close(out.annavgout), 0);
    one_year_files f;
    f.day = read_doubles(dir / "r.dayout");
    f.mon = read_doubles(dir / "r.monavgout");
    f.ann = read_doubles(dir / "r.annavgout");
    f.day_bytes = std::filesystem::file_size(dir / "r.dayout");
    f.mon_bytes = std::filesystem::file_size(dir / "r.monavgout");
    f.ann_bytes = std::filesystem::file_size(dir / "r.annavgout");
    return f;
}

TEST(RunOutput, BinaryRecordSizesAndAverages)
{
    scratch_dir dir;
    const one_year_files f = run_one_year(dir, -1);
    EXPECT_EQ(f.day_bytes, 365u * 3u * 8u); // 8760 bytes
    EXPECT_EQ(f.mon_bytes, 12u * 3u * 8u);
    EXPECT_EQ(f.ann_bytes, 3u * 8u);
    ASSERT_EQ(f.day.size(), 365u * 3u);
    EXPECT_EQ(f.day[3 * 200], 200.0);
    // January: mean of days 0..30 = 15; February (days 31..58) divided by 28 days.
    EXPECT_DOUBLE_EQ(f.mon[0], 15.0);
    EXPECT_DOUBLE_EQ(f.mon[3], (31.0 + 58.0) / 2.0);
    EXPECT_DOUBLE_EQ(f.mon[3 + 2], 1.0); // 28 / 28
    // A constant is the same in every file.
    EXPECT_DOUBLE_EQ(f.mon[3 * 11 + 1], 2.5);
    EXPECT_DOUBLE_EQ(f.ann[1], 2.5);
    EXPECT_DOUBLE_EQ(f.ann[0], 182.0); // mean of 0..364
}

TEST(RunOutput, FailedDayIsNotCollected)
{
    scratch_dir dir;
    const one_year_files f = run_one_year(dir, 100);
    EXPECT_EQ(f.day_bytes, 364u * 3u * 8u);
    // The annual mean lacks day 100 but is still divided by 365.
    EXPECT_DOUBLE_EQ(f.ann[0], (182.0 * 365.0 - 100.0) / 365.0);
}

TEST(RunOutput, FailedDayAtMonthEndWritesNoAverage)
{
    scratch_dir dir;
    const one_year_files f = run_one_year(dir, 58);
    EXPECT_EQ(f.mon_bytes, 11u * 3u * 8u);
}

TEST(RunOutput, WriteFailureNamesFileYearAndDay)
{
    double v = 1.0;
    output_map_type map{};
    map[0] = &v;
    control_struct ctrl;
    ctrl.dodaily = 1;
    ctrl.ndayout = 1;
    ctrl.daycodes = {0};
    ctrl.simyr = 2;
    zanout_struct out;
    out.dayout.name = "/dev/full";
    ASSERT_EQ(file_open(out.dayout, 'w'), 0);
    std::setvbuf(out.dayout.ptr.get(), nullptr, _IONBF, 0);
    output_buffers buf;
    ASSERT_EQ(output_buffers_init(ctrl, buf), 0);
    ctrl.yday = 39;
    std::string msg;
    console_capture capture(msg);
    EXPECT_EQ(write_daily_outputs(ctrl, map, out, buf, true), 1);
    EXPECT_EQ(msg, "Error writing to /dev/full: simyear = 2, simday = 39\n");
}

// Every requested value must be finite: the largest and the smallest doubles pass, infinities
// and not-a-number of either sign fail the day, naming the first such code, wherever it
// stands among the codes. Nothing of the failed day is written.
TEST(RunOutput, ValueThatIsNotFiniteFailsTheDay)
{
    constexpr double INF = std::numeric_limits<double>::infinity();
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        std::size_t at; // position among the six codes 1 to 6 (tmax ... tsoil_avg)
        const char *message;
    } cases[] = {
        {std::numeric_limits<double>::max(), 1, ""},
        {-std::numeric_limits<double>::max(), 5, ""},
        {std::numeric_limits<double>::denorm_min(), 0, ""},
        {-0.0, 4, ""},
        {INF, 1, "ERROR: output code 2 (tmin) is not finite on simyear 3, yday 141\n"},
        {-INF, 5, "ERROR: output code 6 (tsoil_avg) is not finite on simyear 3, yday 141\n"},
        {NaN, 4, "ERROR: output code 5 (tnight) is not finite on simyear 3, yday 141\n"},
        {-NaN, 0, "ERROR: output code 1 (tmax) is not finite on simyear 3, yday 141\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        scratch_dir dir;
        std::array<double, 6> values = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
        values[c.at] = c.value;
        output_map_type map{};
        control_struct ctrl;
        for (std::size_t k = 0; k < values.size(); ++k) {
            map[k + 1] = &values[k];
            ctrl.daycodes.push_back(static_cast<int>(k) + 1);
        }
        ctrl.dodaily = 1;
        ctrl.ndayout = 6;
        ctrl.simyr = 3;
        ctrl.yday = 141;
        zanout_struct out;
        out.dayout.name = dir / "r.dayout";
        ASSERT_EQ(file_open(out.dayout, 'w'), 0);
        output_buffers buf;
        ASSERT_EQ(output_buffers_init(ctrl, buf), 0);
        std::string msg;
        int status = 0;
        {
            console_capture capture(msg);
            status = write_daily_outputs(ctrl, map, out, buf, true);
        }
        ASSERT_EQ(file_close(out.dayout), 0);
        EXPECT_EQ(msg, c.message);
        EXPECT_EQ(status, std::string(c.message).empty() ? 0 : 1);
        EXPECT_EQ(std::filesystem::file_size(dir / "r.dayout"), status == 0 ? 48U : 0U);
    }
}

TEST(RunOutput, AnnualTextLineFormat)
{
    scratch_dir dir;
    file f;
    f.name = dir / "a.txt";
    ASSERT_EQ(file_open(f, 'o'), 0);
    annual_text_sums s;
    metvar_struct metv;
    epvar_struct epv;
    wflux_struct wf;
    summary_struct summary;
    metv.prcp = 2.0;
    metv.tavg = 36.5;
    epv.proj_lai = 3.25;
    wf.evapotransp = 1.5;
    wf.soilw_percolated[5] = 0.25;
    wf.soilw_diffused[5] = 0.5;
    summary.daily_nee = -0.001;
    summary.Nplus_FRZ = 0.0002;
    annual_text_add_day(metv, epv, wf, summary, s);
    annual_text_add_day(metv, epv, wf, summary, s);
    ASSERT_EQ(annual_text_line(f, 2005, s), 0);
    ASSERT_EQ(file_close(f), 0);
    // Hand-computed: two days of the values above; tavg is summed / 365.
    EXPECT_EQ(test::read_text(dir / "a.txt"),
              "2005       4.00       0.20       3.25       3.00       1.50      -2.00       0.00"
              "       0.00       0.00       0.00       0.00       0.00       0.00       0.00"
              "       0.00       0.40\n");
}

TEST(RunOutput, ClosingBlockWithZeroYearsPrintsZeros)
{
    scratch_dir dir;
    file log;
    log.name = dir / "x.log";
    ASSERT_EQ(file_open(log, 'o'), 0);
    summary_struct summary;
    summary.cum_gpp = 1.0;
    epvar_struct epv;
    cstate_struct cs;
    cs.balanceERR = 1e-12;
    wstate_struct ws;
    nstate_struct ns;
    run_results_struct results;
    run_end_results(0, summary, cs, ws, ns, results);
    ASSERT_EQ(log_run_end(log, run_kind::normal, results, summary, epv, cs), 0);
    ASSERT_EQ(file_close(log), 0);
    const std::string text = test::read_text(dir / "x.log");
    EXPECT_NE(text.find("Mean annual GPP sum (gC/m2/year):                       "
                        "         0.0\n"),
              std::string::npos);
    EXPECT_NE(text.find("10-base logarithm of the maximum carbon balance diff.:  "
                        "       -12.0\n"),
              std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
}

} // namespace
} // namespace zan
