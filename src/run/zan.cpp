// The normal-run driver: simulates the simulation years once from the initial state or from a
// restart record, cycling through the weather record, and writes every output of the run.
#include <memory>

#include "zan/console.h"
#include "zan/drivers.h"
#include "zan/phenology.h"
#include "zan/run.h"
#include "zan/run_phase.h"

namespace zan {

int zan(zanin_struct &in, zanout_struct &out)
{
    auto context = std::make_unique<run_context>();
    run_context &c = *context;
    run_context_from_inputs(in, c);
    control_struct &ctrl = c.ctrl;

    run_point reached;
    bool ok = run_set_up(run_phase::normal, in, out, c) == 0 &&
              simulate_years(run_phase::normal, c, out, reached) == 0;
    run_end_results(ctrl.simyears, c.summary, c.cs, c.ws, c.ns, out.results);
    if (log_run_end(out.log_file, run_kind::normal, out.results, c.summary, c.epv, c.cs) != 0) {
        con_print("Error writing to %s\n", out.log_file.name.c_str());
        ok = false;
    }
    if (ok && ctrl.write_restart != 0 &&
        restart_output(c.ws, c.cs, c.ns, c.epv, c.metyr, out.restart_output) != 0) {
        con_print("Error in call to restart_output() from zan()\n");
        ok = false;
    }
    if (ok && ctrl.write_restart != 0) {
        restart_state_output(c.metv, c.ws, c.epv, c.PLT, c.HRV, c.GRZ, c.PLG, c.FRZ,
                             out.restart_state_output);
    }
    if (ok && free_phenmem(c.phenarr) != 0) {
        con_print("Error in free_phenmem() from zan()\n");
        ok = false;
    }
    if (!ok) {
        // Failing simulation year and day, counted from 0 (-1 before the first day).
        print_failure_point(reached);
        return 1;
    }
    return 0;
}

} // namespace zan
