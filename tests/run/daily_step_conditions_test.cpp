// The daily step calls precipitation routing only on a day with precipitation, snowmelt only
// with snow on the ground, canopy evapotranspiration only with leaves and daylight, and
// photosynthesis only with leaves, daylight, a current growth period and snow at most at the
// snow-cover limit; each condition is seen in the day's fluxes of one daily step of the
// fixture site (an evergreen forest, so that every day belongs to the growth period).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "run_fixture.h"
#include "test_util.h"
#include "zan/ini.h"

namespace zan {
namespace {

using test::scratch_dir;

constexpr int SUMMER_DAY = 180;          // a warm day of the fixture climate (mean 16 degrees C)
constexpr double KG_M2_PER_CM = 10.0;    // kg/m2 of water per cm of precipitation
constexpr double SNOWCOVER_LIMIT = 10.0; // kg/m2, the fixture's limit of assimilation

struct day_case {
    const char *name;
    double prcp;   // cm, the day's precipitation in the weather record
    bool daylight; // false: day length 0 (polar night)
    bool leaves;   // false: no leaf carbon at the start of the day
    double snoww;  // kg/m2 at the start of the day
    // expected calls
    bool routes;      // prcp_route
    bool melts;       // snowmelt
    bool evaporates;  // canopy_et
    bool assimilates; // photosynthesis
};

// Names the case in test listings.
void PrintTo(const day_case &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture site after the daily step of its summer day, with the day's weather and the
// start-of-day states of the case.
struct stepped_day {
    scratch_dir dir;
    std::unique_ptr<zanin_struct> in = std::make_unique<zanin_struct>();
    file log;
    std::unique_ptr<run_context> c;
    int status = -1;
    std::string console;

    explicit stepped_day(const day_case &k)
    {
        test::site_options opt;
        opt.epc_lines = {{2, "1"}}; // evergreen
        test::read_site(dir, opt, *in);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        in->GSI.snowcover_limit = SNOWCOVER_LIMIT;
        in->metarr.prcp[SUMMER_DAY] = k.prcp;
        if (!k.daylight) {
            in->metarr.dayl[SUMMER_DAY] = 0.0;
        }
        log.name = dir / "site.log";
        EXPECT_EQ(file_open(log, 'o'), 0);
        c = test::set_up_run(*in, log);
        if (!k.leaves) {
            c->cs.leafc = 0.0;
        }
        c->ws.snoww = k.snoww;
        c->ctrl.yday = SUMMER_DAY;
        zanout_struct out;
        console_capture cap(console);
        status = daily_step(*c, day_options{}, out);
    }
};

class DailyStepConditions : public ::testing::TestWithParam<day_case> {};

TEST_P(DailyStepConditions, CallsEachRoutineOnlyUnderItsCondition)
{
    const day_case k = GetParam();
    const stepped_day day(k);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(day.status, 0) << day.console;
    const wflux_struct &wf = day.c->wf;
    const cflux_struct &cf = day.c->cf;
    const epvar_struct &epv = day.c->epv;

    // Routing: all of the day's rain (1 cm = 10 kg/m2, a warm day) reaches canopy or soil.
    if (k.routes) {
        EXPECT_DOUBLE_EQ(wf.prcp_to_canopyw + wf.prcp_to_soilw, k.prcp * KG_M2_PER_CM);
    } else {
        EXPECT_EQ(wf.prcp_to_canopyw, 0.0);
        EXPECT_EQ(wf.prcp_to_soilw, 0.0);
    }
    EXPECT_EQ(wf.prcp_to_snoww, 0.0);

    // Snowmelt of a warm day: some of the pack, never more than it holds.
    if (k.melts) {
        EXPECT_GT(wf.snoww_to_soilw, 0.0);
        EXPECT_LE(wf.snoww_to_soilw, k.snoww);
    } else {
        EXPECT_EQ(wf.snoww_to_soilw, 0.0);
    }
    EXPECT_EQ(wf.snoww_subl, 0.0);

    // Canopy evapotranspiration: the intercepted water evaporates or drips to the soil and the
    // leaves transpire; without the call the intercepted water stays on the canopy.
    if (k.evaporates) {
        EXPECT_DOUBLE_EQ(wf.canopyw_evap + wf.canopyw_to_soilw, wf.prcp_to_canopyw);
        EXPECT_GT(wf.soilw_trans_SUM, 0.0);
    } else {
        EXPECT_EQ(wf.canopyw_evap, 0.0);
        EXPECT_EQ(wf.canopyw_to_soilw, 0.0);
        EXPECT_EQ(wf.soilw_trans_SUM, 0.0);
    }
    if (k.leaves && k.prcp > 0.0) {
        EXPECT_GT(wf.prcp_to_canopyw, 0.0); // the case has intercepted water to show it
    }

    // Photosynthesis: gross assimilation of both leaf classes, or the cleared results (the
    // light multipliers that conductance set for the day are cleared too).
    if (k.assimilates) {
        EXPECT_GT(cf.psnsun_to_cpool, 0.0);
        EXPECT_GT(cf.psnshade_to_cpool, 0.0);
        EXPECT_GT(epv.m_ppfd_sun, 0.0);
    } else {
        EXPECT_EQ(cf.psnsun_to_cpool, 0.0);
        EXPECT_EQ(cf.psnshade_to_cpool, 0.0);
        EXPECT_EQ(epv.assim_sun, 0.0);
        EXPECT_EQ(epv.assim_shade, 0.0);
        EXPECT_EQ(day.c->psn_sun.A, 0.0);
        EXPECT_EQ(day.c->psn_shade.Vmax, 0.0);
        EXPECT_EQ(epv.m_ppfd_sun, 0.0);
        EXPECT_EQ(epv.m_ppfd_shade, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Days, DailyStepConditions,
    ::testing::Values(
        //      name                     prcp  light  leaves snoww  route  melt   et     psn
        day_case{"rain_leaves_daylight", 1.0, true, true, 0.0, true, false, true, true},
        day_case{"no_precipitation", 0.0, true, true, 0.0, false, false, true, true},
        day_case{"no_leaves", 1.0, true, false, 0.0, true, false, false, false},
        day_case{"no_daylight", 1.0, false, true, 0.0, true, false, false, false},
        day_case{"snow_at_the_limit", 0.0, true, true, SNOWCOVER_LIMIT, false, true, true, true},
        day_case{"snow_above_the_limit", 0.0, true, true, SNOWCOVER_LIMIT + 0.5, false, true, true,
                 false}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
} // namespace zan
