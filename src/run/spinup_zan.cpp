// The spin-up driver: repeats the weather record in blocks of years under constant CO2 and
// nitrogen deposition, without management, until the soil carbon is steady or the most
// spin-up years have passed; then, when CO2 or nitrogen deposition varies from year to year,
// continues with the transient phase over the simulation years. Writes the binary outputs of
// the spin-up years, its log blocks and the restart record of the end state.
#include <memory>

#include "zan/console.h"
#include "zan/drivers.h"
#include "zan/phenology.h"
#include "zan/run.h"
#include "zan/run_phase.h"
#include "zan/spinup_accel.h"

namespace zan {

namespace {

// The transient phase reads weather year by simulation year, so the weather file must cover
// every simulation year; checked before hours go into a spin-up.
int check_transient_weather(const control_struct &ctrl, const zanin_struct &in)
{
    const bool transient = in.co2.varco2 != 0 || in.ndep.varndep != 0;
    if (transient && ctrl.simyears > ctrl.metyears) {
        con_print("Error in spinup_zan(): the transient phase needs one weather year per "
                  "simulation year, but simyears (%d) exceeds the number of met years (%d)\n",
                  ctrl.simyears, ctrl.metyears);
        return 1;
    }
    return 0;
}

// The transient phase on the spin-up's end states, which come back as its end states.
int run_transient(zanin_struct &in, zanout_struct &out, run_context &c)
{
    in.ws = c.ws;
    in.cs = c.cs;
    in.ns = c.ns;
    if (c.ctrl.onscreen != 0) {
        con_print("-----------------------------------------\n");
        con_print("Start of transient run.\n");
    }
    const int status = transient_zan(in, out);
    c.ws = in.ws;
    c.cs = in.cs;
    c.ns = in.ns;
    return status;
}

// The accelerated spin-up: years in windows until the cascade is steady or, at the end of a
// window, the most spin-up years have passed. Nitrogen is added as in the first block of the
// ordinary spin-up during the first window only; from the first jump on the jumps set the
// soil's nitrogen. Returns 0, or 1 after a failed year.
int accelerated_years(spinup_cycle_struct &cyc, spinup_accel_struct &accel, int maxspinyears,
                      run_context &c, zanout_struct &out, run_point &reached)
{
    while (!accel.done) {
        const int simyr = cyc.spinyears % cyc.nblock;
        reached.year = simyr;
        int status = simulate_year(run_phase::spinup, simyr, c, &cyc, out);
        reached.day = c.ctrl.yday;
        if (status == 0) {
            status = spinup_accel_year_end(cyc.spinyears, maxspinyears, c, accel, out.log_file);
        }
        if (status != 0) {
            return 1;
        }
        if (accel.windows > 0) {
            cyc.rising = 0;
        }
    }
    return 0;
}

} // namespace

int spinup_zan(zanin_struct &in, zanout_struct &out)
{
    auto context = std::make_unique<run_context>();
    run_context &c = *context;
    run_context_from_inputs(in, c);
    control_struct &ctrl = c.ctrl;
    if (check_transient_weather(ctrl, in) != 0) {
        return 1;
    }

    bool ok = run_set_up(run_phase::spinup, in, out, c) == 0;
    spinup_cycle_struct cyc = spinup_cycle_start(ctrl.metyears);
    run_point reached; // the year within its block and the day reached
    // The accelerated spin-up tallies the cascade from the first day on.
    spinup_accel_struct accel;
    const bool accelerated = ok && ctrl.accel_spinup != 0;
    if (accelerated) {
        summary_struct start; // the initial state's totals
        pool_totals(c.cs, c.ns, start);
        accel = spinup_accel_start(ctrl.metyears, c.cs, c.ns, start.totalc);
        c.accel = &accel;
        ok = accelerated_years(cyc, accel, ctrl.maxspinyears, c, out, reached) == 0;
    } else if (ok) {
        ok = spinup_blocks(cyc, ctrl.maxspinyears, [&](int simyr) {
                 reached.year = simyr;
                 const int status = simulate_year(run_phase::spinup, simyr, c, &cyc, out);
                 reached.day = ctrl.yday;
                 return status;
             }) == 0;
    }
    c.accel = nullptr;

    run_end_results(cyc.spinyears, c.summary, c.cs, c.ws, c.ns, out.results);
    if (log_run_end(out.log_file, run_kind::spinup, out.results, c.summary, c.epv, c.cs) != 0) {
        con_print("Error writing to %s\n", out.log_file.name.c_str());
        ok = false;
    }
    out.spinup_resid_trend = accelerated ? accel.resid_trend : spinup_resid_trend(cyc);
    out.spinup_years = cyc.spinyears;
    if (ctrl.onscreen != 0) {
        con_print("\n");
        con_print("SPINUP: residual trend   = %.6lf\n", out.spinup_resid_trend);
        con_print("SPINUP: number of years  = %d\n", out.spinup_years);
    }
    if (ok && free_phenmem(c.phenarr) != 0) {
        con_print("Error in free_phenmem() from zan()\n");
        ok = false;
    }
    const bool transient = in.co2.varco2 != 0 || in.ndep.varndep != 0;
    if (ok && transient && run_transient(in, out, c) != 0) {
        // The transient phase has reported its failing year and day; the run ends with it.
        return 1;
    }
    // After a transient phase the record holds its end states with the spin-up phase's
    // litterfall and turnover rates, annual maxima, days since rain and weather year.
    if (ok && ctrl.write_restart != 0 &&
        restart_output(c.ws, c.cs, c.ns, c.epv, c.metyr, out.restart_output) != 0) {
        con_print("Error in call to restart_output() from zan()\n");
        ok = false;
    }
    // A spin-up without a transient phase hands its day-to-day variables on, so that a run
    // from its record continues the spin-up's last day exactly; after a transient phase they
    // would not belong to the stored states, and no companion is written.
    if (ok && ctrl.write_restart != 0 && !transient) {
        restart_state_output(c.metv, c.ws, c.epv, c.PLT, c.HRV, c.GRZ, c.PLG, c.FRZ,
                             out.restart_state_output);
    }
    if (!ok) {
        print_failure_point(reached);
        return 1;
    }
    return 0;
}

} // namespace zan
