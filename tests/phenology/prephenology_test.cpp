// The phenology of a whole run: onset and offset days from user-given days, annual files,
// evergreen whole years, the growing season index and the model's woody and non-woody rules
// on hand-made weather; the day arrays and their periods; the log summary; the daily lookup;
// and the half-year-shifted phenological years of southern sites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"
#include "zan/console.h"
#include "zan/phenology.h"

namespace zan {
namespace {

using test::read_text;
using test::scratch_dir;

constexpr int NORTH = 45;
constexpr int SOUTH = -45;

struct day_weather {
    double tmax = 0.0;
    double tmin = 0.0;
    double tday = 0.0;
    double prcp = 0.0; // cm
    double dayl = 50000.0;
    double tsoil = 0.0; // stands for the 11-day running mean of air temperature
};
using weather_fn = day_weather (*)(int yday);

// The same weather in every year of a record of `metyears` years.
metarr_struct every_year(int metyears, weather_fn weather)
{
    metarr_struct m;
    for (int i = 0; i < metyears * NDAYS_OF_YEAR; ++i) {
        const day_weather w = weather(i % NDAYS_OF_YEAR);
        m.tmax.push_back(w.tmax);
        m.tmin.push_back(w.tmin);
        m.tday.push_back(w.tday);
        m.prcp.push_back(w.prcp);
        m.dayl.push_back(w.dayl);
        m.tavg11_ra.push_back(w.tsoil);
    }
    return m;
}

// The record moved half a year later, as a southern site sees a northern climate: the
// weather of day j is that of day j + 182 of the northern record (wrapping at its end).
metarr_struct half_year_later(const metarr_struct &north)
{
    metarr_struct s;
    const std::size_t n = north.tmax.size();
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t k = (j + SOUTH_PHENYEAR_LAG) % n;
        s.tmax.push_back(north.tmax[k]);
        s.tmin.push_back(north.tmin[k]);
        s.tday.push_back(north.tday[k]);
        s.prcp.push_back(north.prcp[k]);
        s.dayl.push_back(north.dayl[k]);
        s.tavg11_ra.push_back(north.tavg11_ra[k]);
    }
    return s;
}

struct run_result {
    int status = -1;
    phenarray_struct phenarr;
    std::string console;
    std::string log;
};

run_result run_prephenology(const control_struct &ctrl, const epconst_struct &epc, double lat,
                            const metarr_struct &metarr, phenarray_struct phenarr = {})
{
    scratch_dir dir;
    file logfile;
    logfile.name = dir / "run.log";
    EXPECT_EQ(file_open(logfile, 'o'), 0);
    siteconst_struct sitec;
    sitec.lat = lat;
    run_result r;
    {
        console_capture cap(r.console);
        r.status = prephenology(logfile, ctrl, epc, sitec, metarr, phenarr);
    }
    EXPECT_EQ(file_close(logfile), 0);
    r.log = read_text(logfile.name);
    r.phenarr = std::move(phenarr);
    return r;
}

control_struct run_control(int metyears)
{
    control_struct ctrl;
    ctrl.metyears = metyears;
    ctrl.simyears = metyears;
    return ctrl;
}

epconst_struct user_season(int onday, int offday)
{
    epconst_struct epc;
    epc.phenology_flag = 0;
    epc.onday = onday;
    epc.offday = offday;
    epc.transfer_pdays = 0.3;
    epc.litfall_pdays = 0.2;
    return epc;
}

epconst_struct model_season(int woody)
{
    epconst_struct epc = user_season(0, 0);
    epc.phenology_flag = 1;
    epc.woody = woody;
    return epc;
}

std::string log_text(int on_min, int on_max, int off_min, int off_max)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "Information about SGS and EGS values (yday of onday and offday)\n"
                  "SGS value (min and max): %6i %6i\nEGS value (min and max): %6i %6i\n \n",
                  on_min, on_max, off_min, off_max);
    return text;
}

// The five day arrays at whole-run day i, in field order.
std::vector<int> day_entries(const phenarray_struct &p, std::size_t i)
{
    return {p.remdays_curgrowth[i], p.remdays_transfer[i], p.remdays_litfall[i],
            p.predays_transfer[i], p.predays_litfall[i]};
}

