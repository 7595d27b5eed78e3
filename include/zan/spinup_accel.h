// Accelerated spin-up: after whole weather records of ordinary spin-up, the slow cascade of
// wood, coarse woody debris, litter and soil organic matter is set to the steady state of the
// inputs and loss rates of those years, and the ordinary spin-up goes on from there until its
// own steady-state test ends it. The dead wood and the slow soil pools, which an ordinary
// spin-up needs thousands of years to fill, so start close to their steady state.
#pragma once

#include "zan/carbon_records.h"
#include "zan/cascade_equilibrium.h"
#include "zan/daily_step.h"
#include "zan/file.h"
#include "zan/nitrogen_records.h"

namespace zan {

// Pools of the cascade, in this order (index into cascade_pools). Wood of a non-woody plant
// neither gains nor loses and is left as it is.
enum cascade_pool : int {
    LIVESTEM,
    DEADSTEM,
    LIVECROOT,
    DEADCROOT,
    CWD,
    LITR1,
    LITR2,
    LITR3,
    LITR4,
    SOIL1,
    SOIL2,
    SOIL3,
    SOIL4
};
inline constexpr int ACCEL_POOLS = 13;

// Progress of the accelerated spin-up.
struct spinup_accel_struct {
    int window_years = 0;          // years of one tally: whole weather records
    int last_year = 0;             // the last jump ends at most this spin-up year
    int years = 0;                 // years tallied in the current window
    int jumps = 0;                 // jumps made so far
    bool done = false;             // no further jump
    cascade_tally_struct carbon;   // carbon pools, losses and transfers of the window
    cascade_tally_struct nitrogen; // nitrogen pools and the losses of woody debris and litter
    cascade_pools year_sum{};      // end-of-day carbon pools summed over the current year
};

// The pools of the cascade as the state records hold them.
[[nodiscard]] cascade_pools cascade_carbon(const cstate_struct &cs);
[[nodiscard]] cascade_pools cascade_nitrogen(const nstate_struct &ns);

// Starts the accelerated spin-up of a weather record of `metyears` years whose spin-up blocks
// are `nblock` years long: the jumps all fall within the first block, before the steady-state
// test measures anything.
[[nodiscard]] spinup_accel_struct
spinup_accel_start(int metyears, int nblock, const cstate_struct &cs, const nstate_struct &ns);

// Adds the day's pools, losses and transfers of the cascade.
void spinup_accel_day(const cstate_struct &cs, const cflux_struct &cf, const nstate_struct &ns,
                      const nflux_struct &nf, spinup_accel_struct &acc);

// End of a spin-up year (`spinyears` years done): after a whole window the cascade jumps to
// its steady state, booked in the balance checks' previous-day balances so that the checks see
// no error, and reported in the log. Returns 0, or 1 after a failure (its message printed).
[[nodiscard]] int spinup_accel_year_end(int spinyears, run_context &c, spinup_accel_struct &acc,
                                        file &log);

// The log report of a jump after `spinyears` spin-up years: the pools before and after and the
// carbon and nitrogen added (negative: removed), in g/m2.
[[nodiscard]] int log_cascade_jump(file &log, int jump, int spinyears,
                                   const cascade_pools &c_before, const cascade_pools &c_after,
                                   const cascade_pools &n_before, const cascade_pools &n_after);

} // namespace zan
