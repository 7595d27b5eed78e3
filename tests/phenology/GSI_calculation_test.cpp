// The growing season index on hand-made weather: the moving window and its first full day,
// the onset and offset rules around day 240 with the year-end rules, onset held back by snow,
// partial indices whose limits are given in reverse order, the diagnostic file and console
// lines, a second call appending its own table, southern sites on their phenological years,
// and the failures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "test_util.h"
#include "zan/console.h"
#include "zan/phenology.h"

namespace zan {
namespace {

using test::read_text;
using test::scratch_dir;

constexpr int FIRST_YEAR = 2000;

struct day_weather {
    double tmax = 20.0, tmin = 10.0; // degrees C
    double prcp = 0.0;               // cm
    double vpd = 500.0;              // Pa
    double swavgfd = 0.0;            // W/m2; 0 keeps the snow bookkeeping to melt by warmth
    double dayl = 45000.0;           // s
};

// A warm day: every partial index 1 under the limits below, 15 degree days.
constexpr day_weather WARM{};
// A freezing day: minimum temperature index 0, mean temperature -5 degrees C.
constexpr day_weather COLD{-2.0, -8.0, 0.0, 500.0, 0.0, 45000.0};

using weather_fn = day_weather (*)(int metday);

metarr_struct record(int metyears, weather_fn weather)
{
    metarr_struct m;
    for (int i = 0; i < metyears * NDAYS_OF_YEAR; ++i) {
        const day_weather w = weather(i);
        m.tmax.push_back(w.tmax);
        m.tmin.push_back(w.tmin);
        m.prcp.push_back(w.prcp);
        m.vpd.push_back(w.vpd);
        m.swavgfd.push_back(w.swavgfd);
        m.dayl.push_back(w.dayl);
    }
    return m;
}

GSI_struct limits(int n_moving_avg)
{
    GSI_struct g;
    g.GSI_flag = 1;
    g.snowcover_limit = 5.0;
    g.heatsum_limit1 = 0.0;
    g.heatsum_limit2 = 10.0;
    g.tmin_limit1 = 0.0;
    g.tmin_limit2 = 5.0;
    g.vpd_limit1 = 2000.0;
    g.vpd_limit2 = 1000.0;
    g.dayl_limit1 = 30000.0;
    g.dayl_limit2 = 40000.0;
    g.n_moving_avg = n_moving_avg;
    g.GSI_limit_SGS = 0.5;
    g.GSI_limit_EGS = 0.2;
    return g;
}

struct gsi_run {
    int status = 0;
    std::vector<int> onday, offday;
    std::string console;
    std::string diagnostics;
};

struct run_setup {
    int metyears = 1;
    double lat = 45.0;
    int onscreen = 1;
    int spinup = 0;
    int calls = 1; // calls on one diagnostic file
};

gsi_run run_gsi(const metarr_struct &m, const GSI_struct &g, const run_setup &s = {})
{
    scratch_dir dir;
    control_struct ctrl;
    ctrl.metyears = s.metyears;
    ctrl.simstartyear = FIRST_YEAR;
    ctrl.onscreen = s.onscreen;
    ctrl.spinup = s.spinup;
    ctrl.GSI_flag = 1;
    siteconst_struct sitec;
    sitec.lat = s.lat;
    sitec.sw_alb = 0.2;
    epconst_struct epc;
    epc.base_temp = 0;
    file diag;
    diag.name = dir / "site.gsi";
    EXPECT_EQ(file_open(diag, 'o'), 0);
    gsi_run r;
    {
        console_capture cap(r.console);
        for (int call = 0; call < s.calls; ++call) {
            phenarray_struct phenarr;
            r.status |= GSI_calculation(m, ctrl, sitec, epc, g, diag, phenarr);
            r.onday = phenarr.onday_arr;
            r.offday = phenarr.offday_arr;
        }
    }
    diag.ptr.reset();
    r.diagnostics = read_text(dir / "site.gsi");
    return r;
}

constexpr const char *HEADER = "year yday snowcover heatsum_act tmin_index vpd_index dayl_index "
                               "heatsum_index GSI_index_avg GSI_index_total";
constexpr const char *NO_SEASON =
    "WARNING: no real vegetation period - check meteorological data\n";

// Onset and offset of one year on hand-made weather, with the expected days worked out by hand
// from the rules (window 1 unless stated).
TEST(GrowingSeasonIndex, OnsetAndOffsetDays)
{
    struct season_case {
        const char *what;
        weather_fn weather;
        int n_moving_avg;
        double snowcover_limit; // kg/m2
        int onday, offday;
    };
    const season_case cases[] = {
        // Window 1: the index starts on day 0; it never falls again, so the offset is the
        // last day of the year.
        {"warm all year, window 1", [](int) { return WARM; }, 1, 5.0, 0, 364},
        // Window 21: the first full window ends on day 20.
        {"warm all year, window 21", [](int) { return WARM; }, 21, 5.0, 20, 364},
        // Cold spells before day 240 end no season; the first cold day after it does.
        {"cold spell in spring, cold from day 300",
         [](int d) { return (d >= 100 && d < 110) || d >= 300 ? COLD : WARM; }, 1, 5.0, 0, 300},
        // Exactly on day 240 neither rule applies.
        {"cold from day 240", [](int d) { return d >= 240 ? COLD : WARM; }, 1, 5.0, 0, 241},
        // Warm only after day 240: no onset in time, so no season.
        {"warm only from day 240", [](int d) { return d >= 240 ? WARM : COLD; }, 1, 5.0, 362, 364},
        // 30 freezing days with 1 cm of precipitation lay 300 kg/m2 of snow; from day 30 on
        // 0.65 x 15 = 9.75 kg/m2 melt a day: 7.5 left on day 59, none on day 60.
        {"dry cold spell, then warm", [](int d) { return d < 30 ? COLD : WARM; }, 1, 5.0, 30, 364},
        {"snow, then warm",
         [](int d) {
             day_weather w = d < 30 ? COLD : WARM;
             w.prcp = d < 30 ? 1.0 : 0.0;
             return w;
         },
         1, 5.0, 60, 364},
        {"snow, then warm, at the limit on day 59",
         [](int d) {
             day_weather w = d < 30 ? COLD : WARM;
             w.prcp = d < 30 ? 1.0 : 0.0;
             return w;
         },
         1, 7.5, 59, 364},
    };
    for (const season_case &c : cases) {
        SCOPED_TRACE(c.what);
        GSI_struct g = limits(c.n_moving_avg);
        g.snowcover_limit = c.snowcover_limit;
        const gsi_run r = run_gsi(record(1, c.weather), g);
        ASSERT_EQ(r.status, 0) << r.console;
        ASSERT_EQ(r.onday.size(), 2U);
        EXPECT_EQ(r.onday[0], c.onday);
        EXPECT_EQ(r.offday[0], c.offday);
        // The entry after the last year repeats it in the north.
        EXPECT_EQ(r.onday[1], c.onday);
        EXPECT_EQ(r.offday[1], c.offday);
        EXPECT_EQ(r.console.find(NO_SEASON) != std::string::npos, c.onday == 362);
    }
}

// The diagnostic file of a two-year record with window 21: header, one line per day, then
// year, onset and offset of each year. Before the window is full the heat sum and the
// indices are 0, except those of vapour pressure deficit and day length, which keep the
// values of the last full window (none yet in the first year).
TEST(GrowingSeasonIndex, DiagnosticFileAndConsoleLines)
{
    const metarr_struct m = record(2, [](int d) { return d % 365 >= 300 ? COLD : WARM; });
    const gsi_run r = run_gsi(m, limits(21), {.metyears = 2});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> lines = test::lines_of(r.diagnostics);
    ASSERT_EQ(lines.size(), 1U + 730U + 6U);
    EXPECT_EQ(lines[0], HEADER);
    EXPECT_EQ(lines[1 + 10], "2000 10  0.00   0.0 0.000 0.000 0.000 0.000 0.000 0.000");
    EXPECT_EQ(lines[1 + 20], "2000 20  0.00 315.0 1.000 1.000 1.000 1.000 1.000 1.000");
    // Day 310: 11 freezing days in the window, 10 warm ones (150 degree days).
    EXPECT_EQ(lines[1 + 310], "2000 310  0.00 150.0 0.000 1.000 1.000 1.000 0.476 0.476");
    // Day 325: the window's 21 days are freezing (and dry: no snow); no heat, no index.
    EXPECT_EQ(lines[1 + 325], "2000 325  0.00   0.0 0.000 1.000 1.000 0.000 0.000 0.000");
    EXPECT_EQ(lines[1 + 365 + 10], "2001 10  0.00   0.0 0.000 1.000 1.000 0.000 0.000 0.000");
    const std::vector<std::string> table(lines.end() - 6, lines.end());
    // Offset: the window mean falls below 0.2 when 17 of its 21 days are freezing (day 316).
    EXPECT_EQ(table, (std::vector<std::string>{"2000", "20", "316", "2001", "20", "316"}));
    EXPECT_EQ(r.console,
              "Year: 2000\nonday  - 20\noffday - 316\nYear: 2001\nonday  - 20\noffday - 316\n");
}

// Screen output off: the days are the same, nothing is written or printed. In the spin-up
// phase the days found are not printed, the diagnostics and the warning are.
TEST(GrowingSeasonIndex, OutputsFollowTheScreenSwitchAndThePhase)
{
    const metarr_struct m = record(1, [](int) { return COLD; });
    gsi_run r = run_gsi(m, limits(1), {.onscreen = 0});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.onday[0], 362);
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(r.diagnostics, "");

