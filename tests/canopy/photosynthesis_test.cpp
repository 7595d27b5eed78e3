// Leaf photosynthesis (C3 and C4): temperature responses of the kinetic constants, the
// published FvCB rates, zero light, acclimation of the stored Jmax, CO2 doubling, zero
// conductance and the negative-root error; and the day's canopy set-up for sunlit and shaded
// leaves with the gross assimilation fluxes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "zan/canopy.h"
#include "zan/console.h"

namespace zan {
namespace {

// A leaf at 25 degC and 100000 Pa under 380 ppm with 0.002 kgN/m2 of leaf nitrogen, 10 % of
// it in Rubisco (5 % in PEP carboxylase), a CO2 conductance of 1 umol/m2/s/Pa and a day
// respiration of 1 umol/m2/s.
psn_struct leaf(int c3, double t, double ppfd, double co2 = 380.0)
{
    psn_struct psn;
    psn.c3 = c3;
    psn.pa = 100000.0;
    psn.co2 = co2;
    psn.t = t;
    psn.lnc = 0.002;
    psn.flnr = 0.1;
    psn.flnp = 0.05;
    psn.ppfd = ppfd;
    psn.g = 1.0;
    psn.dlmr = 1.0;
    return psn;
}

int run(psn_struct &psn, int acclimation_flag = 0, double tavg30_ra = 0.0)
{
    epconst_struct epc;
    epc.acclimation_flag = acclimation_flag;
    metvar_struct metv;
    metv.tavg30_ra = tavg30_ra;
    return photosynthesis(epc, metv, psn);
}

// Kinetic constants by hand: at 25 degC Kc = 404 * 0.1 Pa, Ko = 248 * 100 Pa, activity
// 3.6e6 / 60 = 60000, Vmax = lnc flnr 7.16 * 60000 = 85.92. At 15 degC both branches give
// Kc = 40.4 / 2.1 and activity 60000 / 2.4 = 25000. At 5 degC the cold branch gives
// Kc = 404 (1.8 * 2.1)^-1 / 2.1 * 0.1 = 5.089443184681279 and activity
// 3.6 (1.8 * 2.4)^-1 / 2.4 * 1e6 / 60 = 5787.037037037037. Ko has no cold branch:
// 24800 * 1.2^-1 and 24800 * 1.2^-2.
TEST(Photosynthesis, KineticConstantsFollowTheirTemperatureResponses)
{
    struct row {
        double t, Kc, Ko, act;
    };
    const row rows[] = {
        {25.0, 40.4, 24800.0, 60000.0},
        {15.0, 40.4 / 2.1, 24800.0 / 1.2, 25000.0},
        {15.0 + 1e-9, 40.4 / 2.1, 24800.0 / 1.2, 25000.0}, // warm branch just above 15 degC
        {5.0, 5.089443184681279, 24800.0 / 1.44, 5787.037037037037},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.t);
        psn_struct psn = leaf(1, r.t, 1000.0);
        ASSERT_EQ(run(psn), 0);
        EXPECT_NEAR(psn.Kc, r.Kc, 1e-8 * r.Kc);
        EXPECT_NEAR(psn.Ko, r.Ko, 1e-8 * r.Ko);
        EXPECT_NEAR(psn.Vmax, 0.002 * 0.1 * 7.16 * r.act, 1e-8 * psn.Vmax);
        EXPECT_DOUBLE_EQ(psn.O2, 21000.0);
        EXPECT_DOUBLE_EQ(psn.Ca, 38.0);
        EXPECT_DOUBLE_EQ(psn.gamma, 0.105 * psn.Kc * 21000.0 / psn.Ko);
    }
}

// The FvCB model written out from its published equations,
//   Av = Vmax (Ci - G*) / (Ci + Kc (1 + O / Ko)) - Rd,
//   Aj = J (Ci - G*) / (4.5 Ci + 10.5 G*) - Rd,
//   0.7 J^2 - (I + Jmax) J + I Jmax = 0 with I = 0.85 ppfd / 2.6 and Jmax = 1.97 Vmax,
// together with diffusion A = g (Ca - Ci), solved for Ci by bisection (python as calculator)
// at Kc 40.4, Ko 24800, G* = 0.105 Kc O / Ko = 3.5920161290322588, Vmax 85.92. Bright light
// is Rubisco-limited, dim light electron-transport-limited; doubling CO2 moves the bright
// leaf to the electron-transport limit.
TEST(Photosynthesis, C3RatesMatchTheFvcbEquations)
{
    struct row {
        double ppfd, co2, J, Av, Aj, A, Ci;
    };
    const row rows[] = {
        {1000.0, 380.0, 138.6378973708634, 15.633803177967593, 17.177276445810755,
         15.633803177967593, 22.366196822032407},
        {200.0, 380.0, 56.78436520131346, 15.633803177967593, 7.711584946736458, 7.711584946736458,
         30.28841505326354},
        {1000.0, 760.0, 138.6378973708634, 29.45927297601517, 23.72675494392604, 23.72675494392604,
         52.27324505607396},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.ppfd);
        SCOPED_TRACE(r.co2);
        psn_struct psn = leaf(1, 25.0, r.ppfd, r.co2);
        ASSERT_EQ(run(psn), 0);
        EXPECT_NEAR(psn.J, r.J, 1e-10 * r.J);
        EXPECT_NEAR(psn.Av, r.Av, 1e-10 * r.Av);
        EXPECT_NEAR(psn.Aj, r.Aj, 1e-10 * r.Aj);
        EXPECT_NEAR(psn.A, r.A, 1e-10 * r.A);
        EXPECT_NEAR(psn.Ci, r.Ci, 1e-10 * r.Ci);
        // Diffusion closes: A = g (Ca - Ci).
        EXPECT_NEAR(psn.A, psn.g * (psn.Ca - psn.Ci), 1e-12);
    }
}

