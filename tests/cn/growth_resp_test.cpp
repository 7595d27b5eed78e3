// Growth respiration on the day's allocation of new carbon.
#include <gtest/gtest.h>

#include "zan/cn.h"

namespace zan {
namespace {

// Negative, so it cannot be confused with the 0.3 or 0.0 that a computed flux takes in this test.
constexpr double UNTOUCHED = -1.0; // marks a flux of the other life form

// Every allocation and transfer flux 1 kgC/m2, growth respiration ratio 0.3: each new
// displayed or storage growth is charged 0.3 at once, transfer growth nothing. The
// compartments of the other life form keep whatever they held.
TEST(GrowthResp, ChargesNewAndStorageGrowthButNotTransfer)
{
    for (int woody : {0, 1}) {
        SCOPED_TRACE(woody);
        cflux_struct cf;
        cf.cpool_to_leafc = cf.cpool_to_leafc_storage = cf.leafc_transfer_to_leafc = 1.0;
        cf.cpool_to_frootc = cf.cpool_to_frootc_storage = cf.frootc_transfer_to_frootc = 1.0;
        cf.cpool_to_fruitc = cf.cpool_to_fruitc_storage = cf.fruitc_transfer_to_fruitc = 1.0;
        cf.cpool_to_softstemc = cf.cpool_to_softstemc_storage = 1.0;
        cf.softstemc_transfer_to_softstemc = 1.0;
        cf.cpool_to_livestemc = cf.cpool_to_livestemc_storage = 1.0;
        cf.cpool_to_deadstemc = cf.cpool_to_deadstemc_storage = 1.0;
        cf.cpool_to_livecrootc = cf.cpool_to_livecrootc_storage = 1.0;
        cf.cpool_to_deadcrootc = cf.cpool_to_deadcrootc_storage = 1.0;
        cf.livestemc_transfer_to_livestemc = cf.deadstemc_transfer_to_deadstemc = 1.0;
        cf.livecrootc_transfer_to_livecrootc = cf.deadcrootc_transfer_to_deadcrootc = 1.0;
        // The fifteen fluxes that depend on the life form: three of the soft stem and twelve of
        // live and dead stem and coarse root. Leaf, fine root and fruit fluxes are left out
        // because both life forms get them.
        double *other[] = {&cf.cpool_softstem_gr,          &cf.cpool_softstem_storage_gr,
                           &cf.transfer_softstem_gr,       &cf.cpool_livestem_gr,
                           &cf.cpool_deadstem_gr,          &cf.cpool_livecroot_gr,
                           &cf.cpool_deadcroot_gr,         &cf.cpool_livestem_storage_gr,
                           &cf.cpool_deadstem_storage_gr,  &cf.cpool_livecroot_storage_gr,
                           &cf.cpool_deadcroot_storage_gr, &cf.transfer_livestem_gr,
                           &cf.transfer_deadstem_gr,       &cf.transfer_livecroot_gr,
                           &cf.transfer_deadcroot_gr};
        // The markers must be in place before the call. Afterwards a member that was skipped still
        // holds -1, while one that was wrongly set to zero shows up as 0.
        for (double *p : other) {
            *p = UNTOUCHED;
        }
        epconst_struct epc;
        epc.GR_ratio = 0.3;
        epc.woody = woody;
        // An assertion rather than an expectation: if the call fails, the fluxes below say
        // nothing, so the test ends here.
        ASSERT_EQ(growth_resp(epc, cf), 0);

        // Charged for both life forms: growth 1.0 times ratio 0.3, separately for the displayed
        // and the storage part.
        for (double v : {cf.cpool_leaf_gr, cf.cpool_leaf_storage_gr, cf.cpool_froot_gr,
                         cf.cpool_froot_storage_gr, cf.cpool_fruit_gr, cf.cpool_fruit_storage_gr}) {
            EXPECT_DOUBLE_EQ(v, 0.3);
        }
        for (double v : {cf.transfer_leaf_gr, cf.transfer_froot_gr, cf.transfer_fruit_gr}) {
            // The transfer fluxes were 1.0, so any charge on them would show here as 0.3. Zero is
            // exact and needs no tolerance.
            EXPECT_EQ(v, 0.0);
        }
        // With woody 0 the soft stem is charged like a leaf, 0.3 and 0.0 for transfer; with woody
        // 1 the marker has to survive.
        const double soft = woody != 0 ? UNTOUCHED : 0.3;
        const double soft_transfer = woody != 0 ? UNTOUCHED : 0.0;
        EXPECT_DOUBLE_EQ(cf.cpool_softstem_gr, soft);
        EXPECT_DOUBLE_EQ(cf.cpool_softstem_storage_gr, soft);
        EXPECT_DOUBLE_EQ(cf.transfer_softstem_gr, soft_transfer);
        // The mirror image of the soft stem: wood is charged only when woody is set, so in each
        // pass exactly one of the two groups keeps its markers.
        const double wood = woody != 0 ? 0.3 : UNTOUCHED;
        const double wood_transfer = woody != 0 ? 0.0 : UNTOUCHED;
        for (double v :
             {cf.cpool_livestem_gr, cf.cpool_deadstem_gr, cf.cpool_livecroot_gr,
              cf.cpool_deadcroot_gr, cf.cpool_livestem_storage_gr, cf.cpool_deadstem_storage_gr,
              cf.cpool_livecroot_storage_gr, cf.cpool_deadcroot_storage_gr}) {
            EXPECT_DOUBLE_EQ(v, wood);
        }
        for (double v : {cf.transfer_livestem_gr, cf.transfer_deadstem_gr, cf.transfer_livecroot_gr,
                         cf.transfer_deadcroot_gr}) {
            EXPECT_DOUBLE_EQ(v, wood_transfer);
        }
    }
}

} // namespace
} // namespace zan
