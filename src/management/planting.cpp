// Planting: on a planting day the utilized part of the seed enters the transfer pools of
// leaves, fine roots, fruit and soft stems in the proportions of the allocation ratios to
// leaf, as carbon and as nitrogen at each organ's C:N ratio; the daily phenology grows it
// into the plant. The part of the seed that is not utilized never enters the site. Reads
// ctrl, epc and the planting record; writes the planting fluxes, the transfer pools and PLTsrc.
#include "event_value.h"
#include "zan/management.h"

namespace zan {

namespace {

constexpr double G_PER_KG = 1000.0; // seed quantity is given in g/m2
constexpr double PERCENT = 100.0;

// Nitrogen of an organ's share of the seed carbon; a C:N ratio of 0 marks an organ the plant
// does not have.
double seed_nitrogen(double carbon, double cn)
{
    return cn > 0.0 ? carbon / cn : 0.0;
}

} // namespace

int planting(const control_struct &ctrl, const epconst_struct &epc, const planting_struct &PLT,
             cflux_struct &cf, nflux_struct &nf, cstate_struct &cs, nstate_struct &ns)
{
    if (PLT.PLT_flag == 0 || PLT.mgmd < 0) {
        return 0;
    }
    const int ny = mgm::event_row(ctrl, PLT.PLT_flag);
    double quantity = 0.0;
    double ccontent = 0.0;
    double utilized = 0.0;
    if (mgm::event_value(PLT.seed_quantity_array, PLT.mgmd, ny, "planting", quantity) != 0 ||
        mgm::event_value(PLT.seed_carbon_array, PLT.mgmd, ny, "planting", ccontent) != 0 ||
        mgm::event_value(PLT.utiliz_coeff_array, PLT.mgmd, ny, "planting", utilized) != 0) {
        return 1;
    }
    const double seed_c = quantity / G_PER_KG * (utilized / PERCENT) * (ccontent / PERCENT);

    const double s =
        1.0 + epc.alloc_frootc_leafc + epc.alloc_fruitc_leafc + epc.alloc_softstemc_leafc;
    cf.leafc_transfer_from_PLT = seed_c / s;
    cf.frootc_transfer_from_PLT = seed_c * epc.alloc_frootc_leafc / s;
    cf.fruitc_transfer_from_PLT = seed_c * epc.alloc_fruitc_leafc / s;
    cf.softstemc_transfer_from_PLT = seed_c * epc.alloc_softstemc_leafc / s;
    nf.leafn_transfer_from_PLT = seed_nitrogen(cf.leafc_transfer_from_PLT, epc.leaf_cn);
    nf.frootn_transfer_from_PLT = seed_nitrogen(cf.frootc_transfer_from_PLT, epc.froot_cn);
    nf.fruitn_transfer_from_PLT = seed_nitrogen(cf.fruitc_transfer_from_PLT, epc.fruit_cn);
    nf.softstemn_transfer_from_PLT = seed_nitrogen(cf.softstemc_transfer_from_PLT, epc.softstem_cn);

    cs.leafc_transfer += cf.leafc_transfer_from_PLT;
    cs.frootc_transfer += cf.frootc_transfer_from_PLT;
    cs.fruitc_transfer += cf.fruitc_transfer_from_PLT;
    cs.softstemc_transfer += cf.softstemc_transfer_from_PLT;
    cs.PLTsrc += cf.leafc_transfer_from_PLT + cf.frootc_transfer_from_PLT +
                 cf.fruitc_transfer_from_PLT + cf.softstemc_transfer_from_PLT;
    ns.leafn_transfer += nf.leafn_transfer_from_PLT;
    ns.frootn_transfer += nf.frootn_transfer_from_PLT;
    ns.fruitn_transfer += nf.fruitn_transfer_from_PLT;
    ns.softstemn_transfer += nf.softstemn_transfer_from_PLT;
    ns.PLTsrc += nf.leafn_transfer_from_PLT + nf.frootn_transfer_from_PLT +
                 nf.fruitn_transfer_from_PLT + nf.softstemn_transfer_from_PLT;
    return 0;
}

} // namespace zan
