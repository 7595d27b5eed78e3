// Carbon records: pools and balance accumulators, the day's fluxes, and the first-year values
// of the initial state. The run driver owns one instance of each; the flux record is zeroed at
// the start of every day and its fluxes are moved into the pools by the daily state update and
// by the mortality, senescence and management routines.
//
// Plant compartments: leaf, froot (fine root), livestem, deadstem, livecroot, deadcroot (coarse
// root), fruit and softstem (stem of non-woody plants). Each has a displayed pool and two
// reserves: _storage (set aside for the next growth period) and _transfer (moving into the
// displayed pool during the growth period). Litter classes: litr1 labile, litr2 unshielded
// cellulose, litr3 shielded cellulose, litr4 lignin; cwd coarse woody debris. STDB is wilted
// standing biomass, CTDB cut-down biomass; soil1 to soil4 are soil organic matter, fast to slow.
// Operation codes: SNSC senescence, PLT planting, THN thinning, MOW mowing, HRV harvesting,
// PLG ploughing, GRZ grazing, FRZ fertilizing.
#pragma once

namespace zan {

// Carbon pools and run-long accumulators, in kgC/m2. Accumulators (_src, _snk, src, snk,
// _transportC) are zeroed once before the first day and only increase afterwards.
struct cstate_struct {
    double leafc = 0.0;               // leaf carbon
    double leafc_storage = 0.0;       // leaf storage reserve
    double leafc_transfer = 0.0;      // leaf transfer reserve
    double frootc = 0.0;              // fine root carbon
    double frootc_storage = 0.0;      // fine root storage reserve
    double frootc_transfer = 0.0;     // fine root transfer reserve
    double livestemc = 0.0;           // live stem carbon
    double livestemc_storage = 0.0;   // live stem storage reserve
    double livestemc_transfer = 0.0;  // live stem transfer reserve
    double deadstemc = 0.0;           // dead stem carbon
    double deadstemc_storage = 0.0;   // dead stem storage reserve
    double deadstemc_transfer = 0.0;  // dead stem transfer reserve
    double livecrootc = 0.0;          // live coarse root carbon
    double livecrootc_storage = 0.0;  // live coarse root storage reserve
    double livecrootc_transfer = 0.0; // live coarse root transfer reserve
    double deadcrootc = 0.0;          // dead coarse root carbon
    double deadcrootc_storage = 0.0;  // dead coarse root storage reserve
    double deadcrootc_transfer = 0.0; // dead coarse root transfer reserve
    double gresp_storage = 0.0;       // reserved for growth respiration of storage growth
    double gresp_transfer = 0.0;      // growth respiration reserve being paid out
    double cwdc = 0.0;                // coarse woody debris
    double litr1c = 0.0;              // labile litter
    double litr2c = 0.0;              // unshielded cellulose litter
    double litr3c = 0.0;              // shielded cellulose litter
    double litr4c = 0.0;              // lignin litter
    double litr_aboveground = 0.0;    // litter carbon from above-ground inputs
    double litr_belowground = 0.0;    // litter carbon from below-ground inputs
    double STDB_litr1c = 0.0;         // wilted standing biomass, labile
    double STDB_litr2c = 0.0;         // wilted standing biomass, unshielded cellulose
    double STDB_litr3c = 0.0;         // wilted standing biomass, shielded cellulose
    double STDB_litr4c = 0.0;         // wilted standing biomass, lignin
    double STDBc = 0.0;               // sum of the wilted standing biomass classes
    double CTDB_litr1c = 0.0;         // cut-down biomass, labile
    double CTDB_litr2c = 0.0;         // cut-down biomass, unshielded cellulose
    double CTDB_litr3c = 0.0;         // cut-down biomass, shielded cellulose
    double CTDB_litr4c = 0.0;         // cut-down biomass, lignin
    double CTDB_cwdc = 0.0;           // cut-down biomass, woody debris
    double CTDBc = 0.0;               // sum of the cut-down biomass classes
    double soil1c = 0.0;              // fast soil organic matter
    double soil2c = 0.0;              // medium soil organic matter
    double soil3c = 0.0;              // slow soil organic matter
    double soil4c = 0.0;              // recalcitrant soil organic matter
    double cpool = 0.0;               // the day's assimilate pool
    double psnsun_src = 0.0;          // photosynthesis of sunlit leaves
    double psnshade_src = 0.0;        // photosynthesis of shaded leaves
    double leaf_mr_snk = 0.0;         // leaf maintenance respiration
    double leaf_gr_snk = 0.0;         // leaf growth respiration
    double froot_mr_snk = 0.0;        // fine root maintenance respiration
    double froot_gr_snk = 0.0;        // fine root growth respiration
    double livestem_mr_snk = 0.0;     // live stem maintenance respiration
    double livestem_gr_snk = 0.0;     // live stem growth respiration
    double deadstem_gr_snk = 0.0;     // dead stem growth respiration
    double livecroot_mr_snk = 0.0;    // live coarse root maintenance respiration
    double livecroot_gr_snk = 0.0;    // live coarse root growth respiration
    double deadcroot_gr_snk = 0.0;    // dead coarse root growth respiration
    double litr1_hr_snk = 0.0;        // heterotrophic respiration of labile litter
    double litr2_hr_snk = 0.0;        // heterotrophic respiration of unshielded cellulose litter
    double litr4_hr_snk = 0.0;        // heterotrophic respiration of lignin litter
    double soil1_hr_snk = 0.0;        // heterotrophic respiration of soil pool 1
    double soil2_hr_snk = 0.0;        // heterotrophic respiration of soil pool 2
    double soil3_hr_snk = 0.0;        // heterotrophic respiration of soil pool 3
    double soil4_hr_snk = 0.0;        // heterotrophic respiration of soil pool 4
    double fire_snk = 0.0;            // carbon lost to fire
    double SNSCsnk = 0.0;             // moved from the living plant into wilted standing biomass
    double SNSCsrc = 0.0;             // leaving wilted standing biomass (litter or removal)
    double PLTsrc = 0.0;              // seed carbon added by planting
    double THNsnk = 0.0;              // removed from the plant by thinning
    double THNsrc = 0.0;              // returned to litter and debris by thinning
    double THN_transportC = 0.0;      // carried off the site by thinning
    double MOWsnk = 0.0;              // removed from the plant by mowing
    double MOWsrc = 0.0;              // returned to litter by mowing
    double MOW_transportC = 0.0;      // carried off the site by mowing
    double HRVsnk = 0.0;              // removed from the plant by harvesting
    double HRVsrc = 0.0;              // returned to litter by harvesting
    double HRV_transportC = 0.0;      // carried off the site by harvesting
    double PLGsnk = 0.0;              // removed from plant and standing biomass by ploughing
    double PLGsrc = 0.0;              // released from the ploughing pool into litter
    double PLG_cpool = 0.0;           // carbon currently held in the ploughing pool (a pool)
    double GRZsnk = 0.0;              // eaten by grazing animals
    double GRZsrc = 0.0;              // returned as excrement
    double FRZsrc = 0.0;              // organic carbon added with fertilizer
    double fruitc = 0.0;              // fruit carbon
    double fruitc_storage = 0.0;      // fruit storage reserve
    double fruitc_transfer = 0.0;     // fruit transfer reserve
    double fruit_gr_snk = 0.0;        // fruit growth respiration
    double fruit_mr_snk = 0.0;        // fruit maintenance respiration
    double softstemc = 0.0;           // soft stem carbon
    double softstemc_storage = 0.0;   // soft stem storage reserve
    double softstemc_transfer = 0.0;  // soft stem transfer reserve
    double softstem_gr_snk = 0.0;     // soft stem growth respiration
    double softstem_mr_snk = 0.0;     // soft stem maintenance respiration
    double balanceERR = 0.0;          // largest day-to-day change of the carbon balance residual
};

// Carbon fluxes of the current day by process, in kgC/m2 per day; zeroed every day.
// Names read source_to_destination; an m_ prefix marks mortality, fire and senescence losses.
struct cflux_struct {
    // whole-plant mortality into litter and woody debris
    double m_leafc_to_litr1c = 0.0;               // leaf to labile litter
    double m_leafc_to_litr2c = 0.0;               // leaf to unshielded cellulose litter
    double m_leafc_to_litr3c = 0.0;               // leaf to shielded cellulose litter
    double m_leafc_to_litr4c = 0.0;               // leaf to lignin litter
    double m_frootc_to_litr1c = 0.0;              // fine root to labile litter
    double m_frootc_to_litr2c = 0.0;              // fine root to unshielded cellulose litter
    double m_frootc_to_litr3c = 0.0;              // fine root to shielded cellulose litter
    double m_frootc_to_litr4c = 0.0;              // fine root to lignin litter
    double m_leafc_storage_to_litr1c = 0.0;       // leaf storage to labile litter
    double m_frootc_storage_to_litr1c = 0.0;      // fine root storage to labile litter
    double m_livestemc_storage_to_litr1c = 0.0;   // live stem storage to labile litter
    double m_deadstemc_storage_to_litr1c = 0.0;   // dead stem storage to labile litter
    double m_livecrootc_storage_to_litr1c = 0.0;  // live coarse root storage to labile litter
    double m_deadcrootc_storage_to_litr1c = 0.0;  // dead coarse root storage to labile litter
    double m_leafc_transfer_to_litr1c = 0.0;      // leaf transfer to labile litter
    double m_frootc_transfer_to_litr1c = 0.0;     // fine root transfer to labile litter
    double m_livestemc_transfer_to_litr1c = 0.0;  // live stem transfer to labile litter
    double m_deadstemc_transfer_to_litr1c = 0.0;  // dead stem transfer to labile litter
    double m_livecrootc_transfer_to_litr1c = 0.0; // live coarse root transfer to labile litter
    double m_deadcrootc_transfer_to_litr1c = 0.0; // dead coarse root transfer to labile litter
    double m_livestemc_to_cwdc = 0.0;             // live stem to woody debris
    double m_deadstemc_to_cwdc = 0.0;             // dead stem to woody debris
    double m_livecrootc_to_cwdc = 0.0;            // live coarse root to woody debris
    double m_deadcrootc_to_cwdc = 0.0;            // dead coarse root to woody debris
    double m_gresp_storage_to_litr1c = 0.0;       // growth resp. storage to labile litter
    double m_gresp_transfer_to_litr1c = 0.0;      // growth resp. transfer to labile litter
    double m_softstemc_to_litr1c = 0.0;           // soft stem to labile litter
    double m_softstemc_to_litr2c = 0.0;           // soft stem to unshielded cellulose litter
    double m_softstemc_to_litr3c = 0.0;           // soft stem to shielded cellulose litter
    double m_softstemc_to_litr4c = 0.0;           // soft stem to lignin litter
    double m_softstemc_storage_to_litr1c = 0.0;   // soft stem storage to labile litter
    double m_softstemc_transfer_to_litr1c = 0.0;  // soft stem transfer to labile litter
    double m_fruitc_to_litr1c = 0.0;              // fruit to labile litter
    double m_fruitc_to_litr2c = 0.0;              // fruit to unshielded cellulose litter
    double m_fruitc_to_litr3c = 0.0;              // fruit to shielded cellulose litter
    double m_fruitc_to_litr4c = 0.0;              // fruit to lignin litter
    double m_fruitc_storage_to_litr1c = 0.0;      // fruit storage to labile litter
    double m_fruitc_transfer_to_litr1c = 0.0;     // fruit transfer to labile litter
    // fire losses of every pool
    double m_leafc_to_fire = 0.0;               // fire loss of leaf
    double m_frootc_to_fire = 0.0;              // fire loss of fine root
    double m_leafc_storage_to_fire = 0.0;       // fire loss of leaf storage
    double m_frootc_storage_to_fire = 0.0;      // fire loss of fine root storage
    double m_livestemc_storage_to_fire = 0.0;   // fire loss of live stem storage
    double m_deadstemc_storage_to_fire = 0.0;   // fire loss of dead stem storage
    double m_livecrootc_storage_to_fire = 0.0;  // fire loss of live coarse root storage
    double m_deadcrootc_storage_to_fire = 0.0;  // fire loss of dead coarse root storage
    double m_leafc_transfer_to_fire = 0.0;      // fire loss of leaf transfer
    double m_frootc_transfer_to_fire = 0.0;     // fire loss of fine root transfer
    double m_livestemc_transfer_to_fire = 0.0;  // fire loss of live stem transfer
    double m_deadstemc_transfer_to_fire = 0.0;  // fire loss of dead stem transfer
    double m_livecrootc_transfer_to_fire = 0.0; // fire loss of live coarse root transfer
    double m_deadcrootc_transfer_to_fire = 0.0; // fire loss of dead coarse root transfer
    double m_livestemc_to_fire = 0.0;           // fire loss of live stem
    double m_deadstemc_to_fire = 0.0;           // fire loss of dead stem
    double m_livecrootc_to_fire = 0.0;          // fire loss of live coarse root
    double m_deadcrootc_to_fire = 0.0;          // fire loss of dead coarse root
    double m_gresp_storage_to_fire = 0.0;       // fire loss of growth resp. storage
    double m_gresp_transfer_to_fire = 0.0;      // fire loss of growth resp. transfer
    double m_litr1c_to_fire = 0.0;              // fire loss of labile litter
    double m_litr2c_to_fire = 0.0;              // fire loss of unshielded cellulose litter
    double m_litr3c_to_fire = 0.0;              // fire loss of shielded cellulose litter
    double m_litr4c_to_fire = 0.0;              // fire loss of lignin litter
    double m_cwdc_to_fire = 0.0;                // fire loss of woody debris
    double m_fruitc_to_fire = 0.0;              // fire loss of fruit
    double m_fruitc_storage_to_fire = 0.0;      // fire loss of fruit storage
    double m_fruitc_transfer_to_fire = 0.0;     // fire loss of fruit transfer
    double m_softstemc_to_fire = 0.0;           // fire loss of soft stem
    double m_softstemc_storage_to_fire = 0.0;   // fire loss of soft stem storage
    double m_softstemc_transfer_to_fire = 0.0;  // fire loss of soft stem transfer
    double m_STDBc_to_fire = 0.0;               // fire loss of wilted standing biomass
    double m_CTDBc_to_fire = 0.0;               // fire loss of cut-down biomass
    // senescence: living plant into wilted standing biomass, standing biomass into litter
    double m_vegc_to_SNSC = 0.0;            // total plant carbon moved into wilted standing biomass
    double m_leafc_to_SNSC = 0.0;           // leaf into wilted standing biomass
    double m_frootc_to_SNSC = 0.0;          // fine root into wilted standing biomass
    double m_leafc_storage_to_SNSC = 0.0;   // leaf storage into wilted standing biomass
    double m_frootc_storage_to_SNSC = 0.0;  // fine root storage into wilted standing biomass
    double m_leafc_transfer_to_SNSC = 0.0;  // leaf transfer into wilted standing biomass
    double m_frootc_transfer_to_SNSC = 0.0; // fine root transfer into wilted standing biomass
    double m_gresp_storage_to_SNSC = 0.0;   // growth resp. storage into wilted standing biomass
    double m_gresp_transfer_to_SNSC = 0.0;  // growth resp. transfer into wilted standing biomass
    double m_STDBc_to_SNSC = 0.0;           // wilted standing biomass turning into litter
    double SNSC_to_litr1c = 0.0;            // senescence return to labile litter
    double SNSC_to_litr2c = 0.0;            // senescence return to unshielded cellulose litter
    double SNSC_to_litr3c = 0.0;            // senescence return to shielded cellulose litter
    double SNSC_to_litr4c = 0.0;            // senescence return to lignin litter
    double m_fruitc_to_SNSC = 0.0;          // fruit into wilted standing biomass
    double m_fruitc_storage_to_SNSC = 0.0;  // fruit storage into wilted standing biomass
    double m_fruitc_transfer_to_SNSC = 0.0; // fruit transfer into wilted standing biomass
    double m_softstemc_to_SNSC = 0.0;       // soft stem into wilted standing biomass
    double m_softstemc_storage_to_SNSC = 0.0;  // soft stem storage into wilted standing biomass
    double m_softstemc_transfer_to_SNSC = 0.0; // soft stem transfer into wilted standing biomass
    // phenological transfer growth
    double leafc_transfer_to_leafc = 0.0;           // leaf
    double frootc_transfer_to_frootc = 0.0;         // fine root
    double livestemc_transfer_to_livestemc = 0.0;   // live stem
    double deadstemc_transfer_to_deadstemc = 0.0;   // dead stem
    double livecrootc_transfer_to_livecrootc = 0.0; // live coarse root
    double deadcrootc_transfer_to_deadcrootc = 0.0; // dead coarse root
    double fruitc_transfer_to_fruitc = 0.0;         // fruit
    double softstemc_transfer_to_softstemc = 0.0;   // soft stem
    // phenological litterfall and turnover
    double leafc_to_litr1c = 0.0;     // leaf to labile litter
    double leafc_to_litr2c = 0.0;     // leaf to unshielded cellulose litter
    double leafc_to_litr3c = 0.0;     // leaf to shielded cellulose litter
    double leafc_to_litr4c = 0.0;     // leaf to lignin litter
    double frootc_to_litr1c = 0.0;    // fine root to labile litter
    double frootc_to_litr2c = 0.0;    // fine root to unshielded cellulose litter
    double frootc_to_litr3c = 0.0;    // fine root to shielded cellulose litter
    double frootc_to_litr4c = 0.0;    // fine root to lignin litter
    double fruitc_to_litr1c = 0.0;    // fruit to labile litter
    double fruitc_to_litr2c = 0.0;    // fruit to unshielded cellulose litter
    double fruitc_to_litr3c = 0.0;    // fruit to shielded cellulose litter
    double fruitc_to_litr4c = 0.0;    // fruit to lignin litter
    double softstemc_to_litr1c = 0.0; // soft stem to labile litter
    double softstemc_to_litr2c = 0.0; // soft stem to unshielded cellulose litter
    double softstemc_to_litr3c = 0.0; // soft stem to shielded cellulose litter
    double softstemc_to_litr4c = 0.0; // soft stem to lignin litter
    // maintenance respiration
    double leaf_day_mr = 0.0;   // leaf, daylight hours
    double leaf_night_mr = 0.0; // leaf, night hours
    double froot_mr = 0.0;      // fine root
    double livestem_mr = 0.0;   // live stem
    double livecroot_mr = 0.0;  // live coarse root
    double fruit_mr = 0.0;      // fruit
    double softstem_mr = 0.0;   // soft stem
    // gross photosynthesis into the assimilate pool
    double psnsun_to_cpool = 0.0;   // sunlit leaves
    double psnshade_to_cpool = 0.0; // shaded leaves
    // fragmentation of coarse woody debris
    double cwdc_to_litr2c = 0.0; // woody debris to unshielded cellulose litter
    double cwdc_to_litr3c = 0.0; // woody debris to shielded cellulose litter
    double cwdc_to_litr4c = 0.0; // woody debris to lignin litter
    // decomposition: heterotrophic respiration (_hr) and transfers along the litter-soil cascade
    double litr1_hr = 0.0;         // respiration of labile litter
    double litr1c_to_soil1c = 0.0; // labile litter to soil pool 1
    double litr2_hr = 0.0;         // respiration of unshielded cellulose litter
    double litr2c_to_soil2c = 0.0; // unshielded cellulose litter to soil pool 2
    double litr3c_to_litr2c = 0.0; // shielded cellulose litter to unshielded cellulose litter
    double litr4_hr = 0.0;         // respiration of lignin litter
    double litr4c_to_soil3c = 0.0; // lignin litter to soil pool 3
    double soil1_hr = 0.0;         // respiration of soil pool 1
    double soil1c_to_soil2c = 0.0; // soil pool 1 to soil pool 2
    double soil2_hr = 0.0;         // respiration of soil pool 2
    double soil2c_to_soil3c = 0.0; // soil pool 2 to soil pool 3
    double soil3_hr = 0.0;         // respiration of soil pool 3
    double soil3c_to_soil4c = 0.0; // soil pool 3 to soil pool 4
    double soil4_hr = 0.0;         // respiration of soil pool 4
    // daily allocation of new carbon
    double cpool_to_leafc = 0.0;              // assimilate pool to leaf
    double cpool_to_leafc_storage = 0.0;      // assimilate pool to leaf storage
    double cpool_to_frootc = 0.0;             // assimilate pool to fine root
    double cpool_to_frootc_storage = 0.0;     // assimilate pool to fine root storage
    double cpool_to_livestemc = 0.0;          // assimilate pool to live stem
    double cpool_to_livestemc_storage = 0.0;  // assimilate pool to live stem storage
    double cpool_to_deadstemc = 0.0;          // assimilate pool to dead stem
    double cpool_to_deadstemc_storage = 0.0;  // assimilate pool to dead stem storage
    double cpool_to_livecrootc = 0.0;         // assimilate pool to live coarse root
    double cpool_to_livecrootc_storage = 0.0; // assimilate pool to live coarse root storage
    double cpool_to_deadcrootc = 0.0;         // assimilate pool to dead coarse root
    double cpool_to_deadcrootc_storage = 0.0; // assimilate pool to dead coarse root storage
    double cpool_to_gresp_storage = 0.0;      // assimilate pool to growth resp. storage
    double cpool_to_fruitc = 0.0;             // assimilate pool to fruit
    double cpool_to_fruitc_storage = 0.0;     // assimilate pool to fruit storage
    double cpool_to_softstemc = 0.0;          // assimilate pool to soft stem
    double cpool_to_softstemc_storage = 0.0;  // assimilate pool to soft stem storage
    // growth respiration of new displayed growth and new storage growth (paid from cpool) and
    // of transfer growth (paid from gresp_transfer)
    double cpool_leaf_gr = 0.0;              // new leaf growth
    double cpool_leaf_storage_gr = 0.0;      // new leaf storage growth
    double transfer_leaf_gr = 0.0;           // leaf transfer growth
    double cpool_froot_gr = 0.0;             // new fine root growth
    double cpool_froot_storage_gr = 0.0;     // new fine root storage growth
    double transfer_froot_gr = 0.0;          // fine root transfer growth
    double cpool_livestem_gr = 0.0;          // new live stem growth
    double cpool_livestem_storage_gr = 0.0;  // new live stem storage growth
    double transfer_livestem_gr = 0.0;       // live stem transfer growth
    double cpool_deadstem_gr = 0.0;          // new dead stem growth
    double cpool_deadstem_storage_gr = 0.0;  // new dead stem storage growth
    double transfer_deadstem_gr = 0.0;       // dead stem transfer growth
    double cpool_livecroot_gr = 0.0;         // new live coarse root growth
    double cpool_livecroot_storage_gr = 0.0; // new live coarse root storage growth
    double transfer_livecroot_gr = 0.0;      // live coarse root transfer growth
    double cpool_deadcroot_gr = 0.0;         // new dead coarse root growth
    double cpool_deadcroot_storage_gr = 0.0; // new dead coarse root storage growth
    double transfer_deadcroot_gr = 0.0;      // dead coarse root transfer growth
    double cpool_fruit_gr = 0.0;             // new fruit growth
    double cpool_fruit_storage_gr = 0.0;     // new fruit storage growth
    double transfer_fruit_gr = 0.0;          // fruit transfer growth
    double cpool_softstem_gr = 0.0;          // new soft stem growth
    double cpool_softstem_storage_gr = 0.0;  // new soft stem storage growth
    double transfer_softstem_gr = 0.0;       // soft stem transfer growth
    // annual move of storage into transfer reserves
    double leafc_storage_to_leafc_transfer = 0.0;           // leaf
    double frootc_storage_to_frootc_transfer = 0.0;         // fine root
    double livestemc_storage_to_livestemc_transfer = 0.0;   // live stem
    double deadstemc_storage_to_deadstemc_transfer = 0.0;   // dead stem
    double livecrootc_storage_to_livecrootc_transfer = 0.0; // live coarse root
    double deadcrootc_storage_to_deadcrootc_transfer = 0.0; // dead coarse root
    double gresp_storage_to_gresp_transfer = 0.0;           // growth resp.
    double fruitc_storage_to_fruitc_transfer = 0.0;         // fruit
    double softstemc_storage_to_softstemc_transfer = 0.0;   // soft stem
    // live wood turnover to dead wood
    double livestemc_to_deadstemc = 0.0;   // live stem to dead stem
    double livecrootc_to_deadcrootc = 0.0; // live coarse root to dead coarse root
    // seed carbon put into the transfer pools by planting
    double leafc_transfer_from_PLT = 0.0;     // seed into leaf transfer
    double frootc_transfer_from_PLT = 0.0;    // seed into fine root transfer
    double fruitc_transfer_from_PLT = 0.0;    // seed into fruit transfer
    double softstemc_transfer_from_PLT = 0.0; // seed into soft stem transfer
    // thinning: removal by pool, return to litter and woody debris
    double leafc_to_THN = 0.0;               // leaf removed
    double leafc_storage_to_THN = 0.0;       // leaf storage removed
    double leafc_transfer_to_THN = 0.0;      // leaf transfer removed
    double frootc_to_THN = 0.0;              // fine root removed
    double frootc_storage_to_THN = 0.0;      // fine root storage removed
    double frootc_transfer_to_THN = 0.0;     // fine root transfer removed
    double livecrootc_to_THN = 0.0;          // live coarse root removed
    double livecrootc_storage_to_THN = 0.0;  // live coarse root storage removed
    double livecrootc_transfer_to_THN = 0.0; // live coarse root transfer removed
    double deadcrootc_to_THN = 0.0;          // dead coarse root removed
    double deadcrootc_storage_to_THN = 0.0;  // dead coarse root storage removed
    double deadcrootc_transfer_to_THN = 0.0; // dead coarse root transfer removed
    double livestemc_to_THN = 0.0;           // live stem removed
    double livestemc_storage_to_THN = 0.0;   // live stem storage removed
    double livestemc_transfer_to_THN = 0.0;  // live stem transfer removed
    double deadstemc_to_THN = 0.0;           // dead stem removed
    double deadstemc_storage_to_THN = 0.0;   // dead stem storage removed
    double deadstemc_transfer_to_THN = 0.0;  // dead stem transfer removed
    double gresp_storage_to_THN = 0.0;       // growth resp. storage removed
    double gresp_transfer_to_THN = 0.0;      // growth resp. transfer removed
    double THN_to_litr1c = 0.0;              // thinning return to labile litter
    double THN_to_litr2c = 0.0;              // thinning return to unshielded cellulose litter
    double THN_to_litr3c = 0.0;              // thinning return to shielded cellulose litter
    double THN_to_litr4c = 0.0;              // thinning return to lignin litter
    double THN_to_cwdc = 0.0;                // thinning return to woody debris
    double STDBc_to_THN = 0.0;               // wilted standing biomass removed
    double fruitc_to_THN = 0.0;              // fruit removed
    double fruitc_storage_to_THN = 0.0;      // fruit storage removed
    double fruitc_transfer_to_THN = 0.0;     // fruit transfer removed
    // mowing: removal by pool, return to litter
    double leafc_to_MOW = 0.0;              // leaf removed
    double leafc_storage_to_MOW = 0.0;      // leaf storage removed
    double leafc_transfer_to_MOW = 0.0;     // leaf transfer removed
    double STDBc_to_MOW = 0.0;              // wilted standing biomass removed
    double gresp_storage_to_MOW = 0.0;      // growth resp. storage removed
    double gresp_transfer_to_MOW = 0.0;     // growth resp. transfer removed
    double MOW_to_litr1c = 0.0;             // mowing return to labile litter
    double MOW_to_litr2c = 0.0;             // mowing return to unshielded cellulose litter
    double MOW_to_litr3c = 0.0;             // mowing return to shielded cellulose litter
    double MOW_to_litr4c = 0.0;             // mowing return to lignin litter
    double fruitc_to_MOW = 0.0;             // fruit removed
    double fruitc_storage_to_MOW = 0.0;     // fruit storage removed
    double fruitc_transfer_to_MOW = 0.0;    // fruit transfer removed
    double softstemc_to_MOW = 0.0;          // soft stem removed
    double softstemc_storage_to_MOW = 0.0;  // soft stem storage removed
    double softstemc_transfer_to_MOW = 0.0; // soft stem transfer removed
    // harvesting: removal by pool, return to litter
    double leafc_to_HRV = 0.0;              // leaf removed
    double leafc_storage_to_HRV = 0.0;      // leaf storage removed
    double leafc_transfer_to_HRV = 0.0;     // leaf transfer removed
    double STDBc_to_HRV = 0.0;              // wilted standing biomass removed
    double gresp_storage_to_HRV = 0.0;      // growth resp. storage removed
    double gresp_transfer_to_HRV = 0.0;     // growth resp. transfer removed
    double HRV_to_litr1c = 0.0;             // harvesting return to labile litter
    double HRV_to_litr2c = 0.0;             // harvesting return to unshielded cellulose litter
    double HRV_to_litr3c = 0.0;             // harvesting return to shielded cellulose litter
    double HRV_to_litr4c = 0.0;             // harvesting return to lignin litter
    double fruitc_to_HRV = 0.0;             // fruit removed
    double fruitc_storage_to_HRV = 0.0;     // fruit storage removed
    double fruitc_transfer_to_HRV = 0.0;    // fruit transfer removed
    double softstemc_to_HRV = 0.0;          // soft stem removed
    double softstemc_storage_to_HRV = 0.0;  // soft stem storage removed
    double softstemc_transfer_to_HRV = 0.0; // soft stem transfer removed
    // ploughing: removal into the ploughing pool, release into litter
    double leafc_to_PLG = 0.0;              // leaf removed
    double leafc_storage_to_PLG = 0.0;      // leaf storage removed
    double leafc_transfer_to_PLG = 0.0;     // leaf transfer removed
    double STDBc_to_PLG = 0.0;              // wilted standing biomass removed
    double CTDBc_to_PLG = 0.0;              // cut-down biomass removed
    double gresp_storage_to_PLG = 0.0;      // growth resp. storage removed
    double gresp_transfer_to_PLG = 0.0;     // growth resp. transfer removed
    double frootc_to_PLG = 0.0;             // fine root removed
    double frootc_storage_to_PLG = 0.0;     // fine root storage removed
    double frootc_transfer_to_PLG = 0.0;    // fine root transfer removed
    double PLG_to_litr1c = 0.0;             // ploughing return to labile litter
    double PLG_to_litr2c = 0.0;             // ploughing return to unshielded cellulose litter
    double PLG_to_litr3c = 0.0;             // ploughing return to shielded cellulose litter
    double PLG_to_litr4c = 0.0;             // ploughing return to lignin litter
    double fruitc_to_PLG = 0.0;             // fruit removed
    double fruitc_storage_to_PLG = 0.0;     // fruit storage removed
    double fruitc_transfer_to_PLG = 0.0;    // fruit transfer removed
    double softstemc_to_PLG = 0.0;          // soft stem removed
    double softstemc_storage_to_PLG = 0.0;  // soft stem storage removed
    double softstemc_transfer_to_PLG = 0.0; // soft stem transfer removed
    // grazing: eaten by pool, excrement into litter
    double leafc_to_GRZ = 0.0;              // leaf eaten
    double leafc_storage_to_GRZ = 0.0;      // leaf storage eaten
    double leafc_transfer_to_GRZ = 0.0;     // leaf transfer eaten
    double gresp_storage_to_GRZ = 0.0;      // growth resp. storage eaten
    double gresp_transfer_to_GRZ = 0.0;     // growth resp. transfer eaten
    double STDBc_to_GRZ = 0.0;              // wilted standing biomass eaten
    double GRZ_to_litr1c = 0.0;             // excrement to labile litter
    double GRZ_to_litr2c = 0.0;             // excrement to unshielded cellulose litter
    double GRZ_to_litr3c = 0.0;             // excrement to shielded cellulose litter
    double GRZ_to_litr4c = 0.0;             // excrement to lignin litter
    double fruitc_to_GRZ = 0.0;             // fruit eaten
    double fruitc_storage_to_GRZ = 0.0;     // fruit storage eaten
    double fruitc_transfer_to_GRZ = 0.0;    // fruit transfer eaten
    double softstemc_to_GRZ = 0.0;          // soft stem eaten
    double softstemc_storage_to_GRZ = 0.0;  // soft stem storage eaten
    double softstemc_transfer_to_GRZ = 0.0; // soft stem transfer eaten
    // organic fertilizer carbon into litter
    double FRZ_to_litr1c = 0.0; // fertilizer to labile litter
    double FRZ_to_litr2c = 0.0; // fertilizer to unshielded cellulose litter
    double FRZ_to_litr3c = 0.0; // fertilizer to shielded cellulose litter
    double FRZ_to_litr4c = 0.0; // fertilizer to lignin litter
    // methane emissions in the trace-gas unit mg/m2 per day; reported only, they change no pool
    double CH4_flux_soil = 0.0;    // from the soil
    double CH4_flux_MANURE = 0.0;  // from the manure of grazing animals, as carbon
    double CH4_flux_FERMENT = 0.0; // from enteric fermentation of grazing animals, as carbon
};

// Initial-state values used on the first day of a run that does not start from a restart
// file, to set the first year's transfer pools. In kgC/m2.
struct cinit_struct {
    double max_leafc = 0.0; // maximum leaf carbon of the first simulation year
    double max_stemc = 0.0; // maximum stem carbon of the first simulation year
};

} // namespace zan
