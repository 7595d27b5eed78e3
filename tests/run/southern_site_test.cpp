// Southern sites: a site in the south whose weather is that of a northern site half a year
// later lives the same seasons half a year later, day by day through the daily step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "run_fixture.h"
#include "test_util.h"
#include "zan/ini.h"

namespace zan {
namespace {

using test::scratch_dir;
using test::site_options;

// What is compared of one simulated day.
struct day_trace {
    int onday = 0, offday = 0, pday = 0; // days of the phenological year
    double remdays_curgrowth = 0.0;      // d
    double remdays_litfall = 0.0;        // d
    double proj_lai = 0.0;               // m2/m2
    double leafc = 0.0;                  // kgC/m2
    double gpp = 0.0;                    // kgC/m2/d
    double rooting_depth = 0.0;          // m
    double dsws = 0.0;                   // d
    double soilw = 0.0;                  // kg/m2, whole profile
    double tsoil = 0.0;                  // degrees C, top layer
    double gdd = 0.0;                    // degrees C d
    double maturity = 0.0;               // 1 once the crop is mature
    double stdbc = 0.0;                  // kgC/m2, standing dead biomass
};

// Simulates `ndays` days of the fixture site from whole-run day `first_day` on, from the
// first-day state, with the normal-run driver's daily step and its start-of-year resets
// (one simulation year per weather year; CO2 and nitrogen deposition are constant).
std::vector<day_trace> simulate(const site_options &opt, int first_day, int ndays)
{
    scratch_dir dir;
    auto in = std::make_unique<zanin_struct>();
    test::read_site(dir, opt, *in);
    if (::testing::Test::HasFatalFailure()) {
        return {};
    }
    file log;
    log.name = dir / "site.log";
    EXPECT_EQ(file_open(log, 'o'), 0);
    auto c = test::set_up_run(*in, log);
    zanout_struct out;
    const day_options normal_day;
    std::vector<day_trace> trace;
    std::string console;
    console_capture cap(console);
    for (int metday = first_day; metday < first_day + ndays; ++metday) {
        c->metyr = metday / 365;
        c->ctrl.simyr = c->metyr;
        c->ctrl.yday = metday % 365;
        if (c->ctrl.yday == 0) {
            c->epv.ytd_maxplai = 0.0;
            c->epv.maturity = 0;
            c->epv.flowering = 0;
        }
        if (daily_step(*c, normal_day, out) != 0) {
            ADD_FAILURE() << "day " << metday << " failed: " << console;
            break;
        }
        day_trace t;
        t.onday = c->phen.onday;
        t.offday = c->phen.offday;
        t.pday = c->phen.pday;
        t.remdays_curgrowth = c->phen.remdays_curgrowth;
        t.remdays_litfall = c->phen.remdays_litfall;
        t.proj_lai = c->epv.proj_lai;
        t.leafc = c->cs.leafc;
        t.gpp = c->summary.daily_gpp;
        t.rooting_depth = c->epv.rooting_depth;
        t.dsws = c->epv.dsws;
        t.soilw = c->ws.soilw_SUM;
        t.tsoil = c->metv.tsoil[0];
        t.gdd = c->metv.GDD;
        t.maturity = c->epv.maturity;
        t.stdbc = c->cs.STDBc;
        trace.push_back(t);
    }
    return trace;
}

// What is compared of two traces, with its tolerance in the quantity's unit.
struct quantity {
    const char *name;
    double day_trace::*field;
    double tolerance;
};

// From trace day `first` on (by default the southern second phenological year), every
// quantity of the southern trace must match the northern one and the days of the
// phenological year must agree.
constexpr std::size_t SECOND_PHENOLOGICAL_YEAR = 183; // southern day

void expect_mirrored(const std::vector<day_trace> &s, const std::vector<day_trace> &n,
                     const std::vector<quantity> &compared,
                     std::size_t first = SECOND_PHENOLOGICAL_YEAR)
{
    ASSERT_EQ(s.size(), n.size());
    for (const quantity &q : compared) {
        double largest = 0.0;
        std::size_t at = 0;
        for (std::size_t d = first; d < s.size(); ++d) {
            const double diff = std::fabs(s[d].*q.field - n[d].*q.field);
            if (diff > largest) {
                largest = diff;
                at = d;
            }
        }
        EXPECT_LE(largest, q.tolerance) << q.name << " differs most on southern day " << at;
    }
    for (std::size_t d = first; d < s.size(); ++d) {
        EXPECT_EQ(s[d].pday, n[d].pday) << "day " << d;
        EXPECT_EQ(s[d].onday, n[d].onday) << "day " << d;
        EXPECT_EQ(s[d].offday, n[d].offday) << "day " << d;
    }
}

// A grass by the model's own onset and offset rules, with the soil-water stress days counted
// from any stress (critical multiplier 0.99) and the soil temperature of the empirical profile
// (the damped annual wave peaks on a fixed day of the calendar year).
const std::vector<std::pair<int, std::string>> GRASS = {
    {1, "0"}, {4, "1"}, {10, "0"}, {72, "0.99"}};

// The southern site (latitude -47.5) has the northern climate half a year later: its calendar
// day y has the weather of northern day (y + 182) mod 365, which is the same day of the
// phenological year. The northern reference run starts on its day 182, the day of the
// phenological year on which the southern run starts (its calendar day 0), from the same
// first-day state; so northern whole-run day 182 + d and southern day d are the same day of
// the same phenological year. From the southern second phenological year on (day 183) the
// two runs must agree to round-off: onset and offset days, the day's signals, the leaf area
// course (3 to 5 m2/m2 in each season), assimilation, rooting depth and water-stress days
// (both read the season in days of the phenological year), soil water and temperature.
// The one difference of input is at the start: the running means of air temperature at the
// beginning of the southern record are made of fewer days than the northern ones at its day
// 182, which moves the first day's soil surface temperature by 0.08 degrees C; the difference
// halves every few days and is below 1e-15 degrees C by day 120. Day length is read from the
// weather file, so it shifts with the weather and leaves no difference.
TEST(SouthernSite, MirrorsTheNorthernSeasonsHalfAYearLater)
{
    constexpr int YEARS = 4;
    site_options north;
    north.metyears = YEARS + 1;
    north.epc_lines = GRASS;
    site_options south = north;
    south.lat = -47.5;
    south.metyears = YEARS;
    south.shift = 182;
    const std::vector<day_trace> s = simulate(south, 0, YEARS * 365);
    const std::vector<day_trace> n = simulate(north, 182, YEARS * 365);
    expect_mirrored(s, n,
                    {
                        {"remdays_curgrowth (d)", &day_trace::remdays_curgrowth, 0.0},
                        {"remdays_litfall (d)", &day_trace::remdays_litfall, 0.0},
                        {"projected LAI (m2/m2)", &day_trace::proj_lai, 1e-9},
                        {"leaf carbon (kgC/m2)", &day_trace::leafc, 1e-12},
                        {"GPP (kgC/m2/d)", &day_trace::gpp, 1e-12},
                        {"rooting depth (m)", &day_trace::rooting_depth, 1e-9},
                        {"water-stress days (d)", &day_trace::dsws, 0.0},
                        {"soil water (kg/m2)", &day_trace::soilw, 1e-6},
                        {"top-layer soil temperature (degrees C)", &day_trace::tsoil, 1e-9},
                        {"standing dead carbon (kgC/m2)", &day_trace::stdbc, 1e-12},
                    });
    int seasons = 0;
    double peak_lai = 0.0;
    for (std::size_t d = SECOND_PHENOLOGICAL_YEAR; d < s.size(); ++d) {
        seasons += (s[d].remdays_curgrowth > 0.0 && s[d - 1].remdays_curgrowth == 0.0) ? 1 : 0;
        peak_lai = std::max(peak_lai, s[d].proj_lai);
    }
    // The comparison covers real seasons: one in each of the phenological years 1 to 4 (the
    // record's last half-year holds the fourth season, days 100 to 145 of its year).
    EXPECT_EQ(seasons, YEARS);
    EXPECT_GT(peak_lai, 1.0);
}

// A crop (non-woody, the model decides its seasons) with onset and offset by the growing
// season index (a window of 120 days whose heat sum must reach 1100 to 1140 degC d: a late
// season from day 210 to 243 of the phenological year), the soil temperature of the damped
// annual wave, and maturity at 1300 degree days above 5 degrees C, after which its leaves
// die at 0.07 a day into standing dead biomass. Both runs start outside the season, a year
// into their records, where the running means of air temperature are complete, so the two
// sites start alike. The southern site finds the same onset and offset days of its
// phenological years, its degree days restart on the same day of the phenological year (its
// calendar day 183), its crop matures on the same day, and its soil is warmest in its own
// summer.
TEST(SouthernSite, MirrorsTheGrowingSeasonIndexAndACropReachingMaturity)
{
    constexpr int YEARS = 3;
    site_options north;
    north.metyears = YEARS + 2;
    north.epc_lines = {{1, "0"}, {4, "1"}, {17, "1300"}, {72, "0.99"}};
    north.growing_season_index = true;
    north.gsi_window = 120;
    north.gsi_heatsum_limit1 = 1100.0;
    north.gsi_heatsum_limit2 = 1140.0;
    site_options south = north;
    south.lat = -47.5;
    south.metyears = YEARS + 1;
    south.shift = 182;
    const std::vector<day_trace> s = simulate(south, 365, YEARS * 365);
    const std::vector<day_trace> n = simulate(north, 365 + 182, YEARS * 365);
    expect_mirrored(s, n,
                    {
                        {"remdays_curgrowth (d)", &day_trace::remdays_curgrowth, 0.0},
                        {"degree days (degrees C d)", &day_trace::gdd, 1e-9},
                        {"maturity", &day_trace::maturity, 0.0},
                        {"leaf carbon (kgC/m2)", &day_trace::leafc, 1e-12},
                        {"standing dead carbon (kgC/m2)", &day_trace::stdbc, 1e-12},
                        {"top-layer soil temperature (degrees C)", &day_trace::tsoil, 1e-9},
                        {"soil water (kg/m2)", &day_trace::soilw, 1e-6},
                    },
                    1);
    // Every phenological year has a season of the index (onset 210, offset 243), and the crop
    // matures in it and then loses leaves to senescence before its offset.
    int seasons = 0;
    int maturities = 0;
    for (std::size_t d = 1; d < s.size(); ++d) {
        if (s[d].remdays_curgrowth > 0.0 && s[d - 1].remdays_curgrowth == 0.0) {
            ++seasons;
            EXPECT_EQ(s[d].pday, 210) << "day " << d;
            EXPECT_EQ(s[d].offday, 243) << "day " << d;
        }
        if (s[d].maturity == 1.0 && s[d - 1].maturity == 0.0) {
            ++maturities;
            EXPECT_GT(s[d].pday, s[d].onday) << "day " << d;
            EXPECT_LT(s[d].pday, s[d].offday) << "day " << d;
            EXPECT_LT(s[d + 1].leafc, s[d].leafc) << "day " << d;
            EXPECT_GT(s[d + 1].stdbc, s[d].stdbc) << "day " << d;
        }
    }
    EXPECT_EQ(seasons, YEARS);
    // The first season comes 28 days after the start, with too few degree days.
    EXPECT_EQ(maturities, YEARS - 1);
    // Southern midsummer (calendar day 18, trace day 18) against midwinter (calendar day 200).
    EXPECT_GT(s[18].tsoil, s[200].tsoil + 5.0);
}

} // namespace
} // namespace zan