    const metarr_struct warm = record(1, [](int) { return WARM; });
    r = run_gsi(warm, limits(1), {.spinup = 1});
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(test::lines_of(r.diagnostics).size(), 1U + 365U + 3U);
    r = run_gsi(m, limits(1), {.spinup = 1});
    EXPECT_EQ(r.console, NO_SEASON);
}

// A second call (the next phase of a run) appends a complete table of its own.
TEST(GrowingSeasonIndex, SecondCallAppendsItsTable)
{
    const metarr_struct m = record(1, [](int) { return WARM; });
    const gsi_run once = run_gsi(m, limits(1));
    const gsi_run twice = run_gsi(m, limits(1), {.calls = 2});
    ASSERT_EQ(twice.status, 0);
    EXPECT_EQ(twice.diagnostics, once.diagnostics + once.diagnostics);
}

// The partial indices of day 0 (window 1) for limits in order, in reverse order and equal:
// a reversed or equal pair is a step at the first limit, never a division by zero.
TEST(GrowingSeasonIndex, PartialIndicesForAnyOrderOfLimits)
{
    struct ramp_case {
        const char *what;
        double lim1, lim2; // the same pair for tmin, day length (x 1000 + 30000) and heat sum
        double vpd1, vpd2;
        const char *indices; // tmin, vpd, day length, heat sum
    };
    // Day: tmin 2.5, tmax 7.5 (heat sum 5), VPD 1500 Pa, day length 32500 s.
    const ramp_case cases[] = {
        {"in order, halfway", 0.0, 5.0, 2000.0, 1000.0, "0.500 0.500 0.500 0.500"},
        {"reversed, between", 5.0, 0.0, 1000.0, 2000.0, "0.000 0.000 0.000 0.000"},
        {"reversed, beyond both", -5.0, -10.0, 3000.0, 4000.0, "1.000 1.000 1.000 1.000"},
        {"equal, on the limits", 2.5, 2.5, 1500.0, 1500.0, "1.000 1.000 1.000 1.000"},
    };
    for (const ramp_case &c : cases) {
        SCOPED_TRACE(c.what);
        GSI_struct g = limits(1);
        g.tmin_limit1 = c.lim1;
        g.tmin_limit2 = c.lim2;
        g.heatsum_limit1 = 2.5 + c.lim1;
        g.heatsum_limit2 = 2.5 + c.lim2;
        g.dayl_limit1 = 30000.0 + 1000.0 * c.lim1;
        g.dayl_limit2 = 30000.0 + 1000.0 * c.lim2;
        g.vpd_limit1 = c.vpd1;
        g.vpd_limit2 = c.vpd2;
        const metarr_struct m =
            record(1, [](int) { return day_weather{7.5, 2.5, 0.0, 1500.0, 0.0, 32500.0}; });
        const gsi_run r = run_gsi(m, g);
        ASSERT_EQ(r.status, 0);
        const std::vector<std::string> lines = test::lines_of(r.diagnostics);
        ASSERT_GT(lines.size(), 1U);
        EXPECT_EQ(lines[1].substr(19, 23), c.indices) << lines[1];
        EXPECT_EQ(r.diagnostics.find("nan"), std::string::npos);
    }
}

// A southern site whose weather is the northern one half a year later finds the same onset
// and offset days in its phenological years, and its diagnostic lines of those years are the
// northern ones; it has one phenological year more.
TEST(GrowingSeasonIndex, SouthernSiteOnItsPhenologicalYears)
{
    constexpr double PI = 3.14159265358979323846;
    auto north_day = [](int d) {
        const double season = std::sin(2.0 * PI * (d % 365 - 110) / 365.0);
        day_weather w;
        w.tmin = 2.0 + 10.0 * season;
        w.tmax = w.tmin + 10.0;
        w.dayl = 43200.0 + 12000.0 * std::sin(2.0 * PI * (d % 365 - 80) / 365.0);
        w.vpd = 900.0 + 600.0 * season;
        w.swavgfd = 200.0 + 100.0 * season;
        w.prcp = (d % 365 % 4 == 0) ? 0.5 : 0.0;
        return w;
    };
    constexpr int YEARS = 3;
    metarr_struct north;
    metarr_struct south;
    for (int d = 0; d < YEARS * 365; ++d) {
        for (auto [m, w] :
             {std::pair{&north, north_day(d)}, std::pair{&south, north_day(d + 182)}}) {
            m->tmax.push_back(w.tmax);
            m->tmin.push_back(w.tmin);
            m->prcp.push_back(w.prcp);
            m->vpd.push_back(w.vpd);
            m->swavgfd.push_back(w.swavgfd);
            m->dayl.push_back(w.dayl);
        }
    }
    const gsi_run n = run_gsi(north, limits(21), {.metyears = YEARS});
    const gsi_run s = run_gsi(south, limits(21), {.metyears = YEARS, .lat = -45.0});
    ASSERT_EQ(n.status, 0);
    ASSERT_EQ(s.status, 0) << s.console;
    ASSERT_EQ(s.onday.size(), YEARS + 1U);
    EXPECT_GT(n.onday[0], 30);
    EXPECT_LT(n.onday[0], 240);
    EXPECT_GT(n.offday[0], 240);
    EXPECT_LT(n.offday[0], 364);
    EXPECT_EQ(s.onday, n.onday);
    EXPECT_EQ(s.offday, n.offday);
    const std::vector<std::string> nl = test::lines_of(n.diagnostics);
    const std::vector<std::string> sl = test::lines_of(s.diagnostics);
    ASSERT_EQ(sl.size(), 1U + (YEARS + 1U) * (365U + 3U));
    for (std::size_t i = 0; i < 1U + YEARS * 365U; ++i) {
        ASSERT_EQ(sl[i], nl[i]) << "line " << i;
    }
}

TEST(GrowingSeasonIndex, FailsOnARecordItCannotRead)
{
    const metarr_struct m = record(1, [](int) { return WARM; });
    gsi_run r = run_gsi(m, limits(1), {.metyears = 2});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console,
              "Error in GSI_calculation(): weather arrays shorter than the weather record\n");
    r = run_gsi(m, limits(0));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console,
              "Error in GSI_calculation(): n_moving_avg must be 1 to 365 days, found 0\n");
    EXPECT_EQ(r.diagnostics, "");
}

} // namespace
} // namespace zan
