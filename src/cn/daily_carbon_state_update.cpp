// Daily carbon state update: every carbon flux of the day's plant, litter, respiration,
// decomposition and allocation processes is subtracted from its source and added to its
// destination, a pool or a sink accumulator; photosynthesis enters from its source
// accumulators. Compartments the life form lacks are left alone. On the annual allocation day
// the storage pools move whole into the transfer pools. Reads cf; writes cs and the
// storage-to-transfer fluxes of cf.
#include "zan/cn_cycle.h"

#include <array>
#include <span>

namespace zan {

namespace {

// Deciduous leaf and fine root carbon below this is numerical noise after the year's
// litterfall (kgC/m2).
constexpr double DECIDUOUS_REMNANT = 1e-10;

// One flux booked from a store to another store or to a sink.
struct booking {
    // Member pointer to the day's amount in cf. book and book_sources only read it, while
    // empty_storage overwrites it with the amount moved.
    double cflux_struct::*flux;
    // Debited by book and empty_storage, but credited by book_sources, so a row's meaning depends
    // on the helper it is passed to.
    double cstate_struct::*from;
    // Credited by all three helpers. It may be a live pool or a running sink total, and the
    // helpers make no distinction.
    double cstate_struct::*to;
};

using F = cflux_struct;
using S = cstate_struct;

constexpr std::array<booking, 3> TRANSFER_GROWTH = {{
    {&F::leafc_transfer_to_leafc, &S::leafc_transfer, &S::leafc},
    {&F::frootc_transfer_to_frootc, &S::frootc_transfer, &S::frootc},
    {&F::fruitc_transfer_to_fruitc, &S::fruitc_transfer, &S::fruitc},
}};
// Used in place of SOFT_TRANSFER_GROWTH when the life form is woody, never together with it. The
// other woody and soft tables pair up in the same way.
constexpr std::array<booking, 4> WOODY_TRANSFER_GROWTH = {{
    {&F::livestemc_transfer_to_livestemc, &S::livestemc_transfer, &S::livestemc},
    {&F::deadstemc_transfer_to_deadstemc, &S::deadstemc_transfer, &S::deadstemc},
    {&F::livecrootc_transfer_to_livecrootc, &S::livecrootc_transfer, &S::livecrootc},
    {&F::deadcrootc_transfer_to_deadcrootc, &S::deadcrootc_transfer, &S::deadcrootc},
}};
constexpr std::array<booking, 1> SOFT_TRANSFER_GROWTH = {{
    {&F::softstemc_transfer_to_softstemc, &S::softstemc_transfer, &S::softstemc},
}};

// Four rows per tissue, so a tissue loses the sum of its four fluxes. With leaf fluxes of 0.004,
// 0.002, 0.001 and 0.003, leafc falls by 0.010 and the four litter pools together gain 0.010.
constexpr std::array<booking, 12> LITTERFALL = {{
    {&F::leafc_to_litr1c, &S::leafc, &S::litr1c},
    {&F::leafc_to_litr2c, &S::leafc, &S::litr2c},
    {&F::leafc_to_litr3c, &S::leafc, &S::litr3c},
    {&F::leafc_to_litr4c, &S::leafc, &S::litr4c},
    {&F::frootc_to_litr1c, &S::frootc, &S::litr1c},
    {&F::frootc_to_litr2c, &S::frootc, &S::litr2c},
    {&F::frootc_to_litr3c, &S::frootc, &S::litr3c},
    {&F::frootc_to_litr4c, &S::frootc, &S::litr4c},
    {&F::fruitc_to_litr1c, &S::fruitc, &S::litr1c},
    {&F::fruitc_to_litr2c, &S::fruitc, &S::litr2c},
    {&F::fruitc_to_litr3c, &S::fruitc, &S::litr3c},
    {&F::fruitc_to_litr4c, &S::fruitc, &S::litr4c},
}};
// Turnover stays inside the plant: live wood loses what dead wood gains, and no litter pool is
// touched.
constexpr std::array<booking, 2> WOOD_TURNOVER = {{
    {&F::livestemc_to_deadstemc, &S::livestemc, &S::deadstemc},
    {&F::livecrootc_to_deadcrootc, &S::livecrootc, &S::deadcrootc},
}};
// Takes the slot that WOOD_TURNOVER has for woody forms, since a soft stem sheds straight to
// litter.
constexpr std::array<booking, 4> SOFT_LITTERFALL = {{
    {&F::softstemc_to_litr1c, &S::softstemc, &S::litr1c},
    {&F::softstemc_to_litr2c, &S::softstemc, &S::litr2c},
    {&F::softstemc_to_litr3c, &S::softstemc, &S::litr3c},
    {&F::softstemc_to_litr4c, &S::softstemc, &S::litr4c},
}};

// Day and night leaf respiration share one sink, so leaf_mr_snk grows by their sum. These rows
// debit cpool before the day's photosynthesis is credited, so cpool may dip below zero in between;
// nothing reads it at that point.
constexpr std::array<booking, 4> MAINT_RESP = {{
    {&F::leaf_day_mr, &S::cpool, &S::leaf_mr_snk},
    {&F::leaf_night_mr, &S::cpool, &S::leaf_mr_snk},
    {&F::froot_mr, &S::cpool, &S::froot_mr_snk},
    {&F::fruit_mr, &S::cpool, &S::fruit_mr_snk},
}};
constexpr std::array<booking, 2> WOODY_MAINT_RESP = {{
    {&F::livestem_mr, &S::cpool, &S::livestem_mr_snk},
    {&F::livecroot_mr, &S::cpool, &S::livecroot_mr_snk},
}};
constexpr std::array<booking, 1> SOFT_MAINT_RESP = {{
    {&F::softstem_mr, &S::cpool, &S::softstem_mr_snk},
}};

// Photosynthesis enters the assimilate pool from outside: `from` is the source accumulator.
constexpr std::array<booking, 2> PHOTOSYNTHESIS = {{
    {&F::psnsun_to_cpool, &S::psnsun_src, &S::cpool},
    {&F::psnshade_to_cpool, &S::psnshade_src, &S::cpool},
}};

// Coarse debris feeds litter pools 2 to 4 only, never the labile litr1c. The table is booked for
// both life forms.
constexpr std::array<booking, 3> FRAGMENTATION = {{
    {&F::cwdc_to_litr2c, &S::cwdc, &S::litr2c},
    {&F::cwdc_to_litr3c, &S::cwdc, &S::litr3c},
    {&F::cwdc_to_litr4c, &S::cwdc, &S::litr4c},
}};

// Most pools split between a respiration sink and the next pool: with litr1_hr at 0.002 and
// litr1c_to_soil1c at 0.003, litr1c loses 0.005 and soil1c gains 0.003. The exceptions are litr3c,
// which passes to litr2c without respiring, and soil4c, which ends the cascade and only respires.
// Amounts are fixed in cf beforehand, so carbon arriving in a pool does not alter that pool's
// outflow the same day.
constexpr std::array<booking, 14> DECOMPOSITION = {{
    {&F::litr1_hr, &S::litr1c, &S::litr1_hr_snk},
    {&F::litr1c_to_soil1c, &S::litr1c, &S::soil1c},
    {&F::litr2_hr, &S::litr2c, &S::litr2_hr_snk},
    {&F::litr2c_to_soil2c, &S::litr2c, &S::soil2c},
    {&F::litr3c_to_litr2c, &S::litr3c, &S::litr2c},
    {&F::litr4_hr, &S::litr4c, &S::litr4_hr_snk},
    {&F::litr4c_to_soil3c, &S::litr4c, &S::soil3c},
    {&F::soil1_hr, &S::soil1c, &S::soil1_hr_snk},
    {&F::soil1c_to_soil2c, &S::soil1c, &S::soil2c},
    {&F::soil2_hr, &S::soil2c, &S::soil2_hr_snk},
    {&F::soil2c_to_soil3c, &S::soil2c, &S::soil3c},
    {&F::soil3_hr, &S::soil3c, &S::soil3_hr_snk},
    {&F::soil3c_to_soil4c, &S::soil3c, &S::soil4c},
    {&F::soil4_hr, &S::soil4c, &S::soil4_hr_snk},
}};

// Each tissue has a displayed row and a storage row. Displayed carbon joins the tissue at once;
// storage carbon waits for the annual move into the transfer pool.
constexpr std::array<booking, 6> ALLOCATION = {{
    {&F::cpool_to_leafc, &S::cpool, &S::leafc},
    {&F::cpool_to_leafc_storage, &S::cpool, &S::leafc_storage},
    {&F::cpool_to_frootc, &S::cpool, &S::frootc},
    {&F::cpool_to_frootc_storage, &S::cpool, &S::frootc_storage},
    {&F::cpool_to_fruitc, &S::cpool, &S::fruitc},
    {&F::cpool_to_fruitc_storage, &S::cpool, &S::fruitc_storage},
}};
constexpr std::array<booking, 8> WOODY_ALLOCATION = {{
    {&F::cpool_to_livestemc, &S::cpool, &S::livestemc},
    {&F::cpool_to_livestemc_storage, &S::cpool, &S::livestemc_storage},
    {&F::cpool_to_deadstemc, &S::cpool, &S::deadstemc},
    {&F::cpool_to_deadstemc_storage, &S::cpool, &S::deadstemc_storage},
    {&F::cpool_to_livecrootc, &S::cpool, &S::livecrootc},
    {&F::cpool_to_livecrootc_storage, &S::cpool, &S::livecrootc_storage},
    {&F::cpool_to_deadcrootc, &S::cpool, &S::deadcrootc},
    {&F::cpool_to_deadcrootc_storage, &S::cpool, &S::deadcrootc_storage},
}};
constexpr std::array<booking, 2> SOFT_ALLOCATION = {{
    {&F::cpool_to_softstemc, &S::cpool, &S::softstemc},
    {&F::cpool_to_softstemc_storage, &S::cpool, &S::softstemc_storage},
}};
// Carbon set aside here reaches gresp_transfer on the annual allocation day, and the transfer_*_gr
// rows draw on it from there.
constexpr std::array<booking, 1> GRESP_ALLOCATION = {{
    {&F::cpool_to_gresp_storage, &S::cpool, &S::gresp_storage},
}};

// Growth respiration of new displayed and new storage growth is paid from the assimilate pool,
// that of transfer growth from the growth-respiration transfer pool.
constexpr std::array<booking, 9> GROWTH_RESP = {{
    {&F::cpool_leaf_gr, &S::cpool, &S::leaf_gr_snk},
    {&F::cpool_leaf_storage_gr, &S::cpool, &S::leaf_gr_snk},
    {&F::transfer_leaf_gr, &S::gresp_transfer, &S::leaf_gr_snk},
    {&F::cpool_froot_gr, &S::cpool, &S::froot_gr_snk},
    {&F::cpool_froot_storage_gr, &S::cpool, &S::froot_gr_snk},
    {&F::transfer_froot_gr, &S::gresp_transfer, &S::froot_gr_snk},
    {&F::cpool_fruit_gr, &S::cpool, &S::fruit_gr_snk},
    {&F::cpool_fruit_storage_gr, &S::cpool, &S::fruit_gr_snk},
    {&F::transfer_fruit_gr, &S::gresp_transfer, &S::fruit_gr_snk},
}};
// Three rows per tissue end in one sink: two paid from cpool and one from gresp_transfer. A new
// tissue needs all three, or part of its respiration goes unbooked.
constexpr std::array<booking, 12> WOODY_GROWTH_RESP = {{
    {&F::cpool_livestem_gr, &S::cpool, &S::livestem_gr_snk},
    {&F::cpool_livestem_storage_gr, &S::cpool, &S::livestem_gr_snk},
    {&F::transfer_livestem_gr, &S::gresp_transfer, &S::livestem_gr_snk},
    {&F::cpool_deadstem_gr, &S::cpool, &S::deadstem_gr_snk},
    {&F::cpool_deadstem_storage_gr, &S::cpool, &S::deadstem_gr_snk},
    {&F::transfer_deadstem_gr, &S::gresp_transfer, &S::deadstem_gr_snk},
    {&F::cpool_livecroot_gr, &S::cpool, &S::livecroot_gr_snk},
    {&F::cpool_livecroot_storage_gr, &S::cpool, &S::livecroot_gr_snk},
    {&F::transfer_livecroot_gr, &S::gresp_transfer, &S::livecroot_gr_snk},
    {&F::cpool_deadcroot_gr, &S::cpool, &S::deadcroot_gr_snk},
    {&F::cpool_deadcroot_storage_gr, &S::cpool, &S::deadcroot_gr_snk},
    {&F::transfer_deadcroot_gr, &S::gresp_transfer, &S::deadcroot_gr_snk},
}};
constexpr std::array<booking, 3> SOFT_GROWTH_RESP = {{
    {&F::cpool_softstem_gr, &S::cpool, &S::softstem_gr_snk},
    {&F::cpool_softstem_storage_gr, &S::cpool, &S::softstem_gr_snk},
    {&F::transfer_softstem_gr, &S::gresp_transfer, &S::softstem_gr_snk},
}};

// Annual move of the whole storage pool into the transfer pool.
constexpr std::array<booking, 4> STORAGE_TO_TRANSFER = {{
    {&F::leafc_storage_to_leafc_transfer, &S::leafc_storage, &S::leafc_transfer},
    {&F::frootc_storage_to_frootc_transfer, &S::frootc_storage, &S::frootc_transfer},
    {&F::gresp_storage_to_gresp_transfer, &S::gresp_storage, &S::gresp_transfer},
    {&F::fruitc_storage_to_fruitc_transfer, &S::fruitc_storage, &S::fruitc_transfer},
}};
// The fluxes named here are results, not inputs: empty_storage fills them from the storage pools.
constexpr std::array<booking, 4> WOODY_STORAGE_TO_TRANSFER = {{
    {&F::livestemc_storage_to_livestemc_transfer, &S::livestemc_storage, &S::livestemc_transfer},
    {&F::deadstemc_storage_to_deadstemc_transfer, &S::deadstemc_storage, &S::deadstemc_transfer},
    {&F::livecrootc_storage_to_livecrootc_transfer, &S::livecrootc_storage,
     &S::livecrootc_transfer},
    {&F::deadcrootc_storage_to_deadcrootc_transfer, &S::deadcrootc_storage,
     &S::deadcrootc_transfer},
}};
constexpr std::array<booking, 1> SOFT_STORAGE_TO_TRANSFER = {{
    {&F::softstemc_storage_to_softstemc_transfer, &S::softstemc_storage, &S::softstemc_transfer},
}};

// Applies each row as it stands, with no cap at the source pool, so a flux larger than its pool
// drives the pool negative. The same amount leaves one side and enters the other, which keeps the
// total of both unchanged apart from rounding.
void book(std::span<const booking> list, const cflux_struct &cf, cstate_struct &cs)
{
    for (const booking &b : list) {
        // Member access binds tighter than .*, so this reads as cs.*(b.from).
        cs.*b.from -= cf.*b.flux;
        cs.*b.to += cf.*b.flux;
    }
}

// Photosynthesis adds to both its source accumulator and the assimilate pool.
void book_sources(std::span<const booking> list, const cflux_struct &cf, cstate_struct &cs)
{
    for (const booking &b : list) {
        cs.*b.to += cf.*b.flux;
        // Added, not subtracted: the source accumulator counts carbon that has entered. A flux of
        // 0.004 raises both cpool and the accumulator by 0.004.
        cs.*b.from += cf.*b.flux;
    }
}

// Sets each flux to its whole storage pool and moves it; the storage pool ends at zero.
void empty_storage(std::span<const booking> list, cflux_struct &cf, cstate_struct &cs)
{
    for (const booking &b : list) {
        // Must come first, because the next two lines use this flux. A storage pool of 0.03 gives
        // a flux of 0.03, adds 0.03 to transfer and leaves exactly zero; a negative pool is
        // carried over with its sign.
        cf.*b.flux = cs.*b.from;
        cs.*b.to += cf.*b.flux;
        cs.*b.from -= cf.*b.flux;
    }
}

// A positive remnant below the noise level goes to labile litter; a negative pool is left for
// the balance check to report.
void clear_remnant(double &pool, double &litr1c)
{
    // Both bounds are strict: 4e-11 is cleared, while zero and exactly 1e-10 stay.
    if (pool > 0.0 && pool < DECIDUOUS_REMNANT) {
        // Credit the litter before zeroing the pool, or the remnant would vanish from the carbon
        // balance.
        litr1c += pool;
        pool = 0.0;
    }
}

} // namespace

// alloc, woody and evergreen are flags, with any nonzero value meaning true. The fluxes in cf must
// be set before the call, except the storage-to-transfer ones, which are set here. Each call books
// the fluxes again, so call it once per day.
int daily_carbon_state_update(cflux_struct &cf, cstate_struct &cs, int alloc, int woody,
                              int evergreen)
{
    const bool is_woody = woody != 0;
    book(TRANSFER_GROWTH, cf, cs);
    // The two tables differ in length and therefore in type; the explicit span on one branch lets
    // the other convert to it.
    book(is_woody ? std::span<const booking>(WOODY_TRANSFER_GROWTH) : SOFT_TRANSFER_GROWTH, cf, cs);
    book(LITTERFALL, cf, cs);
    book(is_woody ? std::span<const booking>(WOOD_TURNOVER) : SOFT_LITTERFALL, cf, cs);
    book(MAINT_RESP, cf, cs);
    book(is_woody ? std::span<const booking>(WOODY_MAINT_RESP) : SOFT_MAINT_RESP, cf, cs);
    // Needs book_sources, since plain book would drive the source accumulators downwards.
    book_sources(PHOTOSYNTHESIS, cf, cs);
    book(FRAGMENTATION, cf, cs);
    book(DECOMPOSITION, cf, cs);
    book(ALLOCATION, cf, cs);
    book(is_woody ? std::span<const booking>(WOODY_ALLOCATION) : SOFT_ALLOCATION, cf, cs);
    book(GRESP_ALLOCATION, cf, cs);
    book(GROWTH_RESP, cf, cs);
    book(is_woody ? std::span<const booking>(WOODY_GROWTH_RESP) : SOFT_GROWTH_RESP, cf, cs);

    // Runs after allocation and growth respiration, so the storage moved includes what was
    // allocated today, and today's transfer growth has drawn on the transfer pools before they are
    // refilled. On other days the storage-to-transfer fluxes in cf keep the values they came in
    // with.
    if (alloc != 0) {
        empty_storage(STORAGE_TO_TRANSFER, cf, cs);
        empty_storage(is_woody ? std::span<const booking>(WOODY_STORAGE_TO_TRANSFER)
                               : SOFT_STORAGE_TO_TRANSFER,
                      cf, cs);
        // Comes after litterfall and allocation so the test sees the day's final leaf and fine
        // root carbon. Evergreens skip it, and fruit is not cleared for either kind.
        if (evergreen == 0) {
            clear_remnant(cs.leafc, cs.litr1c);
            clear_remnant(cs.frootc, cs.litr1c);
        }
    }
    // No failure is detected here, so the result is always 0.
    return 0;
}

} // namespace zan