// Onset 100, offset 280, transfer 0.3 and litterfall 0.2 of the season: 180 growth days,
// 54 transfer days (100..153) and 36 litterfall days (245..280), hand-counted.
TEST(Prephenology, UserDaysGiveGrowthTransferAndLitterfallPeriods)
{
    const run_result r = run_prephenology(run_control(2), user_season(100, 280), NORTH, {});
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.log, log_text(100, 100, 280, 280));
    struct probe {
        int yday;
        std::vector<int> expected; // curgrowth, rem transfer, rem litfall, pre transfer,
                                   // pre litfall
    };
    const probe probes[] = {
        {99, {0, 0, 0, 0, 0}},     {100, {180, 54, 0, 0, 0}}, {153, {127, 1, 0, 53, 0}},
        {154, {126, 0, 0, 54, 0}}, {244, {36, 0, 0, 54, 0}},  {245, {35, 0, 36, 54, 0}},
        {279, {1, 0, 2, 54, 34}},  {280, {0, 0, 1, 54, 35}},  {281, {0, 0, 0, 0, 0}},
    };
    for (int year = 0; year < 2; ++year) {
        for (const probe &p : probes) {
            EXPECT_EQ(day_entries(r.phenarr, static_cast<std::size_t>(year * 365 + p.yday)),
                      p.expected)
                << "year " << year << " day " << p.yday;
        }
    }
    EXPECT_EQ(r.phenarr.onday_arr, (std::vector<int>{100, 100, 100}));
    EXPECT_EQ(r.phenarr.offday_arr, (std::vector<int>{280, 280, 280}));
}

// A southern record of three years has four phenological years; its first day is day 182
// of phenological year 0 (82 days after onset 100: 98 growth days left) and its last day is
// day 181 of phenological year 3 (99 left); onset 100 of phenological year 1 is whole-run
// day 365 + 100 - 182 = 283.
TEST(Prephenology, SouthernRecordStartsInTheMiddleOfPhenologicalYearZero)
{
    const run_result r = run_prephenology(run_control(3), user_season(100, 280), SOUTH, {});
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.phenarr.southern, 1);
    EXPECT_EQ(r.phenarr.onday_arr, (std::vector<int>{100, 100, 100, 100}));
    EXPECT_EQ(day_entries(r.phenarr, 0), (std::vector<int>{98, 0, 0, 54, 0}));
    EXPECT_EQ(day_entries(r.phenarr, 3 * 365 - 1), (std::vector<int>{99, 0, 0, 54, 0}));
    EXPECT_EQ(r.phenarr.remdays_curgrowth[282], 0);
    EXPECT_EQ(r.phenarr.remdays_curgrowth[283], 180);
}

// Period lengths of a 5-day season (onset 10, offset 15): fraction x 5 rounded half to
// even, at least 1 day, at most the season.
TEST(Prephenology, PeriodLengthsRoundHalfToEvenWithinOneDayAndTheSeason)
{
    const struct {
        double fraction;
        int days;
    } cases[] = {{0.5, 2},  {0.7, 4}, {0.3, 2}, {0.9, 4}, {0.1, 1},
                 {0.05, 1}, {0.6, 3}, {2.0, 5}, {-1.0, 1}};
    for (const auto &c : cases) {
        epconst_struct epc = user_season(10, 15);
        epc.transfer_pdays = c.fraction;
        epc.litfall_pdays = c.fraction;
        const run_result r = run_prephenology(run_control(1), epc, NORTH, {});
        ASSERT_EQ(r.status, 0) << r.console;
        EXPECT_EQ(r.phenarr.remdays_transfer[10], c.days) << c.fraction;
        EXPECT_EQ(r.phenarr.remdays_litfall[static_cast<std::size_t>(15 - c.days + 1)], c.days)
            << c.fraction;
        EXPECT_EQ(r.phenarr.remdays_litfall[static_cast<std::size_t>(15 - c.days)], 0)
            << c.fraction;
    }
}

