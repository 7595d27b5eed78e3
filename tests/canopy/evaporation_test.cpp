// Penman-Monteith evaporation, bare-soil evaporation with the days-since-rain counter, and
// canopy evaporation of intercepted water with the transpiration demand.
#include <gtest/gtest.h>

#include <cmath>

#include "zan/canopy.h"

namespace zan {
namespace {

pmet_struct surface(double ta, double pa, double vpd, double irad, double rv, double rh)
{
    pmet_struct p;
    p.ta = ta;
    p.pa = pa;
    p.vpd = vpd;
    p.irad = irad;
    p.rv = rv;
    p.rh = rh;
    return p;
}

// Expected latent heat fluxes from the textbook combination equation
//   LE = (D Rn + rho cp VPD / ra) / (D + gamma (1 + rs / ra)),  gamma = cp P / (0.6219 lambda),
// evaluated by hand (python as calculator) with the analytic slope
// D = es(T) 17.38 * 239 / (239 + T)^2 of es = 610.7 exp(17.38 T / (239 + T)), rho = 1.292 -
// 0.00428 T, cp = 1010, lambda = 2502300 - 2430.54 T, ra = the heat resistance rh in parallel
// with the radiative resistance rho cp / (4 sigma Tk^3), sigma = 5.67e-8, and rs = rv - ra.
// Two differences of the model's form are deliberate: the heat resistance includes the
// radiative path (taken over into ra above, so the comparison checks the rest of the
// equation), and the slope is a central difference over +-0.2 degC instead of the
// derivative, which moves the result by less than 1e-5 of itself in these cases; hence the
// relative tolerance of 2e-5.
TEST(Penmon, MatchesTheTextbookCombinationEquation)
{
    struct row {
        pmet_struct in;
        double le; // W/m2
    };
    const row rows[] = {
        {surface(20.0, 101300.0, 1000.0, 300.0, 100.0, 100.0), 252.1054386173227},
        {surface(20.0, 101300.0, 1000.0, 300.0, 500.0, 100.0), 96.23037403535592},
        {surface(5.0, 90000.0, 300.0, 50.0, 2000.0, 50.0), 4.2749616573426215},
        {surface(30.0, 101300.0, 2500.0, 600.0, 107.0, 107.0), 540.7471207493847},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.le);
        double le = 0.0;
        double et = 0.0;
        ASSERT_EQ(penmon(r.in, 1, le), 0);
        ASSERT_EQ(penmon(r.in, 0, et), 0);
        EXPECT_NEAR(le, r.le, 2e-5 * r.le);
        // The evaporation rate is the flux divided by the latent heat of vaporisation.
        EXPECT_DOUBLE_EQ(et, le / (2502300.0 - 2430.54 * r.in.ta));
    }
}

double penmon_rate(const pmet_struct &in)
{
    double et = 0.0;
    EXPECT_EQ(penmon(in, 0, et), 0);
    return et;
}

// 20 degC and 101300 Pa give no resistance correction, so rbl = 107 s/m; the textbook value
// (as in the penmon test) for vpd 1000 Pa and 300 W/m2 over 43200 s is 4.341612 kg/m2.
// Then: wet day 60 %; dry days 30 %, 30 / 4 %, 30 / 9 % of the potential; rain of 20 % of
// the potential on the fourth day is more than its dry-day share, evaporates entirely and
// leaves the counter at 3.
TEST(BaresoilEvap, WetDayThenDrySpellThenSmallRain)
{
    metvar_struct metv;
    metv.tday = 20.0;
    metv.pa = 101300.0;
    metv.vpd = 1000.0;
    metv.swtrans = 300.0;
    metv.dayl = 43200.0;
    const double pot = 43200.0 * penmon_rate(surface(20.0, 101300.0, 1000.0, 300.0, 107.0, 107.0));
    EXPECT_NEAR(pot, 4.341612480550479, 2e-5 * 4.34);

    struct row {
        double throughfall, evap_share, dsr;
    };
    const row
        days[] =
            {
                {10.0, 0.6, 0.0},      {0.0, 0.3, 1.0},       {0.0, 0.075, 2.0},
                {0.0, 0.3 / 9.0, 3.0}, {0.2 * pot, 0.2, 3.0}, {0.0, 0.3 / 16.0, 4.0},
                {pot, 0.6, 0.0}, // throughfall equal to the potential counts as a wet day
            };
    double dsr = 0.0;
    int day = 0;
    for (const row &r : days) {
        SCOPED_TRACE(day++);
        wflux_struct wf;
        wf.prcp_to_soilw = r.throughfall;
        ASSERT_EQ(baresoil_evap(metv, wf, dsr), 0);
        EXPECT_DOUBLE_EQ(wf.pot_evap, pot);
        EXPECT_NEAR(wf.soilw_evap, r.evap_share * pot, 1e-12);
        EXPECT_EQ(dsr, r.dsr);
    }
}

// A canopy of LAI 3 (sunlit 0.9, shaded 2.1) on a 12-hour day. The expected values are built
// from penmon (checked above) with the conductances turned into resistances.
struct canopy_day {
    epconst_struct epc;
    metvar_struct metv;
    epvar_struct epv;
    wflux_struct wf;

