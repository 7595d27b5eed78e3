// Whole-plant and fire mortality of the day, set as fluxes and applied to the pools at once.
// Whole-plant mortality moves a daily fraction of every plant pool into litter (reserves into
// labile litter, displayed pools by their litter quality) and wood into coarse woody debris,
// together with the fire-killed dead wood that does not burn; then the fire burns. Reads ctrl,
// epc; writes cs, cf, ns, nf.
#include "zan/cn_cycle.h"
#include "zan/console.h"

#include <array>
#include <cstddef>
#include <span>

namespace zan {

namespace {

using CF = cflux_struct;
using CS = cstate_struct;
using NF = nflux_struct;
using NS = nstate_struct;
using EPC = epconst_struct;

// A pool losing the flux `flux` to the destination `to`.
template <class Flux, class State> struct booking {
    // Filled by set_fluxes or by the wood formulas, and only read by apply.
    double Flux::*flux;
    // A pool may be the source of several bookings, as live wood nitrogen is, because the fluxes
    // are fixed before any pool changes.
    double State::*from;
    double State::*to;
};
using c_booking = booking<CF, CS>;
using n_booking = booking<NF, NS>;

// Reserves die into labile litter.
constexpr std::array<c_booking, 14> C_RESERVES_TO_LITTER = {{
    {&CF::m_leafc_storage_to_litr1c, &CS::leafc_storage, &CS::litr1c},
    {&CF::m_frootc_storage_to_litr1c, &CS::frootc_storage, &CS::litr1c},
    {&CF::m_livestemc_storage_to_litr1c, &CS::livestemc_storage, &CS::litr1c},
    {&CF::m_deadstemc_storage_to_litr1c, &CS::deadstemc_storage, &CS::litr1c},
    {&CF::m_livecrootc_storage_to_litr1c, &CS::livecrootc_storage, &CS::litr1c},
    {&CF::m_deadcrootc_storage_to_litr1c, &CS::deadcrootc_storage, &CS::litr1c},
    {&CF::m_leafc_transfer_to_litr1c, &CS::leafc_transfer, &CS::litr1c},
    {&CF::m_frootc_transfer_to_litr1c, &CS::frootc_transfer, &CS::litr1c},
    {&CF::m_livestemc_transfer_to_litr1c, &CS::livestemc_transfer, &CS::litr1c},
    {&CF::m_deadstemc_transfer_to_litr1c, &CS::deadstemc_transfer, &CS::litr1c},
    {&CF::m_livecrootc_transfer_to_litr1c, &CS::livecrootc_transfer, &CS::litr1c},
    {&CF::m_deadcrootc_transfer_to_litr1c, &CS::deadcrootc_transfer, &CS::litr1c},
    {&CF::m_gresp_storage_to_litr1c, &CS::gresp_storage, &CS::litr1c},
    {&CF::m_gresp_transfer_to_litr1c, &CS::gresp_transfer, &CS::litr1c},
}};
// Booked for both life forms like the list above; the matching nitrogen entries are part of
// N_RESERVES_TO_LITTER.
constexpr std::array<c_booking, 2> C_FRUIT_RESERVES_TO_LITTER = {{
    {&CF::m_fruitc_storage_to_litr1c, &CS::fruitc_storage, &CS::litr1c},
    {&CF::m_fruitc_transfer_to_litr1c, &CS::fruitc_transfer, &CS::litr1c},
}};
// Booked for non-woody vegetation only, whereas the woody reserves above are booked for both life
// forms.
constexpr std::array<c_booking, 2> C_SOFT_RESERVES_TO_LITTER = {{
    {&CF::m_softstemc_storage_to_litr1c, &CS::softstemc_storage, &CS::litr1c},
    {&CF::m_softstemc_transfer_to_litr1c, &CS::softstemc_transfer, &CS::litr1c},
}};
// Holds one entry more than the carbon reserves with fruit left aside would suggest: retransn has
// no carbon partner, while the two growth respiration pools have no nitrogen partner. The size
// must equal the number of entries, or the loops would follow null member pointers.
constexpr std::array<n_booking, 15> N_RESERVES_TO_LITTER = {{
    {&NF::m_leafn_storage_to_litr1n, &NS::leafn_storage, &NS::litr1n},
    {&NF::m_frootn_storage_to_litr1n, &NS::frootn_storage, &NS::litr1n},
    {&NF::m_livestemn_storage_to_litr1n, &NS::livestemn_storage, &NS::litr1n},
    {&NF::m_deadstemn_storage_to_litr1n, &NS::deadstemn_storage, &NS::litr1n},
    {&NF::m_livecrootn_storage_to_litr1n, &NS::livecrootn_storage, &NS::litr1n},
    {&NF::m_deadcrootn_storage_to_litr1n, &NS::deadcrootn_storage, &NS::litr1n},
    {&NF::m_leafn_transfer_to_litr1n, &NS::leafn_transfer, &NS::litr1n},
    {&NF::m_frootn_transfer_to_litr1n, &NS::frootn_transfer, &NS::litr1n},
    {&NF::m_livestemn_transfer_to_litr1n, &NS::livestemn_transfer, &NS::litr1n},
    {&NF::m_deadstemn_transfer_to_litr1n, &NS::deadstemn_transfer, &NS::litr1n},
    {&NF::m_livecrootn_transfer_to_litr1n, &NS::livecrootn_transfer, &NS::litr1n},
    {&NF::m_deadcrootn_transfer_to_litr1n, &NS::deadcrootn_transfer, &NS::litr1n},
    {&NF::m_retransn_to_litr1n, &NS::retransn, &NS::litr1n},
    {&NF::m_fruitn_storage_to_litr1n, &NS::fruitn_storage, &NS::litr1n},
    {&NF::m_fruitn_transfer_to_litr1n, &NS::fruitn_transfer, &NS::litr1n},
}};
constexpr std::array<n_booking, 2> N_SOFT_RESERVES_TO_LITTER = {{
    {&NF::m_softstemn_storage_to_litr1n, &NS::softstemn_storage, &NS::litr1n},
    {&NF::m_softstemn_transfer_to_litr1n, &NS::softstemn_transfer, &NS::litr1n},
}};

// A displayed pool dying into the four litter classes by its litter quality.
template <class Flux, class State> struct litter_death {
    double State::*from;
    // The position links each flux to the litter pool at the same index of C_LITTER or N_LITTER
    // and to the fraction at the same index of compartment_quality, so the order must agree in all
    // three.
    std::array<double Flux::*, 4> flux; // labile, unshielded cellulose, shielded cellulose, lignin
};
constexpr std::array<double CS::*, 4> C_LITTER = {&CS::litr1c, &CS::litr2c, &CS::litr3c,
                                                  &CS::litr4c};
constexpr std::array<double NS::*, 4> N_LITTER = {&NS::litr1n, &NS::litr2n, &NS::litr3n,
                                                  &NS::litr4n};

// The litter-quality fractions and the C:N ratio of a displayed compartment.
struct compartment_quality {
    // The four fractions should sum to 1; otherwise the pool would lose more or less than the
    // daily mortality share.
    std::array<double EPC::*, 4> fraction;
    // Divides the carbon fluxes in whole_plant_nitrogen and therefore must not be zero.
    double EPC::*cn;
};

// Keeps the carbon side, the nitrogen side and the quality of one compartment together, so that
// the nitrogen fluxes can be computed index by index from the carbon fluxes.
struct displayed_compartment {
    litter_death<CF, CS> carbon;
    litter_death<NF, NS> nitrogen;
    compartment_quality quality;
};

constexpr displayed_compartment LEAF = {
    {&CS::leafc,
     {&CF::m_leafc_to_litr1c, &CF::m_leafc_to_litr2c, &CF::m_leafc_to_litr3c,
      &CF::m_leafc_to_litr4c}},
    {&NS::leafn,
     {&NF::m_leafn_to_litr1n, &NF::m_leafn_to_litr2n, &NF::m_leafn_to_litr3n,
      &NF::m_leafn_to_litr4n}},
    {{&EPC::leaflitr_flab, &EPC::leaflitr_fucel, &EPC::leaflitr_fscel, &EPC::leaflitr_flig},
     &EPC::leaf_cn}};
constexpr displayed_compartment FROOT = {
    {&CS::frootc,
     {&CF::m_frootc_to_litr1c, &CF::m_frootc_to_litr2c, &CF::m_frootc_to_litr3c,
      &CF::m_frootc_to_litr4c}},
    {&NS::frootn,
     {&NF::m_frootn_to_litr1n, &NF::m_frootn_to_litr2n, &NF::m_frootn_to_litr3n,
      &NF::m_frootn_to_litr4n}},
    {{&EPC::frootlitr_flab, &EPC::frootlitr_fucel, &EPC::frootlitr_fscel, &EPC::frootlitr_flig},
     &EPC::froot_cn}};
constexpr displayed_compartment FRUIT = {
    {&CS::fruitc,
     {&CF::m_fruitc_to_litr1c, &CF::m_fruitc_to_litr2c, &CF::m_fruitc_to_litr3c,
      &CF::m_fruitc_to_litr4c}},
    {&NS::fruitn,
     {&NF::m_fruitn_to_litr1n, &NF::m_fruitn_to_litr2n, &NF::m_fruitn_to_litr3n,
      &NF::m_fruitn_to_litr4n}},
    {{&EPC::fruitlitr_flab, &EPC::fruitlitr_fucel, &EPC::fruitlitr_fscel, &EPC::fruitlitr_flig},
     &EPC::fruit_cn}};
// Must remain the last element of DISPLAYED, because displayed() drops it by cutting the list
// after three elements.
constexpr displayed_compartment SOFTSTEM = {
    {&CS::softstemc,
     {&CF::m_softstemc_to_litr1c, &CF::m_softstemc_to_litr2c, &CF::m_softstemc_to_litr3c,
      &CF::m_softstemc_to_litr4c}},
    {&NS::softstemn,
     {&NF::m_softstemn_to_litr1n, &NF::m_softstemn_to_litr2n, &NF::m_softstemn_to_litr3n,
      &NF::m_softstemn_to_litr4n}},
    {{&EPC::softstemlitr_flab, &EPC::softstemlitr_fucel, &EPC::softstemlitr_fscel,
      &EPC::softstemlitr_flig},
     &EPC::softstem_cn}};

// Leaf, fine root and fruit, and last the soft stem that only non-woody vegetation has.
constexpr std::array<displayed_compartment, 4> DISPLAYED = {LEAF, FROOT, FRUIT, SOFTSTEM};

// The displayed compartments of the life form.
std::span<const displayed_compartment> displayed(bool woody)
{
    // The span points into the constant DISPLAYED, which lives as long as the program, so
    // returning it leaves nothing dangling.
    return std::span<const displayed_compartment>(DISPLAYED).first(woody ? 3 : 4);
}

// Takes the state as const and only records amounts. Since no pool moves until apply runs, each
// flux rests on the pool contents at the start of the step, whatever the order of the lists.
template <class Flux, class State>
void set_fluxes(std::span<const booking<Flux, State>> list, double rate, const State &s, Flux &f)
{
    for (const auto &b : list) {
        f.*b.flux = rate * s.*b.from;
    }
}

// Books the recorded fluxes. Each amount leaves one pool and enters another, so the sum over the
// pools does not change; the fluxes must have been set on the same day for every entry in the
// list.
template <class Flux, class State>
void apply(std::span<const booking<Flux, State>> list, const Flux &f, State &s)
{
    for (const auto &b : list) {
        s.*b.from -= f.*b.flux;
        s.*b.to += f.*b.flux;
    }
}

// Does for the four litter classes of one displayed pool what apply does for a single booking. The
// pool is reduced by each flux in turn, which is harmless because the fluxes no longer depend on
// it.
template <class Flux, class State>
void apply_litter(const litter_death<Flux, State> &d, const std::array<double State::*, 4> &litter,
                  const Flux &f, State &s)
{
    for (std::size_t k = 0; k < 4; ++k) {
        s.*d.from -= f.*d.flux[k];
        s.*litter[k] += f.*d.flux[k];
    }
}

// Whole-plant mortality fluxes of carbon; dead wood also loses the fire-killed share that
// does not burn, as debris.
void whole_plant_carbon(const epconst_struct &epc, double mort, const cstate_struct &cs,
                        cflux_struct &cf)
{
    const bool woody = epc.woody != 0;
    for (const displayed_compartment &d : displayed(woody)) {
        for (std::size_t k = 0; k < 4; ++k) {
            // With a mortality of 0.01, 100 units of leaf carbon and fractions 0.4, 0.3, 0.1 and
            // 0.2, the fluxes are 0.4, 0.3, 0.1 and 0.2, together the 1 unit that dies.
            cf.*d.carbon.flux[k] = mort * cs.*d.carbon.from * epc.*d.quality.fraction[k];
        }
    }
    set_fluxes<CF, CS>(C_RESERVES_TO_LITTER, mort, cs, cf);
    set_fluxes<CF, CS>(C_FRUIT_RESERVES_TO_LITTER, mort, cs, cf);
    if (woody) {
        // Fire kills dead wood at the full daily fire rate, but only DEADWOOD_BURNT of that is
        // burnt by fire_mortality; the rest is added here. With a mortality of 0.01, a fire rate
        // of 0.02 and an assumed burnt share of 0.25, the rate is 0.01 + 0.02 * 0.75 = 0.025.
        const double deadwood_rate = mort + epc.daily_fire_turnover * (1.0 - DEADWOOD_BURNT);
        // Live wood gets the plain mortality rate, as its fire share is 1.0 in C_WOOD_FIRE and
        // leaves no unburnt remainder.
        cf.m_livestemc_to_cwdc = mort * cs.livestemc;
        cf.m_livecrootc_to_cwdc = mort * cs.livecrootc;
        cf.m_deadstemc_to_cwdc = deadwood_rate * cs.deadstemc;
        cf.m_deadcrootc_to_cwdc = deadwood_rate * cs.deadcrootc;
    } else {
        set_fluxes<CF, CS>(C_SOFT_RESERVES_TO_LITTER, mort, cs, cf);
    }
}

// Whole-plant mortality fluxes of nitrogen: displayed pools follow their carbon at the
// compartment's C:N ratio, wood enters the debris at the dead wood C:N ratio and the rest of
// the killed live wood nitrogen goes to labile litter.
void whole_plant_nitrogen(const epconst_struct &epc, double mort, const cflux_struct &cf,
                          const nstate_struct &ns, nflux_struct &nf)
{
    const bool woody = epc.woody != 0;
    for (const displayed_compartment &d : displayed(woody)) {
        for (std::size_t k = 0; k < 4; ++k) {
            // Needs the carbon fluxes of the same day, so whole_plant_carbon has to run first.
            nf.*d.nitrogen.flux[k] = cf.*d.carbon.flux[k] / epc.*d.quality.cn;
        }
    }
    set_fluxes<NF, NS>(N_RESERVES_TO_LITTER, mort, ns, nf);
    if (woody) {
        nf.m_livestemn_to_cwdn = cf.m_livestemc_to_cwdc / epc.deadwood_cn;
        // The remainder makes both fluxes add up to mort * livestemn. For example, with a
        // mortality of 0.01, 500 units of carbon, 10 of nitrogen and a dead wood C:N of 500, 5 /
        // 500 = 0.01 goes to debris and 0.1 - 0.01 = 0.09 to labile litter. It stays non-negative
        // only while live wood is at least as rich in nitrogen as dead wood.
        nf.m_livestemn_to_litr1n = mort * ns.livestemn - nf.m_livestemn_to_cwdn;
        nf.m_livecrootn_to_cwdn = cf.m_livecrootc_to_cwdc / epc.deadwood_cn;
        nf.m_livecrootn_to_litr1n = mort * ns.livecrootn - nf.m_livecrootn_to_cwdn;
        // The carbon flux already contains the unburnt fire-killed share, so its nitrogen follows
        // without a separate term. Nothing is left over for labile litter, unlike with live wood.
        nf.m_deadstemn_to_cwdn = cf.m_deadstemc_to_cwdc / epc.deadwood_cn;
        nf.m_deadcrootn_to_cwdn = cf.m_deadcrootc_to_cwdc / epc.deadwood_cn;
    } else {
        set_fluxes<NF, NS>(N_SOFT_RESERVES_TO_LITTER, mort, ns, nf);
    }
}

constexpr std::array<c_booking, 4> C_WOOD_TO_CWD = {{
    {&CF::m_livestemc_to_cwdc, &CS::livestemc, &CS::cwdc},
    {&CF::m_livecrootc_to_cwdc, &CS::livecrootc, &CS::cwdc},
    {&CF::m_deadstemc_to_cwdc, &CS::deadstemc, &CS::cwdc},
    {&CF::m_deadcrootc_to_cwdc, &CS::deadcrootc, &CS::cwdc},
}};
// Live stem and live coarse root appear twice because their nitrogen is split between labile
// litter and debris; dead wood has a single destination.
constexpr std::array<n_booking, 6> N_WOOD_TO_LITTER_AND_CWD = {{
    {&NF::m_livestemn_to_litr1n, &NS::livestemn, &NS::litr1n},
    {&NF::m_livestemn_to_cwdn, &NS::livestemn, &NS::cwdn},
    {&NF::m_livecrootn_to_litr1n, &NS::livecrootn, &NS::litr1n},
    {&NF::m_livecrootn_to_cwdn, &NS::livecrootn, &NS::cwdn},
    {&NF::m_deadstemn_to_cwdn, &NS::deadstemn, &NS::cwdn},
    {&NF::m_deadcrootn_to_cwdn, &NS::deadcrootn, &NS::cwdn},
}};

// Books every flux that the two whole_plant functions set. The woody switch must be the same as
// theirs, since the fluxes of the other life form are not set there and would carry stale amounts
// into the pools.
void apply_whole_plant(bool woody, const cflux_struct &cf, const nflux_struct &nf,
                       cstate_struct &cs, nstate_struct &ns)
{
    for (const displayed_compartment &d : displayed(woody)) {
        apply_litter(d.carbon, C_LITTER, cf, cs);
    }
    apply<CF, CS>(C_RESERVES_TO_LITTER, cf, cs);
    apply<CF, CS>(C_FRUIT_RESERVES_TO_LITTER, cf, cs);
    if (woody) {
        apply<CF, CS>(C_WOOD_TO_CWD, cf, cs);
    } else {
        apply<CF, CS>(C_SOFT_RESERVES_TO_LITTER, cf, cs);
    }

    for (const displayed_compartment &d : displayed(woody)) {
        apply_litter(d.nitrogen, N_LITTER, nf, ns);
    }
    apply<NF, NS>(N_RESERVES_TO_LITTER, nf, ns);
    if (woody) {
        apply<NF, NS>(N_WOOD_TO_LITTER_AND_CWD, nf, ns);
    } else {
        apply<NF, NS>(N_SOFT_RESERVES_TO_LITTER, nf, ns);
    }
}

} // namespace

// On success the day's whole-plant fluxes are set, booked to the pools and followed by the fire.
// On a bad year index it returns 1 before anything in cs, cf, ns or nf has been written.
int mortality(const control_struct &ctrl, const epconst_struct &epc, cstate_struct &cs,
              cflux_struct &cf, nstate_struct &ns, nflux_struct &nf, int simyr)
{
    // Stays in force when varWPM_flag is 0 or spinup equals 1; otherwise the annual series
    // replaces it.
    double mort = epc.daily_mortality_turnover;
    if (ctrl.varWPM_flag != 0 && ctrl.spinup != 1) {
        // simyr indexes the series from 0, so a series of 10 values covers years 0 to 9. The sign
        // is tested first, so the cast sees only non-negative values.
        if (simyr < 0 || static_cast<std::size_t>(simyr) >= epc.wpm_array.size()) {
            con_print("Error in mortality(): no annual whole-plant mortality for simulation "
                      "year %d\n",
                      simyr);
            return 1;
        }
        // The series holds annual fractions, which are spread evenly over the days of the year to
        // match the daily rate it replaces.
        mort = epc.wpm_array[static_cast<std::size_t>(simyr)] / NDAYS_OF_YEAR;
    }

    // Carbon fluxes, nitrogen fluxes, then booking: nitrogen is derived from the carbon fluxes,
    // and both have to be computed before the pools change.
    whole_plant_carbon(epc, mort, cs, cf);
    whole_plant_nitrogen(epc, mort, cf, ns, nf);
    apply_whole_plant(epc.woody != 0, cf, nf, cs, ns);
    // Burning comes last and so acts on the reduced plant pools and on litter and debris that
    // already hold today's dead material. With 100 units of leaf carbon, a mortality of 0.01 and a
    // fire rate of 0.02, 99 units remain and 1.98 burn.
    return fire_mortality(epc, cs, cf, ns, nf);
}

} // namespace zan