// Evergreen vegetation grows and sheds through the whole year, whatever its days say.
TEST(Prephenology, EvergreenYearIsOneLongSeason)
{
    epconst_struct epc = user_season(200, 200);
    epc.evergreen = 1;
    epc.phenology_flag = 1;
    const run_result r = run_prephenology(run_control(2), epc, NORTH, {});
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.log, log_text(0, 0, 364, 364));
    EXPECT_EQ(day_entries(r.phenarr, 365), (std::vector<int>{365, 365, 365, 0, 0}));
    EXPECT_EQ(day_entries(r.phenarr, 365 + 364), (std::vector<int>{1, 1, 1, 364, 364}));
    EXPECT_EQ(r.phenarr.offday_arr[1], 364);
}

// Annual onset and offset files (one value per simulation year, truncated to whole days):
// a shorter file lends its last entry to later years; the spin-up phase uses the constant
// days; the transient phase uses the files.
TEST(Prephenology, AnnualDaysTruncatedWithLastEntryForLaterYears)
{
    const struct {
        const char *label;
        int spinup;
        std::vector<int> onday;
        std::vector<int> offday;
    } cases[] = {
        {"normal run", 0, {100, 120, 120, 120}, {250, 250, 250, 250}},
        {"spin-up phase", 1, {90, 90, 90, 90}, {300, 300, 300, 300}},
        {"transient phase", 2, {100, 120, 120, 120}, {250, 250, 250, 250}},
    };
    for (const auto &c : cases) {
        control_struct ctrl = run_control(3);
        ctrl.spinup = c.spinup;
        ctrl.varSGS_flag = 1;
        ctrl.varEGS_flag = 1;
        epconst_struct epc = user_season(90, 300);
        epc.sgs_array = {100.7, 120.2};
        epc.egs_array = {250.9};
        const run_result r = run_prephenology(ctrl, epc, NORTH, {});
        ASSERT_EQ(r.status, 0) << c.label << r.console;
        EXPECT_EQ(r.phenarr.onday_arr, c.onday) << c.label;
        EXPECT_EQ(r.phenarr.offday_arr, c.offday) << c.label;
        EXPECT_EQ(r.phenarr.remdays_curgrowth[static_cast<std::size_t>(365 + c.onday[1])],
                  c.offday[1] - c.onday[1])
            << c.label;
    }
}

TEST(Prephenology, BadUserDaysFailWithEveryOffendingYearReported)
{
    const std::string order =
        "FATAL ERROR: user-defined onday is greater or equal than offday (prephenology)\n";
    const struct {
        const char *label;
        int onday;
        int offday;
        int varSGS_flag;
        std::vector<double> sgs;
        std::string console;
    } cases[] = {
        {"onset on the offset day", 150, 150, 0, {}, order + order},
        {"onset after offset", 200, 100, 0, {}, order + order},
        {"annual onset after offset in the second year", 100, 200, 1, {150, 250}, order},
        {"offset beyond the year",
         100,
         365,
         0,
         {},
         "FATAL ERROR: user-defined onday (100) or offday (365) of phenological year 0 is not "
         "a day of the year 0-364 (prephenology)\n"
         "FATAL ERROR: user-defined onday (100) or offday (365) of phenological year 1 is not "
         "a day of the year 0-364 (prephenology)\n"},
        {"annual file in use but empty",
         100,
         200,
         1,
         {},
         "FATAL ERROR: annual onday or offday file in use but no values read "
         "(prephenology)\n"},
    };
    for (const auto &c : cases) {
        control_struct ctrl = run_control(2);
        ctrl.varSGS_flag = c.varSGS_flag;
        epconst_struct epc = user_season(c.onday, c.offday);
        epc.sgs_array = c.sgs;
        const run_result r = run_prephenology(ctrl, epc, NORTH, {});
        EXPECT_EQ(r.status, 1) << c.label;
        EXPECT_EQ(r.console, c.console) << c.label;
        EXPECT_EQ(r.log, "Information about SGS and EGS values (yday of onday and offday)\n")
            << c.label;
    }
}

