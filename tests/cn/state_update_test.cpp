// The daily water, carbon and nitrogen state updates: every flux booked once from its source
// to its destination, conservation of one update, the life-form rules, the annual move of
// storage into transfer pools, deciduous remnants, volatilization and debris fragmentation.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "cn/cn_test_util.h"
#include "zan/cn_cycle.h"

namespace zan {
namespace {

using test::carbon_residual;
using test::fields_of;
using test::filled;
using test::nitrogen_residual;
using test::only_field;

// The largest value checked is a soil water sum of 1000, where neighbouring doubles lie about
// 1.1e-13 apart; the bound leaves room for a few such steps and is still small against the fluxes
// in these tests.
constexpr double ROUNDOFF = 1e-12;

// Stem and coarse-root pools, which non-woody vegetation lacks, and the soft stem pools, which
// woody vegetation lacks.
constexpr std::array<double cstate_struct::*, 12> WOOD_C = {
    &cstate_struct::livestemc,           &cstate_struct::livestemc_storage,
    &cstate_struct::livestemc_transfer,  &cstate_struct::deadstemc,
    &cstate_struct::deadstemc_storage,   &cstate_struct::deadstemc_transfer,
    &cstate_struct::livecrootc,          &cstate_struct::livecrootc_storage,
    &cstate_struct::livecrootc_transfer, &cstate_struct::deadcrootc,
    &cstate_struct::deadcrootc_storage,  &cstate_struct::deadcrootc_transfer};
// Pointers to members let one helper walk over the pools of any state record. The lists are kept
// by hand: a pool added to a record is checked only once it is entered here.
constexpr std::array<double cstate_struct::*, 3> SOFT_C = {&cstate_struct::softstemc,
                                                           &cstate_struct::softstemc_storage,
                                                           &cstate_struct::softstemc_transfer};
// The nitrogen counterpart of WOOD_C, for the same four organs with displayed, storage and
// transfer pool each.
constexpr std::array<double nstate_struct::*, 12> WOOD_N = {
    &nstate_struct::livestemn,           &nstate_struct::livestemn_storage,
    &nstate_struct::livestemn_transfer,  &nstate_struct::deadstemn,
    &nstate_struct::deadstemn_storage,   &nstate_struct::deadstemn_transfer,
    &nstate_struct::livecrootn,          &nstate_struct::livecrootn_storage,
    &nstate_struct::livecrootn_transfer, &nstate_struct::deadcrootn,
    &nstate_struct::deadcrootn_storage,  &nstate_struct::deadcrootn_transfer};
constexpr std::array<double nstate_struct::*, 3> SOFT_N = {&nstate_struct::softstemn,
                                                           &nstate_struct::softstemn_storage,
                                                           &nstate_struct::softstemn_transfer};

// Compares the listed pools exactly, since a pool the life form lacks must not be written, not
// even by adding and removing the same amount with rounding. The text in what tells the callers
// apart in a failure report.
template <class S, std::size_t K>
void expect_untouched(const std::array<double S::*, K> &pools, const S &before, const S &after,
                      const char *what)
{
    for (const auto p : pools) {
        EXPECT_EQ(after.*p, before.*p) << what;
    }
}

// A flux of 1 booked once changes one pool or accumulator by -1 and one by +1 (photosynthesis:
// its source accumulator and the assimilate pool both by +1), or nothing when the update does
// not apply it.
template <class S> void expect_booked_once(const S &before, const S &after, std::size_t flux_index)
{
    // Both records are flattened to lists in the same field order, so the index k names the same
    // pool in each and no pool can be forgotten.
    const auto b = fields_of(before);
    const auto a = fields_of(after);
    double moved = 0.0;
    for (std::size_t k = 0; k < b.size(); ++k) {
        const double d = a[k] - b[k];
        // A single pool may change by 0 or by 1 in either direction. A flux added twice to its
        // destination gives 2 and fails here.
        EXPECT_TRUE(d == 0.0 || std::fabs(std::fabs(d) - 1.0) < ROUNDOFF)
            << "flux field " << flux_index << " changes state field " << k << " by " << d;
        // Magnitudes are added, since signed changes of -1 and +1 would cancel and hide how much
        // was moved.
        moved += std::fabs(d);
    }
    // Catches what the check of single pools lets through: a flux that leaves one pool and enters
    // two others moves 3, one that leaves but never arrives moves 1. Directions are not tested
    // here; the callers do that through the balance residual.
    EXPECT_TRUE(moved == 0.0 || std::fabs(moved - 2.0) < ROUNDOFF)
        << "flux field " << flux_index << " moves " << moved;
}

TEST(CarbonStateUpdate, EveryFluxIsBookedOnceAndTheBalanceCloses)
{
    for (const int woody : {0, 1}) {
        SCOPED_TRACE(woody ? "woody" : "non-woody");
        for (std::size_t i = 0; i < test::N_FIELDS<cflux_struct>; ++i) {
            // One flux at a time, so every change of state can be blamed on field i. The record is
            // not const because the update may write to it.
            auto cf = only_field<cflux_struct>(i, 1.0);
            const cstate_struct before{};
            cstate_struct cs = before;
            // An ordinary day (third argument 0). On the allocation day the update sets the
            // storage-to-transfer fluxes itself and would overwrite the flux under test.
            ASSERT_EQ(daily_carbon_state_update(cf, cs, 0, woody, 0), 0);
            expect_booked_once(before, cs, i);
            EXPECT_NEAR(carbon_residual(cs), carbon_residual(before), ROUNDOFF) << "flux " << i;
            // The loop also reaches the fluxes of organs the plant does not have. They must be
            // ignored, not booked into those pools.
            if (woody != 0) {
                expect_untouched(SOFT_C, before, cs, "soft stem of woody vegetation");
            } else {
                expect_untouched(WOOD_C, before, cs, "wood of non-woody vegetation");
            }
        }
    }
}

TEST(CarbonStateUpdate, FullDayConservesCarbonAndKeepsLackingCompartments)
{
    // Every flux of the record non-zero (those of the lacking compartments included), on the
    // allocation day and on an ordinary day.
    for (const int woody : {0, 1}) {
        for (const int alloc : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "woody " << woody << " alloc " << alloc);
            // All fluxes act together here, so errors that show only in combination, or only with
            // the storage move, break the balance.
            auto cf = filled<cflux_struct>(0.001);
            // Pools start at 1, so no leaf or root pool comes near the tiny remnant that a
            // deciduous plant clears on the allocation day.
            const auto before = filled<cstate_struct>(1.0);
            cstate_struct cs = before;
            ASSERT_EQ(daily_carbon_state_update(cf, cs, alloc, woody, 0), 0);
            EXPECT_NEAR(carbon_residual(cs), carbon_residual(before), ROUNDOFF);
            if (woody != 0) {
                expect_untouched(SOFT_C, before, cs, "soft stem");
            } else {
                expect_untouched(WOOD_C, before, cs, "wood");
            }
        }
    }
}

TEST(CarbonStateUpdate, HandComputedDay)
{
    // Expected values added up by hand from the fluxes below.
    cflux_struct cf{};
    cf.psnsun_to_cpool = 0.004;
    cf.psnshade_to_cpool = 0.001;
    // Maintenance respiration of the day: 0.0005 + 0.0003 + 0.0002 = 0.001, all paid by the
    // assimilate pool.
    cf.leaf_day_mr = 0.0005;
    cf.leaf_night_mr = 0.0003;
    cf.softstem_mr = 0.0002;
    cf.livestem_mr = 0.7; // non-woody: not paid
    cf.cpool_to_leafc = 0.001;
    cf.cpool_to_leafc_storage = 0.0004;
    // The two growth respiration fluxes are paid from different pools, this one from cpool and the
    // transfer one from gresp_transfer, but both end in leaf_gr_snk.
    cf.cpool_leaf_gr = 0.00025;
    cf.transfer_leaf_gr = 0.0001;
    cf.leafc_to_litr1c = 0.002;
    cf.litr1_hr = 0.0039;
    cf.litr1c_to_soil1c = 0.0061;
    cf.leafc_transfer_to_leafc = 0.003;
    cf.cwdc_to_litr3c = 0.0007;
    cf.soil4_hr = 0.00001;
    cstate_struct cs{};
    cs.cpool = 0.01;
    cs.leafc = 0.5;
    cs.litr1c = 0.2;
    cs.gresp_transfer = 0.003;
    ASSERT_EQ(daily_carbon_state_update(cf, cs, 0, 0, 0), 0);
    // 0.01 + 0.005 - 0.001 (maintenance) - 0.0014 (allocation) - 0.00025 (growth resp.)
    EXPECT_NEAR(cs.cpool, 0.01235, ROUNDOFF);
    EXPECT_NEAR(cs.leafc, 0.5 + 0.003 - 0.002 + 0.001, ROUNDOFF);
    // The transfer pool started empty and goes negative: the update books the flux as given and
    // does not cut it to what the pool holds. The same holds for the debris below.
    EXPECT_NEAR(cs.leafc_transfer, -0.003, ROUNDOFF);
    EXPECT_NEAR(cs.cwdc, -0.0007, ROUNDOFF);
    EXPECT_NEAR(cs.litr3c, 0.0007, ROUNDOFF);
    EXPECT_NEAR(cs.soil4_hr_snk, 0.00001, ROUNDOFF);
    EXPECT_NEAR(cs.leafc_storage, 0.0004, ROUNDOFF);
    // Gains 0.002 from leaf litter and loses 0.01, of which 0.0039 is respired and 0.0061 goes on
    // to the soil: 0.192.
    EXPECT_NEAR(cs.litr1c, 0.2 + 0.002 - 0.0039 - 0.0061, ROUNDOFF);
    EXPECT_NEAR(cs.soil1c, 0.0061, ROUNDOFF);
    // Day and night leaf respiration share one accumulator, 0.0005 + 0.0003.
    EXPECT_NEAR(cs.leaf_mr_snk, 0.0008, ROUNDOFF);
    EXPECT_NEAR(cs.softstem_mr_snk, 0.0002, ROUNDOFF);
    EXPECT_EQ(cs.livestem_mr_snk, 0.0);
    // 0.00025 + 0.0001; only the second part is missing from gresp_transfer, which falls from
    // 0.003 to 0.0029.
    EXPECT_NEAR(cs.leaf_gr_snk, 0.00035, ROUNDOFF);
    EXPECT_NEAR(cs.gresp_transfer, 0.0029, ROUNDOFF);
    EXPECT_NEAR(cs.psnsun_src, 0.004, ROUNDOFF);
    EXPECT_NEAR(cs.psnshade_src, 0.001, ROUNDOFF);
}

TEST(CarbonStateUpdate, AllocationDayMovesWholeStorageIntoTransfer)
{
    for (const int woody : {0, 1}) {
        SCOPED_TRACE(woody ? "woody" : "non-woody");
        // All fluxes start at zero, so any storage-to-transfer flux found afterwards was set by
        // the update.
        cflux_struct cf{};
        const auto before = filled<cstate_struct>(0.1);
        cstate_struct cs = before;
        // The evergreen flag in the last argument keeps the clearing of deciduous remnants out of
        // this test.
        ASSERT_EQ(daily_carbon_state_update(cf, cs, 1, woody, 1), 0);
        // Ties together the three members that one move touches, plus whether the move is due for
        // the life form of this pass.
        struct pair {
            double cstate_struct::*storage;
            double cstate_struct::*transfer;
            double cflux_struct::*flux;
            bool moves;
        };
        // Leaf, fine root, fruit and the growth respiration store move for both life forms, the
        // four wood organs only with woody 1, the soft stem only with woody 0.
        const std::array<pair, 9> pairs = {{
            {&cstate_struct::leafc_storage, &cstate_struct::leafc_transfer,
             &cflux_struct::leafc_storage_to_leafc_transfer, true},
            {&cstate_struct::frootc_storage, &cstate_struct::frootc_transfer,
             &cflux_struct::frootc_storage_to_frootc_transfer, true},
            {&cstate_struct::gresp_storage, &cstate_struct::gresp_transfer,
             &cflux_struct::gresp_storage_to_gresp_transfer, true},
            {&cstate_struct::fruitc_storage, &cstate_struct::fruitc_transfer,
             &cflux_struct::fruitc_storage_to_fruitc_transfer, true},
            {&cstate_struct::livestemc_storage, &cstate_struct::livestemc_transfer,
             &cflux_struct::livestemc_storage_to_livestemc_transfer, woody != 0},
            {&cstate_struct::deadstemc_storage, &cstate_struct::deadstemc_transfer,
             &cflux_struct::deadstemc_storage_to_deadstemc_transfer, woody != 0},
            {&cstate_struct::livecrootc_storage, &cstate_struct::livecrootc_transfer,
             &cflux_struct::livecrootc_storage_to_livecrootc_transfer, woody != 0},
            {&cstate_struct::deadcrootc_storage, &cstate_struct::deadcrootc_transfer,
             &cflux_struct::deadcrootc_storage_to_deadcrootc_transfer, woody != 0},
            {&cstate_struct::softstemc_storage, &cstate_struct::softstemc_transfer,
             &cflux_struct::softstemc_storage_to_softstemc_transfer, woody == 0},
        }};
        for (const pair &p : pairs) {
            if (p.moves) {
                // Exactly zero, because the flux equals the storage itself: 0.1 - 0.1 leaves no
                // rounding rest, and the transfer pool goes from 0.1 to 0.2.
                EXPECT_EQ(cs.*p.storage, 0.0);
                EXPECT_DOUBLE_EQ(cs.*p.transfer, before.*p.transfer + before.*p.storage);
                // The flux is an output on this day: the update records the amount it moved.
                EXPECT_EQ(cf.*p.flux, before.*p.storage);
            } else {
                EXPECT_EQ(cs.*p.storage, before.*p.storage);
                EXPECT_EQ(cs.*p.transfer, before.*p.transfer);
                EXPECT_EQ(cf.*p.flux, 0.0);
            }
        }
    }
}

TEST(NitrogenStateUpdate, AllocationDayMovesWholeStorageIntoTransfer)
{
    epconst_struct epc{};
    nflux_struct nf{};
    const auto before = filled<nstate_struct>(0.01);
    nstate_struct ns = before;
    // The arguments end with allocation day, woody and evergreen, as in the carbon update. This
    // case covers non-woody vegetation.
    ASSERT_EQ(daily_nitrogen_state_update(epc, nf, ns, 1, 0, 1), 0);
    EXPECT_EQ(ns.leafn_storage, 0.0);
    EXPECT_EQ(ns.frootn_storage, 0.0);
    EXPECT_EQ(ns.fruitn_storage, 0.0);
    EXPECT_EQ(ns.softstemn_storage, 0.0);
    EXPECT_DOUBLE_EQ(ns.leafn_transfer, before.leafn_transfer + before.leafn_storage);
    EXPECT_DOUBLE_EQ(ns.softstemn_transfer, before.softstemn_transfer + before.softstemn_storage);
    EXPECT_EQ(nf.leafn_storage_to_leafn_transfer, before.leafn_storage);
    EXPECT_EQ(ns.livestemn_storage, before.livestemn_storage); // non-woody: no wood
}

// One row for both updates: the same amount serves as leaf and fine root carbon and then as
// nitrogen.
struct remnant_case {
    int evergreen;
    int alloc;
    double leaf;     // leaf carbon and nitrogen before the update
    double expected; // after
    const char *why;
};

TEST(StateUpdates, DeciduousLeafRemnantGoesToLabileLitter)
{
    const remnant_case cases[] = {
        {0, 1, 5e-11, 0.0, "deciduous noise on the allocation day is cleared"},
        {1, 1, 5e-11, 5e-11, "an evergreen plant keeps it"},
        {0, 0, 5e-11, 5e-11, "only on the allocation day"},
        {0, 1, -5e-11, -5e-11, "a negative pool is left for the balance check"},
        {0, 1, 2e-10, 2e-10, "above the noise level"},
    };
    // The first row is the only one that clears. Each other row changes one condition of it, so a
    // failing row names the condition that was lost. The limit lies somewhere between 5e-11 and
    // 2e-10.
    for (const remnant_case &c : cases) {
        SCOPED_TRACE(c.why);
        cflux_struct cf{};
        cstate_struct cs{};
        // Leaf and fine root hold the same amount, which is why the litter checks below expect it
        // twice.
        cs.leafc = cs.frootc = c.leaf;
        ASSERT_EQ(daily_carbon_state_update(cf, cs, c.alloc, 0, c.evergreen), 0);
        EXPECT_EQ(cs.leafc, c.expected);
        EXPECT_EQ(cs.frootc, c.expected);
        // The remnant is moved, not dropped: clearing 5e-11 in two pools puts 1e-10 into labile
        // litter. In the rows that keep the pools the expected gain is 0.
        EXPECT_DOUBLE_EQ(cs.litr1c, 2.0 * (c.leaf - c.expected));

        // Nitrogen has to follow the same rule, otherwise one element would be cleared while the
        // other stays behind in the empty tissue.
        epconst_struct epc{};
        nflux_struct nf{};
        nstate_struct ns{};
        ns.leafn = ns.frootn = c.leaf;
        ASSERT_EQ(daily_nitrogen_state_update(epc, nf, ns, c.alloc, 0, c.evergreen), 0);
        EXPECT_EQ(ns.leafn, c.expected);
        EXPECT_EQ(ns.frootn, c.expected);
        EXPECT_DOUBLE_EQ(ns.litr1n, 2.0 * (c.leaf - c.expected));
    }
}

// The nitrogen balance of one update with the day's draw on mineral nitrogen taken off the top
// layer, as the soil mineral nitrogen routine does later in the day.
double residual_with_mineral_draw(nstate_struct ns, const nflux_struct &before,
                                  const nflux_struct &after)
{
    // Works on its own copy of the state, so the caller's record stays as the update left it. The
    // sum is taken as a difference because the record may have held a value before the update.
    // With a sum of -0.00792 and denitrification of 0.0005 the draw is -0.00742, which means the
    // mineral pool gains that much.
    ns.sminn[0] -= after.sminn_to_soil_SUM - before.sminn_to_soil_SUM + after.sminn_to_denitrif;
    return nitrogen_residual(ns);
}

TEST(NitrogenStateUpdate, EveryFluxIsBookedOnceAndTheBalanceCloses)
{
    epconst_struct epc{}; // no volatilization: a flux of 1 moves exactly 1
    for (const int woody : {0, 1}) {
        SCOPED_TRACE(woody ? "woody" : "non-woody");
        for (std::size_t i = 0; i < test::N_FIELDS<nflux_struct>; ++i) {
            // A const copy is kept because the update rewrites its flux record, and the mineral
            // draw is found by comparing the two.
            const auto nf_before = only_field<nflux_struct>(i, 1.0);
            auto nf = nf_before;
            nstate_struct before{};
            // At most 1 is asked of the debris, well below 10. With an empty pool the
            // fragmentation fluxes would be cut to zero and never tested.
            before.cwdn = 10.0; // no scaling of fragmentation
            nstate_struct ns = before;
            ASSERT_EQ(daily_nitrogen_state_update(epc, nf, ns, 0, woody, 0), 0);
            // the mineral exchange and denitrification count as changes of the mineral pool
            nstate_struct after = ns;
            // The update does not touch sminn itself, so a mineral flux would show only one end.
            // Denitrification of 1, for example, adds 1 to nvol_snk; this line supplies the
            // matching -1, and the booking check then sees 2 moved.
            after.sminn[0] -=
                nf.sminn_to_soil_SUM - nf_before.sminn_to_soil_SUM + nf.sminn_to_denitrif;
            expect_booked_once(before, after, i);
            EXPECT_NEAR(residual_with_mineral_draw(ns, nf_before, nf), nitrogen_residual(before),
                        ROUNDOFF)
                << "flux " << i;
            if (woody != 0) {
                expect_untouched(SOFT_N, before, ns, "soft stem of woody vegetation");
            } else {
                expect_untouched(WOOD_N, before, ns, "wood of non-woody vegetation");
            }
        }
    }
}

TEST(NitrogenStateUpdate, FullDayConservesNitrogenAndKeepsLackingCompartments)
{
    epconst_struct epc{};
    // A share above zero brings volatilization into the balance; the test of single fluxes above
    // leaves it out.
    epc.denitrif_prop = 0.01;
    for (const int woody : {0, 1}) {
        for (const int alloc : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "woody " << woody << " alloc " << alloc);
            const auto nf_before = filled<nflux_struct>(0.0001);
            auto nf = nf_before;
            // Stocks of 0.1 are far larger than the fluxes of 0.0001, so debris fragmentation is
            // not limited here.
            const auto before = filled<nstate_struct>(0.1);
            nstate_struct ns = before;
            ASSERT_EQ(daily_nitrogen_state_update(epc, nf, ns, alloc, woody, 0), 0);
            EXPECT_NEAR(residual_with_mineral_draw(ns, nf_before, nf), nitrogen_residual(before),
                        ROUNDOFF);
            if (woody != 0) {
                expect_untouched(SOFT_N, before, ns, "soft stem");
            } else {
                expect_untouched(WOOD_N, before, ns, "wood");
            }
        }
    }
}

