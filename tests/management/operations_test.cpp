// The planting, thinning, mowing and harvesting operations and the shared fall of cut-down
// dead biomass, on small hand-made states: the shares each removes, where the removed material
// goes (carried off, cut-down dead biomass by class, litter), and that no carbon, nitrogen or
// canopy water is lost or created: every operation leaves the site total (plant, standing
// and cut-down dead biomass, litter, woody debris, transported material) unchanged and the
// balance of its accounts closed.
#include <gtest/gtest.h>

#include <string>

#include "mgm_test_util.h"
#include "zan/console.h"
#include "zan/management.h"

namespace zan {
namespace {

// Absolute, not relative, tolerance. The 40 carbon pools of the stand run from 0.01 to 0.40 and
// add up to 8.2, where neighbouring doubles lie about 1.8e-15 apart, so only a few rounding steps
// are allowed. Larger hand-made pools would need a wider bound.
constexpr double TIGHT = 1e-14;

// Litter quality of every organ: labile 0.3, unshielded cellulose 0.4, shielded 0.1, lignin 0.2
// (fine roots 0.25 each); reserves fully lost with the removed share; 2 % of cut-down dead
// biomass falls each day.
epconst_struct test_epc()
{
    epconst_struct epc{};
    // The four litter fractions of an organ must add up to 1 (0.3 + 0.4 + 0.1 + 0.2), otherwise
    // splitting cut material into classes would itself gain or lose carbon and the conservation
    // checks would fail.
    for (double *f : {&epc.leaflitr_flab, &epc.fruitlitr_flab, &epc.softstemlitr_flab}) {
        *f = 0.3;
    }
    for (double *f : {&epc.leaflitr_fucel, &epc.fruitlitr_fucel, &epc.softstemlitr_fucel}) {
        *f = 0.4;
    }
    for (double *f : {&epc.leaflitr_fscel, &epc.fruitlitr_fscel, &epc.softstemlitr_fscel}) {
        *f = 0.1;
    }
    for (double *f : {&epc.leaflitr_flig, &epc.fruitlitr_flig, &epc.softstemlitr_flig}) {
        *f = 0.2;
    }
    epc.frootlitr_flab = epc.frootlitr_fucel = epc.frootlitr_fscel = epc.frootlitr_flig = 0.25;
    // With 1.0 the reserves shrink by the same share as their organ, which is why the expected
    // values below carry no extra factor for storage and transfer pools.
    epc.storage_MGMmort = 1.0;
    // Gives the factor 0.98 on the cut-down litter classes in the expectations; the woody class
    // falls at a hundredth of it, 0.0002 a day.
    epc.mort_CnW_to_litter = 0.02;
    // Sets LAI = 20 x leaf carbon, so a test chooses its canopy through leafc: 0.2 gives LAI 4,
    // 0.05 gives LAI 1.
    epc.avg_proj_sla = 20.0;
    return epc;
}

// Complete state of one site, held by value. Tests adjust a pool, copy the site as `before`, run
// an operation and compare the two, so the copy must be taken after the adjustments and before the
// operation.
struct site {
    control_struct ctrl{};
    epconst_struct epc = test_epc();
    cstate_struct cs{};
    nstate_struct ns{};
    wstate_struct ws{};
    cflux_struct cf{};
    nflux_struct nf{};
    wflux_struct wf{};