// The growing season index has already put its days into phenarr: they are used as they are,
// a season shorter than one day fails after all years are built, and without them the run
// cannot continue.
TEST(Prephenology, GrowingSeasonIndexDaysTakenAsTheyAre)
{
    control_struct ctrl = run_control(2);
    ctrl.GSI_flag = 1;
    const epconst_struct epc = model_season(0);
    phenarray_struct gsi;
    gsi.onday_arr = {50, 60, 60};
    gsi.offday_arr = {250, 260, 260};
    run_result r = run_prephenology(ctrl, epc, NORTH, {}, gsi);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.log, log_text(50, 60, 250, 260));
    EXPECT_EQ(r.phenarr.onday_arr, gsi.onday_arr);
    EXPECT_EQ(r.phenarr.remdays_curgrowth[365 + 60], 200);
    EXPECT_EQ(r.phenarr.remdays_curgrowth[50], 200);

    gsi.onday_arr = {200, 60, 60};
    gsi.offday_arr = {100, 260, 260};
    r = run_prephenology(ctrl, epc, NORTH, {}, gsi);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console, "FATAL ERROR: ngrowthdays < 1\nngrowthdays = -100\n"
                         "onday = 200\toffday = 100\tphenyear = 0\n");
    EXPECT_EQ(r.phenarr.remdays_curgrowth[150], 0);
    EXPECT_EQ(r.phenarr.remdays_curgrowth[365 + 60], 200);

    r = run_prephenology(ctrl, epc, NORTH, {});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console,
              "FATAL ERROR: no onset and offset days of the growing season index for every "
              "phenological year (prephenology)\n");

    // User-given days override the index.
    r = run_prephenology(ctrl, user_season(100, 280), NORTH, {}, gsi);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.phenarr.onday_arr, (std::vector<int>{100, 100, 100}));
}

// Woody weather: the soil (11-day mean air temperature) is 0 until day 99, 10 on days 100 to
// 279, 5 on days 280 to 299 and 0 after; days are 50000 s long until day 249 and 30000 s
// from day 250. With tmax = tmin = 0 the onset sum is exp(4.795) = 120.9, reached on the
// 13th warm day (day 112, onset 112 - 15 = 97). The autumn soil mean over days 244..304 is
// (36 x 10 + 20 x 5) / 61 = 7.54: day 280 is short and cool enough (offset 280 + 15 = 295).
day_weather woody_base(int d)
{
    day_weather w;
    w.tsoil = d < 100 ? 0.0 : d < 280 ? 10.0 : d < 300 ? 5.0 : 0.0;
    w.dayl = d < 250 ? 50000.0 : 30000.0;
    return w;
}
// Long days all year: only the near-freezing soil of day 300 ends the season (315).
day_weather woody_long_days(int d)
{
    day_weather w = woody_base(d);
    w.dayl = 50000.0;
    return w;
}
// Soil at 11 from day 0: the 11th day (day 10) reaches 121 >= 120.9; onset 0. The autumn
// mean (36 x 11 + 100) / 61 = 8.13 still lets day 280 end the season (295).
day_weather woody_early(int d)
{
    day_weather w = woody_base(d);
    w.tsoil = d < 280 ? 11.0 : d < 300 ? 5.0 : 0.0;
    return w;
}
// Long days and a soil that freezes on day 355: offset 355 + 15 lies beyond the year (364).
day_weather woody_late(int d)
{
    day_weather w = woody_long_days(d);
    w.tsoil = (d >= 100 && d < 355) ? 10.0 : 0.0;
    return w;
}
// Long days and a soil warm to the year's end: no offset, the season ends on day 364.
day_weather woody_endless(int d)
{
    day_weather w = woody_long_days(d);
    w.tsoil = d >= 100 ? 10.0 : 0.0;
    return w;
}
// Mean air temperature 1 (tmax 2, tmin 0): the onset sum exp(4.795 + 0.129) = 137.6 needs a
// 14th warm day (day 113, onset 98).
day_weather woody_warmer(int d)
{
    day_weather w = woody_base(d);
    w.tmax = 2.0;
    return w;
}
day_weather woody_frozen(int d)
{
    day_weather w = woody_base(d);
    w.tsoil = 0.0;
    return w;
}

