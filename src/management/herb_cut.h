// Removal of the above-ground parts of a herbaceous plant, shared by mowing and harvesting:
// leaves, fruit and soft stem with their reserves, and the standing dead biomass. The removed
// organs are carried off the site in part; the rest and the removed reserves become cut-down
// dead biomass by litter quality.
#pragma once

#include "zan/carbon_records.h"
#include "zan/nitrogen_records.h"
#include "zan/site_epc_records.h"

namespace zan::mgm {

// Shares removed today (each 0 to 1).
struct herb_cut {
    double leaf = 0.0;              // of the leaf pool
    double fruit = 0.0;             // of the fruit pool
    double softstem = 0.0;          // of the soft stem pool
    double leaf_reserve = 0.0;      // of the leaf storage and transfer pools
    double fruit_reserve = 0.0;     // of the fruit storage and transfer pools
    double softstem_reserve = 0.0;  // of the soft stem storage and transfer pools
    double plant_reserve = 0.0;     // of the growth respiration reserves and retranslocated N
    double standing_dead = 0.0;     // of every standing dead class
    double remained_prop = 0.0;     // of the removed organs, left on the field
    bool fruit_carried_off = false; // the whole removed fruit leaves the site (a harvest)
};

// The operation's removal fluxes, written by cut_herb.
struct herb_cut_fluxes {
    double *leafc, *leafc_storage, *leafc_transfer;
    double *fruitc, *fruitc_storage, *fruitc_transfer;
    double *softstemc, *softstemc_storage, *softstemc_transfer;
    double *gresp_storage, *gresp_transfer, *STDBc;
    double *leafn, *leafn_storage, *leafn_transfer;
    double *fruitn, *fruitn_storage, *fruitn_transfer;
    double *softstemn, *softstemn_storage, *softstemn_transfer;
    double *retransn, *STDBn;
};

// The operation's accounts: what it removed from the plant and what it carried off.
struct herb_cut_accounts {
    double *snk_c, *snk_n;
    double *transport_c, *transport_n;
};

// Removes the shares from the plant and standing dead pools, writes the fluxes, adds the
// removal to the sink accounts (the standing dead part also to SNSCsrc), the carried-off part
// to the transport accounts and the rest to the cut-down dead biomass.
void cut_herb(const epconst_struct &epc, const herb_cut &cut, const herb_cut_fluxes &f,
              const herb_cut_accounts &acc, cstate_struct &cs, nstate_struct &ns);

} // namespace zan::mgm
