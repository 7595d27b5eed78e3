// First-day state of a run without restart record; every expected value is hand-computed from
// the constants given in the test (the steps of the first-day rules are written next to them).
#include <gtest/gtest.h>

#include <string>

#include "zan/console.h"
#include "zan/run.h"

namespace zan {
namespace {

constexpr double TOL = 1e-15; // round-off of a few operations on values below 10

siteconst_struct site()
{
    siteconst_struct sitec;
    for (std::size_t l = 0; l < N_SOILLAYERS; ++l) {
        sitec.vwc_fc[l] = 0.3 + 0.01 * static_cast<double>(l);
        sitec.psi_fc[l] = -0.01; // MPa: pF = log10(0.01 * 10000) = 2
        sitec.hydr_conduct_fc[l] = 1e-7;
        sitec.hydr_diffus_fc[l] = 1e-6;
    }
    sitec.tair_annavg = 9.5;
    return sitec;
}

phenarray_struct phenology(int predays_transfer, int remdays_transfer, int predays_litfall,
                           int remdays_litfall)
{
    phenarray_struct p; // element 1 differs: only the first day of the run counts
    p.predays_transfer = {predays_transfer, 99};
    p.remdays_transfer = {remdays_transfer, 99};
    p.predays_litfall = {predays_litfall, 99};
    p.remdays_litfall = {remdays_litfall, 99};
    return p;
}

epconst_struct deciduous_tree()
{
    epconst_struct epc;
    epc.woody = 1;
    epc.evergreen = 0;
    epc.leaf_turnover = epc.froot_turnover = epc.fruit_turnover = epc.softstem_turnover = 1.0;
    epc.livewood_turnover = 0.7;
    epc.alloc_frootc_leafc = 1.2;
    epc.alloc_fruitc_leafc = 0.1;
    epc.alloc_softstemc_leafc = 0.5; // no soft stem in woody vegetation
    epc.alloc_newstemc_newleafc = 2.0;
    epc.alloc_newlivewoodc_newwoodc = 0.1;
    epc.alloc_crootc_stemc = 0.25;
    epc.GR_ratio = 0.3;
    epc.leaf_cn = 25.0;
    epc.froot_cn = 50.0;
    epc.fruit_cn = 20.0;
    epc.livewood_cn = 50.0;
    epc.deadwood_cn = 500.0;
    epc.softstem_cn = 40.0;
    return epc;
}

struct result {
    int rc = -1;
    epvar_struct epv;
    cstate_struct cs;
    nstate_struct ns;
    metvar_struct metv;
};

result run_firstday(const epconst_struct &epc, double max_leafc, double max_stemc,
                    const phenarray_struct &phen)
{
    result r;
    // Leftovers that the first day must clear.
    r.cs.leafc_storage = r.cs.gresp_storage = r.cs.cpool = 1.0;
    r.ns.retransn = r.ns.npool = r.ns.frootn_storage = 1.0;
    r.cs.livestemc = 7.0;
    r.epv.dsr = 4.0;
    r.epv.flowering = r.epv.maturity = 1;
    r.epv.annmax_leafc = 3.0;
    r.epv.HOLD_tipping[2] = 5.0;
    cinit_struct cinit;
    cinit.max_leafc = max_leafc;
    cinit.max_stemc = max_stemc;
    r.rc = firstday(site(), epc, cinit, phen, r.epv, r.cs, r.ns, r.metv);
    return r;
}

TEST(Firstday, SoilStartsAtFieldCapacityAndReservesAreCleared)
{
    const result r = run_firstday(deciduous_tree(), 0.4, 10.0, phenology(0, 100, 0, 100));
    ASSERT_EQ(r.rc, 0);
    EXPECT_EQ(r.epv.vwc[6], 0.3 + 0.06);
    EXPECT_EQ(r.epv.psi[3], -0.01);
    EXPECT_DOUBLE_EQ(r.epv.pF[3], 2.0);
    EXPECT_EQ(r.epv.hydr_conduct_E[5], 1e-7);
    EXPECT_EQ(r.epv.hydr_diffus_S[0], 1e-6);
    EXPECT_EQ(r.epv.m_soilstress_layer[4], 1.0);
    EXPECT_EQ(r.epv.HOLD_tipping[2], 0.0);
    EXPECT_EQ(r.epv.vwc_avg, 0.3);
    EXPECT_EQ(r.epv.psi_avg, -0.01);
    EXPECT_EQ(r.epv.m_soilstress, 1.0);
    EXPECT_EQ(r.metv.tsoil_avg, 9.5);
    EXPECT_EQ(r.metv.tsoil_surface_pre, 9.5);
    EXPECT_EQ(r.epv.dsr, 0.0);
    EXPECT_EQ(r.epv.flowering, 0);
    EXPECT_EQ(r.epv.maturity, 0);
    EXPECT_EQ(r.epv.annmax_leafc, 0.0);
    EXPECT_EQ(r.cs.leafc_storage, 0.0);
    EXPECT_EQ(r.cs.gresp_storage, 0.0);
    EXPECT_EQ(r.cs.cpool, 0.0);
    EXPECT_EQ(r.ns.retransn, 0.0);
    EXPECT_EQ(r.ns.npool, 0.0);
    EXPECT_EQ(r.ns.frootn_storage, 0.0);
}

// Deciduous tree, max_leafc 0.4, max_stemc 10, a quarter of the transfer period and a quarter
// of the litterfall period already past (30 of 120 and 10 of 40 days).
//   leaves: transfer 0.4, displayed 0; fine roots 1.2 x 0.4 = 0.48; fruit 0.1 x 0.4 = 0.04
//   new stem 0.4 x 2 = 0.8: live transfer 0.08, live 0.08 / 0.7, dead transfer 0.72,
//   dead 10 - 0.08 - 0.08 / 0.7 - 0.72; coarse roots = stem pools x 0.25
//   a quarter of each transfer pool moves to its displayed pool, then leaves, fine roots and
//   fruit lose a quarter of their carbon (turnover 1), their nitrogen stays.
TEST(Firstday, WoodyPoolsFromFirstYearMaxima)
{
    const result r = run_firstday(deciduous_tree(), 0.4, 10.0, phenology(30, 90, 10, 30));
    ASSERT_EQ(r.rc, 0);
    const double livestem = 0.08 / 0.7;
    const double deadstem = 10.0 - 0.08 - livestem - 0.72;
    const struct {
        const char *pool;
        double value;
        double expected;
    } cases[] = {
        {"leafc", r.cs.leafc, 0.1 * 0.75},
        {"leafc_transfer", r.cs.leafc_transfer, 0.3},
        {"leafn", r.ns.leafn, 0.004},
        {"leafn_transfer", r.ns.leafn_transfer, 0.012},
        {"frootc", r.cs.frootc, 0.12 * 0.75},
        {"frootc_transfer", r.cs.frootc_transfer, 0.36},
        {"frootn", r.ns.frootn, 0.48 / 50.0 * 0.25},
        {"fruitc", r.cs.fruitc, 0.01 * 0.75},
        {"fruitc_transfer", r.cs.fruitc_transfer, 0.03},
        {"fruitn_transfer", r.ns.fruitn_transfer, 0.04 / 20.0 * 0.75},
        {"livestemc", r.cs.livestemc, livestem + 0.02},
        {"livestemc_transfer", r.cs.livestemc_transfer, 0.06},
        {"livestemn", r.ns.livestemn, (livestem + 0.02) / 50.0},
        {"deadstemc", r.cs.deadstemc, deadstem + 0.18},
        {"deadstemc_transfer", r.cs.deadstemc_transfer, 0.54},
        {"deadstemn_transfer", r.ns.deadstemn_transfer, 0.54 / 500.0},
        {"livecrootc", r.cs.livecrootc, livestem * 0.25 + 0.005},
        {"livecrootc_transfer", r.cs.livecrootc_transfer, 0.015},
        {"deadcrootc", r.cs.deadcrootc, deadstem * 0.25 + 0.045},
        {"deadcrootn", r.ns.deadcrootn, (deadstem * 0.25 + 0.045) / 500.0},
        {"deadcrootc_transfer", r.cs.deadcrootc_transfer, 0.135},
        {"softstemc", r.cs.softstemc, 0.0},
        {"softstemc_transfer", r.cs.softstemc_transfer, 0.0},
        // (0.3 + 0.36 + 0.03) x 0.3 + (0.06 + 0.54 + 0.015 + 0.135) x 0.3
        {"gresp_transfer", r.cs.gresp_transfer, 0.432},
        {"day_leafc_litfall_increment", r.epv.day_leafc_litfall_increment, 0.0},
        // (0.08 / 0.7 + 0.02) x 0.7 = 0.094; (0.02 / 0.7 + 0.005) x 0.7 = 0.0235
        {"day_livestemc_turnover_increment", r.epv.day_livestemc_turnover_increment, 0.094 / 365.0},
        {"day_livecrootc_turnover_increment", r.epv.day_livecrootc_turnover_increment,
         0.0235 / 365.0},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(c.value, c.expected, TOL) << c.pool;
    }
}

// max_stemc 0.5 is smaller than the live and transfer pools (0.08 + 0.114 + 0.72): the dead
// stem, and with it the dead coarse root, starts at 0. Nothing of the year has passed yet, so
// all of the first-year growth is still in the transfer pools.
TEST(Firstday, DeadStemNeverStartsNegative)
{
    const result r = run_firstday(deciduous_tree(), 0.4, 0.5, phenology(0, 120, 10, 30));
    ASSERT_EQ(r.rc, 0);
    EXPECT_EQ(r.cs.deadstemc, 0.0);
    EXPECT_EQ(r.cs.deadcrootc, 0.0);
    EXPECT_EQ(r.ns.deadstemn, 0.0);
    EXPECT_EQ(r.cs.leafc, 0.0);
    EXPECT_EQ(r.cs.leafc_transfer, 0.4);
    EXPECT_NEAR(r.cs.deadstemc_transfer, 0.72, TOL);
}

// Evergreen grass, max_leafc 0.2, turnover 0.25, P = 0 (the litterfall days are then not used):
//   leaves 0.2: transfer 0.05, displayed 0.15; fine roots 1.0 x 0.2 the same; fruit 0.5 x 0.2 =
//   0.1: 0.025 and 0.075; soft stem 0.5 x 0.2 = 0.1: 0.025 and 0.075; no stem or coarse root.
TEST(Firstday, NonWoodyPoolsFromFirstYearMaxima)
{
    epconst_struct epc;
    epc.woody = 0;
    epc.evergreen = 1;
    epc.leaf_turnover = epc.froot_turnover = epc.fruit_turnover = epc.softstem_turnover = 0.25;
    epc.livewood_turnover = 0.7;
    epc.alloc_frootc_leafc = 1.0;
    epc.alloc_fruitc_leafc = 0.5;
    epc.alloc_softstemc_leafc = 0.5;
    epc.alloc_newstemc_newleafc = 2.0; // no stem in non-woody vegetation
    epc.GR_ratio = 0.25;
    epc.leaf_cn = 20.0;
    epc.froot_cn = 40.0;
    epc.fruit_cn = 25.0;
    epc.softstem_cn = 50.0;
    epc.livewood_cn = 0.0; // a grass needs no wood ratio: no division by it
    const result r = run_firstday(epc, 0.2, 3.0, phenology(0, 100, 20, 10));
    ASSERT_EQ(r.rc, 0);
    const struct {
        const char *pool;
        double value;
        double expected;
    } cases[] = {
        {"leafc", r.cs.leafc, 0.15},
        {"leafc_transfer", r.cs.leafc_transfer, 0.05},
        {"leafn", r.ns.leafn, 0.0075},
        {"leafn_transfer", r.ns.leafn_transfer, 0.0025},
        {"frootc", r.cs.frootc, 0.15},
        {"frootn_transfer", r.ns.frootn_transfer, 0.00125},
        {"fruitc", r.cs.fruitc, 0.075},
        {"fruitn", r.ns.fruitn, 0.003},
        {"softstemc", r.cs.softstemc, 0.075},
        {"softstemc_transfer", r.cs.softstemc_transfer, 0.025},
        {"softstemn_transfer", r.ns.softstemn_transfer, 0.0005},
        {"livestemc", r.cs.livestemc, 0.0},
        {"livestemn", r.ns.livestemn, 0.0},
        {"deadstemc", r.cs.deadstemc, 0.0},
        {"livecrootc_transfer", r.cs.livecrootc_transfer, 0.0},
        // (0.05 + 0.05 + 0.025) x 0.25 + 0.025 x 0.25
        {"gresp_transfer", r.cs.gresp_transfer, 0.0375},
        // evergreen: maximum x turnover / 365
        {"day_leafc_litfall_increment", r.epv.day_leafc_litfall_increment, 0.05 / 365.0},
        {"day_frootc_litfall_increment", r.epv.day_frootc_litfall_increment, 0.05 / 365.0},
        {"day_fruitc_litfall_increment", r.epv.day_fruitc_litfall_increment, 0.025 / 365.0},
        {"day_softstemc_litfall_increment", r.epv.day_softstemc_litfall_increment, 0.025 / 365.0},
        {"day_livestemc_turnover_increment", r.epv.day_livestemc_turnover_increment, 0.0},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(c.value, c.expected, TOL) << c.pool;
    }
}

TEST(Firstday, MissingPhenologyIsAnError)
{
    std::string out;
    result r;
    {
        console_capture cap(out);
        r = run_firstday(deciduous_tree(), 0.4, 10.0, phenarray_struct{});
    }
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(out, "Error: the phenology of the first year is missing (firstday)\n");
}

} // namespace
} // namespace zan