// Grass weather: tday 0 gives a temperature-sum threshold of 900 - 481 = 419; the soil is 0
// until day 99 and 10 from day 100, so the 42nd warm day (day 141) reaches 420 (onset 126).
// 0.1 cm of rain every day: 36.5 cm a year, 15 % of it (5.475) fell long before. tmax 20;
// tmin 10 until day 299 and 0 after (mean 3000 / 365 = 8.22): the smoothed tmin of day 299,
// (10 + 10 + 0) / 3 = 6.67, is the first at or below it (offset 299).
day_weather grass_base(int d)
{
    day_weather w;
    w.tsoil = d < 100 ? 0.0 : 10.0;
    w.prcp = 0.1;
    w.tmax = 20.0;
    w.tmin = d < 300 ? 10.0 : 0.0;
    return w;
}
// No rain on days 200 to 260 and a heat spell of 30 on days 235 to 240 (above 0.92 x 30 =
// 27.6): on day 235 the past 31 and the next 7 days are dry (offset 235).
day_weather grass_drought(int d)
{
    day_weather w = grass_base(d);
    w.prcp = (d >= 200 && d <= 260) ? 0.0 : 0.1;
    w.tmax = (d >= 235 && d <= 240) ? 30.0 : 20.0;
    return w;
}
// A drought on day 320 (dry from day 290, hot on days 320 to 325) wins over the earlier cold
// offset of day 299: drought is looked for first.
day_weather grass_late_drought(int d)
{
    day_weather w = grass_base(d);
    w.prcp = d >= 290 ? 0.0 : 0.1;
    w.tmax = (d >= 320 && d <= 325) ? 30.0 : 20.0;
    return w;
}
// tmin 0 until day 189, 10 on days 190 to 299, 0 after (mean 1100 / 365 = 3.01): the smoothed
// tmin is at the mean already on day 171 (onset + 30), but a cold offset comes only in the
// second half of the year: day 183.
day_weather grass_cold_spring(int d)
{
    day_weather w = grass_base(d);
    w.tmin = d < 190 ? 0.0 : d < 300 ? 10.0 : 0.0;
    return w;
}
// tmin 0 until day 182 and 10 after (mean 4.99): the smoothed tmin of day 183 is 6.67 and no
// later day is cooler, so no offset is found (364).
day_weather grass_warm_autumn(int d)
{
    day_weather w = grass_base(d);
    w.tmin = d < 183 ? 0.0 : 10.0;
    return w;
}
// No rain until day 149, 0.1 cm from day 150 (21.5 cm a year, threshold 3.225): the 33rd rainy
// day (day 182) brings 3.3 (onset 167); cold offset 299.
day_weather grass_dry_spring(int d)
{
    day_weather w = grass_base(d);
    w.prcp = d < 150 ? 0.0 : 0.1;
    return w;
}
// tday 9: the threshold is at its midpoint 900, reached on the 90th warm day (day 189, onset
// 174); cold offset 299.
day_weather grass_mid(int d)
{
    day_weather w = grass_base(d);
    w.tday = 9.0;
    return w;
}
// tday 20: threshold 900 + 481 = 1381, reached on the 139th warm day (day 238, onset 223).
day_weather grass_warm(int d)
{
    day_weather w = grass_base(d);
    w.tday = 20.0;
    return w;
}
// tday 40: exp((40 - 9) x 32.9) overflows; the threshold is still 1381.
day_weather grass_hot(int d)
{
    day_weather w = grass_base(d);
    w.tday = 40.0;
    return w;
}
day_weather grass_frozen(int d)
{
    day_weather w = grass_base(d);
    w.tsoil = 0.0;
    return w;
}

struct rule_case {
    const char *label;
    int woody;
    weather_fn weather;
    int onday;
    int offday;
};

