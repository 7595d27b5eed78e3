// The spin-up's test cycle: the block length, the nitrogen addition schedule, the daily
// tallies of soil and total carbon over the two measured blocks, and the two-stage
// steady-state test on the soil-carbon trend between them. Reads and writes only the cycle
// state, so other spin-up schemes can reuse the test.
#include <cmath>

#include "zan/constants.h"
#include "zan/output_records.h"
#include "zan/run_phase.h"

namespace zan {

namespace {

constexpr int LONG_RECORD_YEARS = 49;   // longer weather records make a block on their own
constexpr int TARGET_BLOCK_YEARS = 100; // shorter records are repeated to about this length
constexpr int MEASURED_FIRST = 1;       // metcycle of the first measured block
constexpr int MEASURED_SECOND = 2;      // metcycle of the second measured block

// Turns the soil-carbon sums of the two measured blocks into daily means and returns the
// trend between them per year.
double soil_carbon_trend(spinup_cycle_struct &cyc)
{
    const double block_days = static_cast<double>(cyc.nblock) * NDAYS_OF_YEAR;
    cyc.tally1 /= block_days;
    cyc.tally2 /= block_days;
    return (cyc.tally2 - cyc.tally1) / cyc.nblock;
}

} // namespace

int spinup_block_years(int metyears)
{
    if (metyears <= LONG_RECORD_YEARS) {
        return metyears * (TARGET_BLOCK_YEARS / metyears);
    }
    return metyears;
}

spinup_cycle_struct spinup_cycle_start(int metyears)
{
    spinup_cycle_struct cyc;
    cyc.nblock = spinup_block_years(metyears);
    return cyc;
}

bool spinup_adds_nitrogen(const spinup_cycle_struct &cyc)
{
    return cyc.steady1 == 0 && cyc.rising == 1 && cyc.metcycle == 0;
}

double spinup_naddfrac(const spinup_cycle_struct &cyc, int simyr)
{
    return 1.0 - static_cast<double>(simyr) / static_cast<double>(cyc.nblock);
}

void spinup_year_start(spinup_cycle_struct &cyc)
{
    if (cyc.metcycle == 0) {
        cyc.tally1 = 0.0;
        cyc.tally1b = 0.0;
        cyc.tally2 = 0.0;
        cyc.tally2b = 0.0;
    }
}

void spinup_tally_day(const summary_struct &summary, spinup_cycle_struct &cyc)
{
    if (cyc.metcycle == MEASURED_FIRST) {
        cyc.tally1 += summary.soilc;
        cyc.tally1b += summary.totalc;
    } else if (cyc.metcycle == MEASURED_SECOND) {
        cyc.tally2 += summary.soilc;
        cyc.tally2b += summary.totalc;
    }
}

void spinup_year_end(spinup_cycle_struct &cyc)
{
    ++cyc.spinyears;
}

void spinup_block_end(spinup_cycle_struct &cyc)
{
    if (cyc.metcycle != MEASURED_SECOND) {
        ++cyc.metcycle;
        return;
    }
    cyc.metcycle = 0;
    if (cyc.steady1 == 0) {
        // First stage: is the soil carbon steady, and which way did it move?
        cyc.t1 = soil_carbon_trend(cyc);
        cyc.rising = (cyc.tally2 > cyc.tally1) ? 1 : 0;
        cyc.steady1 = (std::fabs(cyc.t1) < SPINUP_STEADY_TREND) ? 1 : 0;
        return;
    }
    // Second stage: steady again ends the spin-up; a renewed rise starts over.
    cyc.t1 = soil_carbon_trend(cyc);
    cyc.steady2 = (std::fabs(cyc.t1) < SPINUP_STEADY_TREND) ? 1 : 0;
    if (cyc.t1 > SPINUP_STEADY_TREND) {
        cyc.steady1 = 0;
        cyc.rising = 1;
    }
}

bool spinup_finished(const spinup_cycle_struct &cyc, int maxspinyears)
{
    if (cyc.steady1 == 1 && cyc.steady2 == 1) {
        return true;
    }
    return cyc.metcycle == 0 && cyc.spinyears >= maxspinyears;
}

double spinup_resid_trend(spinup_cycle_struct &cyc)
{
    const double block_days = static_cast<double>(cyc.nblock) * NDAYS_OF_YEAR;
    cyc.tally1b /= block_days;
    cyc.tally2b /= block_days;
    return (cyc.tally2b - cyc.tally1b) / cyc.nblock;
}

} // namespace zan