TEST(NitrogenStateUpdate, MineralizationLosesTheVolatilizedShare)
{
    // Every step mineralizes 0.001 and the recalcitrant pool 0.002; with denitrif_prop 0.01,
    // 1 % of the 0.008 mineralized is volatilized (hand-computed: 8e-5), plus the day's
    // denitrification of 5e-4.
    epconst_struct epc{};
    epc.denitrif_prop = 0.01;
    nflux_struct nf{};
    // The sign gives the direction: a positive flux takes mineral nitrogen up into the soil pool,
    // a negative one mineralizes. The recalcitrant flux soil4n_to_sminn is counted the other way
    // round, so its positive value mineralizes too.
    nf.sminn_to_soil1n_l1 = nf.sminn_to_soil2n_l2 = nf.sminn_to_soil3n_l4 = -0.001;
    nf.sminn_to_soil2n_s1 = nf.sminn_to_soil3n_s2 = nf.sminn_to_soil4n_s3 = -0.001;
    nf.soil4n_to_sminn = 0.002;
    nf.sminn_to_denitrif = 0.0005;
    nstate_struct ns{};
    ns.soil1n = ns.soil2n = ns.soil3n = ns.soil4n = 1.0;
    ASSERT_EQ(daily_nitrogen_state_update(epc, nf, ns, 0, 0, 0), 0);
    // The sink collects both gaseous losses: 1 % of 6 x 0.001 + 0.002, and the denitrification
    // that was given as an input.
    EXPECT_NEAR(ns.nvol_snk, 8e-5 + 0.0005, ROUNDOFF);
    // Each step also records its own share, 1 % of 0.001 here and 1 % of 0.002 for the
    // recalcitrant pool.
    EXPECT_NEAR(nf.sminn_to_nvol_l1s1, 1e-5, ROUNDOFF);
    EXPECT_NEAR(nf.sminn_to_nvol_s4, 2e-5, ROUNDOFF);
    // mineral draw: -0.006 - 0.002 mineralized, +8e-5 volatilized
    EXPECT_NEAR(nf.sminn_to_soil_SUM, -0.008 + 8e-5, ROUNDOFF);
    // The organic pool gives up the full 0.001; the volatilized share is taken out of what it
    // releases, not added to its loss.
    EXPECT_NEAR(ns.soil1n, 1.0 - 0.001, ROUNDOFF); // mineralized at the litter 1 step
    // Two losses meet in this pool: 0.001 at the step from soil 3, which mineralizes, and its own
    // 0.002.
    EXPECT_NEAR(ns.soil4n, 1.0 - 0.001 - 0.002, ROUNDOFF);
}

