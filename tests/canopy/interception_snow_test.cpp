// Precipitation routing (interception, throughfall, snow) and snow melt and sublimation.
#include <gtest/gtest.h>

#include "zan/canopy.h"

namespace zan {
namespace {

constexpr double UNTOUCHED = -1.0; // marks a flux the routine must leave as it is

wflux_struct marked_fluxes()
{
    wflux_struct wf;
    wf.prcp_to_canopyw = wf.prcp_to_soilw = wf.prcp_to_snoww = UNTOUCHED;
    wf.snoww_to_soilw = wf.snoww_subl = UNTOUCHED;
    return wf;
}

// Interception capacity = int_coef * P * all_lai; with int_coef 0.1 and P = 10 kg/m2 it is
// 2 at all_lai 2 (2 intercepted, 8 through) and 12 at all_lai 12 (all intercepted).
TEST(PrcpRoute, RainIsInterceptedUpToCapacityAndSnowIsNot)
{
    struct row {
        double tavg, all_lai, canopy, soil, snow;
    };
    const row rows[] = {
        {5.0, 2.0, 2.0, 8.0, UNTOUCHED},        // rain above capacity
        {5.0, 12.0, 10.0, 0.0, UNTOUCHED},      // rain below capacity: nothing reaches the soil
        {5.0, 0.0, 0.0, 10.0, UNTOUCHED},       // no leaves
        {0.0, 2.0, UNTOUCHED, UNTOUCHED, 10.0}, // mean temperature at freezing: snow
        {-3.0, 12.0, UNTOUCHED, UNTOUCHED, 10.0},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.tavg);
        SCOPED_TRACE(r.all_lai);
        metvar_struct metv;
        metv.prcp = 10.0;
        metv.tavg = r.tavg;
        wflux_struct wf = marked_fluxes();
        ASSERT_EQ(prcp_route(metv, 0.1, r.all_lai, wf), 0);
        EXPECT_DOUBLE_EQ(wf.prcp_to_canopyw, r.canopy);
        EXPECT_DOUBLE_EQ(wf.prcp_to_soilw, r.soil);
        EXPECT_DOUBLE_EQ(wf.prcp_to_snoww, r.snow);
    }
}

// Radiation energy rn = swtrans * dayl * 0.6 * 0.001 (kJ/m2); with swtrans 100 W/m2 and
// dayl 36000 s, rn = 2160. Melt = 0.65 (tmax + tmin) / 2 + rn / 335 = 1.95 + 6.447761194 on a
// day of 6 / 0 degC; sublimation = rn / 2845 = 0.7592267135. Both are limited by the pack.
// With climate-change offsets the mean of the day can be above freezing while the mean of
// tmax and tmin (-2, -10) is far below: 0.65 * -6 + 21.6 / 335 < 0, so no melt at all.
TEST(Snowmelt, MeltsAboveFreezingSublimatesBelowAndNeverExceedsThePack)
{
    struct row {
        double tavg, tmax, tmin, swtrans, snoww, melt, subl;
    };
    const row rows[] = {
        {2.0, 6.0, 0.0, 100.0, 20.0, 1.95 + 2160.0 / 335.0, UNTOUCHED},
        {2.0, 6.0, 0.0, 100.0, 5.0, 5.0, UNTOUCHED}, // limited by the pack
        {-1.0, 1.0, -3.0, 100.0, 20.0, UNTOUCHED, 2160.0 / 2845.0},
        {0.0, 1.0, -3.0, 100.0, 0.5, UNTOUCHED, 0.5},  // freezing mean sublimates, limited
        {0.5, -2.0, -10.0, 1.0, 20.0, 0.0, UNTOUCHED}, // negative melt is clamped to 0
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.tavg);
        SCOPED_TRACE(r.snoww);
        metvar_struct metv;
        metv.tavg = r.tavg;
        metv.tmax = r.tmax;
        metv.tmin = r.tmin;
        metv.swtrans = r.swtrans;
        metv.dayl = 36000.0;
        wflux_struct wf = marked_fluxes();
        ASSERT_EQ(snowmelt(metv, r.snoww, wf), 0);
        EXPECT_DOUBLE_EQ(wf.snoww_to_soilw, r.melt);
        EXPECT_DOUBLE_EQ(wf.snoww_subl, r.subl);
    }
}

} // namespace
} // namespace zan