// Without light J = 0, so Aj = J (...) - Rd = -Rd exactly: the leaf respires, and Ci rises
// above Ca by Rd / g.
TEST(Photosynthesis, ZeroLightGivesNetRespiration)
{
    for (int c3 : {1, 0}) {
        SCOPED_TRACE(c3);
        psn_struct psn = leaf(c3, 25.0, 0.0);
        ASSERT_EQ(run(psn), 0);
        EXPECT_EQ(psn.J, 0.0);
        EXPECT_LT(psn.Aj, 0.0);
        if (c3 != 0) {
            EXPECT_NEAR(psn.Aj, -1.0, 1e-12);
            EXPECT_NEAR(psn.A, -1.0, 1e-12);
            EXPECT_NEAR(psn.Ci, 39.0, 1e-12);
        }
    }
}

// Acclimation flags 2 and 3 store Jmax = (2.59 - 0.035 * 20) Vmax = 1.89 Vmax at a 30-day
// mean of 20 degC; J is the same under every flag because it uses 1.97 Vmax.
TEST(Photosynthesis, AcclimationChangesOnlyTheStoredJmax)
{
    psn_struct reference = leaf(1, 25.0, 1000.0);
    ASSERT_EQ(run(reference, 0, 20.0), 0);
    struct row {
        int flag;
        double ratio;
    };
    for (const row &r : {row{0, 1.97}, row{1, 1.97}, row{2, 1.89}, row{3, 1.89}}) {
        SCOPED_TRACE(r.flag);
        psn_struct psn = leaf(1, 25.0, 1000.0);
        ASSERT_EQ(run(psn, r.flag, 20.0), 0);
        EXPECT_NEAR(psn.Jmax, r.ratio * psn.Vmax, 1e-12);
        EXPECT_EQ(psn.J, reference.J);
        EXPECT_EQ(psn.A, reference.A);
    }
}

// C4 by hand from the model's own equations at 25 degC (python as calculator): mesophyll O2
// Om = (0.047 - 0.0013087 t + 2.5603e-5 t^2 - 2.1441e-7 t^3) / 0.026934 * 210000 * pa / 1e6 =
// 21000.170555803074 Pa, so gamma = 0.105 Kc Om / Ko = 3.5920453023272843 whatever the CO2;
// mesophyll CO2 Cm = co2 * 0.7 * (1.674 - ...) / 0.73547 * pa / 1e6 = 38.26477 Pa at 380
// ppm. Doubling CO2 doubles Ca (and Cm) and leaves gamma alone; the C4 leaf is nearly
// CO2-saturated (29.27 -> 29.36) while the C3 leaf gains half (15.63 -> 23.73).
TEST(Photosynthesis, C4LeafAgainstC3UnderDoubledCo2)
{
    struct row {
        double co2, Ca, Av, Aj, A, Ci;
    };
    const row rows[] = {
        {380.0, 38.0, 63.25296943667104, 29.27041710101779, 29.27041710101779, 8.729582898982208},
        {760.0, 76.0, 67.67295201876635, 29.359345512140965, 29.359345512140965, 46.64065448785904},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.co2);
        psn_struct psn = leaf(0, 25.0, 1000.0, r.co2);
        ASSERT_EQ(run(psn), 0);
        EXPECT_DOUBLE_EQ(psn.Ca, r.Ca);
        EXPECT_NEAR(psn.gamma, 3.5920453023272843, 1e-12);
        EXPECT_NEAR(psn.Av, r.Av, 1e-10 * r.Av);
        EXPECT_NEAR(psn.Aj, r.Aj, 1e-10 * r.Aj);
        EXPECT_NEAR(psn.A, r.A, 1e-10 * r.A);
        EXPECT_NEAR(psn.Ci, r.Ci, 1e-10 * r.Ci);
    }
    psn_struct c3_low = leaf(1, 25.0, 1000.0, 380.0);
    psn_struct c3_high = leaf(1, 25.0, 1000.0, 760.0);
    ASSERT_EQ(run(c3_low), 0);
    ASSERT_EQ(run(c3_high), 0);
    EXPECT_DOUBLE_EQ(c3_high.Ca, 2.0 * c3_low.Ca);
    EXPECT_EQ(c3_high.gamma, c3_low.gamma);
    EXPECT_GT(c3_high.A / c3_low.A, 1.5);
}

