// Growth respiration of the day: a fixed share (the EPC growth respiration ratio) of the new
// carbon allocated from the assimilate pool to each plant compartment and its storage; the
// respiration of storage growth is paid in full when the carbon enters storage, so growth
// from the transfer pools is charged nothing. Reads the allocation and transfer fluxes of
// cflux_struct and writes its growth-respiration fluxes; the compartments of the other life
// form (woody or non-woody) are left untouched.
#include "zan/cn.h"

namespace zan {

namespace {

// Share of the growth respiration of storage growth paid when the carbon enters storage;
// the rest would be paid when it leaves the transfer pool.
constexpr double STORAGE_GR_SHARE = 1.0;

} // namespace

int growth_resp(const epconst_struct &epc, cflux_struct &cf)
{
    const double g1 = epc.GR_ratio;
    const double g2 = STORAGE_GR_SHARE;

    cf.cpool_leaf_gr = cf.cpool_to_leafc * g1;
    cf.cpool_froot_gr = cf.cpool_to_frootc * g1;
    cf.cpool_leaf_storage_gr = cf.cpool_to_leafc_storage * g1 * g2;
    cf.cpool_froot_storage_gr = cf.cpool_to_frootc_storage * g1 * g2;
    cf.transfer_leaf_gr = cf.leafc_transfer_to_leafc * g1 * (1.0 - g2);
    cf.transfer_froot_gr = cf.frootc_transfer_to_frootc * g1 * (1.0 - g2);
    cf.cpool_fruit_gr = cf.cpool_to_fruitc * g1;
    cf.cpool_fruit_storage_gr = cf.cpool_to_fruitc_storage * g1 * g2;
    cf.transfer_fruit_gr = cf.fruitc_transfer_to_fruitc * g1 * (1.0 - g2);

    if (epc.woody == 0) {
        cf.cpool_softstem_gr = cf.cpool_to_softstemc * g1;
        cf.cpool_softstem_storage_gr = cf.cpool_to_softstemc_storage * g1 * g2;
        cf.transfer_softstem_gr = cf.softstemc_transfer_to_softstemc * g1 * (1.0 - g2);
    } else {
        cf.cpool_livestem_gr = cf.cpool_to_livestemc * g1;
        cf.cpool_deadstem_gr = cf.cpool_to_deadstemc * g1;
        cf.cpool_livecroot_gr = cf.cpool_to_livecrootc * g1;
        cf.cpool_deadcroot_gr = cf.cpool_to_deadcrootc * g1;
        cf.cpool_livestem_storage_gr = cf.cpool_to_livestemc_storage * g1 * g2;
        cf.cpool_deadstem_storage_gr = cf.cpool_to_deadstemc_storage * g1 * g2;
        cf.cpool_livecroot_storage_gr = cf.cpool_to_livecrootc_storage * g1 * g2;
        cf.cpool_deadcroot_storage_gr = cf.cpool_to_deadcrootc_storage * g1 * g2;
        cf.transfer_livestem_gr = cf.livestemc_transfer_to_livestemc * g1 * (1.0 - g2);
        cf.transfer_deadstem_gr = cf.deadstemc_transfer_to_deadstemc * g1 * (1.0 - g2);
        cf.transfer_livecroot_gr = cf.livecrootc_transfer_to_livecrootc * g1 * (1.0 - g2);
        cf.transfer_deadcroot_gr = cf.deadcrootc_transfer_to_deadcrootc * g1 * (1.0 - g2);
    }
    return 0;
}

} // namespace zan