    canopy_day()
    {
        metv.tday = 20.0;
        metv.pa = 101300.0;
        metv.vpd = 1000.0;
        metv.swabs = 250.0;
        metv.swabs_per_plaisun = 150.0;
        metv.swabs_per_plaishade = 50.0;
        metv.dayl = 43200.0;
        epv.gc_e_wv = 0.03;
        epv.gc_sh = 0.03;
        epv.gl_t_wv_sun = 0.004;
        epv.gl_t_wv_shade = 0.002;
        epv.gl_sh = 0.01;
        epv.plaisun = 0.9;
        epv.plaishade = 2.1;
        epv.m_soilstress = 0.8;
    }
    double canopy_rate() const
    {
        return penmon_rate(surface(20.0, 101300.0, 1000.0, 250.0, 1.0 / 0.03, 1.0 / 0.03));
    }
    // Transpiration over t seconds before the soil-water multiplier.
    double transpiration(double t) const
    {
        const double sun = penmon_rate(surface(20.0, 101300.0, 1000.0, 150.0, 250.0, 100.0));
        const double shade = penmon_rate(surface(20.0, 101300.0, 1000.0, 50.0, 500.0, 100.0));
        return sun * t * 0.9 + shade * t * 2.1;
    }
};

TEST(CanopyEt, DryCanopyTranspiresAllDay)
{
    canopy_day d;
    ASSERT_EQ(canopy_et(d.epc, d.metv, d.epv, d.wf), 0);
    EXPECT_DOUBLE_EQ(d.wf.soilw_trans_SUM, 0.8 * d.transpiration(43200.0));
    EXPECT_EQ(d.wf.canopyw_evap, 0.0);
    EXPECT_EQ(d.wf.canopyw_to_soilw, 0.0);
}

// 0.5 kg/m2 of intercepted water evaporates in 0.5 / e seconds (about 1.4 h); the leaves
// transpire for the rest of the day.
TEST(CanopyEt, InterceptedWaterEvaporatesFirstThenLeavesTranspire)
{
    canopy_day d;
    d.wf.prcp_to_canopyw = 0.5;
    const double e_dayl = 0.5 / d.canopy_rate();
    ASSERT_LT(e_dayl, 43200.0);
    ASSERT_EQ(canopy_et(d.epc, d.metv, d.epv, d.wf), 0);
    EXPECT_DOUBLE_EQ(d.wf.canopyw_evap, 0.5);
    EXPECT_EQ(d.wf.canopyw_to_soilw, 0.0);
    EXPECT_NEAR(d.wf.soilw_trans_SUM, 0.8 * d.transpiration(43200.0 - e_dayl), 1e-12);
}

// 50 kg/m2 cannot evaporate within the day: no transpiration, dayl * e evaporates and the
// rest drips to the soil the same day.
TEST(CanopyEt, WaterLastingAllDayStopsTranspirationAndDrips)
{
    canopy_day d;
    d.wf.prcp_to_canopyw = 50.0;
    ASSERT_EQ(canopy_et(d.epc, d.metv, d.epv, d.wf), 0);
    const double cwe = 43200.0 * d.canopy_rate();
    EXPECT_DOUBLE_EQ(d.wf.canopyw_evap, cwe);
    EXPECT_DOUBLE_EQ(d.wf.canopyw_to_soilw, 50.0 - cwe);
    EXPECT_EQ(d.wf.soilw_trans_SUM, 0.0);
}

TEST(CanopyEt, NoSoilWaterMeansNoTranspirationDemand)
{
    canopy_day d;
    d.epv.m_soilstress = 0.0;
    ASSERT_EQ(canopy_et(d.epc, d.metv, d.epv, d.wf), 0);
    EXPECT_EQ(d.wf.soilw_trans_SUM, 0.0);
}

} // namespace
} // namespace zan