    // A stand with every plant pool, standing dead biomass and some cut-down biomass.
    site()
    {
        // Each pool gets its own value, rising by 0.01, so that a mix-up of two pools changes a
        // result instead of cancelling out. The worked numbers below depend on the order of this
        // list: leafc 0.01, fruitc 0.07, softstemc 0.10, CTDB_cwdc 0.35. A pool inserted in the
        // middle shifts all later ones.
        double v = 0.01;
        for (double *p : {&cs.leafc,
                          &cs.leafc_storage,
                          &cs.leafc_transfer,
                          &cs.frootc,
                          &cs.frootc_storage,
                          &cs.frootc_transfer,
                          &cs.fruitc,
                          &cs.fruitc_storage,
                          &cs.fruitc_transfer,
                          &cs.softstemc,
                          &cs.softstemc_storage,
                          &cs.softstemc_transfer,
                          &cs.livestemc,
                          &cs.livestemc_storage,
                          &cs.livestemc_transfer,
                          &cs.deadstemc,
                          &cs.deadstemc_storage,
                          &cs.deadstemc_transfer,
                          &cs.livecrootc,
                          &cs.livecrootc_storage,
                          &cs.livecrootc_transfer,
                          &cs.deadcrootc,
                          &cs.deadcrootc_storage,
                          &cs.deadcrootc_transfer,
                          &cs.gresp_storage,
                          &cs.gresp_transfer,
                          &cs.STDB_litr1c,
                          &cs.STDB_litr2c,
                          &cs.STDB_litr3c,
                          &cs.STDB_litr4c,
                          &cs.CTDB_litr1c,
                          &cs.CTDB_litr2c,
                          &cs.CTDB_litr3c,
                          &cs.CTDB_litr4c,
                          &cs.CTDB_cwdc,
                          &cs.litr1c,
                          &cs.litr2c,
                          &cs.litr3c,
                          &cs.litr4c,
                          &cs.cwdc}) {
            *p = v;
            v += 0.01;
        }
        // Nitrogen follows the same scheme with a step of 0.0005. The list has no growth
        // respiration reserves but adds retransn, so a nitrogen pool is not a fixed fraction of
        // its carbon pool.
        v = 0.0005;
        for (double *p : {&ns.leafn,
                          &ns.leafn_storage,
                          &ns.leafn_transfer,
                          &ns.frootn,
                          &ns.frootn_storage,
                          &ns.frootn_transfer,
                          &ns.fruitn,
                          &ns.fruitn_storage,
                          &ns.fruitn_transfer,
                          &ns.softstemn,
                          &ns.softstemn_storage,
                          &ns.softstemn_transfer,
                          &ns.livestemn,
                          &ns.livestemn_storage,
                          &ns.livestemn_transfer,
                          &ns.deadstemn,
                          &ns.deadstemn_storage,
                          &ns.deadstemn_transfer,
                          &ns.livecrootn,
                          &ns.livecrootn_storage,
                          &ns.livecrootn_transfer,
                          &ns.deadcrootn,
                          &ns.deadcrootn_storage,
                          &ns.deadcrootn_transfer,
                          &ns.retransn,
                          &ns.STDB_litr1n,
                          &ns.STDB_litr2n,
                          &ns.STDB_litr3n,
                          &ns.STDB_litr4n,
                          &ns.CTDB_litr1n,
                          &ns.CTDB_litr2n,
                          &ns.CTDB_litr3n,
                          &ns.CTDB_litr4n,
                          &ns.CTDB_cwdn,
                          &ns.litr1n,
                          &ns.litr2n,
                          &ns.litr3n,
                          &ns.litr4n,
                          &ns.cwdn}) {
            *p = v;
            v += 0.0005;
        }
        // The standing dead totals are stored apart from their four classes. They have to agree
        // from the start, because expect_conserved compares the two after the operation.
        cs.STDBc = cs.STDB_litr1c + cs.STDB_litr2c + cs.STDB_litr3c + cs.STDB_litr4c;
        ns.STDBn = ns.STDB_litr1n + ns.STDB_litr2n + ns.STDB_litr3n + ns.STDB_litr4n;
        ws.canopyw = 0.4;
    }