TEST(NitrogenStateUpdate, HandComputedDay)
{
    // Expected values added up by hand from the fluxes below.
    epconst_struct epc{};
    nflux_struct nf{};
    nf.leafn_transfer_to_leafn = 0.0001;
    nf.leafn_to_litr1n = 0.00002;
    nf.leafn_to_retransn = 0.00003;
    nf.retransn_to_npool = 0.00004;
    nf.npool_to_leafn = 0.00005;
    nf.npool_to_softstemn_storage = 0.00001;
    nf.npool_to_livestemn = 0.9; // non-woody: not allocated
    nf.litr3n_to_litr2n = 0.000007;
    nf.sminn_to_npool = 0.00006; // taken up later by the mineral nitrogen routine
    nstate_struct ns{};
    ns.leafn = 0.02;
    ns.retransn = 0.001;
    ns.litr3n = 0.01;
    ASSERT_EQ(daily_nitrogen_state_update(epc, nf, ns, 0, 0, 0), 0);
    // Displayed growth adds 0.00005, as much as litterfall and retranslocation remove together, so
    // only the transfer of 0.0001 remains: 0.0201.
    EXPECT_NEAR(ns.leafn, 0.02 + 0.0001 - 0.00002 - 0.00003 + 0.00005, ROUNDOFF);
    EXPECT_NEAR(ns.leafn_transfer, -0.0001, ROUNDOFF);
    EXPECT_NEAR(ns.litr1n, 0.00002, ROUNDOFF);
    EXPECT_NEAR(ns.retransn, 0.001 + 0.00003 - 0.00004, ROUNDOFF);
    // Ends at -0.00002, because the uptake sminn_to_npool is not credited by this update. If it
    // were, the pool would end at 0.00004.
    EXPECT_NEAR(ns.npool, 0.00004 - 0.00005 - 0.00001, ROUNDOFF);
    EXPECT_NEAR(ns.softstemn_storage, 0.00001, ROUNDOFF);
    EXPECT_EQ(ns.livestemn, 0.0);
    EXPECT_NEAR(ns.litr3n, 0.01 - 0.000007, ROUNDOFF);
    EXPECT_NEAR(ns.litr2n, 0.000007, ROUNDOFF);
    // Neither the litter transfer nor the plant uptake counts as exchange between mineral nitrogen
    // and the soil pools.
    EXPECT_EQ(nf.sminn_to_soil_SUM, 0.0);
}

