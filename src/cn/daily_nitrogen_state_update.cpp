// Daily nitrogen state update: every nitrogen flux of the day's plant, litter, decomposition and
// allocation processes is subtracted from its source and added to its destination. The mineral
// nitrogen exchanged by decomposition, with the share of mineralized nitrogen volatilized, is
// summed into nf.sminn_to_soil_SUM, which the soil mineral nitrogen routine takes from the
// layers. Compartments the life form lacks are left alone. Reads epc.denitrif_prop and nf;
// writes ns and the volatilization, fragmentation and storage-to-transfer fluxes of nf.
#include "zan/cn_cycle.h"

#include <array>
#include <span>

namespace zan {

namespace {

// Deciduous leaf and fine root nitrogen below this is numerical noise after the year's
// litterfall (kgN/m2).
constexpr double DECIDUOUS_REMNANT = 1e-10;

// One flux booked from a store to another store.
struct booking {
    double nflux_struct::*flux;
    double nstate_struct::*from;
    double nstate_struct::*to;
};

// One decomposition step: the organic nitrogen passed down the cascade, the mineral nitrogen
// immobilized (positive) or mineralized (negative) into the destination, and the share of
// mineralized nitrogen volatilized.
struct decomposition_step {
    double nflux_struct::*organic;
    double nstate_struct::*from;
    double nstate_struct::*to;
    double nflux_struct::*exchange;
    double nflux_struct::*volatilized;
};

using F = nflux_struct;
using S = nstate_struct;

constexpr std::array<booking, 3> TRANSFER_GROWTH = {{
    {&F::leafn_transfer_to_leafn, &S::leafn_transfer, &S::leafn},
    {&F::frootn_transfer_to_frootn, &S::frootn_transfer, &S::frootn},
    {&F::fruitn_transfer_to_fruitn, &S::fruitn_transfer, &S::fruitn},
}};
constexpr std::array<booking, 4> WOODY_TRANSFER_GROWTH = {{
    {&F::livestemn_transfer_to_livestemn, &S::livestemn_transfer, &S::livestemn},
    {&F::deadstemn_transfer_to_deadstemn, &S::deadstemn_transfer, &S::deadstemn},
    {&F::livecrootn_transfer_to_livecrootn, &S::livecrootn_transfer, &S::livecrootn},
    {&F::deadcrootn_transfer_to_deadcrootn, &S::deadcrootn_transfer, &S::deadcrootn},
}};
constexpr std::array<booking, 1> SOFT_TRANSFER_GROWTH = {{
    {&F::softstemn_transfer_to_softstemn, &S::softstemn_transfer, &S::softstemn},
}};

// Litterfall; part of the leaf nitrogen is retranslocated instead of falling.
constexpr std::array<booking, 13> LITTERFALL = {{
    {&F::leafn_to_litr1n, &S::leafn, &S::litr1n},
    {&F::leafn_to_litr2n, &S::leafn, &S::litr2n},
    {&F::leafn_to_litr3n, &S::leafn, &S::litr3n},
    {&F::leafn_to_litr4n, &S::leafn, &S::litr4n},
    {&F::leafn_to_retransn, &S::leafn, &S::retransn},
    {&F::frootn_to_litr1n, &S::frootn, &S::litr1n},
    {&F::frootn_to_litr2n, &S::frootn, &S::litr2n},
    {&F::frootn_to_litr3n, &S::frootn, &S::litr3n},
    {&F::frootn_to_litr4n, &S::frootn, &S::litr4n},
    {&F::fruitn_to_litr1n, &S::fruitn, &S::litr1n},
    {&F::fruitn_to_litr2n, &S::fruitn, &S::litr2n},
    {&F::fruitn_to_litr3n, &S::fruitn, &S::litr3n},
    {&F::fruitn_to_litr4n, &S::fruitn, &S::litr4n},
}};
constexpr std::array<booking, 4> SOFT_LITTERFALL = {{
    {&F::softstemn_to_litr1n, &S::softstemn, &S::litr1n},
    {&F::softstemn_to_litr2n, &S::softstemn, &S::litr2n},
    {&F::softstemn_to_litr3n, &S::softstemn, &S::litr3n},
    {&F::softstemn_to_litr4n, &S::softstemn, &S::litr4n},
}};
// Live wood turnover: nitrogen follows the carbon into dead wood, the excess is retranslocated.
constexpr std::array<booking, 4> WOOD_TURNOVER = {{
    {&F::livestemn_to_deadstemn, &S::livestemn, &S::deadstemn},
    {&F::livestemn_to_retransn, &S::livestemn, &S::retransn},
    {&F::livecrootn_to_deadcrootn, &S::livecrootn, &S::deadcrootn},
    {&F::livecrootn_to_retransn, &S::livecrootn, &S::retransn},
}};

constexpr std::array<booking, 3> FRAGMENTATION = {{
    {&F::cwdn_to_litr2n, &S::cwdn, &S::litr2n},
    {&F::cwdn_to_litr3n, &S::cwdn, &S::litr3n},
    {&F::cwdn_to_litr4n, &S::cwdn, &S::litr4n},
}};

constexpr std::array<decomposition_step, 2> LITTER_STEPS = {{
    {&F::litr1n_to_soil1n, &S::litr1n, &S::soil1n, &F::sminn_to_soil1n_l1, &F::sminn_to_nvol_l1s1},
    {&F::litr2n_to_soil2n, &S::litr2n, &S::soil2n, &F::sminn_to_soil2n_l2, &F::sminn_to_nvol_l2s2},
}};
constexpr std::array<booking, 1> SHIELDED_CELLULOSE = {{
    {&F::litr3n_to_litr2n, &S::litr3n, &S::litr2n},
}};
constexpr std::array<decomposition_step, 4> LIGNIN_AND_SOIL_STEPS = {{
    {&F::litr4n_to_soil3n, &S::litr4n, &S::soil3n, &F::sminn_to_soil3n_l4, &F::sminn_to_nvol_l4s3},
    {&F::soil1n_to_soil2n, &S::soil1n, &S::soil2n, &F::sminn_to_soil2n_s1, &F::sminn_to_nvol_s1s2},
    {&F::soil2n_to_soil3n, &S::soil2n, &S::soil3n, &F::sminn_to_soil3n_s2, &F::sminn_to_nvol_s2s3},
    {&F::soil3n_to_soil4n, &S::soil3n, &S::soil4n, &F::sminn_to_soil4n_s3, &F::sminn_to_nvol_s3s4},
}};

constexpr std::array<booking, 1> RETRANSLOCATION = {{
    {&F::retransn_to_npool, &S::retransn, &S::npool},
}};
constexpr std::array<booking, 6> ALLOCATION = {{
    {&F::npool_to_leafn, &S::npool, &S::leafn},
    {&F::npool_to_leafn_storage, &S::npool, &S::leafn_storage},
    {&F::npool_to_frootn, &S::npool, &S::frootn},
    {&F::npool_to_frootn_storage, &S::npool, &S::frootn_storage},
    {&F::npool_to_fruitn, &S::npool, &S::fruitn},
    {&F::npool_to_fruitn_storage, &S::npool, &S::fruitn_storage},
}};
constexpr std::array<booking, 8> WOODY_ALLOCATION = {{
    {&F::npool_to_livestemn, &S::npool, &S::livestemn},
    {&F::npool_to_livestemn_storage, &S::npool, &S::livestemn_storage},
    {&F::npool_to_deadstemn, &S::npool, &S::deadstemn},
    {&F::npool_to_deadstemn_storage, &S::npool, &S::deadstemn_storage},
    {&F::npool_to_livecrootn, &S::npool, &S::livecrootn},
    {&F::npool_to_livecrootn_storage, &S::npool, &S::livecrootn_storage},
    {&F::npool_to_deadcrootn, &S::npool, &S::deadcrootn},
    {&F::npool_to_deadcrootn_storage, &S::npool, &S::deadcrootn_storage},
}};
constexpr std::array<booking, 2> SOFT_ALLOCATION = {{
    {&F::npool_to_softstemn, &S::npool, &S::softstemn},
    {&F::npool_to_softstemn_storage, &S::npool, &S::softstemn_storage},
}};

// Annual move of the whole storage pool into the transfer pool.
constexpr std::array<booking, 3> STORAGE_TO_TRANSFER = {{
    {&F::leafn_storage_to_leafn_transfer, &S::leafn_storage, &S::leafn_transfer},
    {&F::frootn_storage_to_frootn_transfer, &S::frootn_storage, &S::frootn_transfer},
    {&F::fruitn_storage_to_fruitn_transfer, &S::fruitn_storage, &S::fruitn_transfer},
}};
constexpr std::array<booking, 4> WOODY_STORAGE_TO_TRANSFER = {{
    {&F::livestemn_storage_to_livestemn_transfer, &S::livestemn_storage, &S::livestemn_transfer},
    {&F::deadstemn_storage_to_deadstemn_transfer, &S::deadstemn_storage, &S::deadstemn_transfer},
    {&F::livecrootn_storage_to_livecrootn_transfer, &S::livecrootn_storage,
     &S::livecrootn_transfer},
    {&F::deadcrootn_storage_to_deadcrootn_transfer, &S::deadcrootn_storage,
     &S::deadcrootn_transfer},
}};
constexpr std::array<booking, 1> SOFT_STORAGE_TO_TRANSFER = {{
    {&F::softstemn_storage_to_softstemn_transfer, &S::softstemn_storage, &S::softstemn_transfer},
}};

void book(std::span<const booking> list, const nflux_struct &nf, nstate_struct &ns)
{
    for (const booking &b : list) {
        ns.*b.from -= nf.*b.flux;
        ns.*b.to += nf.*b.flux;
    }
}

// Fragmentation can ask for more nitrogen than the debris holds; the three fluxes are then
// scaled together to what is there (the scaled fluxes are stored back) and the debris empties.
void fragmentation(nflux_struct &nf, nstate_struct &ns)
{
    const double demand = nf.cwdn_to_litr2n + nf.cwdn_to_litr3n + nf.cwdn_to_litr4n;
    if (demand <= ns.cwdn) {
        book(FRAGMENTATION, nf, ns);
        return;
    }
    // A negative debris pool gives nothing and is left for the balance check to report.
    const double scale = (ns.cwdn > 0.0) ? ns.cwdn / demand : 0.0;
    nf.cwdn_to_litr2n *= scale;
    nf.cwdn_to_litr3n *= scale;
    nf.cwdn_to_litr4n *= scale;
    ns.litr2n += nf.cwdn_to_litr2n;
    ns.litr3n += nf.cwdn_to_litr3n;
    ns.litr4n += nf.cwdn_to_litr4n;
    if (ns.cwdn > 0.0) {
        ns.cwdn = 0.0;
    }
}

void decompose(std::span<const decomposition_step> steps, double denitrif_prop, nflux_struct &nf,
               nstate_struct &ns)
{
    for (const decomposition_step &d : steps) {
        ns.*d.from -= nf.*d.organic;
        ns.*d.to += nf.*d.organic;
        const double exchange = nf.*d.exchange;
        nf.*d.volatilized = (exchange < 0.0) ? -denitrif_prop * exchange : 0.0;
        ns.*d.to += exchange;
        nf.sminn_to_soil_SUM += exchange + nf.*d.volatilized;
        ns.nvol_snk += nf.*d.volatilized;
    }
}

// All nitrogen of decomposed recalcitrant matter is mineralized, a share of it volatilized.
void recalcitrant_mineralization(double denitrif_prop, nflux_struct &nf, nstate_struct &ns)
{
    nf.sminn_to_nvol_s4 = denitrif_prop * nf.soil4n_to_sminn;
    ns.soil4n -= nf.soil4n_to_sminn;
    nf.sminn_to_soil_SUM -= nf.soil4n_to_sminn;
    nf.sminn_to_soil_SUM += nf.sminn_to_nvol_s4;
    ns.nvol_snk += nf.sminn_to_nvol_s4;
}

void empty_storage(std::span<const booking> list, nflux_struct &nf, nstate_struct &ns)
{
    for (const booking &b : list) {
        nf.*b.flux = ns.*b.from;
        ns.*b.to += nf.*b.flux;
        ns.*b.from -= nf.*b.flux;
    }
}

// A positive remnant below the noise level goes to labile litter; a negative pool is left for
// the balance check to report.
void clear_remnant(double &pool, double &litr1n)
{
    if (pool > 0.0 && pool < DECIDUOUS_REMNANT) {
        litr1n += pool;
        pool = 0.0;
    }
}

} // namespace

int daily_nitrogen_state_update(const epconst_struct &epc, nflux_struct &nf, nstate_struct &ns,
                                int alloc, int woody, int evergreen)
{
    const bool is_woody = woody != 0;
    book(TRANSFER_GROWTH, nf, ns);
    book(is_woody ? std::span<const booking>(WOODY_TRANSFER_GROWTH) : SOFT_TRANSFER_GROWTH, nf, ns);
    book(LITTERFALL, nf, ns);
    if (is_woody) {
        book(WOOD_TURNOVER, nf, ns);
    } else {
        book(SOFT_LITTERFALL, nf, ns);
    }
    fragmentation(nf, ns);

    decompose(LITTER_STEPS, epc.denitrif_prop, nf, ns);
    book(SHIELDED_CELLULOSE, nf, ns);
    decompose(LIGNIN_AND_SOIL_STEPS, epc.denitrif_prop, nf, ns);
    recalcitrant_mineralization(epc.denitrif_prop, nf, ns);
    ns.nvol_snk += nf.sminn_to_denitrif;

    book(RETRANSLOCATION, nf, ns);
    book(ALLOCATION, nf, ns);
    book(is_woody ? std::span<const booking>(WOODY_ALLOCATION) : SOFT_ALLOCATION, nf, ns);

    if (alloc != 0) {
        empty_storage(STORAGE_TO_TRANSFER, nf, ns);
        empty_storage(is_woody ? std::span<const booking>(WOODY_STORAGE_TO_TRANSFER)
                               : SOFT_STORAGE_TO_TRANSFER,
                      nf, ns);
        if (evergreen == 0) {
            clear_remnant(ns.leafn, ns.litr1n);
            clear_remnant(ns.frootn, ns.litr1n);
        }
    }
    return 0;
}

} // namespace zan