// Closed stomata and no cuticular conductance: no CO2 reaches the leaf, so assimilation is
// 0 (the limit of both rates as g -> 0) and Ci equals Ca; no error, no NaN.
TEST(Photosynthesis, ZeroConductanceGivesNoAssimilation)
{
    for (int c3 : {1, 0}) {
        SCOPED_TRACE(c3);
        psn_struct psn = leaf(c3, 25.0, 1000.0);
        psn.g = 0.0;
        std::string out;
        {
            console_capture cap(out);
            ASSERT_EQ(run(psn), 0);
        }
        EXPECT_EQ(out, "");
        EXPECT_EQ(psn.A, 0.0);
        EXPECT_EQ(psn.Av, 0.0);
        EXPECT_EQ(psn.Aj, 0.0);
        EXPECT_EQ(psn.Ci, psn.Ca);
        EXPECT_TRUE(std::isfinite(psn.J));
    }
}

// Negative leaf nitrogen at 1 ppm and a negative day respiration (inputs found by search)
// make both discriminants negative; without the respiration only the carboxylation one.
TEST(Photosynthesis, NegativeDiscriminantFailsWithOneMessageEach)
{
    struct row {
        double dlmr;
        const char *out;
    };
    const row rows[] = {
        {-35.0, "negative root error in psn routine\nnegative root error in psn routine\n"},
        {0.0, "negative root error in psn routine\n"},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.dlmr);
        psn_struct psn = leaf(1, 25.0, 760.0, 1.0);
        psn.lnc = -0.002;
        psn.dlmr = r.dlmr;
        std::string out;
        {
            console_capture cap(out);
            EXPECT_EQ(run(psn), 1);
        }
        EXPECT_EQ(out, r.out);
    }
}

// A day with a closed canopy of LAI 2 at 25 degC: sunlit SLA 20 and shaded SLA 40 m2/kgC
// with leaf C:N 25 give leaf nitrogen 1 / (20 * 25) = 0.002 and 0.001 kgN/m2; the leaf
// conductance 0.004 m/s becomes 0.004e6 / (13.30288 * 298.15) = 1.008508 umol/m2/s/Pa.
struct canopy_day {
    epconst_struct epc;
    metvar_struct metv;
    cstate_struct cs;
    phenology_struct phen;
    wstate_struct ws;
    GSI_struct GSI;
    epvar_struct epv;
    psn_struct psn_sun;
    psn_struct psn_shade;
    cflux_struct cf;

    canopy_day()
    {
        epc.c3_flag = 1;
        epc.leaf_cn = 25.0;
        epc.flnr = 0.1;
        epc.flnp = 0.05;
        metv.co2 = 380.0;
        metv.pa = 100000.0;
        metv.tday = 25.0;
        metv.dayl = 43200.0;
        metv.ppfd_per_plaisun = 1000.0;
        metv.ppfd_per_plaishade = 200.0;
        cs.leafc = 0.1;
        phen.remdays_curgrowth = 30.0;
        ws.snoww = 0.0;
        GSI.snowcover_limit = 5.0;
        epv.sun_proj_sla = 20.0;
        epv.shade_proj_sla = 40.0;
        epv.gl_t_wv_sun = 0.004;
        epv.gl_t_wv_shade = 0.002;
        epv.dlmr_area_sun = 1.0;
        epv.dlmr_area_shade = 0.5;
        epv.plaisun = 0.8646647167633873;
        epv.plaishade = 1.1353352832366128;
        epv.m_ppfd_sun = 0.9;
        epv.m_ppfd_shade = 0.7;
    }
    int run()
    {
        return daily_photosynthesis(epc, metv, cs, phen, ws, GSI, epv, psn_sun, psn_shade, cf);
    }
};

