// The day-to-day variables carried beside the restart record, moved between a run driver's
// records and the restart state: restart_state_output stores them at the end of a run,
// restart_state_input sets them at the start of a run that continues from the record, so that
// the continued run goes on exactly as the unbroken run would have. One table per source
// record lists the variables in their stored order; integers are stored as doubles (exact).
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <tuple>
#include <utility>

#include "zan/run.h"

namespace zan {
namespace {

using layers = std::array<double, N_SOILLAYERS>;

// One variable of record S: a double, an integer or a seven-layer array (exactly one set).
template <class S> struct carried {
    // Member name as text; restart_state_name uses it to describe a stored position.
    const char *name;
    // The three member pointers also serve as the type tag: the functions below test real, then
    // whole, and treat whatever is left as a layer array. An entry with none of them set would
    // therefore dereference a null member pointer.
    double S::*real = nullptr;
    int S::*whole = nullptr;
    layers S::*layer = nullptr;
};

template <class S> constexpr carried<S> real(const char *name, double S::*m)
{
    return {name, m, nullptr, nullptr};
}
template <class S> constexpr carried<S> whole(const char *name, int S::*m)
{
    return {name, nullptr, m, nullptr};
}
template <class S> constexpr carried<S> layer(const char *name, layers S::*m)
{
    return {name, nullptr, nullptr, m};
}

// Number of consecutive slots the variable takes in the stored state: one for a double or an
// integer, N_SOILLAYERS for a layer array. The functions that only walk over positions step by
// this amount, so it must agree with what store and take move.
template <class S> constexpr std::size_t values_of(const carried<S> &v)
{
    return v.layer != nullptr ? N_SOILLAYERS : 1;
}

// The field is written once and gives both the text and the member pointer, so a reported name
// can't drift from the member that is stored.
#define ZAN_REAL(rec, field) real<rec>(#field, &rec::field)
#define ZAN_WHOLE(rec, field) whole<rec>(#field, &rec::field)
#define ZAN_LAYERS(rec, field) layer<rec>(#field, &rec::field)

// Soil temperature profile and the previous day's temperatures; growing degree days.
constexpr carried<metvar_struct> weather_memory[] = {
    ZAN_REAL(metvar_struct, tday_pre),
    ZAN_REAL(metvar_struct, tsoil_surface),
    ZAN_REAL(metvar_struct, tsoil_surface_pre),
    ZAN_REAL(metvar_struct, tsoil_avg),
    ZAN_REAL(metvar_struct, GDD),
    ZAN_LAYERS(metvar_struct, tsoil),
};

constexpr carried<wstate_struct> water_memory[] = {
    ZAN_REAL(wstate_struct, pond_water),
};

// The soil water state as the next day's routines find it, the water-stress counters and
// factors, rooting, nitrogen limitation, flowering and maturity of the plant.
constexpr carried<epvar_struct> plant_soil_memory[] = {
    ZAN_REAL(epvar_struct, dsws),
    ZAN_REAL(epvar_struct, dsws_FULL),
    ZAN_REAL(epvar_struct, psi_avg),
    ZAN_REAL(epvar_struct, vwc_avg),
    ZAN_REAL(epvar_struct, m_soilstress),
    ZAN_REAL(epvar_struct, ytd_maxplai),
    ZAN_REAL(epvar_struct, rooting_depth),
    ZAN_WHOLE(epvar_struct, flowering),
    ZAN_WHOLE(epvar_struct, maturity),
    ZAN_WHOLE(epvar_struct, n_rootlayers),
    ZAN_REAL(epvar_struct, n_limitation),
    ZAN_LAYERS(epvar_struct, psi),
    ZAN_LAYERS(epvar_struct, pF),
    ZAN_LAYERS(epvar_struct, hydr_conduct_S),
    ZAN_LAYERS(epvar_struct, hydr_diffus_S),
    ZAN_LAYERS(epvar_struct, hydr_conduct_E),
    ZAN_LAYERS(epvar_struct, hydr_diffus_E),
    ZAN_LAYERS(epvar_struct, vwc),
    ZAN_LAYERS(epvar_struct, m_soilstress_layer),
    ZAN_LAYERS(epvar_struct, drcoeff_tipping),
    ZAN_LAYERS(epvar_struct, conduct_tipping),
    ZAN_LAYERS(epvar_struct, INFILT_tipping),
    ZAN_LAYERS(epvar_struct, DRAIN_tipping),
    ZAN_LAYERS(epvar_struct, DRN_tipping),
    ZAN_LAYERS(epvar_struct, HOLD_tipping),
};

// Management state carried between days.
constexpr carried<planting_struct> planting_memory[] = {ZAN_WHOLE(planting_struct, afterPLT)};
constexpr carried<harvesting_struct> harvesting_memory[] = {ZAN_WHOLE(harvesting_struct, afterHRV)};
constexpr carried<grazing_struct> grazing_memory[] = {ZAN_REAL(grazing_struct, trampleff_act)};
// DC_act is also a member in the fertilizing table, so a member name alone doesn't identify a
// variable; restart_state_name puts the record name in front.
constexpr carried<ploughing_struct> ploughing_memory[] = {
    ZAN_REAL(ploughing_struct, PLG_pool_litr1c), ZAN_REAL(ploughing_struct, PLG_pool_litr2c),
    ZAN_REAL(ploughing_struct, PLG_pool_litr3c), ZAN_REAL(ploughing_struct, PLG_pool_litr4c),
    ZAN_REAL(ploughing_struct, PLG_pool_litr1n), ZAN_REAL(ploughing_struct, PLG_pool_litr2n),
    ZAN_REAL(ploughing_struct, PLG_pool_litr3n), ZAN_REAL(ploughing_struct, PLG_pool_litr4n),
    ZAN_REAL(ploughing_struct, DC_act),
};
constexpr carried<fertilizing_struct> fertilizing_memory[] = {
    ZAN_REAL(fertilizing_struct, FRZ_pool_act),   ZAN_REAL(fertilizing_struct, DC_act),
    ZAN_REAL(fertilizing_struct, UC_act),         ZAN_REAL(fertilizing_struct, Ncontent_act),
    ZAN_REAL(fertilizing_struct, NH3content_act), ZAN_REAL(fertilizing_struct, Ccontent_act),
    ZAN_REAL(fertilizing_struct, flab_act),       ZAN_REAL(fertilizing_struct, fucel_act),
    ZAN_REAL(fertilizing_struct, fscel_act),      ZAN_REAL(fertilizing_struct, flig_act),
    ZAN_REAL(fertilizing_struct, EFf_N2O_act),
};

#undef ZAN_REAL
#undef ZAN_WHOLE
#undef ZAN_LAYERS

// The tables in stored order.
constexpr auto tables =
    std::tie(weather_memory, water_memory, plant_soil_memory, planting_memory, harvesting_memory,
             grazing_memory, ploughing_memory, fertilizing_memory);

// Slots taken by one table, not its number of entries: weather_memory has six entries, five
// doubles and one seven-layer array, and gives 5 + 7 = 12.
template <class S, std::size_t N> constexpr std::size_t count(const carried<S> (&table)[N])
{
    std::size_t n = 0;
    for (const carried<S> &v : table) {
        n += values_of(v);
    }
    return n;
}

// Sums the slots over the tables at compile time: 12 + 1 + 109 + 1 + 1 + 1 + 9 + 11 = 145 with
// seven soil layers.
constexpr std::size_t total_values()
{
    return std::apply([](const auto &...t) { return (count(t) + ...); }, tables);
}

// The record each table belongs to, in the order of `tables`.
constexpr const char *table_records[] = {"metvar_struct",    "wstate_struct",     "epvar_struct",
                                         "planting_struct",  "harvesting_struct", "grazing_struct",
                                         "ploughing_struct", "fertilizing_struct"};
// Checks only that there are as many names as tables; the matching order has to be kept by hand.
static_assert(std::size(table_records) == std::tuple_size_v<decltype(tables)>);

// A variable added to or removed from a table stops the build until RESTART_STATE_VALUES is
// changed with it, which keeps store and take within the array. Swapping two entries of equal size
// passes unnoticed, yet changes the meaning of stored positions.
static_assert(total_values() == RESTART_STATE_VALUES,
              "the carried variables and the size of the restart state differ");

// Copies one record's carried variables into the state from position `at` on. The position is
// passed by reference and left just past the last value written, so the next table continues
// there.
template <class S, std::size_t N>
void store(const carried<S> (&table)[N], const S &record, restart_state_struct &state,
           std::size_t &at)
{
    for (const carried<S> &v : table) {
        if (v.real != nullptr) {
            state.values[at++] = record.*v.real;
        } else if (v.whole != nullptr) {
            state.values[at++] = static_cast<double>(record.*v.whole);
        } else {
            for (double x : record.*v.layer) {
                state.values[at++] = x;
            }
        }
    }
}

// Mirror of store: the same walk over the same table, so each value returns to the member it came
// from. The cast to int relies on the value being whole and in range, which integers_whole tests.
template <class S, std::size_t N>
void take(const carried<S> (&table)[N], const restart_state_struct &state, S &record,
          std::size_t &at)
{
    for (const carried<S> &v : table) {
        if (v.real != nullptr) {
            record.*v.real = state.values[at++];
        } else if (v.whole != nullptr) {
            record.*v.whole = static_cast<int>(state.values[at++]);
        } else {
            for (double &x : record.*v.layer) {
                x = state.values[at++];
            }
        }
    }
}

// Looks for the slot `index` within one table. If it lies beyond the table, `index` has been
// reduced by the table's whole size on return and is relative to the start of the next one.
template <class S, std::size_t N>
bool name_in(const carried<S> (&table)[N], std::size_t &index, std::string &name)
{
    for (const carried<S> &v : table) {
        const std::size_t n = values_of(v);
        // For example, slot 8 of weather_memory: the five doubles reduce it to 3, which is below
        // 7, so the name becomes tsoil[3].
        if (index < n) {
            char text[64];
            if (v.layer != nullptr) {
                std::snprintf(text, sizeof text, "%s[%zu]", v.name, index);
            } else {
                std::snprintf(text, sizeof text, "%s", v.name);
            }
            name = text;
            return true;
        }
        index -= n;
    }
    return false;
}

// An integer variable must come back as the integer it was.
template <class S, std::size_t N>
bool integers_whole(const carried<S> (&table)[N], const restart_state_struct &state,
                    std::size_t &at)
{
    bool ok = true;
    for (const carried<S> &v : table) {
        const double x = state.values[at];
        // The bound of 2^30 keeps the later conversion to int within range.
        if (v.whole != nullptr &&
            (x != std::floor(x) || std::fabs(x) > static_cast<double>(1 << 30))) {
            ok = false;
        }
        at += values_of(v);
    }
    return ok;
}

} // namespace

// The order of the calls fixes the layout and must equal that in restart_state_input and `tables`;
// with seven layers, pond_water lands in slot 12 and the epvar_struct values start at 13.
void restart_state_output(const metvar_struct &metv, const wstate_struct &ws,
                          const epvar_struct &epv, const planting_struct &PLT,
                          const harvesting_struct &HRV, const grazing_struct &GRZ,
                          const ploughing_struct &PLG, const fertilizing_struct &FRZ,
                          restart_state_struct &state)
{
    std::size_t at = 0;
    store(weather_memory, metv, state, at);
    store(water_memory, ws, state, at);
    store(plant_soil_memory, epv, state, at);
    store(planting_memory, PLT, state, at);
    store(harvesting_memory, HRV, state, at);
    store(grazing_memory, GRZ, state, at);
    store(ploughing_memory, PLG, state, at);
    store(fertilizing_memory, FRZ, state, at);
    // Set last, once every slot is filled; the start-up code clears this flag again for a state
    // that fails the plausibility test.
    state.valid = 1;
}

// Overwrites only the members listed in the tables; the rest of each record stays as the caller
// set it. The valid flag isn't consulted here, so the caller has to decide whether the state may
// be used.
void restart_state_input(const restart_state_struct &state, metvar_struct &metv, wstate_struct &ws,
                         epvar_struct &epv, planting_struct &PLT, harvesting_struct &HRV,
                         grazing_struct &GRZ, ploughing_struct &PLG, fertilizing_struct &FRZ)
{
    std::size_t at = 0;
    take(weather_memory, state, metv, at);
    take(water_memory, state, ws, at);
    take(plant_soil_memory, state, epv, at);
    take(planting_memory, state, PLT, at);
    take(harvesting_memory, state, HRV, at);
    take(grazing_memory, state, GRZ, at);
    take(ploughing_memory, state, PLG, at);
    take(fertilizing_memory, state, FRZ, at);
}

bool restart_state_plausible(const restart_state_struct &state)
{
    // NaN and infinity are rejected in every slot first, so the integer test sees finite numbers
    // only.
    for (double x : state.values) {
        if (!std::isfinite(x)) {
            return false;
        }
    }
    std::size_t at = 0;
    // The fold runs left to right and stops at the first table that fails; `at` is then left
    // short, which doesn't matter as the result is already false.
    return std::apply([&](const auto &...t) { return (integers_whole(t, state, at) && ...); },
                      tables);
}

// Turns a position in the stored values into record and member, for example 12 into
// wstate_struct.pond_water. A position past the last slot gives an empty string.
std::string restart_state_name(std::size_t index)
{
    std::string name;
    std::size_t table = 0;
    // Each table that doesn't hold the position adds one to `table` and yields false, so the
    // search goes on; the first hit ends it with `table` at the matching entry of table_records.
    const bool found = std::apply(
        [&](const auto &...t) { return ((name_in(t, index, name) || (++table, false)) || ...); },
        tables);
    // After a failed search `table` equals the number of tables and must not be used as an index.
    if (!found) {
        return std::string();
    }
    char text[96];
    std::snprintf(text, sizeof text, "%s.%s", table_records[table], name.c_str());
    return text;
}

} // namespace zan
