// Daily balance checks of water, carbon and nitrogen. Each check fails when a stock is negative
// or when a stock or the balance is not a finite number, and tracks the mass balance
// in - out - store: the largest day-to-day change of the balance goes into the state record's
// balanceERR. The previous day's balance is kept in the run's balance_state_struct, which lasts
// for the whole program so that the transient phase continues the spin-up's record.
#include <array>
#include <cmath>
#include <span>

#include "zan/console.h"
#include "zan/run.h"

namespace zan {
namespace {

using W = wstate_struct;
using C = cstate_struct;
using N = nstate_struct;

// The lists below are plain arrays of member pointers, which turn into this span when passed. The
// compiler can't deduce S from an array, so callers name the state type, as in sum<W>.
template <class S> using fields = std::span<double S::*const>;

// An empty list gives 0. A NaN or infinite field carries through to the total, and the checks rely
// on this to notice a bad source or sink without testing each one.
template <class S> double sum(const S &state, fields<S> list)
{
    double total = 0.0;
    for (double S::*f : list) {
        total += state.*f;
    }
    return total;
}

// Stops at the first negative field. Zero passes, and so does NaN, because NaN < 0.0 is false;
// all_finite is what catches NaN.
template <class S> bool any_negative(const S &state, fields<S> list)
{
    for (double S::*f : list) {
        if (state.*f < 0.0) {
            return true;
        }
    }
    return false;
}

// Needed next to the test of the balance itself, because some checked stocks are not part of the
// stored total and their NaN would not reach it.
template <class S> bool all_finite(const S &state, fields<S> list)
{
    for (double S::*f : list) {
        if (!std::isfinite(state.*f)) {
            return false;
        }
    }
    return true;
}

// Records the balance of the day; on the first day of a run or phase only stores it.
void track(double balance, int first_balance, double &old_balance, double &balanceERR)
{
    if (!std::isfinite(balance)) {
        return; // the check fails; a non-finite value must not poison the next comparison
    }
    // Only the change since the previous day counts, not the size of the balance. With an old
    // balance of -2.0, a new one of -2.5 and a balanceERR of 0.3, the change 0.5 becomes the new
    // balanceERR; a balanceERR of 0.7 would stay.
    const double change = std::fabs(old_balance - balance);
    if (first_balance == 0 && change > balanceERR) {
        balanceERR = change;
    }
    // Stored on each finite day, also when first_balance is set, so the next day has a value to
    // compare with. After a non-finite day the last finite balance remains.
    old_balance = balance;
}

// Water
constexpr double W::*water_in[] = {&W::prcp_src, &W::groundwater_src, &W::IRGsrc};
constexpr double W::*water_out[] = {
    &W::soilevap_snk,      &W::snowsubl_snk,   &W::canopyevap_snk, &W::trans_snk,
    &W::pondwevap_snk,     &W::canopyw_THNsnk, &W::canopyw_MOWsnk, &W::canopyw_HRVsnk,
    &W::canopyw_PLGsnk,    &W::canopyw_GRZsnk, &W::runoff_snk,     &W::deeppercolation_snk,
    &W::deepdiffusion_snk,
};
// The same four pools as water_stocks in another order. Floating-point sums depend on the order of
// addition in their last digits, so reordering this list can shift the balance slightly.
constexpr double W::*water_store[] = {&W::soilw_SUM, &W::pond_water, &W::snoww, &W::canopyw};
constexpr double W::*water_stocks[] = {&W::snoww, &W::canopyw, &W::soilw_SUM, &W::pond_water};

// Carbon
#define ZAN_PLANT_C(p) &C::p, &C::p##_storage, &C::p##_transfer
// Expands to 24 members: eight tissues, each with its displayed, _storage and _transfer pool. Both
// carbon lists use it, so a tissue added here enters the balance and the sign test together.
#define ZAN_PLANT_POOLS_C                                                                          \
    ZAN_PLANT_C(leafc), ZAN_PLANT_C(frootc), ZAN_PLANT_C(fruitc), ZAN_PLANT_C(softstemc),          \
        ZAN_PLANT_C(livestemc), ZAN_PLANT_C(deadstemc), ZAN_PLANT_C(livecrootc),                   \
        ZAN_PLANT_C(deadcrootc)

// A new carbon source has to be listed here, otherwise the stock it feeds grows without a matching
// input and shows up as a balance change.
constexpr double C::*carbon_in[] = {&C::psnsun_src, &C::psnshade_src, &C::SNSCsrc, &C::PLTsrc,
                                    &C::THNsrc,     &C::MOWsrc,       &C::GRZsrc,  &C::HRVsrc,
                                    &C::PLGsrc,     &C::FRZsrc};
constexpr double C::*carbon_out[] = {
    &C::leaf_mr_snk,      &C::leaf_gr_snk,      &C::froot_mr_snk,    &C::froot_gr_snk,
    &C::fruit_mr_snk,     &C::fruit_gr_snk,     &C::softstem_mr_snk, &C::softstem_gr_snk,
    &C::livestem_mr_snk,  &C::livestem_gr_snk,  &C::deadstem_gr_snk, &C::livecroot_mr_snk,
    &C::livecroot_gr_snk, &C::deadcroot_gr_snk, &C::litr1_hr_snk,    &C::litr2_hr_snk,
    &C::litr4_hr_snk,     &C::soil1_hr_snk,     &C::soil2_hr_snk,    &C::soil3_hr_snk,
    &C::soil4_hr_snk,     &C::fire_snk,         &C::SNSCsnk,         &C::THNsnk,
    &C::MOWsnk,           &C::GRZsnk,           &C::HRVsnk,          &C::PLGsnk,
};
// cpool is counted here but is absent from carbon_stocks, so a negative cpool does not fail the
// check. A non-finite one still does, through the balance.
constexpr double C::*carbon_store[] = {
    ZAN_PLANT_POOLS_C, &C::gresp_storage, &C::gresp_transfer, &C::cwdc,   &C::litr1c,
    &C::litr2c,        &C::litr3c,        &C::litr4c,         &C::soil1c, &C::soil2c,
    &C::soil3c,        &C::soil4c,        &C::cpool,
};
// From litr_aboveground on, these fields are tested for sign and finiteness but are not part of
// carbon_store, so a change in them alone leaves the balance as it was.
constexpr double C::*carbon_stocks[] = {
    ZAN_PLANT_POOLS_C, &C::gresp_storage, &C::gresp_transfer,   &C::cwdc,        &C::litr1c,
    &C::litr2c,        &C::litr3c,        &C::litr4c,           &C::soil1c,      &C::soil2c,
    &C::soil3c,        &C::soil4c,        &C::litr_aboveground, &C::STDB_litr1c, &C::STDB_litr2c,
    &C::STDB_litr3c,   &C::STDB_litr4c,   &C::CTDB_litr1c,      &C::CTDB_litr2c, &C::CTDB_litr3c,
    &C::CTDB_litr4c,   &C::CTDB_cwdc,
};

#undef ZAN_PLANT_POOLS_C
#undef ZAN_PLANT_C

// Nitrogen
#define ZAN_PLANT_N(p) &N::p, &N::p##_storage, &N::p##_transfer
// The nitrogen counterpart of the carbon macro, again 24 members, shared by the store and the
// stock list.
#define ZAN_PLANT_POOLS_N                                                                          \
    ZAN_PLANT_N(leafn), ZAN_PLANT_N(frootn), ZAN_PLANT_N(fruitn), ZAN_PLANT_N(softstemn),          \
        ZAN_PLANT_N(livestemn), ZAN_PLANT_N(deadstemn), ZAN_PLANT_N(livecrootn),                   \
        ZAN_PLANT_N(deadcrootn)

// sminn_shortfall_src counts as an input like the others, so nitrogen booked there does not appear
// as a balance change.
constexpr double N::*nitrogen_in[] = {
    &N::nfix_src, &N::ndep_src, &N::BNDRYsrc, &N::SNSCsrc, &N::PLTsrc, &N::THNsrc,
    &N::MOWsrc,   &N::GRZsrc,   &N::HRVsrc,   &N::PLGsrc,  &N::FRZsrc, &N::sminn_shortfall_src};
constexpr double N::*nitrogen_out[] = {&N::nvol_snk, &N::fire_snk, &N::SNSCsnk, &N::THNsnk,
                                       &N::MOWsnk,   &N::GRZsnk,   &N::HRVsnk,  &N::PLGsnk};
// The seven layers of mineral nitrogen are added separately.
constexpr double N::*nitrogen_store[] = {
    ZAN_PLANT_POOLS_N, &N::cwdn,   &N::litr1n, &N::litr2n, &N::litr3n, &N::litr4n,
    &N::soil1n,        &N::soil2n, &N::soil3n, &N::soil4n, &N::npool,  &N::retransn,
};
// npool and retransn are in nitrogen_store but not here, so their sign is not tested. The STDB and
// CTDB fields are tested here but not stored in the balance.
constexpr double N::*nitrogen_stocks[] = {
    ZAN_PLANT_POOLS_N, &N::cwdn,        &N::litr1n,      &N::litr2n,      &N::litr3n,
    &N::litr4n,        &N::soil1n,      &N::soil2n,      &N::soil3n,      &N::soil4n,
    &N::STDB_litr1n,   &N::STDB_litr2n, &N::STDB_litr3n, &N::STDB_litr4n, &N::CTDB_litr1n,
    &N::CTDB_litr2n,   &N::CTDB_litr3n, &N::CTDB_litr4n, &N::CTDB_cwdn,
};

#undef ZAN_PLANT_POOLS_N
#undef ZAN_PLANT_N

} // namespace

// The sign test, the finiteness test and the tracking all run whatever the others find, so one
// call can print both messages.
int check_water_balance(wstate_struct &ws, int first_balance, balance_state_struct &balance)
{
    const bool negative = any_negative<W>(ws, water_stocks);
    // With running totals of input and output this stays at minus the starting stock. Starting
    // from 4, an input of 10, output of 6 and store of 8 give -4; next day 12, 7 and 9 again give
    // -4, a change of 0. A store of 8.9 would give -3.9 and a change of 0.1.
    const double bal = sum<W>(ws, water_in) - sum<W>(ws, water_out) - sum<W>(ws, water_store);
    // Testing bal covers the sources and sinks too, since one NaN or infinite term makes the
    // result non-finite.
    const bool finite = std::isfinite(bal) && all_finite<W>(ws, water_stocks);
    if (negative) {
        con_print("ERROR: negative water storage\n");
    }
    if (!finite) {
        con_print("ERROR: non-finite water storage\n");
    }
    track(bal, first_balance, balance.old_water_balance, ws.balanceERR);
    // The condition reads as (negative || !finite), because ?: binds more loosely than ||.
    return negative || !finite ? 1 : 0;
}

int check_carbon_balance(cstate_struct &cs, int first_balance, balance_state_struct &balance)
{
    // These totals are refreshed on each call, before any test. They are in none of the lists, so
    // their parts are not counted twice.
    cs.STDBc = cs.STDB_litr1c + cs.STDB_litr2c + cs.STDB_litr3c + cs.STDB_litr4c;
    cs.CTDBc = cs.CTDB_litr1c + cs.CTDB_litr2c + cs.CTDB_litr3c + cs.CTDB_litr4c + cs.CTDB_cwdc;
    const bool negative = any_negative<C>(cs, carbon_stocks);
    const double bal = sum<C>(cs, carbon_in) - sum<C>(cs, carbon_out) - sum<C>(cs, carbon_store);
    const bool finite = std::isfinite(bal) && all_finite<C>(cs, carbon_stocks);
    if (negative) {
        con_print("ERROR: negative carbon stock\n");
    }
    if (!finite) {
        con_print("ERROR: non-finite carbon stock\n");
    }
    track(bal, first_balance, balance.old_carbon_balance, cs.balanceERR);
    return negative || !finite ? 1 : 0;
}

int check_nitrogen_balance(nstate_struct &ns, int first_balance, balance_state_struct &balance)
{
    ns.STDBn = ns.STDB_litr1n + ns.STDB_litr2n + ns.STDB_litr3n + ns.STDB_litr4n;
    ns.CTDBn = ns.CTDB_litr1n + ns.CTDB_litr2n + ns.CTDB_litr3n + ns.CTDB_litr4n + ns.CTDB_cwdn;
    // Not const, unlike in the other two checks, because the layers of sminn are folded in below.
    bool negative = any_negative<N>(ns, nitrogen_stocks);
    bool finite = all_finite<N>(ns, nitrogen_stocks);
    double store = sum<N>(ns, nitrogen_store);
    // A pointer to a double member can't name an array element, so each layer gets its sign test,
    // finiteness test and addition here.
    for (double n : ns.sminn) {
        negative = negative || n < 0.0;
        finite = finite && std::isfinite(n);
        store += n;
    }
    const double bal = sum<N>(ns, nitrogen_in) - sum<N>(ns, nitrogen_out) - store;
    // Has to follow the layer loop, since bal depends on the completed store.
    finite = finite && std::isfinite(bal);
    if (negative) {
        con_print("ERROR: negative nitrogen stock\n");
    }
    if (!finite) {
        con_print("ERROR: non-finite nitrogen stock\n");
    }
    track(bal, first_balance, balance.old_nitrogen_balance, ns.balanceERR);
    return negative || !finite ? 1 : 0;
}

} // namespace zan
