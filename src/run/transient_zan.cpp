// The transient-phase driver: after a spin-up, simulates the simulation years once with the
// annually varying CO2 concentration and nitrogen deposition, the annual parameter files and
// the management, starting from the spin-up's water, carbon and nitrogen states in the input
// bundle, and hands its end states back there. Writes the annual text lines and its closing log
// block; no binary output and no restart record.
#include <memory>

#include "zan/console.h"
#include "zan/drivers.h"
#include "zan/run_phase.h"

namespace zan {

int transient_zan(zanin_struct &in, zanout_struct &out)
{
    auto context = std::make_unique<run_context>();
    run_context &c = *context;
    run_context_from_inputs(in, c);
    control_struct &ctrl = c.ctrl;

    run_point reached;
    bool ok = run_set_up(run_phase::transient, in, out, c) == 0 &&
              simulate_years(run_phase::transient, c, out, reached) == 0;
    in.ws = c.ws;
    in.cs = c.cs;
    in.ns = c.ns;
    run_end_results(ctrl.simyears, c.summary, c.cs, c.ws, c.ns, out.results);
    if (log_run_end(out.log_file, run_kind::transient, out.results, c.summary, c.epv, c.cs) != 0) {
        con_print("Error writing to %s\n", out.log_file.name.c_str());
        ok = false;
    }
    out.results.simyears += out.spinup_years; // the run's years: spin-up and transient phase
    if (!ok) {
        print_failure_point(reached);
        return 1;
    }
    return 0;
}

} // namespace zan
