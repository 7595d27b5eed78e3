// The records a run driver owns for the whole run, and the daily step: the day's processes in
// their fixed order, followed by the balance checks, the daily summary and the day's outputs.
// The normal, spin-up and transient drivers share this one daily step; what differs between
// them is passed in day_options.
#pragma once

#include <memory>

#include "zan/bundles.h"
#include "zan/canopy_records.h"
#include "zan/run_output.h"

namespace zan {

struct spinup_accel_struct;

// Which phase of a run a day belongs to.
enum class run_phase { normal, spinup, transient };

// Everything a run driver owns for the duration of a run. Allocated once per run (it is
// large) and never moved, so that the output map can point into it.
struct run_context {
    // Inputs read but never changed by the run.
    const metarr_struct *metarr = nullptr;
    const co2control_struct *co2 = nullptr;
    const ndep_control_struct *ndep = nullptr;
    const GSI_struct *GSI = nullptr;

    // The driver's own copies of the input records.
    control_struct ctrl;
    siteconst_struct sitec;
    epconst_struct epc;
    planting_struct PLT;
    thinning_struct THN;
    mowing_struct MOW;
    grazing_struct GRZ;
    harvesting_struct HRV;
    ploughing_struct PLG;
    fertilizing_struct FRZ;
    irrigation_struct IRG;

    // States, the day's fluxes and derived variables.
    metvar_struct metv;
    wstate_struct ws;
    wflux_struct wf;
    epvar_struct epv;
    cinit_struct cinit;
    cstate_struct cs;
    cflux_struct cf;
    nstate_struct ns;
    nflux_struct nf;
    ntemp_struct nt;
    phenarray_struct phenarr;
    phenology_struct phen;
    psn_struct psn_sun;
    psn_struct psn_shade;
    summary_struct summary;

    // Zero-valued flux records: the day's fluxes start as copies of these.
    wflux_struct zero_wf;
    cflux_struct zero_cf;
    nflux_struct zero_nf;

    // Previous-day balances of the three balance checks; carried from the spin-up phase into
    // the transient phase.
    balance_state_struct balance;

    // Output map and output value arrays.
    output_map_type map{};
    output_buffers outbuf;

    // Driver variables.
    int metyr = 0;                        // year position in the weather record
    int metday = 0;                       // index into the whole-run weather arrays
    int first_balance = 1;                // 1 until the end of the first simulated day
    int annual_alloc = 0;                 // 1 on the last litterfall day
    int first_day = 1;                    // 1 on the first simulated day of the run or phase
    double daily_ndep = 0.0;              // the year's nitrogen deposition / 365 (kgN/m2/d)
    double tair_annavg = 0.0;             // mean air temperature of the weather record (degrees C)
    spinup_accel_struct *accel = nullptr; // tally of the accelerated spin-up (nullptr: off)
};

// What differs between the drivers on one day.
struct day_options {
    run_phase phase = run_phase::normal;
    bool spinup_allocation = false; // allocation with nitrogen addition (spin-up phase)
    double naddfrac = 0.0;          // nitrogen-addition fraction of the spin-up year
    bool control_line = false;      // write the day's control-file line
    int control_year = 0;           // year counter written on the control-file line
    bool daily_outputs = false;     // collect and write the binary daily outputs
    bool annual_text_sums = false;  // add the day to the annual text file's sums
};

// Runs one simulated day (ctx.ctrl.simyr and yday already set by the driver). Returns 0, or
// 1 after a failing routine (its message and the caller's message printed); the outputs of the
// failing day are handled as a failed day.
[[nodiscard]] int daily_step(run_context &ctx, const day_options &opt, zanout_struct &out);

// Copies the records a run driver works on out of the input bundle.
void run_context_from_inputs(const zanin_struct &in, run_context &ctx);

} // namespace zan