TEST(DailyPhotosynthesis, SetsUpBothLeafClassesAndBooksGrossAssimilation)
{
    for (int c3 : {1, 0}) {
        SCOPED_TRACE(c3);
        canopy_day d;
        d.epc.c3_flag = c3;
        ASSERT_EQ(d.run(), 0);
        EXPECT_EQ(d.psn_sun.c3, c3);
        EXPECT_EQ(d.psn_shade.c3, c3);
        EXPECT_DOUBLE_EQ(d.psn_sun.lnc, 0.002);
        EXPECT_DOUBLE_EQ(d.psn_shade.lnc, 0.001);
        EXPECT_NEAR(d.psn_sun.g, 1.0085083635064076, 1e-12);
        EXPECT_NEAR(d.psn_shade.g, 0.5042541817532038, 1e-12);
        EXPECT_EQ(d.psn_sun.flnp, 0.05);
        EXPECT_EQ(d.psn_shade.flnp, 0.05); // the shaded C4 leaf uses the EPC value as well
        EXPECT_EQ(d.psn_shade.ppfd, 200.0);
        EXPECT_EQ(d.psn_shade.dlmr, 0.5);
        EXPECT_EQ(d.epv.assim_sun, d.psn_sun.A);
        EXPECT_EQ(d.epv.assim_shade, d.psn_shade.A);
        // Gross flux: (net + day respiration) umol/m2/s over leaf area and day, 1.2011e-8
        // kgC per umol.
        EXPECT_DOUBLE_EQ(d.cf.psnsun_to_cpool,
                         (d.psn_sun.A + 1.0) * 0.8646647167633873 * 43200.0 * 1.2011e-8);
        EXPECT_DOUBLE_EQ(d.cf.psnshade_to_cpool,
                         (d.psn_shade.A + 0.5) * 1.1353352832366128 * 43200.0 * 1.2011e-8);
        EXPECT_GT(d.cf.psnsun_to_cpool, 0.0);
        EXPECT_EQ(d.epv.m_ppfd_sun, 0.9); // kept on a day with photosynthesis
    }
}

// Any failed condition clears the results; snow exactly at the limit still allows it.
TEST(DailyPhotosynthesis, NoPhotosynthesisWithoutLeavesGrowthDaylightOrUnderDeepSnow)
{
    struct row {
        const char *name;
        double leafc, remdays, dayl, snoww;
        bool active;
    };
    const row rows[] = {
        {"no leaves", 0.0, 30.0, 43200.0, 0.0, false},
        {"outside the growth period", 0.1, 0.0, 43200.0, 0.0, false},
        {"polar night", 0.1, 30.0, 0.0, 0.0, false},
        {"snow above the limit", 0.1, 30.0, 43200.0, 5.000001, false},
        {"snow at the limit", 0.1, 30.0, 43200.0, 5.0, true},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.name);
        canopy_day d;
        d.cs.leafc = r.leafc;
        d.phen.remdays_curgrowth = r.remdays;
        d.metv.dayl = r.dayl;
        d.ws.snoww = r.snoww;
        d.psn_sun.Vmax = d.psn_shade.Vmax = 9.0; // yesterday's results
        d.psn_sun.A = d.psn_shade.A = 9.0;
        d.epv.assim_sun = d.epv.assim_shade = 9.0;
        ASSERT_EQ(d.run(), 0);
        if (r.active) {
            EXPECT_GT(d.cf.psnsun_to_cpool, 0.0);
            continue;
        }
        for (const psn_struct *p : {&d.psn_sun, &d.psn_shade}) {
            EXPECT_EQ(p->Ci, 0.0);
            EXPECT_EQ(p->lnc, 0.0);
            EXPECT_EQ(p->g, 0.0);
            EXPECT_EQ(p->dlmr, 0.0);
            EXPECT_EQ(p->Vmax, 0.0);
            EXPECT_EQ(p->Jmax, 0.0);
            EXPECT_EQ(p->A, 0.0);
        }
        EXPECT_EQ(d.epv.assim_sun, 0.0);
        EXPECT_EQ(d.epv.assim_shade, 0.0);
        EXPECT_EQ(d.epv.m_ppfd_sun, 0.0);
        EXPECT_EQ(d.epv.m_ppfd_shade, 0.0);
        EXPECT_EQ(d.cf.psnsun_to_cpool, 0.0);
        EXPECT_EQ(d.cf.psnshade_to_cpool, 0.0);
    }
}

TEST(DailyPhotosynthesis, FailedSunlitCallStopsBeforeTheShadedLeaves)
{
    canopy_day d;
    d.epv.sun_proj_sla = -20.0; // negative leaf nitrogen
    d.metv.co2 = 1.0;
    d.metv.ppfd_per_plaisun = 760.0;
    d.epv.dlmr_area_sun = 0.0;
    std::string out;
    {
        console_capture cap(out);
        EXPECT_EQ(d.run(), 1);
    }
    EXPECT_EQ(out.substr(0, 35), "negative root error in psn routine\n");
    EXPECT_EQ(d.psn_shade.lnc, 0.0); // never set up
}

} // namespace
} // namespace zan
