// Steady state of a linear cascade of organic matter pools: wood, coarse woody debris, litter
// and soil organic matter lose a share of themselves every day, part of which passes to
// pools further down the cascade and the rest is respired or burnt. For given rate scalars and
// nitrogen limitation the cascade is linear in its pools, so its steady state under mean
// inputs and mean loss rates is the solution of one small linear system. A tally of a stretch
// of simulated days gives those means.
#pragma once

#include <array>

namespace zan {

inline constexpr int CASCADE_MAX_POOLS = 13; // wood, woody debris, litter and soil pools

using cascade_pools = std::array<double, CASCADE_MAX_POOLS>;
using cascade_matrix = std::array<cascade_pools, CASCADE_MAX_POOLS>;

// Mean behaviour of a cascade of `npools` pools (kg/m2 and days).
struct cascade_struct {
    int npools = 0;
    cascade_pools input{};     // mean input from outside the cascade (kg/m2/d)
    cascade_pools loss_rate{}; // mean share of the pool lost per day (1/d); 0: the pool is
                               // inactive and keeps its value
    cascade_matrix transfer{}; // transfer[to][from]: share of the loss of `from` entering `to`
};

// Sums over a stretch of simulated days from which the mean cascade is formed. Losses on a
// day act on the pools at the start of that day.
struct cascade_tally_struct {
    int npools = 0;
    int ndays = 0;
    cascade_pools start{};         // pools at the start of the stretch (kg/m2)
    cascade_pools end{};           // pools at the end of its last day (kg/m2)
    cascade_pools pool_sum{};      // sum of the end-of-day pools (kg/m2 d)
    cascade_pools loss_sum{};      // sum of the daily losses (kg/m2)
    cascade_matrix transfer_sum{}; // transfer_sum[to][from]: sum of the daily transfers (kg/m2)
};

// Starts a tally of `npools` pools holding `pools`.
void cascade_tally_start(int npools, const cascade_pools &pools, cascade_tally_struct &tally);

// Adds one day: the pools at its end and the day's losses (the caller adds the transfers to
// transfer_sum).
void cascade_tally_day(const cascade_pools &pools, const cascade_pools &loss,
                       cascade_tally_struct &tally);

// The mean cascade of a tally: loss rates as the mean loss over the mean start-of-day pool,
// transfer shares of the losses, and the inputs from outside as what the pools gained beyond
// their transfers in (a small negative remainder of rounding counts as no input).
[[nodiscard]] int cascade_from_tally(const cascade_tally_struct &tally, cascade_struct &cascade);

// True when pool `pool` of `cascade` loses nothing but receives matter (from outside or from a
// pool that loses some): it grows without end and has no steady state.
[[nodiscard]] bool cascade_pool_grows_without_end(const cascade_struct &cascade, std::size_t pool);

// Steady state of `cascade`: every active pool loses what it receives. `pools` holds the
// current pools on entry (an inactive pool keeps its value) and the steady state on return.
// Returns 1 with a message, leaving `pools` unchanged, when there is no finite non-negative
// steady state (an inactive pool receiving matter, negative rates or inputs, shares of a loss
// above 1, or a cascade that never respires).
[[nodiscard]] int cascade_equilibrium(const cascade_struct &cascade, cascade_pools &pools);

} // namespace zan
