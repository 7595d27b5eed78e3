// Nitrogen records: pools and balance accumulators, the day's fluxes, and the intermediates that
// decomposition hands to the daily allocation. The pools mirror the carbon pools (same plant
// compartments and reserves, litter classes, wilted standing and cut-down biomass, soil organic
// matter) and add soil mineral nitrogen by layer, retranslocated nitrogen and the plant nitrogen
// pool. The run driver owns one instance of each; the flux record is zeroed at the start of
// every day.
#pragma once

#include <array>

#include "zan/constants.h"

namespace zan {

// Nitrogen pools and run-long accumulators, in kgN/m2. Accumulators (_src, _snk, src, snk,
// _transportN) are zeroed once before the first day and only increase afterwards.
struct nstate_struct {
    double leafn = 0.0;                       // leaf nitrogen
    double leafn_storage = 0.0;               // leaf storage reserve
    double leafn_transfer = 0.0;              // leaf transfer reserve
    double frootn = 0.0;                      // fine root nitrogen
    double frootn_storage = 0.0;              // fine root storage reserve
    double frootn_transfer = 0.0;             // fine root transfer reserve
    double livestemn = 0.0;                   // live stem nitrogen
    double livestemn_storage = 0.0;           // live stem storage reserve
    double livestemn_transfer = 0.0;          // live stem transfer reserve
    double deadstemn = 0.0;                   // dead stem nitrogen
    double deadstemn_storage = 0.0;           // dead stem storage reserve
    double deadstemn_transfer = 0.0;          // dead stem transfer reserve
    double livecrootn = 0.0;                  // live coarse root nitrogen
    double livecrootn_storage = 0.0;          // live coarse root storage reserve
    double livecrootn_transfer = 0.0;         // live coarse root transfer reserve
    double deadcrootn = 0.0;                  // dead coarse root nitrogen
    double deadcrootn_storage = 0.0;          // dead coarse root storage reserve
    double deadcrootn_transfer = 0.0;         // dead coarse root transfer reserve
    double cwdn = 0.0;                        // coarse woody debris
    double litr1n = 0.0;                      // labile litter
    double litr2n = 0.0;                      // unshielded cellulose litter
    double litr3n = 0.0;                      // shielded cellulose litter
    double litr4n = 0.0;                      // lignin litter
    double fruitn = 0.0;                      // fruit nitrogen
    double fruitn_storage = 0.0;              // fruit storage reserve
    double fruitn_transfer = 0.0;             // fruit transfer reserve
    double softstemn = 0.0;                   // soft stem nitrogen (non-woody vegetation)
    double softstemn_storage = 0.0;           // soft stem storage reserve
    double softstemn_transfer = 0.0;          // soft stem transfer reserve
    double STDB_litr1n = 0.0;                 // wilted standing biomass, labile
    double STDB_litr2n = 0.0;                 // wilted standing biomass, unshielded cellulose
    double STDB_litr3n = 0.0;                 // wilted standing biomass, shielded cellulose
    double STDB_litr4n = 0.0;                 // wilted standing biomass, lignin
    double STDBn = 0.0;                       // sum of the wilted standing biomass classes
    double CTDB_litr1n = 0.0;                 // cut-down biomass, labile
    double CTDB_litr2n = 0.0;                 // cut-down biomass, unshielded cellulose
    double CTDB_litr3n = 0.0;                 // cut-down biomass, shielded cellulose
    double CTDB_litr4n = 0.0;                 // cut-down biomass, lignin
    double CTDB_cwdn = 0.0;                   // cut-down biomass, woody debris
    double CTDBn = 0.0;                       // sum of the cut-down biomass classes
    double soil1n = 0.0;                      // fast soil organic matter
    double soil2n = 0.0;                      // medium soil organic matter
    double soil3n = 0.0;                      // slow soil organic matter
    double soil4n = 0.0;                      // recalcitrant soil organic matter
    std::array<double, N_SOILLAYERS> sminn{}; // soil mineral nitrogen by layer (deepest held fixed)
    double sminn_RZ = 0.0;                    // mineral nitrogen in the current root zone
    double retransn = 0.0;                    // retranslocated nitrogen available to new growth
    double npool = 0.0;                       // the day's plant nitrogen pool for allocation
    double nfix_src = 0.0;                    // biological fixation
    double ndep_src = 0.0;                    // atmospheric deposition
    double nleached_snk = 0.0;                // leached from the sixth layer into the deepest one
    double nvol_snk = 0.0;                    // volatilization and denitrification
    double fire_snk = 0.0;                    // nitrogen lost to fire
    double ndiffused_snk = 0.0;               // diffused from the sixth layer into the deepest one
    double SNSCsnk = 0.0;        // moved from the living plant into wilted standing biomass
    double SNSCsrc = 0.0;        // leaving wilted standing biomass (litter or removal)
    double FRZsrc = 0.0;         // added with mineral and organic fertilizer
    double PLTsrc = 0.0;         // seed nitrogen added by planting
    double THNsnk = 0.0;         // removed from the plant by thinning
    double THNsrc = 0.0;         // returned to litter and debris by thinning
    double THN_transportN = 0.0; // carried off the site by thinning
    double MOWsnk = 0.0;         // removed from the plant by mowing
    double MOWsrc = 0.0;         // returned to litter by mowing
    double MOW_transportN = 0.0; // carried off the site by mowing
    double HRVsnk = 0.0;         // removed from the plant by harvesting
    double HRVsrc = 0.0;         // returned to litter by harvesting
    double HRV_transportN = 0.0; // carried off the site by harvesting
    double PLGsnk = 0.0;         // removed from plant, retransn and standing biomass by ploughing
    double PLGsrc = 0.0;         // released from the ploughing pool into litter
    double PLG_npool = 0.0;      // nitrogen currently held in the ploughing pool (a pool)
    double GRZsnk = 0.0;         // eaten by grazing animals
    double GRZsrc = 0.0;         // returned as excrement
    double BNDRYsrc = 0.0;       // added to (negative: taken from) the deepest layer to hold it
    double sum_ndemand = 0.0;    // the day's total plant nitrogen demand
    double balanceERR = 0.0;     // largest day-to-day change of the nitrogen balance residual
    double sminn_shortfall_src = 0.0; // mineral N taken up by soil processes and plants that
                                      // the root zone could not supply (a source of the balance)
};

// Nitrogen fluxes of the current day by process, in kgN/m2 per day; zeroed every day.
// Names read source_to_destination; an m_ prefix marks mortality, fire and senescence losses.
struct nflux_struct {
    // whole-plant mortality into litter and woody debris
    double m_leafn_to_litr1n = 0.0;               // leaf to labile litter
    double m_leafn_to_litr2n = 0.0;               // leaf to unshielded cellulose litter
    double m_leafn_to_litr3n = 0.0;               // leaf to shielded cellulose litter
    double m_leafn_to_litr4n = 0.0;               // leaf to lignin litter
    double m_frootn_to_litr1n = 0.0;              // fine root to labile litter
    double m_frootn_to_litr2n = 0.0;              // fine root to unshielded cellulose litter
    double m_frootn_to_litr3n = 0.0;              // fine root to shielded cellulose litter
    double m_frootn_to_litr4n = 0.0;              // fine root to lignin litter
    double m_leafn_storage_to_litr1n = 0.0;       // leaf storage to labile litter
    double m_frootn_storage_to_litr1n = 0.0;      // fine root storage to labile litter
    double m_livestemn_storage_to_litr1n = 0.0;   // live stem storage to labile litter
    double m_deadstemn_storage_to_litr1n = 0.0;   // dead stem storage to labile litter
    double m_livecrootn_storage_to_litr1n = 0.0;  // live coarse root storage to labile litter
    double m_deadcrootn_storage_to_litr1n = 0.0;  // dead coarse root storage to labile litter
    double m_leafn_transfer_to_litr1n = 0.0;      // leaf transfer to labile litter
    double m_frootn_transfer_to_litr1n = 0.0;     // fine root transfer to labile litter
    double m_livestemn_transfer_to_litr1n = 0.0;  // live stem transfer to labile litter
    double m_deadstemn_transfer_to_litr1n = 0.0;  // dead stem transfer to labile litter
    double m_livecrootn_transfer_to_litr1n = 0.0; // live coarse root transfer to labile litter
    double m_deadcrootn_transfer_to_litr1n = 0.0; // dead coarse root transfer to labile litter
    double m_livestemn_to_litr1n = 0.0;           // live stem to labile litter
    double m_livestemn_to_cwdn = 0.0;             // live stem to woody debris
    double m_deadstemn_to_cwdn = 0.0;             // dead stem to woody debris
    double m_livecrootn_to_litr1n = 0.0;          // live coarse root to labile litter
    double m_livecrootn_to_cwdn = 0.0;            // live coarse root to woody debris
    double m_deadcrootn_to_cwdn = 0.0;            // dead coarse root to woody debris
    double m_retransn_to_litr1n = 0.0;            // retranslocated N to labile litter
    double m_fruitn_to_litr1n = 0.0;              // fruit to labile litter
    double m_fruitn_to_litr2n = 0.0;              // fruit to unshielded cellulose litter
    double m_fruitn_to_litr3n = 0.0;              // fruit to shielded cellulose litter
    double m_fruitn_to_litr4n = 0.0;              // fruit to lignin litter
    double m_fruitn_storage_to_litr1n = 0.0;      // fruit storage to labile litter
    double m_fruitn_transfer_to_litr1n = 0.0;     // fruit transfer to labile litter
    double m_softstemn_to_litr1n = 0.0;           // soft stem to labile litter
    double m_softstemn_to_litr2n = 0.0;           // soft stem to unshielded cellulose litter
    double m_softstemn_to_litr3n = 0.0;           // soft stem to shielded cellulose litter
    double m_softstemn_to_litr4n = 0.0;           // soft stem to lignin litter
    double m_softstemn_storage_to_litr1n = 0.0;   // soft stem storage to labile litter
    double m_softstemn_transfer_to_litr1n = 0.0;  // soft stem transfer to labile litter
    // senescence: living plant into wilted standing biomass, standing biomass into litter
    double m_leafn_to_SNSC = 0.0;              // leaf into wilted standing biomass
    double m_frootn_to_SNSC = 0.0;             // fine root into wilted standing biomass
    double m_leafn_storage_to_SNSC = 0.0;      // leaf storage into wilted standing biomass
    double m_frootn_storage_to_SNSC = 0.0;     // fine root storage into wilted standing biomass
    double m_leafn_transfer_to_SNSC = 0.0;     // leaf transfer into wilted standing biomass
    double m_frootn_transfer_to_SNSC = 0.0;    // fine root transfer into wilted standing biomass
    double m_retransn_to_SNSC = 0.0;           // retranslocated N into wilted standing biomass
    double m_STDBn_to_SNSC = 0.0;              // wilted standing biomass turning into litter
    double SNSC_to_litr1n = 0.0;               // senescence return to labile litter
    double SNSC_to_litr2n = 0.0;               // senescence return to unshielded cellulose litter
    double SNSC_to_litr3n = 0.0;               // senescence return to shielded cellulose litter
    double SNSC_to_litr4n = 0.0;               // senescence return to lignin litter
    double m_fruitn_to_SNSC = 0.0;             // fruit into wilted standing biomass
    double m_fruitn_storage_to_SNSC = 0.0;     // fruit storage into wilted standing biomass
    double m_fruitn_transfer_to_SNSC = 0.0;    // fruit transfer into wilted standing biomass
    double m_softstemn_to_SNSC = 0.0;          // soft stem into wilted standing biomass
    double m_softstemn_storage_to_SNSC = 0.0;  // soft stem storage into wilted standing biomass
    double m_softstemn_transfer_to_SNSC = 0.0; // soft stem transfer into wilted standing biomass
    // fire losses of every pool
    double m_leafn_to_fire = 0.0;               // fire loss of leaf
    double m_frootn_to_fire = 0.0;              // fire loss of fine root
    double m_leafn_storage_to_fire = 0.0;       // fire loss of leaf storage
    double m_frootn_storage_to_fire = 0.0;      // fire loss of fine root storage
    double m_livestemn_storage_to_fire = 0.0;   // fire loss of live stem storage
    double m_deadstemn_storage_to_fire = 0.0;   // fire loss of dead stem storage
    double m_livecrootn_storage_to_fire = 0.0;  // fire loss of live coarse root storage
    double m_deadcrootn_storage_to_fire = 0.0;  // fire loss of dead coarse root storage
    double m_leafn_transfer_to_fire = 0.0;      // fire loss of leaf transfer
    double m_frootn_transfer_to_fire = 0.0;     // fire loss of fine root transfer
    double m_livestemn_transfer_to_fire = 0.0;  // fire loss of live stem transfer
    double m_deadstemn_transfer_to_fire = 0.0;  // fire loss of dead stem transfer
    double m_livecrootn_transfer_to_fire = 0.0; // fire loss of live coarse root transfer
    double m_deadcrootn_transfer_to_fire = 0.0; // fire loss of dead coarse root transfer
    double m_livestemn_to_fire = 0.0;           // fire loss of live stem
    double m_deadstemn_to_fire = 0.0;           // fire loss of dead stem
    double m_livecrootn_to_fire = 0.0;          // fire loss of live coarse root
    double m_deadcrootn_to_fire = 0.0;          // fire loss of dead coarse root
    double m_retransn_to_fire = 0.0;            // fire loss of retranslocated N
    double m_litr1n_to_fire = 0.0;              // fire loss of labile litter
    double m_litr2n_to_fire = 0.0;              // fire loss of unshielded cellulose litter
    double m_litr3n_to_fire = 0.0;              // fire loss of shielded cellulose litter
    double m_litr4n_to_fire = 0.0;              // fire loss of lignin litter
    double m_cwdn_to_fire = 0.0;                // fire loss of woody debris
    double m_fruitn_to_fire = 0.0;              // fire loss of fruit
    double m_fruitn_storage_to_fire = 0.0;      // fire loss of fruit storage
    double m_fruitn_transfer_to_fire = 0.0;     // fire loss of fruit transfer
    double m_softstemn_to_fire = 0.0;           // fire loss of soft stem
    double m_softstemn_storage_to_fire = 0.0;   // fire loss of soft stem storage
    double m_softstemn_transfer_to_fire = 0.0;  // fire loss of soft stem transfer
    double m_STDBn_to_fire = 0.0;               // fire loss of wilted standing biomass
    double m_CTDBn_to_fire = 0.0;               // fire loss of cut-down biomass
    // phenological transfer growth
    double leafn_transfer_to_leafn = 0.0;           // leaf
    double frootn_transfer_to_frootn = 0.0;         // fine root
    double livestemn_transfer_to_livestemn = 0.0;   // live stem
    double deadstemn_transfer_to_deadstemn = 0.0;   // dead stem
    double livecrootn_transfer_to_livecrootn = 0.0; // live coarse root
    double deadcrootn_transfer_to_deadcrootn = 0.0; // dead coarse root
    double fruitn_transfer_to_fruitn = 0.0;         // fruit
    double softstemn_transfer_to_softstemn = 0.0;   // soft stem
    // phenological litterfall; part of the leaf nitrogen is retranslocated instead
    double leafn_to_litr1n = 0.0;     // leaf to labile litter
    double leafn_to_litr2n = 0.0;     // leaf to unshielded cellulose litter
    double leafn_to_litr3n = 0.0;     // leaf to shielded cellulose litter
    double leafn_to_litr4n = 0.0;     // leaf to lignin litter
    double leafn_to_retransn = 0.0;   // leaf to retranslocated N
    double frootn_to_litr1n = 0.0;    // fine root to labile litter
    double frootn_to_litr2n = 0.0;    // fine root to unshielded cellulose litter
    double frootn_to_litr3n = 0.0;    // fine root to shielded cellulose litter
    double frootn_to_litr4n = 0.0;    // fine root to lignin litter
    double fruitn_to_litr1n = 0.0;    // fruit to labile litter
    double fruitn_to_litr2n = 0.0;    // fruit to unshielded cellulose litter
    double fruitn_to_litr3n = 0.0;    // fruit to shielded cellulose litter
    double fruitn_to_litr4n = 0.0;    // fruit to lignin litter
    double softstemn_to_litr1n = 0.0; // soft stem to labile litter
    double softstemn_to_litr2n = 0.0; // soft stem to unshielded cellulose litter
    double softstemn_to_litr3n = 0.0; // soft stem to shielded cellulose litter
    double softstemn_to_litr4n = 0.0; // soft stem to lignin litter
    // inputs to soil mineral nitrogen
    double ndep_to_sminn = 0.0; // atmospheric deposition
    double nfix_to_sminn = 0.0; // biological fixation
    // fragmentation of coarse woody debris
    double cwdn_to_litr2n = 0.0; // woody debris to unshielded cellulose litter
    double cwdn_to_litr3n = 0.0; // woody debris to shielded cellulose litter
    double cwdn_to_litr4n = 0.0; // woody debris to lignin litter
    // decomposition cascade: organic nitrogen passed down, and mineral nitrogen immobilized
    // (positive) or mineralized (negative) at each step; step codes l1 litter 1 to soil 1,
    // l2 litter 2 to soil 2, l4 litter 4 to soil 3, s1 to s3 soil n to soil n+1
    double litr1n_to_soil1n = 0.0;   // labile litter to soil pool 1
    double sminn_to_soil1n_l1 = 0.0; // mineral N flux, labile litter to soil 1
    double litr2n_to_soil2n = 0.0;   // unshielded cellulose litter to soil pool 2
    double sminn_to_soil2n_l2 = 0.0; // mineral N flux, cellulose litter to soil 2
    double litr3n_to_litr2n = 0.0;   // shielded cellulose litter to unshielded cellulose litter
    double litr4n_to_soil3n = 0.0;   // lignin litter to soil pool 3
    double sminn_to_soil3n_l4 = 0.0; // mineral N flux, lignin litter to soil 3
    double soil1n_to_soil2n = 0.0;   // soil pool 1 to soil pool 2
    double sminn_to_soil2n_s1 = 0.0; // mineral N flux, soil 1 to soil 2
    double soil2n_to_soil3n = 0.0;   // soil pool 2 to soil pool 3
    double sminn_to_soil3n_s2 = 0.0; // mineral N flux, soil 2 to soil 3
    double soil3n_to_soil4n = 0.0;   // soil pool 3 to soil pool 4
    double sminn_to_soil4n_s3 = 0.0; // mineral N flux, soil 3 to soil 4
    double soil4n_to_sminn = 0.0;    // mineralization of the slowest pool
    // volatilization of mineralized nitrogen at each decomposition step
    double sminn_to_nvol_l1s1 = 0.0; // volatilized, labile litter to soil 1
    double sminn_to_nvol_l2s2 = 0.0; // volatilized, cellulose litter to soil 2
    double sminn_to_nvol_l4s3 = 0.0; // volatilized, lignin litter to soil 3
    double sminn_to_nvol_s1s2 = 0.0; // volatilized, soil 1 to soil 2
    double sminn_to_nvol_s2s3 = 0.0; // volatilized, soil 2 to soil 3
    double sminn_to_nvol_s3s4 = 0.0; // volatilized, soil 3 to soil 4
    double sminn_to_nvol_s4 = 0.0;   // volatilized, soil 4 mineralization
    double sminn_to_denitrif = 0.0;  // denitrification
    double sminn_to_soil_SUM = 0.0;  // total mineral nitrogen flux into soil organic matter
    std::array<double, N_SOILLAYERS> sminn_to_soil{};  // the same, by layer
    std::array<double, N_SOILLAYERS> sminn_leached{};  // leaching out of each layer downwards
    std::array<double, N_SOILLAYERS> sminn_diffused{}; // diffusion out of each layer downwards
    // plant uptake and allocation
    double retransn_to_npool = 0.0;      // retranslocated N to plant N pool
    double sminn_to_npool = 0.0;         // soil mineral N to plant N pool
    double npool_to_leafn = 0.0;         // plant N pool to leaf
    double npool_to_leafn_storage = 0.0; // plant N pool to leaf storage
    double nplus = 0.0; // added from outside in the spin-up phase to meet the plant's demand
    double npool_to_fruitn = 0.0;             // plant N pool to fruit
    double npool_to_fruitn_storage = 0.0;     // plant N pool to fruit storage
    double npool_to_softstemn = 0.0;          // plant N pool to soft stem
    double npool_to_softstemn_storage = 0.0;  // plant N pool to soft stem storage
    double npool_to_frootn = 0.0;             // plant N pool to fine root
    double npool_to_frootn_storage = 0.0;     // plant N pool to fine root storage
    double npool_to_livestemn = 0.0;          // plant N pool to live stem
    double npool_to_livestemn_storage = 0.0;  // plant N pool to live stem storage
    double npool_to_deadstemn = 0.0;          // plant N pool to dead stem
    double npool_to_deadstemn_storage = 0.0;  // plant N pool to dead stem storage
    double npool_to_livecrootn = 0.0;         // plant N pool to live coarse root
    double npool_to_livecrootn_storage = 0.0; // plant N pool to live coarse root storage
    double npool_to_deadcrootn = 0.0;         // plant N pool to dead coarse root
    double npool_to_deadcrootn_storage = 0.0; // plant N pool to dead coarse root storage
    // annual move of storage into transfer reserves
    double leafn_storage_to_leafn_transfer = 0.0;           // leaf
    double frootn_storage_to_frootn_transfer = 0.0;         // fine root
    double livestemn_storage_to_livestemn_transfer = 0.0;   // live stem
    double deadstemn_storage_to_deadstemn_transfer = 0.0;   // dead stem
    double livecrootn_storage_to_livecrootn_transfer = 0.0; // live coarse root
    double deadcrootn_storage_to_deadcrootn_transfer = 0.0; // dead coarse root
    double fruitn_storage_to_fruitn_transfer = 0.0;         // fruit
    double softstemn_storage_to_softstemn_transfer = 0.0;   // soft stem
    // live wood turnover: nitrogen following the carbon into dead wood, the excess retranslocated
    double livestemn_to_deadstemn = 0.0;   // live stem to dead stem
    double livestemn_to_retransn = 0.0;    // live stem to retranslocated N
    double livecrootn_to_deadcrootn = 0.0; // live coarse root to dead coarse root
    double livecrootn_to_retransn = 0.0;   // live coarse root to retranslocated N
    // seed nitrogen put into the transfer pools by planting
    double leafn_transfer_from_PLT = 0.0;     // seed into leaf transfer
    double frootn_transfer_from_PLT = 0.0;    // seed into fine root transfer
    double fruitn_transfer_from_PLT = 0.0;    // seed into fruit transfer
    double softstemn_transfer_from_PLT = 0.0; // seed into soft stem transfer
    // thinning: removal by pool, return to litter and woody debris
    double leafn_to_THN = 0.0;               // leaf removed
    double leafn_storage_to_THN = 0.0;       // leaf storage removed
    double leafn_transfer_to_THN = 0.0;      // leaf transfer removed
    double frootn_to_THN = 0.0;              // fine root removed
    double frootn_storage_to_THN = 0.0;      // fine root storage removed
    double frootn_transfer_to_THN = 0.0;     // fine root transfer removed
    double livecrootn_to_THN = 0.0;          // live coarse root removed
    double livecrootn_storage_to_THN = 0.0;  // live coarse root storage removed
    double livecrootn_transfer_to_THN = 0.0; // live coarse root transfer removed
    double deadcrootn_to_THN = 0.0;          // dead coarse root removed
    double deadcrootn_storage_to_THN = 0.0;  // dead coarse root storage removed
    double deadcrootn_transfer_to_THN = 0.0; // dead coarse root transfer removed
    double livestemn_to_THN = 0.0;           // live stem removed
    double livestemn_storage_to_THN = 0.0;   // live stem storage removed
    double livestemn_transfer_to_THN = 0.0;  // live stem transfer removed
    double deadstemn_to_THN = 0.0;           // dead stem removed
    double deadstemn_storage_to_THN = 0.0;   // dead stem storage removed
    double deadstemn_transfer_to_THN = 0.0;  // dead stem transfer removed
    double retransn_to_THN = 0.0;            // retranslocated N removed
    double THN_to_litr1n = 0.0;              // thinning return to labile litter
    double THN_to_litr2n = 0.0;              // thinning return to unshielded cellulose litter
    double THN_to_litr3n = 0.0;              // thinning return to shielded cellulose litter
    double THN_to_litr4n = 0.0;              // thinning return to lignin litter
    double THN_to_cwdn = 0.0;                // thinning return to woody debris
    double STDBn_to_THN = 0.0;               // wilted standing biomass removed
    double fruitn_to_THN = 0.0;              // fruit removed
    double fruitn_storage_to_THN = 0.0;      // fruit storage removed
    double fruitn_transfer_to_THN = 0.0;     // fruit transfer removed
    // mowing: removal by pool, return to litter
    double leafn_to_MOW = 0.0;              // leaf removed
    double leafn_storage_to_MOW = 0.0;      // leaf storage removed
    double leafn_transfer_to_MOW = 0.0;     // leaf transfer removed
    double STDBn_to_MOW = 0.0;              // wilted standing biomass removed
    double retransn_to_MOW = 0.0;           // retranslocated N removed
    double MOW_to_litr1n = 0.0;             // mowing return to labile litter
    double MOW_to_litr2n = 0.0;             // mowing return to unshielded cellulose litter
    double MOW_to_litr3n = 0.0;             // mowing return to shielded cellulose litter
    double MOW_to_litr4n = 0.0;             // mowing return to lignin litter
    double fruitn_to_MOW = 0.0;             // fruit removed
    double fruitn_storage_to_MOW = 0.0;     // fruit storage removed
    double fruitn_transfer_to_MOW = 0.0;    // fruit transfer removed
    double softstemn_to_MOW = 0.0;          // soft stem removed
    double softstemn_storage_to_MOW = 0.0;  // soft stem storage removed
    double softstemn_transfer_to_MOW = 0.0; // soft stem transfer removed
    // harvesting: removal by pool, return to litter
    double leafn_to_HRV = 0.0;              // leaf removed
    double leafn_storage_to_HRV = 0.0;      // leaf storage removed
    double leafn_transfer_to_HRV = 0.0;     // leaf transfer removed
    double STDBn_to_HRV = 0.0;              // wilted standing biomass removed
    double retransn_to_HRV = 0.0;           // retranslocated N removed
    double HRV_to_litr1n = 0.0;             // harvesting return to labile litter
    double HRV_to_litr2n = 0.0;             // harvesting return to unshielded cellulose litter
    double HRV_to_litr3n = 0.0;             // harvesting return to shielded cellulose litter
    double HRV_to_litr4n = 0.0;             // harvesting return to lignin litter
    double fruitn_to_HRV = 0.0;             // fruit removed
    double fruitn_storage_to_HRV = 0.0;     // fruit storage removed
    double fruitn_transfer_to_HRV = 0.0;    // fruit transfer removed
    double softstemn_to_HRV = 0.0;          // soft stem removed
    double softstemn_storage_to_HRV = 0.0;  // soft stem storage removed
    double softstemn_transfer_to_HRV = 0.0; // soft stem transfer removed
    // ploughing: removal into the ploughing pool, release into litter
    double leafn_to_PLG = 0.0;              // leaf removed
    double leafn_storage_to_PLG = 0.0;      // leaf storage removed
    double leafn_transfer_to_PLG = 0.0;     // leaf transfer removed
    double STDBn_to_PLG = 0.0;              // wilted standing biomass removed
    double CTDBn_to_PLG = 0.0;              // cut-down biomass removed
    double frootn_to_PLG = 0.0;             // fine root removed
    double frootn_storage_to_PLG = 0.0;     // fine root storage removed
    double frootn_transfer_to_PLG = 0.0;    // fine root transfer removed
    double retransn_to_PLG = 0.0;           // retranslocated N removed
    double PLG_to_litr1n = 0.0;             // ploughing return to labile litter
    double PLG_to_litr2n = 0.0;             // ploughing return to unshielded cellulose litter
    double PLG_to_litr3n = 0.0;             // ploughing return to shielded cellulose litter
    double PLG_to_litr4n = 0.0;             // ploughing return to lignin litter
    double fruitn_to_PLG = 0.0;             // fruit removed
    double fruitn_storage_to_PLG = 0.0;     // fruit storage removed
    double fruitn_transfer_to_PLG = 0.0;    // fruit transfer removed
    double softstemn_to_PLG = 0.0;          // soft stem removed
    double softstemn_storage_to_PLG = 0.0;  // soft stem storage removed
    double softstemn_transfer_to_PLG = 0.0; // soft stem transfer removed
    // grazing: eaten by pool, excrement into litter
    double leafn_to_GRZ = 0.0;              // leaf eaten
    double leafn_storage_to_GRZ = 0.0;      // leaf storage eaten
    double leafn_transfer_to_GRZ = 0.0;     // leaf transfer eaten
    double STDBn_to_GRZ = 0.0;              // wilted standing biomass eaten
    double retransn_to_GRZ = 0.0;           // retranslocated N eaten
    double GRZ_to_litr1n = 0.0;             // excrement to labile litter
    double GRZ_to_litr2n = 0.0;             // excrement to unshielded cellulose litter
    double GRZ_to_litr3n = 0.0;             // excrement to shielded cellulose litter
    double GRZ_to_litr4n = 0.0;             // excrement to lignin litter
    double fruitn_to_GRZ = 0.0;             // fruit eaten
    double fruitn_storage_to_GRZ = 0.0;     // fruit storage eaten
    double fruitn_transfer_to_GRZ = 0.0;    // fruit transfer eaten
    double softstemn_to_GRZ = 0.0;          // soft stem eaten
    double softstemn_storage_to_GRZ = 0.0;  // soft stem storage eaten
    double softstemn_transfer_to_GRZ = 0.0; // soft stem transfer eaten
    // fertilizer nitrogen into soil mineral nitrogen and litter
    double FRZ_to_sminn = 0.0;  // fertilizer to soil mineral N
    double FRZ_to_litr1n = 0.0; // fertilizer to labile litter
    double FRZ_to_litr2n = 0.0; // fertilizer to unshielded cellulose litter
    double FRZ_to_litr3n = 0.0; // fertilizer to shielded cellulose litter
    double FRZ_to_litr4n = 0.0; // fertilizer to lignin litter
    // nitrous oxide emissions in the trace-gas unit mg/m2 per day; reported only
    double N2O_flux_soil = 0.0; // from the soil
    double N2O_flux_GRZ = 0.0;  // from the manure of grazing animals
    double N2O_flux_FRZ = 0.0;  // from fertilizing
};

// The day's intermediates of potential decomposition, consumed by the daily allocation.
// Nitrogen in kgN/m2 per day, carbon in kgC/m2 per day. Step codes as in nflux_struct; a
// positive potential mineral N flux (pmnf_) is immobilization, a negative one mineralization.
struct ntemp_struct {
    double mineralized = 0.0;     // gross nitrogen mineralization of potential decomposition
    double potential_immob = 0.0; // potential immobilization of potential decomposition
    double plant_ndemand = 0.0;   // kept for the plant's nitrogen demand; no process uses it
    double excess_c = 0.0;        // kept for carbon left over for lack of N; no process uses it
    double day_gpp = 0.0;         // kept for the day's gross photosynthesis; no process uses it
    double plitr1c_loss = 0.0;    // potential carbon loss of labile litter
    double pmnf_l1s1 = 0.0;       // potential mineral N flux, labile litter to soil 1
    double plitr2c_loss = 0.0;    // potential carbon loss of unshielded cellulose litter
    double pmnf_l2s2 = 0.0;       // potential mineral N flux, cellulose litter to soil 2
    double plitr4c_loss = 0.0;    // potential carbon loss of lignin litter
    double pmnf_l4s3 = 0.0;       // potential mineral N flux, lignin litter to soil 3
    double psoil1c_loss = 0.0;    // potential carbon loss of soil pool 1
    double pmnf_s1s2 = 0.0;       // potential mineral N flux, soil 1 to soil 2
    double psoil2c_loss = 0.0;    // potential carbon loss of soil pool 2
    double pmnf_s2s3 = 0.0;       // potential mineral N flux, soil 2 to soil 3
    double psoil3c_loss = 0.0;    // potential carbon loss of soil pool 3
    double pmnf_s3s4 = 0.0;       // potential mineral N flux, soil 3 to soil 4
    double psoil4c_loss = 0.0;    // potential carbon loss of soil pool 4
    double kl4 = 0.0;             // the day's decomposition rate of lignin litter, 1/d
};

} // namespace zan