    // Living plant carbon including the reserves for growth respiration; a new plant pool has to
    // be added here too, or moving material out of it would look like a gain of carbon elsewhere.
    double plant_c() const
    {
        return cs.leafc + cs.leafc_storage + cs.leafc_transfer + cs.frootc + cs.frootc_storage +
               cs.frootc_transfer + cs.fruitc + cs.fruitc_storage + cs.fruitc_transfer +
               cs.softstemc + cs.softstemc_storage + cs.softstemc_transfer + cs.livestemc +
               cs.livestemc_storage + cs.livestemc_transfer + cs.deadstemc + cs.deadstemc_storage +
               cs.deadstemc_transfer + cs.livecrootc + cs.livecrootc_storage +
               cs.livecrootc_transfer + cs.deadcrootc + cs.deadcrootc_storage +
               cs.deadcrootc_transfer + cs.gresp_storage + cs.gresp_transfer;
    }
    // Nitrogen counterpart of plant_c, in which retransn takes part as a plant pool.
    double plant_n() const
    {
        return ns.leafn + ns.leafn_storage + ns.leafn_transfer + ns.frootn + ns.frootn_storage +
               ns.frootn_transfer + ns.fruitn + ns.fruitn_storage + ns.fruitn_transfer +
               ns.softstemn + ns.softstemn_storage + ns.softstemn_transfer + ns.livestemn +
               ns.livestemn_storage + ns.livestemn_transfer + ns.deadstemn + ns.deadstemn_storage +
               ns.deadstemn_transfer + ns.livecrootn + ns.livecrootn_storage +
               ns.livecrootn_transfer + ns.deadcrootn + ns.deadcrootn_storage +
               ns.deadcrootn_transfer + ns.retransn;
    }
    // Litter here includes the coarse woody debris, the destination of the woody cut-down class.
    double litter_c() const { return cs.litr1c + cs.litr2c + cs.litr3c + cs.litr4c + cs.cwdc; }
    double litter_n() const { return ns.litr1n + ns.litr2n + ns.litr3n + ns.litr4n + ns.cwdn; }
    // Summed from the classes rather than read from STDBc, so that it can serve as an independent
    // check of that stored total.
    double stdb_c() const
    {
        return cs.STDB_litr1c + cs.STDB_litr2c + cs.STDB_litr3c + cs.STDB_litr4c;
    }
    double stdb_n() const
    {
        return ns.STDB_litr1n + ns.STDB_litr2n + ns.STDB_litr3n + ns.STDB_litr4n;
    }
    // Includes the woody class; tests of mowing and harvesting subtract CTDB_cwdc again to look at
    // the four litter classes alone.
    double ctdb_c() const
    {
        return cs.CTDB_litr1c + cs.CTDB_litr2c + cs.CTDB_litr3c + cs.CTDB_litr4c + cs.CTDB_cwdc;
    }
    double ctdb_n() const
    {
        return ns.CTDB_litr1n + ns.CTDB_litr2n + ns.CTDB_litr3n + ns.CTDB_litr4n + ns.CTDB_cwdn;
    }
    // Material carried off stays in these accounts, which is what lets the site total remain
    // constant although the material has left the field.
    double transported_c() const
    {
        return cs.THN_transportC + cs.MOW_transportC + cs.HRV_transportC;
    }
    double transported_n() const
    {
        return ns.THN_transportN + ns.MOW_transportN + ns.HRV_transportN;
    }
    // Everything on the site or carried off it.
    double total_c() const
    {
        return plant_c() + litter_c() + stdb_c() + ctdb_c() + transported_c();
    }
    double total_n() const
    {
        return plant_n() + litter_n() + stdb_n() + ctdb_n() + transported_n();
    }
    // The balance as the daily check forms it: accounts in, accounts out, plant and litter.
    double balance_c() const
    {
        return cs.SNSCsrc + cs.PLTsrc + cs.THNsrc + cs.MOWsrc + cs.HRVsrc - cs.THNsnk - cs.MOWsnk -
               cs.HRVsnk - plant_c() - litter_c();
    }
    double balance_n() const
    {
        return ns.SNSCsrc + ns.PLTsrc + ns.THNsrc + ns.MOWsrc + ns.HRVsrc - ns.THNsnk - ns.MOWsnk -
               ns.HRVsnk - plant_n() - litter_n();
    }
    // Canopy water leaves canopyw together with the removed canopy and is collected in the sink of
    // the operation concerned, so the sum stays constant.
    double water() const
    {
        return ws.canopyw + ws.canopyw_THNsnk + ws.canopyw_MOWsnk + ws.canopyw_HRVsnk;
    }
};

// Runs `operation` on the site and checks that the totals stay and the accounts balance.
template <class Op> void expect_conserved(site &s, Op &&operation)
{
    // The reference values are taken before the operation runs, since it changes the site in
    // place.
    const double c = s.total_c(), n = s.total_n(), w = s.water();
    const double bc = s.balance_c(), bn = s.balance_n();
    // A failed ASSERT leaves only this helper, not the calling test, so the expectations that
    // follow the call in the test still run.
    ASSERT_EQ(operation(), 0);
    EXPECT_NEAR(s.total_c(), c, TIGHT);
    EXPECT_NEAR(s.total_n(), n, TIGHT);
    EXPECT_NEAR(s.water(), w, TIGHT);
    // The total would not notice a transfer booked in the wrong account; the balance does. If 0.1
    // of leaf carbon went to cut-down biomass without a sink entry, the total would stay the same
    // but the balance would rise by 0.1.
    EXPECT_NEAR(s.balance_c(), bc, TIGHT);
    EXPECT_NEAR(s.balance_n(), bn, TIGHT);
    // Catches an operation that reduces the standing dead classes but forgets the stored total, or
    // the reverse.
    EXPECT_NEAR(s.cs.STDBc, s.stdb_c(), TIGHT);
    EXPECT_NEAR(s.ns.STDBn, s.stdb_n(), TIGHT);
}

// ---------------------------------------------------------------------------------------------
// Planting
// ---------------------------------------------------------------------------------------------

TEST(Planting, SeedSplitByTheAllocationRatios)
{
    // Seed 200 g/m2, 45 % carbon, 80 % utilized: 0.2 x 0.8 x 0.45 = 0.072 kgC/m2 (hand-computed).
    struct ratio_case {
        // Ratios are relative to leaf carbon, so the leaf share is 1 / (1 + froot + fruit +
        // softstem) and every other share is its ratio times that.
        double froot, fruit, softstem;
        double leaf_share, froot_share, fruit_share, softstem_share;
    };
    // The first case has only leaves, which take the whole seed. In the second the ratios add up
    // to 1 + 1 + 0.5 + 0.5 = 3, giving 1/3, 1/3, 1/6 and 1/6.
    const ratio_case cases[] = {{0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0},
                                {1.0, 0.5, 0.5, 1.0 / 3, 1.0 / 3, 1.0 / 6, 1.0 / 6}};
    for (const ratio_case &k : cases) {
        control_struct ctrl{};
        epconst_struct epc{};
        epc.alloc_frootc_leafc = k.froot;
        epc.alloc_fruitc_leafc = k.fruit;
        epc.alloc_softstemc_leafc = k.softstem;
        // Four different C:N ratios, so nitrogen computed with the ratio of another organ would
        // show up.
        epc.leaf_cn = 24.0;
        epc.froot_cn = 48.0;
        epc.fruit_cn = 30.0;
        epc.softstem_cn = 60.0;
        planting_struct PLT;
        PLT.PLT_flag = 1;
        // Index of today's event, used as the column of the event tables; -1 means that no event
        // falls on this day.
        PLT.mgmd = 0;
        PLT.PLTdays_array = test::one_event(0, 110, test::NO_EVENT);
        PLT.seed_quantity_array = test::one_event(0, 200, test::NO_EVENT);
        PLT.seed_carbon_array = test::one_event(0, 45, test::NO_EVENT);
        PLT.utiliz_coeff_array = test::one_event(0, 80, test::NO_EVENT);
        cflux_struct cf{};
        nflux_struct nf{};
        cstate_struct cs{};
        nstate_struct ns{};
        ASSERT_EQ(planting(ctrl, epc, PLT, cf, nf, cs, ns), 0);
        // Seed carbon enters the transfer pools, not the organs themselves. In the second case
        // leaves receive 0.024 and fruit 0.012 kgC/m2.
        EXPECT_NEAR(cs.leafc_transfer, 0.072 * k.leaf_share, TIGHT);
        EXPECT_NEAR(cs.frootc_transfer, 0.072 * k.froot_share, TIGHT);
        EXPECT_NEAR(cs.fruitc_transfer, 0.072 * k.fruit_share, TIGHT);
        EXPECT_NEAR(cs.softstemc_transfer, 0.072 * k.softstem_share, TIGHT);
        EXPECT_NEAR(cs.PLTsrc, 0.072, TIGHT);
        EXPECT_NEAR(ns.leafn_transfer, 0.072 * k.leaf_share / 24.0, TIGHT);
        EXPECT_NEAR(ns.softstemn_transfer, 0.072 * k.softstem_share / 60.0, TIGHT);
        // The nitrogen source is the sum over the organs, each with its own C:N ratio. For the
        // second case: 0.024/24 + 0.024/48 + 0.012/30 + 0.012/60 = 0.0021 kgN/m2.
        EXPECT_NEAR(ns.PLTsrc,
                    0.072 * (k.leaf_share / 24 + k.froot_share / 48 + k.fruit_share / 30 +
                             k.softstem_share / 60),
                    TIGHT);
        // Exact comparison is possible because the transfer pool started at zero, so adding the
        // flux involves no rounding.
        EXPECT_EQ(cf.leafc_transfer_from_PLT, cs.leafc_transfer);

        // No event today: nothing enters.
        PLT.mgmd = -1;
        // The state already holds the seed of the first call, so a second planting would raise the
        // source account from 0.072 to 0.144.
        const cstate_struct before = cs;
        ASSERT_EQ(planting(ctrl, epc, PLT, cf, nf, cs, ns), 0);
        EXPECT_EQ(cs.PLTsrc, before.PLTsrc);
    }
}

TEST(Planting, AYearWithoutItsRowIsAnErrorNotAReadPastTheTable)
{
    control_struct ctrl{};
    // In the mode with a row per year the simulation year selects the row, and year 3 lies outside
    // a table of one row.
    ctrl.simyr = 3;
    planting_struct PLT;
    PLT.PLT_flag = 2; // one row per simulation year, but only one row read
    PLT.mgmd = 0;
    PLT.seed_quantity_array = PLT.seed_carbon_array = PLT.utiliz_coeff_array =
        test::one_event(0, 1, test::NO_EVENT);
    cflux_struct cf{};
    nflux_struct nf{};
    cstate_struct cs{};
    nstate_struct ns{};
    std::string out;
    {
        // The braces end the life of the capture before its text is compared. The message names
        // both the event index 0 and the year 3.
        console_capture capture(out);
        EXPECT_EQ(planting(ctrl, epconst_struct{}, PLT, cf, nf, cs, ns), 1);
    }
    EXPECT_EQ(out, "Error: no planting event 0 in simulation year 3 (planting)\n");
}

// ---------------------------------------------------------------------------------------------
// Mowing
// ---------------------------------------------------------------------------------------------

mowing_struct calendar_mowing(double LAI_limit, double transport)
{
    // One mowing event, active today. LAI_limit is the LAI left after the cut, transport a
    // percentage (80 means four fifths are carried off).
    mowing_struct MOW;
    MOW.MOW_flag = 1;
    MOW.mgmd = 0;
    MOW.MOWdays_array = test::one_event(0, 150, test::NO_EVENT);
    MOW.LAI_limit_array = test::one_event(0, LAI_limit, test::NO_EVENT);
    MOW.transport_coeff_array = test::one_event(0, transport, test::NO_EVENT);
    return MOW;
}

TEST(Mowing, CutsToTheLimitAndLeavesTheUntransportedShare)
{
    // LAI 4 (leaf carbon 0.2 at 20 m2/kgC) cut to 1.5 removes 62.5 %; with 80 % carried off a
    // fifth of the cut organs stays; with 100 % only the reserves stay (hand-computed).
    for (const double transport : {80.0, 100.0}) {
        site s;
        s.cs.leafc = 0.2;
        const site before = s;
        const mowing_struct MOW = calendar_mowing(1.5, transport);
        expect_conserved(
            s, [&] { return mowing(s.ctrl, s.epc, MOW, s.cf, s.nf, s.wf, s.cs, s.ns, s.ws); });
        // Share removed from the canopy: 1 - 1.5/4 = 0.625. The same share applies to leaves,
        // fruit, soft stem, their reserves, standing dead biomass and canopy water.
        const double cut = 0.625;
        EXPECT_NEAR(s.cs.leafc * s.epc.avg_proj_sla, 1.5, TIGHT);
        EXPECT_NEAR(s.cs.fruitc, before.cs.fruitc * (1 - cut), TIGHT);
        EXPECT_NEAR(s.cs.softstemc, before.cs.softstemc * (1 - cut), TIGHT);
        EXPECT_NEAR(s.cs.leafc_storage, before.cs.leafc_storage * (1 - cut), TIGHT);
        EXPECT_NEAR(s.stdb_c(), before.stdb_c() * (1 - cut), TIGHT);
        EXPECT_NEAR(s.ws.canopyw, 0.4 * (1 - cut), TIGHT);
        // Fine roots are not mown.
        EXPECT_EQ(s.cs.frootc, before.cs.frootc);

        // Material subject to transport: (0.2 + 0.07 + 0.10 + 1.14) x 0.625 = 0.94375, of which
        // 0.755 is carried off at 80 %.
        const double organs = (before.cs.leafc + before.cs.fruitc + before.cs.softstemc) * cut +
                              before.stdb_c() * cut;
        // Reserves are never carried off, whatever the transport share: 0.96 x 0.625 = 0.6 goes to
        // the cut-down biomass even at 100 %.
        const double reserves =
            (before.cs.leafc_storage + before.cs.leafc_transfer + before.cs.fruitc_storage +
             before.cs.fruitc_transfer + before.cs.softstemc_storage +
             before.cs.softstemc_transfer + before.cs.gresp_storage + before.cs.gresp_transfer) *
            cut;
        const double stays = organs * (100 - transport) / 100 + reserves;
        EXPECT_NEAR(s.cs.MOW_transportC, organs * transport / 100, TIGHT);
        // The cut-down biomass after the day's fall of 2 %.
        const double ctdb_litter_before = before.ctdb_c() - before.cs.CTDB_cwdc;
        // The cut material is added before the day's fall, so it loses its 2 % on the day of
        // mowing already. At 80 % transport: (1.30 + 0.18875 + 0.6) x 0.98 = 2.046975.
        EXPECT_NEAR(s.ctdb_c() - s.cs.CTDB_cwdc, (ctdb_litter_before + stays) * 0.98, TIGHT);
        EXPECT_EQ(s.cs.CTDB_cwdc, before.cs.CTDB_cwdc); // only thinning moves the woody class
    }
}

TEST(Mowing, NoCutBelowTheLimitOrOutsideTheModesDays)
{
    struct no_cut_case {
        const char *what;
        int flag, lai_mode, mgmd;
        double leafc; // LAI = 20 x leafc
    };
    // Each case fails one condition for a cut. In LAI terms the canopies are 1.0 against the limit
    // 1.5, 4.0 without an event, 2.8 against the trigger 3.0, and 4.0 with mowing switched off.
    const no_cut_case cases[] = {
        {"calendar day with the canopy below the limit", 1, 0, 0, 0.05},
        {"calendar mode, no event today", 1, 0, -1, 0.2},
        {"LAI mode, canopy below the trigger of 3", 1, 1, -1, 0.14},
        {"mowing off", 0, 0, 0, 0.2},
    };
    for (const no_cut_case &k : cases) {
        site s;
        s.cs.leafc = k.leafc;
        mowing_struct MOW = calendar_mowing(1.5, 50);
        MOW.MOW_flag = k.flag;
        MOW.fixday_or_fixLAI_flag = k.lai_mode;
        // Trigger and target of the LAI mode are set in every case but matter only where lai_mode
        // is 1; the calendar cases take their limit from the table.
        MOW.fixLAI_befMOW = 3.0;
        MOW.fixLAI_aftMOW = 1.5;
        MOW.mgmd = k.mgmd;
        const site before = s;
        expect_conserved(
            s, [&] { return mowing(s.ctrl, s.epc, MOW, s.cf, s.nf, s.wf, s.cs, s.ns, s.ws); });
        EXPECT_EQ(s.cs.leafc, before.cs.leafc) << k.what;
        // Exactly zero: no cut may book even a rounding remainder in the sink account.
        EXPECT_EQ(s.cs.MOWsnk, 0.0) << k.what;
        // Only the daily fall changes the cut-down biomass.
        EXPECT_NEAR(s.cs.CTDB_litr2c, before.cs.CTDB_litr2c * 0.98, TIGHT) << k.what;
        // The fall runs on each call, even with mowing off, because biomass cut earlier must go on
        // decaying into the litter: 0.32 x 0.02 = 0.0064 for this class.
        EXPECT_NEAR(s.cf.MOW_to_litr2c, before.cs.CTDB_litr2c * 0.02, TIGHT) << k.what;
    }
}

TEST(Mowing, LAIModeCutsADenseCanopyWhateverTheCalendar)
{
    site s;
    s.cs.leafc = 0.16; // LAI 3.2
    // The calendar limit of 0.5 differs from the target of 1.5 on purpose: ending at LAI 1.5 shows
    // that the LAI mode uses its own target. The cut is 1 - 1.5/3.2 = 0.53125.
    mowing_struct MOW = calendar_mowing(0.5, 40);
    MOW.fixday_or_fixLAI_flag = 1;
    MOW.fixLAI_befMOW = 3.0;
    MOW.fixLAI_aftMOW = 1.5;
    // No calendar event today, so there is no event index to choose a column of the transport
    // table with.
    MOW.mgmd = -1;
    expect_conserved(
        s, [&] { return mowing(s.ctrl, s.epc, MOW, s.cf, s.nf, s.wf, s.cs, s.ns, s.ws); });
    EXPECT_NEAR(s.cs.leafc * s.epc.avg_proj_sla, 1.5, TIGHT);
    // The first event's transport share applies: 40 % of the cut organs carried off.
    EXPECT_NEAR(
        s.cs.MOW_transportC,
        (s.cf.leafc_to_MOW + s.cf.fruitc_to_MOW + s.cf.softstemc_to_MOW + s.cf.STDBc_to_MOW) * 0.4,
        TIGHT);
}

// ---------------------------------------------------------------------------------------------
// Harvesting
// ---------------------------------------------------------------------------------------------

harvesting_struct harvest(double snag, double transport)
{
    // One harvest, active today. The snag is the soft stem carbon left standing, in the unit of
    // softstemc; transport is a percentage.
    harvesting_struct HRV;
    HRV.HRV_flag = 1;
    HRV.mgmd = 0;
    HRV.HRVdays_array = test::one_event(0, 280, test::NO_EVENT);
    HRV.snag_array = test::one_event(0, snag, test::NO_EVENT);
    HRV.transport_coeff_array = test::one_event(0, transport, test::NO_EVENT);
    return HRV;
}

TEST(Harvesting, RemovesLeavesFruitAndTheStemAboveTheSnag)
{
    // Soft stem 0.3 with snag 0.1: two thirds removed; transport 90 %: a tenth of the leaves,
    // removed stem and standing dead biomass stays; the whole fruit leaves (hand-computed).
    site s;
    // Replaces the default 0.10, which would equal the snag and leave no stem to remove. The
    // nitrogen of the stem keeps its default and is cut by the share found from carbon, 2/3.
    s.cs.softstemc = 0.3;
    const site before = s;
    expect_conserved(s, [&] {
        return harvesting(s.ctrl, s.epc, harvest(0.1, 90), s.cf, s.nf, s.wf, s.cs, s.ns, s.ws);
    });
    // Exact zeros, not merely small values: organs taken whole must leave no rounding remainder
    // behind.
    EXPECT_EQ(s.cs.leafc, 0.0);
    EXPECT_EQ(s.cs.fruitc, 0.0);
    EXPECT_NEAR(s.cs.softstemc, 0.1, TIGHT);
    EXPECT_EQ(s.stdb_c(), 0.0);
    EXPECT_EQ(s.ws.canopyw, 0.0);
    // The reserves of the stem follow the stem, so a third remains, while those of the fruit
    // disappear entirely with it.
    EXPECT_NEAR(s.cs.softstemc_storage, before.cs.softstemc_storage / 3, TIGHT);
    EXPECT_EQ(s.cs.fruitc_storage, 0.0);
    EXPECT_EQ(s.cs.fruitc_transfer, 0.0);

    // Material that obeys the transport share: 0.01 + 0.2 + 1.14 = 1.35. Fruit is kept apart
    // because it is carried off whole, giving 1.35 x 0.9 + 0.07 = 1.285.
    const double rest = before.cs.leafc + 0.2 + before.stdb_c();
    EXPECT_NEAR(s.cs.HRV_transportC, rest * 0.9 + before.cs.fruitc, TIGHT);
    // Left on the field: a tenth of the rest and every removed reserve, the fruit's included.
    const double reserves = before.cs.leafc_storage + before.cs.leafc_transfer +
                            before.cs.fruitc_storage + before.cs.fruitc_transfer +
                            (before.cs.softstemc_storage + before.cs.softstemc_transfer) * 2 / 3 +
                            before.cs.gresp_storage + before.cs.gresp_transfer;
    const double ctdb_litter_before = before.ctdb_c() - before.cs.CTDB_cwdc;
    // As with mowing, the addition comes before the fall: (1.30 + 0.135 + 0.8833) x 0.98, about
    // 2.272.
    EXPECT_NEAR(s.ctdb_c() - s.cs.CTDB_cwdc, (ctdb_litter_before + rest * 0.1 + reserves) * 0.98,
                TIGHT);
    // Same reckoning for nitrogen. All of retransn stays on the field as reserves do, and the
    // nitrogen of the fruit itself is absent because it leaves with the yield.
    EXPECT_NEAR(s.ns.CTDB_litr1n + s.ns.CTDB_litr2n + s.ns.CTDB_litr3n + s.ns.CTDB_litr4n,
                (before.ns.CTDB_litr1n + before.ns.CTDB_litr2n + before.ns.CTDB_litr3n +
                 before.ns.CTDB_litr4n +
                 (before.ns.leafn + before.ns.softstemn * 2 / 3 + before.stdb_n()) * 0.1 +
                 before.ns.leafn_storage + before.ns.leafn_transfer + before.ns.fruitn_storage +
                 before.ns.fruitn_transfer +
                 (before.ns.softstemn_storage + before.ns.softstemn_transfer) * 2 / 3 +
                 before.ns.retransn) *
                    0.98,
                TIGHT);
}

TEST(Harvesting, AStemBelowTheSnagIsRemovedWholeWithAWarning)
{
    site s;
    s.ctrl.onscreen = 1;
    // Half of the snag of 0.1. A removal computed as stem minus snag would be negative and add
    // carbon, so the whole stem goes instead.
    s.cs.softstemc = 0.05;
    std::string out;
    {
        console_capture capture(out);
        // Conservation is checked inside the capture, since the warning is printed while the
        // operation runs.
        expect_conserved(s, [&] {
            return harvesting(s.ctrl, s.epc, harvest(0.1, 50), s.cf, s.nf, s.wf, s.cs, s.ns, s.ws);
        });
    }
    EXPECT_EQ(out, "sofstem carbon content is less than snag set in INI file\n");
    EXPECT_EQ(s.cs.softstemc, 0.0);
}

// ---------------------------------------------------------------------------------------------
// Thinning
// ---------------------------------------------------------------------------------------------

thinning_struct thinning_event(double rate, double woody, double nwoody)
{
    // Units differ between the arguments: rate is a fraction (0.3 removes 30 %), the woody and
    // non-woody transport shares are percentages.
    thinning_struct THN;
    THN.THN_flag = 1;
    THN.mgmd = 0;
    THN.THNdays_array = test::one_event(0, 200, test::NO_EVENT);
    THN.thinning_rate_array = test::one_event(0, rate, test::NO_EVENT);
    THN.transpcoeff_woody_array = test::one_event(0, woody, test::NO_EVENT);
    THN.transpcoeff_nwoody_array = test::one_event(0, nwoody, test::NO_EVENT);
    return THN;
}

TEST(Thinning, RemovesTheRateOfEveryPlantPool)
{
    site s;
    const site before = s;
    expect_conserved(s, [&] {
        return thinning(s.ctrl, s.epc, thinning_event(0.3, 80, 0), s.cf, s.nf, s.wf, s.cs, s.ns,
                        s.ws);
    });
    // Every pool of a tree; the soft stem of herbs is not thinned.
    const auto tree_c = [](const site &t) {
        // The soft stem is subtracted because thinning leaves it alone; including it would make
        // the remaining share larger than 0.7.
        return t.plant_c() - t.cs.softstemc - t.cs.softstemc_storage - t.cs.softstemc_transfer;
    };
    const auto tree_n = [](const site &t) {
        return t.plant_n() - t.ns.softstemn - t.ns.softstemn_storage - t.ns.softstemn_transfer;
    };
    // Checks organs, reserves and growth respiration together: (3.51 - 0.33) x 0.7 = 2.226.
    EXPECT_NEAR(tree_c(s), 0.7 * tree_c(before), TIGHT);
    EXPECT_NEAR(tree_n(s), 0.7 * tree_n(before), TIGHT);
    EXPECT_EQ(s.cs.softstemc, before.cs.softstemc);
    EXPECT_NEAR(s.cs.deadstemc, 0.7 * before.cs.deadstemc, TIGHT);
    EXPECT_NEAR(s.ns.retransn, 0.7 * before.ns.retransn, TIGHT);
    EXPECT_NEAR(s.stdb_c(), 0.7 * before.stdb_c(), TIGHT);
    EXPECT_NEAR(s.ws.canopyw, 0.7 * 0.4, TIGHT);
    // 80 % of the removed stems carried off (24 % of the stems), none of the leaves and fruit.
    EXPECT_NEAR(s.cs.THN_transportC, 0.24 * (before.cs.livestemc + before.cs.deadstemc), TIGHT);
    // Woody class: removed coarse roots and the stems left (6 % of the stems), then the fall.
    EXPECT_NEAR(s.cs.CTDB_cwdc,
                (before.cs.CTDB_cwdc + 0.3 * (before.cs.livecrootc + before.cs.deadcrootc) +
                 0.06 * (before.cs.livestemc + before.cs.deadstemc)) *
                    (1 - 0.02 / 100),
                TIGHT);
}

TEST(Thinning, StandingDeadBiomassFollowsTheNonWoodyShareInBothParts)
{
    // With differing woody and non-woody percentages, the removed standing dead biomass is
    // carried off and left by the same share, so transport + cut-down = removal.
    site s;
    s.epc.mort_CnW_to_litter = 0.0; // no fall: the cut-down pools show the whole addition
    // With the tree pools and their reserves empty, standing dead biomass is the only carbon
    // thinning can remove. The soft stem may keep its value because thinning does not touch it.
    for (double *p : {&s.cs.leafc, &s.cs.fruitc, &s.cs.frootc, &s.cs.livestemc, &s.cs.deadstemc,
                      &s.cs.livecrootc, &s.cs.deadcrootc}) {
        *p = 0.0;
    }
    for (double *p :
         {&s.cs.leafc_storage, &s.cs.leafc_transfer, &s.cs.frootc_storage, &s.cs.frootc_transfer,
          &s.cs.fruitc_storage, &s.cs.fruitc_transfer, &s.cs.livestemc_storage,
          &s.cs.livestemc_transfer, &s.cs.deadstemc_storage, &s.cs.deadstemc_transfer,
          &s.cs.livecrootc_storage, &s.cs.livecrootc_transfer, &s.cs.deadcrootc_storage,
          &s.cs.deadcrootc_transfer, &s.cs.gresp_storage, &s.cs.gresp_transfer}) {
        *p = 0.0;
    }
    const site before = s;
    expect_conserved(s, [&] {
        return thinning(s.ctrl, s.epc, thinning_event(0.5, 90, 20), s.cf, s.nf, s.wf, s.cs, s.ns,
                        s.ws);
    });
    // Half of 1.14 is 0.57: a fifth, 0.114, is carried off and 0.456 stays. Using the woody 90 %
    // for either part would break the sum.
    const double removed = 0.5 * before.stdb_c();
    EXPECT_NEAR(s.cf.STDBc_to_THN, removed, TIGHT);
    EXPECT_NEAR(s.cs.THN_transportC, removed * 0.2, TIGHT);
    // The whole remaining share is expected in the labile class, so no litter fraction appears
    // here.
    EXPECT_NEAR(s.cs.CTDB_litr1c - before.cs.CTDB_litr1c, removed * 0.8, TIGHT);
}

// ---------------------------------------------------------------------------------------------
// Fall of cut-down dead biomass
// ---------------------------------------------------------------------------------------------

TEST(CutDownFall, WoodyDebrisFallsAHundredTimesMoreSlowly)
{
    site s;
    const site before = s;
    double src_c = 0.0, src_n = 0.0;
    ctdb_fall_struct fall;
    // The flag includes the woody class. The two sources collect what reaches the litter, and
    // `fall` returns the amounts by class, with index 1 standing for the class numbered 2.
    cut_down_fall(s.epc, true, s.cs, s.ns, src_c, src_n, fall);
    EXPECT_NEAR(fall.litrc[1], before.cs.CTDB_litr2c * 0.02, TIGHT);
    EXPECT_NEAR(fall.cwdc, before.cs.CTDB_cwdc * 0.0002, TIGHT);
    EXPECT_NEAR(fall.cwdn, before.ns.CTDB_cwdn * 0.0002, TIGHT);
    EXPECT_NEAR(s.cs.cwdc, before.cs.cwdc + fall.cwdc, TIGHT);
    // Loss of the cut-down pools, the source account and the gain of the litter have to be the
    // same amount, otherwise the balance of the calling operation would not close.
    EXPECT_NEAR(src_c, before.ctdb_c() - s.ctdb_c(), TIGHT);
    EXPECT_NEAR(src_n, before.ctdb_n() - s.ctdb_n(), TIGHT);
    EXPECT_NEAR(s.litter_c() - before.litter_c(), src_c, TIGHT);

    // Without the woody class (mowing, harvesting) the woody debris stays where it is.
    cut_down_fall(s.epc, false, s.cs, s.ns, src_c, src_n, fall);
    // `fall` still holds the woody amount of the first call, so this also requires the function to
    // reset it when the woody class is left out.
    EXPECT_EQ(fall.cwdc, 0.0);
}

TEST(CutDownFall, RemaindersAreMovedIntoTheLitterNotLost)
{
    // Labile cut-down carbon below 1e-10 after the fall: all four classes go to the litter
    // whole and are counted by the source account; a woody remainder alike.
    site s;
    // The day's fall leaves 4.9e-11 here, below the limit. This class alone decides for all four,
    // although the others hold 0.32 to 0.34; the woody class is tested by its own amount.
    s.cs.CTDB_litr1c = 5e-11;
    s.cs.CTDB_cwdc = 5e-11;
    const site before = s;
    double src_c = 0.0, src_n = 0.0;
    ctdb_fall_struct fall;
    cut_down_fall(s.epc, true, s.cs, s.ns, src_c, src_n, fall);
    // The pools must be exactly empty, and nitrogen follows carbon although its own amounts are
    // not small.
    EXPECT_EQ(s.ctdb_c(), 0.0);
    EXPECT_EQ(s.ctdb_n(), 0.0);
    EXPECT_NEAR(s.litter_c(), before.litter_c() + before.ctdb_c(), TIGHT);
    EXPECT_NEAR(s.litter_n(), before.litter_n() + before.ctdb_n(), TIGHT);
    EXPECT_NEAR(src_c, before.ctdb_c(), TIGHT);
    // The reported flux covers the whole move, 0.33 for this class, rather than the 2 % of an
    // ordinary day, 0.0066, so fluxes and pools still agree.
    EXPECT_NEAR(fall.litrc[2], before.cs.CTDB_litr3c, TIGHT);
}

} // namespace
} // namespace zan