// One row: the debris stock, the amount asked by each of the three equal fluxes, and what should
// be left of both after the limit.
struct fragmentation_case {
    double cwdn;
    double each_flux; // each of the three fluxes asked for
    double expected_each;
    double expected_cwdn;
    const char *why;
};

TEST(NitrogenStateUpdate, FragmentationIsLimitedToTheDebrisNitrogen)
{
    const fragmentation_case cases[] = {
        {0.2, 0.1, 0.2 / 3.0, 0.0, "0.3 asked of 0.2: scaled by 2/3, debris empties"},
        {0.5, 0.1, 0.1, 0.2, "enough debris nitrogen: unscaled"},
        {0.3, 0.1, 0.1, 0.0, "exactly enough"},
        {-0.1, 0.1, 0.0, -0.1, "negative debris gives nothing and is left to be reported"},
    };
    for (const fragmentation_case &c : cases) {
        SCOPED_TRACE(c.why);
        epconst_struct epc{};
        nflux_struct nf{};
        // Three equal requests, so the total demand is three times each_flux and a common scaling
        // factor leaves them equal.
        nf.cwdn_to_litr2n = nf.cwdn_to_litr3n = nf.cwdn_to_litr4n = c.each_flux;
        nstate_struct ns{};
        ns.cwdn = c.cwdn;
        ASSERT_EQ(daily_nitrogen_state_update(epc, nf, ns, 0, 1, 0), 0);
        // The limited value is written back to the flux record, so the fluxes agree with what the
        // pools received: 0.1 x 0.2 / 0.3 = 0.0667 in the first row.
        EXPECT_NEAR(nf.cwdn_to_litr2n, c.expected_each, ROUNDOFF);
        EXPECT_NEAR(nf.cwdn_to_litr4n, c.expected_each, ROUNDOFF);
        // Also covers the third flux, which is not checked by itself: the litter pools together
        // must gain what the debris loses.
        EXPECT_NEAR(ns.litr2n + ns.litr3n + ns.litr4n, 3.0 * c.expected_each, ROUNDOFF);
        EXPECT_NEAR(ns.cwdn, c.expected_cwdn, ROUNDOFF);
    }
}