TEST(Prephenology, ModelRulesFindOnsetAndOffsetInHandMadeWeather)
{
    const rule_case cases[] = {
        {"woody: short days and cool soil", 1, woody_base, 97, 295},
        {"woody: long days, near-freezing soil", 1, woody_long_days, 97, 315},
        {"woody: onset on day 10 moves to 0", 1, woody_early, 0, 295},
        {"woody: offset on day 355 moves to 364", 1, woody_late, 97, 364},
        {"woody: no offset", 1, woody_endless, 97, 364},
        {"woody: warmer site", 1, woody_warmer, 98, 295},
        {"woody: no warm soil", 1, woody_frozen, -1, -1},
        {"grass: cold offset", 0, grass_base, 126, 299},
        {"grass: drought offset", 0, grass_drought, 126, 235},
        {"grass: drought before cold", 0, grass_late_drought, 126, 320},
        {"grass: no cold offset before mid-year", 0, grass_cold_spring, 126, 183},
        {"grass: no offset", 0, grass_warm_autumn, 126, 364},
        {"grass: rain-limited onset", 0, grass_dry_spring, 167, 299},
        {"grass: midpoint threshold", 0, grass_mid, 174, 299},
        {"grass: warm site", 0, grass_warm, 223, 299},
        {"grass: overflowing threshold step", 0, grass_hot, 223, 299},
        {"grass: no warm soil", 0, grass_frozen, -1, -1},
    };
    for (const rule_case &c : cases) {
        const run_result r = run_prephenology(run_control(2), model_season(c.woody), NORTH,
                                              every_year(2, c.weather));
        ASSERT_EQ(r.status, 0) << c.label << r.console;
        EXPECT_EQ(r.phenarr.onday_arr, (std::vector<int>{c.onday, c.onday, c.onday})) << c.label;
        EXPECT_EQ(r.phenarr.offday_arr, (std::vector<int>{c.offday, c.offday, c.offday}))
            << c.label;
        if (c.onday < 0) {
            // Minima start from 364 and maxima from 0; a year without season counts as -1.
            EXPECT_EQ(r.log, log_text(-1, 0, -1, 0)) << c.label;
            EXPECT_EQ(r.phenarr.remdays_curgrowth, std::vector<int>(2 * 365, 0)) << c.label;
        } else {
            EXPECT_EQ(r.log, log_text(c.onday, c.onday, c.offday, c.offday)) << c.label;
            EXPECT_EQ(r.phenarr.remdays_curgrowth[static_cast<std::size_t>(365 + c.onday)],
                      c.offday - c.onday)
                << c.label;
        }
    }
}

TEST(Prephenology, ShortWeatherArraysFailTheModelRules)
{
    metarr_struct metarr = every_year(2, woody_base);
    metarr.tavg11_ra.pop_back();
    const run_result r = run_prephenology(run_control(2), model_season(1), NORTH, metarr);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console,
              "Error in prephenology(): weather arrays shorter than the weather record\n");
}

// A southern site whose weather is a northern record moved half a year later has the
// northern phenology moved by the same 182 days, for every method, in the day arrays and in
// the day's signals (which compare the day of the phenological year with the onset and
// offset of that year).
TEST(Prephenology, SouthernSiteMirrorsNorthernPhenologyHalfAYearLater)
{
    epconst_struct evergreen = user_season(0, 0);
    evergreen.evergreen = 1;
    const struct {
        const char *label;
        epconst_struct epc;
        weather_fn weather;
    } cases[] = {
        {"woody rule", model_season(1), woody_base},
        {"grass rule", model_season(0), grass_drought},
        {"user days", user_season(100, 280), grass_base},
        {"evergreen", evergreen, grass_base},
    };
    constexpr int metyears = 3;
    constexpr std::size_t ndays = metyears * 365;
    for (const auto &c : cases) {
        const metarr_struct north_weather = every_year(metyears, c.weather);
        const run_result n = run_prephenology(run_control(metyears), c.epc, NORTH, north_weather);
        const run_result s =
            run_prephenology(run_control(metyears), c.epc, SOUTH, half_year_later(north_weather));
        ASSERT_EQ(n.status, 0) << c.label << n.console;
        ASSERT_EQ(s.status, 0) << c.label << s.console;
        EXPECT_EQ(s.log, n.log) << c.label;
        EXPECT_EQ(s.phenarr.onday_arr, std::vector<int>(metyears + 1, n.phenarr.onday_arr[0]))
            << c.label;
        EXPECT_EQ(s.phenarr.offday_arr, std::vector<int>(metyears + 1, n.phenarr.offday_arr[0]))
            << c.label;
        for (std::size_t j = 0; j < ndays; ++j) {
            const std::size_t k = (j + SOUTH_PHENYEAR_LAG) % ndays;
            ASSERT_EQ(day_entries(s.phenarr, j), day_entries(n.phenarr, k)) << c.label << j;
            phenology_struct south_day;
            phenology_struct north_day;
            ASSERT_EQ(dayphen(s.phenarr, south_day, static_cast<int>(j), static_cast<int>(j / 365)),
                      0);
            ASSERT_EQ(dayphen(n.phenarr, north_day, static_cast<int>(k), static_cast<int>(k / 365)),
                      0);
            ASSERT_EQ(south_day.remdays_curgrowth, north_day.remdays_curgrowth) << c.label << j;
            ASSERT_EQ(south_day.remdays_litfall, north_day.remdays_litfall) << c.label << j;
            ASSERT_EQ(south_day.onday, north_day.onday) << c.label << j;
            ASSERT_EQ(south_day.offday, north_day.offday) << c.label << j;
            ASSERT_EQ(south_day.pday, north_day.pday) << c.label << j;
        }
    }
}

