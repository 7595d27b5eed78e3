// What the three run drivers share: the set-up of a run or phase before its first day and one
// simulated year, both following the phase's rules (what the phase writes, which atmosphere it
// sees, how it walks through the weather record), and the spin-up's test cycle: blocks of years
// that repeat the weather record until the soil carbon no longer changes.
#pragma once

#include "zan/daily_step.h"

namespace zan {

// Soil-carbon trend below which the spin-up counts the soil as steady (kgC/m2 per year).
inline constexpr double SPINUP_STEADY_TREND = 0.005;

// State of the spin-up's test cycle. Every cycle is three blocks of `nblock` years: an
// unmeasured block (metcycle 0, in which nitrogen may be added), then two blocks whose mean
// daily soil carbon is compared. Two consecutive tests within the limit end the spin-up.
struct spinup_cycle_struct {
    int nblock = 0;     // years per block
    int metcycle = 0;   // position of the current block in the cycle: 0, 1 or 2
    int spinyears = 0;  // years simulated so far in the spin-up phase
    int steady1 = 0;    // first test passed
    int steady2 = 0;    // second test passed (after the first)
    int rising = 1;     // soil carbon found rising at the last first-stage test
    double tally1 = 0;  // daily soil carbon summed over block 1, then its daily mean (kgC/m2)
    double tally2 = 0;  // the same over block 2
    double tally1b = 0; // daily total ecosystem carbon summed over block 1 (kgC/m2)
    double tally2b = 0; // the same over block 2
    double t1 = 0;      // soil-carbon trend of the last test (kgC/m2 per year)
};

// Years per block: the weather record repeated to about 100 years for records up to 49
// years, the record itself when longer.
[[nodiscard]] int spinup_block_years(int metyears);

// A new cycle state for a weather record of `metyears` years.
[[nodiscard]] spinup_cycle_struct spinup_cycle_start(int metyears);

// True in the years in which allocation adds nitrogen to meet the demand: the unmeasured
// block of a cycle while the soil carbon has not been found steady and was last found rising.
[[nodiscard]] bool spinup_adds_nitrogen(const spinup_cycle_struct &cyc);

// Share of the nitrogen shortfall added in year `simyr` of the block: 1 in its first year,
// falling linearly towards 0.
[[nodiscard]] double spinup_naddfrac(const spinup_cycle_struct &cyc, int simyr);

// Start of a spin-up year: an unmeasured block clears the tallies of the cycle.
void spinup_year_start(spinup_cycle_struct &cyc);

// End of a spin-up day: a measured block adds the day's soil and total carbon.
void spinup_tally_day(const summary_struct &summary, spinup_cycle_struct &cyc);

// End of a spin-up year.
void spinup_year_end(spinup_cycle_struct &cyc);

// End of a block: the steady-state test after the second measured block, else the next block.
void spinup_block_end(spinup_cycle_struct &cyc);

// True when the spin-up phase is over: steady twice, or a cycle completed at or beyond the
// most spin-up years.
[[nodiscard]] bool spinup_finished(const spinup_cycle_struct &cyc, int maxspinyears);

// The total-carbon trend of the last complete cycle (kgC/m2 per year); turns the b tallies into
// daily means.
[[nodiscard]] double spinup_resid_trend(spinup_cycle_struct &cyc);

// Runs blocks of `cyc.nblock` years, each year by `simulate_year(simyr)` (returning 0, or 1
// after a failure; simyr counts the years of the block from 0), with the steady-state test
// after every block, until the spin-up is over. Returns 0, or 1 at once after a failed year.
template <class SimulateYear>
[[nodiscard]] int spinup_blocks(spinup_cycle_struct &cyc, int maxspinyears,
                                SimulateYear &&simulate_year)
{
    for (;;) {
        for (int simyr = 0; simyr < cyc.nblock; ++simyr) {
            if (simulate_year(simyr) != 0) {
                return 1;
            }
        }
        spinup_block_end(cyc);
        if (spinup_finished(cyc, maxspinyears)) {
            return 0;
        }
    }
}

// Set-up of a run or phase before its first day: the opening log block, the output buffers and
// map, air pressure, conductance limits, phenology days, the initial state and the cleared
// accumulators. Returns 0, or 1 after a failure (its messages printed).
[[nodiscard]] int run_set_up(run_phase phase, zanin_struct &in, zanout_struct &out,
                             run_context &ctx);

// One simulated year `simyr` of the phase (in the spin-up phase: the year within its block,
// with the cycle state `cyc`; nullptr otherwise): the yearly inputs, the 365 daily steps, the
// annual outputs and the next weather year. Returns 0, or 1 after a failure.
[[nodiscard]] int simulate_year(run_phase phase, int simyr, run_context &ctx,
                                spinup_cycle_struct *cyc, zanout_struct &out);

// The day a run or phase reached: its year (in the spin-up phase: the year within its block)
// and day of the year, both counted from 0, -1 before the first day.
struct run_point {
    int year = -1;
    int day = -1;
};

// Simulates the `ctx.ctrl.simyears` years of a normal run or a transient phase once, keeping in
// `reached` the year and day simulated last. Returns 0, or 1 after a failed year.
[[nodiscard]] int simulate_years(run_phase phase, run_context &ctx, zanout_struct &out,
                                 run_point &reached);

// Prints the year and day at which a failed run or phase stopped.
void print_failure_point(const run_point &reached);

} // namespace zan