TEST(WaterStateUpdate, HandComputedDay)
{
    wflux_struct wf{};
    wf.prcp_to_canopyw = 0.5;
    wf.prcp_to_soilw = 8.0;
    wf.prcp_to_snoww = 2.0;
    wf.prcp_to_runoff = 1.5;
    wf.canopyw_evap = 0.3;
    wf.canopyw_to_soilw = 0.1;
    wf.pondw_evap = 0.4;
    wf.snoww_to_soilw = 0.6;
    wf.snoww_subl = 0.2;
    wf.soilw_evap = 1.1;
    // Transpiration comes in twice, as the total that feeds the sink and the evapotranspiration,
    // and per layer, where only the bottom value is used, as a source from below.
    wf.soilw_trans_SUM = 2.2;
    wf.soilw_trans[6] = 0.05;
    // For percolation and diffusion only the last of the seven entries leaves the column. The ones
    // in the upper layers are there to show if inner fluxes were added to the sink, which would
    // give 6.7.
    wf.soilw_percolated = {1, 1, 1, 1, 1, 1, 0.7};
    wf.soilw_diffused = {0, 0, 0, 0, 0, 0, 0.01};
    // Groundwater is summed over all layers, unlike the two fluxes above: 0.25 + 0.5 + 1.0.
    wf.soilw_from_GW = {0, 0, 0, 0, 0.25, 0.5, 1.0};
    wstate_struct ws{};
    ws.canopyw = 0.1;
    ws.snoww = 5.0;
    ws.pond_water = 1.0;
    // The layers add up to 1000. The update only sums them: rain, evaporation and transpiration
    // given above must not change the soil water here.
    ws.soilw = {10, 20, 30, 40, 100, 100, 700};
    ASSERT_EQ(daily_water_state_update(wf, ws), 0);
    EXPECT_NEAR(ws.canopyw, 0.1 + 0.5 - 0.3 - 0.1, ROUNDOFF);
    EXPECT_NEAR(ws.snoww, 5.0 + 2.0 - 0.6 - 0.2, ROUNDOFF);
    EXPECT_NEAR(ws.pond_water, 0.6, ROUNDOFF);
    // 0.5 + 8.0 + 2.0. The 1.5 of direct runoff appears only in the runoff sink.
    EXPECT_NEAR(ws.prcp_src, 10.5, ROUNDOFF); // canopy + soil + snow, runoff not counted
    EXPECT_NEAR(ws.canopyevap_snk, 0.3, ROUNDOFF);
    EXPECT_NEAR(ws.pondwevap_snk, 0.4, ROUNDOFF);
    EXPECT_NEAR(ws.snowsubl_snk, 0.2, ROUNDOFF);
    EXPECT_NEAR(ws.soilevap_snk, 1.1, ROUNDOFF);
    EXPECT_NEAR(ws.trans_snk, 2.2, ROUNDOFF);
    EXPECT_NEAR(ws.runoff_snk, 1.5, ROUNDOFF);
    EXPECT_NEAR(ws.deeppercolation_snk, 0.7, ROUNDOFF);
    EXPECT_NEAR(ws.deepdiffusion_snk, 0.01, ROUNDOFF);
    EXPECT_NEAR(ws.deeptrans_src, 0.05, ROUNDOFF);
    EXPECT_NEAR(ws.groundwater_src, 1.75, ROUNDOFF);
    EXPECT_NEAR(ws.soilw_SUM, 1000.0, ROUNDOFF);
    // canopy evaporation + soil evaporation + transpiration + sublimation, no pond evaporation
    EXPECT_NEAR(wf.evapotransp, 0.3 + 1.1 + 2.2 + 0.2, ROUNDOFF);
}

} // namespace
} // namespace zan