// A southern two-year record, woody plant, long days: the soil is frozen (0) through weather
// year 0 and warm (10) through weather year 1. Phenological year 0 reads weather year 0 for
// both halves: no season. Year 1 is frozen until its day 181 and warm from day 182: the 13th
// warm day (day 194) brings onset 179, and nothing ends the season (364). Year 2 reads
// weather year 1 for both halves (its second half lies beyond the record): onset on day 12
// (0) and no offset (364).
TEST(Prephenology, SouthernHalfYearsOutsideTheRecordReadTheNearestWeatherYear)
{
    metarr_struct metarr = every_year(2, woody_endless);
    for (std::size_t i = 0; i < metarr.tavg11_ra.size(); ++i) {
        metarr.tavg11_ra[i] = i < 365 ? 0.0 : 10.0;
    }
    const run_result r = run_prephenology(run_control(2), model_season(1), SOUTH, metarr);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.phenarr.onday_arr, (std::vector<int>{-1, 179, 0}));
    EXPECT_EQ(r.phenarr.offday_arr, (std::vector<int>{-1, 364, 364}));
    EXPECT_EQ(r.log, log_text(-1, 179, -1, 364));
}

// The day's signals: the day's entries of the five arrays, and the onset and offset of the
// phenological year the day belongs to: in the south yday 182 is the last day of the
// weather year's own phenological year and yday 183 the first of the next.
TEST(Dayphen, SignalsOfTheDayAndItsPhenologicalYear)
{
    phenarray_struct p;
    for (int i = 0; i < 2 * 365; ++i) {
        p.remdays_curgrowth.push_back(i);
        p.remdays_transfer.push_back(i + 1);
        p.remdays_litfall.push_back(i + 2);
        p.predays_transfer.push_back(i + 3);
        p.predays_litfall.push_back(i + 4);
    }
    p.onday_arr = {10, 20, 30};
    p.offday_arr = {110, 120, 130};
    const struct {
        int southern;
        int metday;
        int metyr;
        int onday;
        int offday;
        int pday;
    } cases[] = {
        {0, 0, 0, 10, 110, 0},   {0, 365 + 300, 1, 20, 120, 300}, {1, 182, 0, 10, 110, 364},
        {1, 183, 0, 20, 120, 0}, {1, 365 + 183, 1, 30, 130, 0},   {1, 365 + 364, 1, 30, 130, 181},
    };
    for (const auto &c : cases) {
        p.southern = c.southern;
        phenology_struct phen;
        ASSERT_EQ(dayphen(p, phen, c.metday, c.metyr), 0);
        EXPECT_EQ(phen.remdays_curgrowth, c.metday);
        EXPECT_EQ(phen.remdays_transfer, c.metday + 1);
        EXPECT_EQ(phen.remdays_litfall, c.metday + 2);
        EXPECT_EQ(phen.predays_transfer, c.metday + 3);
        EXPECT_EQ(phen.predays_litfall, c.metday + 4);
        EXPECT_EQ(phen.onday, c.onday) << c.metday;
        EXPECT_EQ(phen.offday, c.offday) << c.metday;
        EXPECT_EQ(phen.pday, c.pday) << c.metday;
    }

    // Days outside the arrays, or not in the weather year given, are refused.
    const int outside[][2] = {{2 * 365, 2}, {-1, 0}, {365, 0}, {10, 1}};
    for (const auto &o : outside) {
        std::string console;
        console_capture cap(console);
        phenology_struct phen;
        EXPECT_EQ(dayphen(p, phen, o[0], o[1]), 1);
        EXPECT_NE(console.find("Error in dayphen(): day"), std::string::npos);
    }

    EXPECT_EQ(free_phenmem(p), 0);
    EXPECT_TRUE(p.remdays_curgrowth.empty());
    EXPECT_TRUE(p.onday_arr.empty());
}

} // namespace
} // namespace zan
