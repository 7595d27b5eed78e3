// Daily phenology: transfer growth, litterfall ramps and their split into the litter pools,
// live wood turnover, fruit, the annual maxima, and one whole deciduous season that must
// move every kilogram of the transfer pool into leaves and every leaf into the litter.
#include <gtest/gtest.h>

#include <string>

#include "test_util.h"
#include "zan/console.h"
#include "zan/phenology.h"

namespace zan {
namespace {

constexpr double TOL = 1e-12;

epconst_struct plant(int woody, int evergreen)
{
    epconst_struct epc;
    epc.woody = woody;
    epc.evergreen = evergreen;
    epc.leaf_cn = 25.0;
    epc.leaflitr_cn = 50.0;
    epc.froot_cn = 40.0;
    epc.fruit_cn = 30.0;
    epc.softstem_cn = 60.0;
    epc.livewood_cn = 50.0;
    epc.deadwood_cn = 500.0;
    const double fractions[4] = {0.2, 0.3, 0.1, 0.4};
    for (double *f :
         {&epc.leaflitr_flab, &epc.frootlitr_flab, &epc.fruitlitr_flab, &epc.softstemlitr_flab}) {
        *f = fractions[0];
    }
    for (double *f : {&epc.leaflitr_fucel, &epc.frootlitr_fucel, &epc.fruitlitr_fucel,
                      &epc.softstemlitr_fucel}) {
        *f = fractions[1];
    }
    for (double *f : {&epc.leaflitr_fscel, &epc.frootlitr_fscel, &epc.fruitlitr_fscel,
                      &epc.softstemlitr_fscel}) {
        *f = fractions[2];
    }
    for (double *f :
         {&epc.leaflitr_flig, &epc.frootlitr_flig, &epc.fruitlitr_flig, &epc.softstemlitr_flig}) {
        *f = fractions[3];
    }
    return epc;
}

struct day_result {
    int status = -1;
    cflux_struct cf;
    nflux_struct nf;
    std::string console;
};

day_result run_day(const epconst_struct &epc, const phenology_struct &phen, epvar_struct &epv,
                   const cstate_struct &cs, const nstate_struct &ns)
{
    day_result r;
    console_capture cap(r.console);
    r.status = phenology(epc, phen, epv, cs, r.cf, ns, r.nf);
    return r;
}

double leaf_litter(const cflux_struct &cf)
{
    return cf.leafc_to_litr1c + cf.leafc_to_litr2c + cf.leafc_to_litr3c + cf.leafc_to_litr4c;
}
double froot_litter(const cflux_struct &cf)
{
    return cf.frootc_to_litr1c + cf.frootc_to_litr2c + cf.frootc_to_litr3c + cf.frootc_to_litr4c;
}
double softstem_litter(const cflux_struct &cf)
{
    return cf.softstemc_to_litr1c + cf.softstemc_to_litr2c + cf.softstemc_to_litr3c +
           cf.softstemc_to_litr4c;
}
double fruit_litter(const cflux_struct &cf)
{
    return cf.fruitc_to_litr1c + cf.fruitc_to_litr2c + cf.fruitc_to_litr3c + cf.fruitc_to_litr4c;
}

// Every transfer pool holds 10 kgC/m2 and 1 kgN/m2; 4 transfer days are left. Deciduous
// plants move 2 x 10 / 4 = 5 (and 0.5 N), evergreen plants 10 / 4 = 2.5 (0.25 N); woody
// plants move stems and coarse roots, non-woody plants soft stems.
TEST(Phenology, TransferGrowthByLifeForm)
{
    const struct {
        const char *label;
        int woody;
        int evergreen;
        double flux;
    } cases[] = {
        {"deciduous tree", 1, 0, 5.0},
        {"deciduous grass", 0, 0, 5.0},
        {"evergreen tree", 1, 1, 2.5},
        {"evergreen grass", 0, 1, 2.5},
    };
    for (const auto &c : cases) {
        cstate_struct cs;
        nstate_struct ns;
        for (double *p : {&cs.leafc_transfer, &cs.frootc_transfer, &cs.softstemc_transfer,
                          &cs.livestemc_transfer, &cs.deadstemc_transfer, &cs.livecrootc_transfer,
                          &cs.deadcrootc_transfer}) {
            *p = 10.0;
        }
        for (double *p : {&ns.leafn_transfer, &ns.frootn_transfer, &ns.softstemn_transfer,
                          &ns.livestemn_transfer, &ns.deadstemn_transfer, &ns.livecrootn_transfer,
                          &ns.deadcrootn_transfer}) {
            *p = 1.0;
        }
        phenology_struct phen;
        phen.remdays_transfer = 4.0;
        epvar_struct epv;
        const day_result r = run_day(plant(c.woody, c.evergreen), phen, epv, cs, ns);
        ASSERT_EQ(r.status, 0) << c.label;
        const double wood = c.woody != 0 ? c.flux : 0.0;
        const double soft = c.woody != 0 ? 0.0 : c.flux;
        EXPECT_DOUBLE_EQ(r.cf.leafc_transfer_to_leafc, c.flux) << c.label;
        EXPECT_DOUBLE_EQ(r.cf.frootc_transfer_to_frootc, c.flux) << c.label;
        EXPECT_DOUBLE_EQ(r.cf.softstemc_transfer_to_softstemc, soft) << c.label;
        EXPECT_DOUBLE_EQ(r.cf.livestemc_transfer_to_livestemc, wood) << c.label;
        EXPECT_DOUBLE_EQ(r.cf.deadstemc_transfer_to_deadstemc, wood) << c.label;
        EXPECT_DOUBLE_EQ(r.cf.livecrootc_transfer_to_livecrootc, wood) << c.label;
        EXPECT_DOUBLE_EQ(r.cf.deadcrootc_transfer_to_deadcrootc, wood) << c.label;
        EXPECT_DOUBLE_EQ(r.nf.leafn_transfer_to_leafn, c.flux / 10.0) << c.label;
        EXPECT_DOUBLE_EQ(r.nf.frootn_transfer_to_frootn, c.flux / 10.0) << c.label;
        EXPECT_DOUBLE_EQ(r.nf.softstemn_transfer_to_softstemn, soft / 10.0) << c.label;
        EXPECT_DOUBLE_EQ(r.nf.deadcrootn_transfer_to_deadcrootn, wood / 10.0) << c.label;
        EXPECT_EQ(r.cf.fruitc_transfer_to_fruitc, 0.0) << c.label;
    }
}

// A deciduous leaf transfer pool of 10 over 4 transfer days: 2 x 10 / 4 = 5, 2 x 5 / 3 = 3.33,
// 2 x 1.67 / 2 = 1.67 (the pool is empty), then 0.
TEST(Phenology, DeciduousTransferPoolEmptiesOnAFallingRate)
{
    const double expected[] = {5.0, 10.0 / 3.0, 5.0 / 3.0, 0.0};
    cstate_struct cs;
    nstate_struct ns;
    cs.leafc_transfer = 10.0;
    epvar_struct epv;
    for (int day = 0; day < 4; ++day) {
        phenology_struct phen;
        phen.remdays_transfer = 4 - day;
        const day_result r = run_day(plant(0, 0), phen, epv, cs, ns);
        EXPECT_NEAR(r.cf.leafc_transfer_to_leafc, expected[day], TOL) << day;
        cs.leafc_transfer -= r.cf.leafc_transfer_to_leafc;
    }
    EXPECT_NEAR(cs.leafc_transfer, 0.0, TOL);
}

// Three litterfall days and 9 kgC/m2 of leaves: 0 on the first day (the increment becomes
// 2 x 9 / 9 = 2), 2 on the second (the increment grows by 2 x (9 - 2 x 2) / 4 = 2.5 to 4.5)
// and the remaining 7 on the offset day, whatever the increment.
TEST(Phenology, DeciduousLitterfallRampsUpAndDropsTheRestOnTheOffsetDay)
{
    const double litter[] = {0.0, 2.0, 7.0};
    const double increment[] = {2.0, 4.5, 4.5};
    cstate_struct cs;
    nstate_struct ns;
    cs.leafc = 9.0;
    cs.frootc = 3.0;
    cs.softstemc = 1.5;
    epvar_struct epv;
    double froot_total = 0.0;
    double softstem_total = 0.0;
    for (int day = 0; day < 3; ++day) {
        phenology_struct phen;
        phen.remdays_litfall = 3 - day;
        const day_result r = run_day(plant(0, 0), phen, epv, cs, ns);
        ASSERT_EQ(r.status, 0);
        EXPECT_NEAR(leaf_litter(r.cf), litter[day], TOL) << day;
        EXPECT_NEAR(epv.day_leafc_litfall_increment, increment[day], TOL) << day;
        cs.leafc -= leaf_litter(r.cf);
        cs.frootc -= froot_litter(r.cf);
        cs.softstemc -= softstem_litter(r.cf);
        froot_total += froot_litter(r.cf);
        softstem_total += softstem_litter(r.cf);
    }
    EXPECT_NEAR(cs.leafc, 0.0, TOL);
    EXPECT_NEAR(froot_total, 3.0, TOL);
    EXPECT_NEAR(softstem_total, 1.5, TOL);
}

// Evergreen plants shed their constant increment every day, at most the pool.
TEST(Phenology, EvergreenLitterfallIsTheIncrementCappedAtThePool)
{
    cstate_struct cs;
    nstate_struct ns;
    cs.leafc = 1.0;
    cs.frootc = 0.01;
    cs.softstemc = 0.5;
    epvar_struct epv;
    epv.day_leafc_litfall_increment = 0.02;
    epv.day_frootc_litfall_increment = 0.02;
    epv.day_softstemc_litfall_increment = 0.03;
    phenology_struct phen;
    phen.remdays_litfall = 100.0;
    const day_result r = run_day(plant(0, 1), phen, epv, cs, ns);
    EXPECT_NEAR(leaf_litter(r.cf), 0.02, TOL);
    EXPECT_NEAR(froot_litter(r.cf), 0.01, TOL);
    EXPECT_NEAR(softstem_litter(r.cf), 0.03, TOL);
    EXPECT_EQ(epv.day_leafc_litfall_increment, 0.02);
}

// Leaf litterfall of 1 kgC/m2 with leaf litter C:N 50 and leaf C:N 25: 0.02 kgN/m2 to the
// litter and 1/25 - 1/50 = 0.02 retranslocated. Fine roots, fruit and soft stems send their
// own C:N with the carbon (1/40, 1/30, 1/60). Fractions 0.2, 0.3, 0.1, 0.4.
TEST(Phenology, LitterfallSplitsIntoTheFourLitterPools)
{
    const epconst_struct epc = plant(0, 0);
    cflux_struct cf;
    nflux_struct nf;
    ASSERT_EQ(leaf_litfall(epc, 1.0, cf, nf), 0);
    EXPECT_DOUBLE_EQ(cf.leafc_to_litr1c, 0.2);
    EXPECT_DOUBLE_EQ(cf.leafc_to_litr2c, 0.3);
    EXPECT_DOUBLE_EQ(cf.leafc_to_litr3c, 0.1);
    EXPECT_DOUBLE_EQ(cf.leafc_to_litr4c, 0.4);
    EXPECT_DOUBLE_EQ(nf.leafn_to_litr1n, 0.004);
    EXPECT_DOUBLE_EQ(nf.leafn_to_litr4n, 0.008);
    EXPECT_NEAR(nf.leafn_to_litr1n + nf.leafn_to_litr2n + nf.leafn_to_litr3n + nf.leafn_to_litr4n,
                0.02, TOL);
    EXPECT_DOUBLE_EQ(nf.leafn_to_retransn, 0.02);

    ASSERT_EQ(froot_litfall(epc, 1.0, cf, nf), 0);
    ASSERT_EQ(fruit_litfall(epc, 1.0, cf, nf), 0);
    ASSERT_EQ(softstem_litfall(epc, 1.0, cf, nf), 0);
    EXPECT_DOUBLE_EQ(cf.frootc_to_litr3c, 0.1);
    EXPECT_DOUBLE_EQ(nf.frootn_to_litr3n, 0.1 / 40.0);
    EXPECT_DOUBLE_EQ(cf.fruitc_to_litr2c, 0.3);
    EXPECT_DOUBLE_EQ(nf.fruitn_to_litr2n, 0.3 / 30.0);
    EXPECT_DOUBLE_EQ(cf.softstemc_to_litr4c, 0.4);
    EXPECT_DOUBLE_EQ(nf.softstemn_to_litr4n, 0.4 / 60.0);

    // The routines overwrite their fluxes.
    ASSERT_EQ(leaf_litfall(epc, 0.5, cf, nf), 0);
    EXPECT_DOUBLE_EQ(cf.leafc_to_litr1c, 0.1);
}

// Live stem turnover increment 0.01 kgC/m2 with live wood C:N 50 and dead wood C:N 500:
// 0.01 to dead stem with 0.01 / 500 = 2e-5 N, and 0.01 / 50 - 2e-5 = 1.8e-4 N retranslocated,
// on any day of a deciduous tree's year. Carbon is capped at the live pool, nitrogen (taken
// before the cap) at its pool; without live wood nitrogen nothing turns over.
TEST(Phenology, LiveWoodTurnsOverEveryDay)
{
    const struct {
        const char *label;
        double livec;
        double liven;
        double to_dead_c;
        double to_dead_n;
        double to_retrans_n;
    } cases[] = {
        {"ample live wood", 1.0, 0.02, 0.01, 2e-5, 1.8e-4},
        {"carbon capped", 0.004, 0.02, 0.004, 8e-6, 2e-4 - 8e-6},
        {"nitrogen capped", 1.0, 1e-4, 0.01, 2e-5, 1e-4 - 2e-5},
        {"no live wood nitrogen", 1.0, 0.0, 0.0, 0.0, 0.0},
    };
    for (const auto &c : cases) {
        cstate_struct cs;
        nstate_struct ns;
        cs.livestemc = c.livec;
        ns.livestemn = c.liven;
        cs.livecrootc = c.livec;
        ns.livecrootn = c.liven;
        epvar_struct epv;
        epv.day_livestemc_turnover_increment = 0.01;
        epv.day_livecrootc_turnover_increment = 0.01;
        const phenology_struct outside_season;
        const day_result r = run_day(plant(1, 0), outside_season, epv, cs, ns);
        EXPECT_NEAR(r.cf.livestemc_to_deadstemc, c.to_dead_c, TOL) << c.label;
        EXPECT_NEAR(r.nf.livestemn_to_deadstemn, c.to_dead_n, TOL) << c.label;
        EXPECT_NEAR(r.nf.livestemn_to_retransn, c.to_retrans_n, TOL) << c.label;
        EXPECT_NEAR(r.cf.livecrootc_to_deadcrootc, c.to_dead_c, TOL) << c.label;
        EXPECT_NEAR(r.nf.livecrootn_to_retransn, c.to_retrans_n, TOL) << c.label;
    }
}

// Fruit with 1 kgC/m2 (0.05 kgN/m2) in transfer and 2 kgC/m2 on the plant, offset on day 200.
TEST(Phenology, FruitRipensWhileFloweringAndFallsByTheOffset)
{
    const struct {
        const char *label;
        double alloc;
        int evergreen;
        int flowering;
        int pday;
        double increment;
        double transfer_c; // expected
        double transfer_n;
        double litter;
        double new_increment;
    } cases[] = {
        // No fruit allocation: no fruit flux at all.
        {"no fruit allocation", 0.0, 0, 1, 196, 0.0, 0.0, 0.0, 0.0, 0.0},
        // Not flowering: the whole fruit falls every day.
        {"not flowering", 0.5, 0, 0, 196, 0.0, 0.0, 0.0, 2.0, 0.0},
        // d = 4: transfer 2 x 1 / 4; litter = increment 0; increment + 2 x 2 / 16.
        {"deciduous, 4 days to offset", 0.5, 0, 1, 196, 0.0, 0.5, 0.025, 0.0, 0.25},
        // d = 1: transfer capped at the pool; all fruit falls.
        {"deciduous, offset tomorrow", 0.5, 0, 1, 199, 0.0, 1.0, 0.05, 2.0, 4.0},
        // Increment above the pool: the pool falls.
        {"increment above the pool", 0.5, 0, 1, 196, 3.0, 0.5, 0.025, 2.0, 3.0 - 1.25},
        // Evergreen, d = 4: transfer 1 / 4, litter the constant increment.
        {"evergreen, 4 days to offset", 0.5, 1, 1, 196, 0.1, 0.25, 0.0125, 0.1, 0.1},
        // The offset day: no transfer, all fruit falls.
        {"offset day", 0.5, 0, 1, 200, 0.1, 0.0, 0.0, 2.0, 0.1},
    };
    for (const auto &c : cases) {
        epconst_struct epc = plant(0, c.evergreen);
        epc.alloc_fruitc_leafc = c.alloc;
        cstate_struct cs;
        nstate_struct ns;
        cs.fruitc = 2.0;
        cs.fruitc_transfer = 1.0;
        ns.fruitn_transfer = 0.05;
        epvar_struct epv;
        epv.flowering = c.flowering;
        epv.day_fruitc_litfall_increment = c.increment;
        phenology_struct phen;
        phen.offday = 200;
        phen.pday = c.pday;
        const day_result r = run_day(epc, phen, epv, cs, ns);
        ASSERT_EQ(r.status, 0) << c.label;
        EXPECT_NEAR(r.cf.fruitc_transfer_to_fruitc, c.transfer_c, TOL) << c.label;
        EXPECT_NEAR(r.nf.fruitn_transfer_to_fruitn, c.transfer_n, TOL) << c.label;
        EXPECT_NEAR(fruit_litter(r.cf), c.litter, TOL) << c.label;
        EXPECT_NEAR(epv.day_fruitc_litfall_increment, c.new_increment, TOL) << c.label;
    }
}

// The annual maxima rise to the start-of-day pools and never fall; live wood counts only for
// woody plants.
TEST(Phenology, AnnualMaximaFollowTheStartOfDayPools)
{
    cstate_struct cs;
    nstate_struct ns;
    cs.leafc = 3.0;
    cs.frootc = 1.0;
    cs.fruitc = 0.5;
    cs.softstemc = 0.2;
    cs.livestemc = 7.0;
    cs.livecrootc = 2.0;
    epvar_struct epv;
    epv.annmax_leafc = 4.0;
    phenology_struct phen;
    phen.remdays_litfall = 1.0; // all of the pools fall today
    ASSERT_EQ(run_day(plant(0, 0), phen, epv, cs, ns).status, 0);
    EXPECT_EQ(epv.annmax_leafc, 4.0);
    EXPECT_EQ(epv.annmax_frootc, 1.0);
    EXPECT_EQ(epv.annmax_fruitc, 0.5);
    EXPECT_EQ(epv.annmax_softstemc, 0.2);
    EXPECT_EQ(epv.annmax_livestemc, 0.0);
    ASSERT_EQ(run_day(plant(1, 0), phen, epv, cs, ns).status, 0);
    EXPECT_EQ(epv.annmax_livestemc, 7.0);
    EXPECT_EQ(epv.annmax_livecrootc, 2.0);
}

// One deciduous season with onset 100 and offset 280 (54 transfer and 36 litterfall days):
// the whole leaf transfer pool of 10 kgC/m2 (0.4 kgN/m2) becomes leaves by day 152, when 2
// transfer days are left, and every leaf has fallen by the offset day, its nitrogen split
// between litter and retranslocation; the last litterfall day is the only day with one day
// of litterfall left.
TEST(Phenology, DeciduousSeasonMovesEveryTransferKilogramIntoLitter)
{
    test::scratch_dir dir;
    file logfile;
    logfile.name = dir / "run.log";
    ASSERT_EQ(file_open(logfile, 'o'), 0);
    control_struct ctrl;
    ctrl.metyears = 1;
    epconst_struct epc = plant(0, 0);
    epc.onday = 100;
    epc.offday = 280;
    epc.transfer_pdays = 0.3;
    epc.litfall_pdays = 0.2;
    phenarray_struct phenarr;
    ASSERT_EQ(prephenology(logfile, ctrl, epc, siteconst_struct{}, metarr_struct{}, phenarr), 0);

    cstate_struct cs;
    nstate_struct ns;
    cs.leafc_transfer = 10.0;
    ns.leafn_transfer = 0.4;
    epvar_struct epv;
    double litter_c = 0.0;
    double litter_n = 0.0;
    int emptied = -1;
    int last_litfall_day = -1;
    for (int yday = 0; yday < NDAYS_OF_YEAR; ++yday) {
        phenology_struct phen;
        ASSERT_EQ(dayphen(phenarr, phen, yday, 0), 0);
        const day_result r = run_day(epc, phen, epv, cs, ns);
        ASSERT_EQ(r.status, 0);
        cs.leafc_transfer -= r.cf.leafc_transfer_to_leafc;
        ns.leafn_transfer -= r.nf.leafn_transfer_to_leafn;
        cs.leafc += r.cf.leafc_transfer_to_leafc - leaf_litter(r.cf);
        const double fallen_n = r.nf.leafn_to_litr1n + r.nf.leafn_to_litr2n + r.nf.leafn_to_litr3n +
                                r.nf.leafn_to_litr4n;
        ns.leafn += r.nf.leafn_transfer_to_leafn - fallen_n - r.nf.leafn_to_retransn;
        litter_c += leaf_litter(r.cf);
        litter_n += fallen_n;
        if (emptied < 0 && cs.leafc_transfer < TOL) {
            emptied = yday;
        }
        if (phen.remdays_litfall == 1.0) {
            EXPECT_EQ(last_litfall_day, -1);
            last_litfall_day = yday;
        }
        EXPECT_GE(cs.leafc, -TOL) << yday;
    }
    EXPECT_EQ(emptied, 152);
    EXPECT_EQ(last_litfall_day, 280);
    EXPECT_NEAR(cs.leafc, 0.0, TOL);
    EXPECT_NEAR(litter_c, 10.0, TOL);
    EXPECT_NEAR(ns.leafn, 0.0, TOL);
    EXPECT_NEAR(litter_n, 10.0 / 50.0, TOL);
    EXPECT_EQ(file_close(logfile), 0);
}

} // namespace
} // namespace zan
