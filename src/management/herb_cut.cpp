// Removal of the above-ground herbaceous plant by mowing and harvesting. Each organ (leaf,
// fruit, soft stem) loses its share and its reserves theirs; the standing dead classes lose
// their share. Of the removed organs and standing dead biomass the carried-off share leaves
// the site (with a harvest the whole fruit); the rest is added to the cut-down dead biomass
// by the organ's litter quality, the standing dead biomass by its own class, and every removed
// reserve to its labile class. Reads the EPC litter fractions; writes cstate and nstate.
#include "herb_cut.h"

#include <array>
#include <cstddef>

namespace zan::mgm {

namespace {

constexpr std::size_t N_CLASSES = 4; // labile, unshielded and shielded cellulose, lignin

// One organ: its pools, fluxes, shares and litter quality.
struct organ {
    double *c, *c_storage, *c_transfer;
    double *n, *n_storage, *n_transfer;
    double *to_c, *storage_to_c, *transfer_to_c;
    double *to_n, *storage_to_n, *transfer_to_n;
    double share, reserve_share;
    std::array<double, N_CLASSES> litter; // flab, fucel, fscel, flig
    bool carried_off_whole;
};

// Moves `share` of `pool` into `flux`; returns the amount.
double take(double &pool, double share, double &flux)
{
    flux = pool * share;
    pool -= flux;
    return flux;
}

// What one element (carbon or nitrogen) of the removed material adds up to.
struct removed {
    double organs_to_field = 0.0;                  // organs left on the field (before the share)
    std::array<double, N_CLASSES> by_class{};      // organs left, by litter class
    double carried_whole = 0.0;                    // fruit of a harvest
    double reserves = 0.0;                         // every removed reserve
    std::array<double, N_CLASSES> standing_dead{}; // by class
};

void remove_organ(const organ &o, removed &rc, removed &rn)
{
    const double c = take(*o.c, o.share, *o.to_c);
    const double n = take(*o.n, o.share, *o.to_n);
    rc.reserves += take(*o.c_storage, o.reserve_share, *o.storage_to_c) +
                   take(*o.c_transfer, o.reserve_share, *o.transfer_to_c);
    rn.reserves += take(*o.n_storage, o.reserve_share, *o.storage_to_n) +
                   take(*o.n_transfer, o.reserve_share, *o.transfer_to_n);
    if (o.carried_off_whole) {
        rc.carried_whole += c;
        rn.carried_whole += n;
        return;
    }
    rc.organs_to_field += c;
    rn.organs_to_field += n;
    for (std::size_t k = 0; k < N_CLASSES; ++k) {
        rc.by_class[k] += c * o.litter[k];
        rn.by_class[k] += n * o.litter[k];
    }
}

// Books one element: removal to the sink, transport, and cut-down dead biomass by class.
void book(const removed &r, double remained_prop, double &snk, double &transport,
          const std::array<double *, N_CLASSES> &ctdb)
{
    double stdb = 0.0;
    for (double s : r.standing_dead) {
        stdb += s;
    }
    snk += r.organs_to_field + r.carried_whole + r.reserves + stdb;
    transport += (r.organs_to_field + stdb) * (1.0 - remained_prop) + r.carried_whole;
    for (std::size_t k = 0; k < N_CLASSES; ++k) {
        *ctdb[k] += (r.by_class[k] + r.standing_dead[k]) * remained_prop;
    }
    *ctdb[0] += r.reserves;
}

} // namespace

void cut_herb(const epconst_struct &epc, const herb_cut &cut, const herb_cut_fluxes &f,
              const herb_cut_accounts &acc, cstate_struct &cs, nstate_struct &ns)
{
    const organ organs[] = {
        {&cs.leafc,
         &cs.leafc_storage,
         &cs.leafc_transfer,
         &ns.leafn,
         &ns.leafn_storage,
         &ns.leafn_transfer,
         f.leafc,
         f.leafc_storage,
         f.leafc_transfer,
         f.leafn,
         f.leafn_storage,
         f.leafn_transfer,
         cut.leaf,
         cut.leaf_reserve,
         {epc.leaflitr_flab, epc.leaflitr_fucel, epc.leaflitr_fscel, epc.leaflitr_flig},
         false},
        {&cs.fruitc,
         &cs.fruitc_storage,
         &cs.fruitc_transfer,
         &ns.fruitn,
         &ns.fruitn_storage,
         &ns.fruitn_transfer,
         f.fruitc,
         f.fruitc_storage,
         f.fruitc_transfer,
         f.fruitn,
         f.fruitn_storage,
         f.fruitn_transfer,
         cut.fruit,
         cut.fruit_reserve,
         {epc.fruitlitr_flab, epc.fruitlitr_fucel, epc.fruitlitr_fscel, epc.fruitlitr_flig},
         cut.fruit_carried_off},
        {&cs.softstemc,
         &cs.softstemc_storage,
         &cs.softstemc_transfer,
         &ns.softstemn,
         &ns.softstemn_storage,
         &ns.softstemn_transfer,
         f.softstemc,
         f.softstemc_storage,
         f.softstemc_transfer,
         f.softstemn,
         f.softstemn_storage,
         f.softstemn_transfer,
         cut.softstem,
         cut.softstem_reserve,
         {epc.softstemlitr_flab, epc.softstemlitr_fucel, epc.softstemlitr_fscel,
          epc.softstemlitr_flig},
         false},
    };
    removed rc;
    removed rn;
    for (const organ &o : organs) {
        remove_organ(o, rc, rn);
    }
    rc.reserves += take(cs.gresp_storage, cut.plant_reserve, *f.gresp_storage) +
                   take(cs.gresp_transfer, cut.plant_reserve, *f.gresp_transfer);
    rn.reserves += take(ns.retransn, cut.plant_reserve, *f.retransn);

    const std::array<double *, N_CLASSES> stdb_c = {&cs.STDB_litr1c, &cs.STDB_litr2c,
                                                    &cs.STDB_litr3c, &cs.STDB_litr4c};
    const std::array<double *, N_CLASSES> stdb_n = {&ns.STDB_litr1n, &ns.STDB_litr2n,
                                                    &ns.STDB_litr3n, &ns.STDB_litr4n};
    *f.STDBc = 0.0;
    *f.STDBn = 0.0;
    for (std::size_t k = 0; k < N_CLASSES; ++k) {
        double flux = 0.0;
        *f.STDBc += take(*stdb_c[k], cut.standing_dead, flux);
        rc.standing_dead[k] = flux;
        *f.STDBn += take(*stdb_n[k], cut.standing_dead, flux);
        rn.standing_dead[k] = flux;
    }
    // Standing dead biomass leaves its own account as it is removed.
    cs.STDBc -= *f.STDBc;
    cs.SNSCsrc += *f.STDBc;
    ns.STDBn -= *f.STDBn;
    ns.SNSCsrc += *f.STDBn;

    book(rc, cut.remained_prop, *acc.snk_c, *acc.transport_c,
         {&cs.CTDB_litr1c, &cs.CTDB_litr2c, &cs.CTDB_litr3c, &cs.CTDB_litr4c});
    book(rn, cut.remained_prop, *acc.snk_n, *acc.transport_n,
         {&ns.CTDB_litr1n, &ns.CTDB_litr2n, &ns.CTDB_litr3n, &ns.CTDB_litr4n});
}

} // namespace zan::mgm
