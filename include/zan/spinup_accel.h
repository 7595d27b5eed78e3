// Accelerated spin-up: the spin-up runs in windows of years; at the end of each the slow
// cascade of wood, coarse woody debris, litter and soil organic matter is set to the steady
// state of the inputs and loss rates of that window, and the spin-up ends after a window in
// which the cascade moved less than the spin-up's steady-state tolerance and that is already
// at its own steady state. The dead wood and the slow soil pools, which an ordinary spin-up
// needs hundreds to thousands of years to fill, so reach their steady state in a few windows.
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
    int metyears = 1;               // years of the weather record
    int record_window = 0;          // years of a window of whole weather records, at least 10
    int window_years = 0;           // years of the current window
    int years = 0;                  // years tallied in the current window
    int windows = 0;                // windows completed
    int jumps = 0;                  // jumps made so far
    bool done = false;              // steady: the spin-up ends
    double totalc_start = 0.0;      // total carbon at the start of the window (kgC/m2)
    double factor_cap = 1.0;        // an extrapolated jump is at most this many jumps (halved
                                    // whenever one proves to be noise)
    double last_extrapolated = 0.0; // carbon of the last extrapolated jump
    double series_ratio = 0.0;      // largest ratio of a series of jumps extrapolated so far
    int since_extrapolation = 1000; // windows since the last extrapolated jump
    double jump_1 = 0.0;            // carbon of the last and the one before the last jump of
    double jump_2 = 0.0;            // the current series (0: none)
    double resid_trend = 0.0;       // total-carbon trend of the last window (kgC/m2/yr)
    std::array<bool, ACCEL_POOLS> growing_reported{}; // pools reported as without a steady
                                                      // state
    cascade_tally_struct carbon;   // carbon pools, losses and transfers of the window
    cascade_tally_struct nitrogen; // nitrogen pools and the losses of woody debris and litter
};

// The pools of the cascade as the state records hold them.
[[nodiscard]] cascade_pools cascade_carbon(const cstate_struct &cs);
[[nodiscard]] cascade_pools cascade_nitrogen(const nstate_struct &ns);

// Starts the accelerated spin-up of a weather record of `metyears` years from the states
// `cs` and `ns` with total carbon `totalc`. The first window is 10 years (or whole records of
// a shorter weather record); a window that ends within a record is followed by one to the
// record's end, every other window is whole records of at least 10 years, so that the change
// over a window is not a change of the weather.
[[nodiscard]] spinup_accel_struct spinup_accel_start(int metyears, const cstate_struct &cs,
                                                     const nstate_struct &ns, double totalc);

// Adds the day's pools, losses and transfers of the cascade.
void spinup_accel_day(const cstate_struct &cs, const cflux_struct &cf, const nstate_struct &ns,
                      const nflux_struct &nf, spinup_accel_struct &acc);

// End of a spin-up year (`spinyears` years done). At the end of a window that is whole weather
// records and ends with one: when the cascade's carbon (in all and in the soil) moved by less
// than the spin-up's steady-state tolerance per year over the window, its nitrogen likewise
// (counted as carbon at the soil's C:N), and its steady state, with the further jumps that the
// series of the last jumps sets going, lies within 0.3 % of it in carbon and nitrogen, the
// spin-up is steady; at the end of a record at `maxspinyears` or more it ends as well
// (`acc.done`, and a log line either way). Otherwise the cascade jumps to its steady state (at
// most 100 jumps; while the last three jumps shrink by one ratio, all the jumps of that
// geometric series at once, at most twenty, followed by three windows without jump or test;
// an extrapolation that the next jump takes back by more than half halves that limit), booked
// in the balance checks' previous-day balances so that the checks see no error, and reported
// in the log. Pools without a steady state are left out and reported once. Returns 0, or 1
// after a failure (its message printed).
[[nodiscard]] int spinup_accel_year_end(int spinyears, int maxspinyears, run_context &c,
                                        spinup_accel_struct &acc, file &log);

// The log line of the end of an accelerated spin-up after `spinyears` years and `jumps` jumps:
// steady, or stopped at the most spin-up years, with the drift of the last window of
// `window_years` years (carbon of the cascade and of the soil in gC/m2/yr, nitrogen of the
// cascade in gN/m2/yr).
[[nodiscard]] int log_cascade_end(file &log, bool steady, int spinyears, int jumps,
                                  int window_years, double cascade_c_drift, double soil_c_drift,
                                  double cascade_n_drift);

// The log line of the steady-state test after a window of whole weather records: the drifts as
// for the end line, and the distance of the cascade to its steady state (with the further jumps
// the last ones set going) as shares of its carbon and nitrogen; both infinite right after an
// extrapolated jump, which the line says is not judged.
[[nodiscard]] int log_cascade_test(file &log, int spinyears, int window_years,
                                   double cascade_c_drift, double soil_c_drift,
                                   double cascade_n_drift, double c_distance, double n_distance);

// The log line of a pool (index `pool` of the cascade) that gains and never loses, so has no
// steady state, and keeps growing outside the jumps and the test.
[[nodiscard]] int log_cascade_growing(file &log, int pool);

// The log report of a jump after `spinyears` spin-up years, `factor` times the change to the
// steady state (1: the steady state itself): the pools before and after and the carbon and
// nitrogen added (negative: removed), in g/m2.
[[nodiscard]] int log_cascade_jump(file &log, int jump, int spinyears, double factor,
                                   const cascade_pools &c_before, const cascade_pools &c_after,
                                   const cascade_pools &n_before, const cascade_pools &n_after);

} // namespace zan
