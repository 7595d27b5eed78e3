// The normal-run driver: simulates the simulation years once from the initial state or from a
// restart record, cycling through the weather record, and writes every output of the run.
#include <memory>

#include "zan/canopy.h"
#include "zan/console.h"
#include "zan/daily_step.h"
#include "zan/drivers.h"
#include "zan/io.h"
#include "zan/output_map.h"
#include "zan/phenology.h"
#include "zan/run.h"
#include "zan/run_output.h"

namespace zan {

namespace {

// Mean daily air temperature of the whole weather record.
double record_mean_temperature(const metarr_struct &metarr, int metyears)
{
    const std::size_t ndays = static_cast<std::size_t>(metyears) * NDAYS_OF_YEAR;
    double sum = 0.0;
    for (std::size_t i = 0; i < ndays && i < metarr.tavg.size(); ++i) {
        sum += metarr.tavg[i];
    }
    return ndays > 0 ? sum / static_cast<double>(ndays) : 0.0;
}

// Run set-up before the first day: outputs, map, air pressure, conductance limits, phenology
// days and the initial state.
int set_up(run_context &c, zanin_struct &in, zanout_struct &out)
{
    control_struct &ctrl = c.ctrl;
    if (ctrl.onscreen != 0 && control_file_header(out.control_file) != 0) {
        con_print("Error writing to %s\n", out.control_file.name.c_str());
        return 1;
    }
    if (log_run_start(out.log_file, run_kind::normal, ctrl, c.sitec, c.epc) != 0) {
        con_print("Error writing to %s\n", out.log_file.name.c_str());
        return 1;
    }
    if (output_buffers_init(ctrl, c.outbuf) != 0) {
        return 1;
    }
    if (output_map_init(c.map, c.metv, c.ws, c.wf, c.cs, c.cf, c.ns, c.nf, c.phen, c.epv, c.psn_sun,
                        c.psn_shade, c.summary) != 0) {
        con_print("Error in call to output_map_init() from zan()\n");
        return 1;
    }
    c.zero_wf = wflux_struct{};
    c.zero_cf = cflux_struct{};
    c.zero_nf = nflux_struct{};
    if (atm_pres(c.sitec.elev, c.metv.pa) != 0) {
        con_print("Error in atm_pres() from zan()\n");
        return 1;
    }
    if (conduct_limit_factors(out.log_file, ctrl, c.sitec, c.epc, c.epv) != 0) {
        con_print("Error in call to conduct_limit_factors(), from zan()\n");
        return 1;
    }
    if (prephenology(out.log_file, ctrl, c.epc, c.sitec, *c.metarr, c.phenarr) != 0) {
        con_print("Error in call to prephenology(), from zan()\n");
        return 1;
    }
    c.tair_annavg = record_mean_temperature(*c.metarr, ctrl.metyears);
    if (ctrl.read_restart != 0) {
        // A restarted run takes its states from the record and starts its day-to-day
        // variables as a first day does.
        first_day_variables(c.sitec, c.epv, c.metv);
        if (restart_input(ctrl, c.epc, in.restart_input, c.ws, c.cs, c.ns, c.epv, c.metyr) != 0) {
            con_print("Error in call to restart_input() from zan()\n");
            return 1;
        }
    } else {
        if (firstday(c.sitec, c.epc, c.cinit, c.phenarr, c.epv, c.cs, c.ns, c.metv) != 0) {
            con_print("Error in call to firstday(), from zan()\n");
            return 1;
        }
        c.metyr = 0;
    }
    if (zero_srcsnk(c.cs, c.ns, c.ws, c.summary) != 0) {
        con_print("Error in call to zero_srcsnk(), from zan()\n");
        return 1;
    }
    c.first_balance = 1;
    c.first_day = 1;
    return 0;
}

// One simulation year: yearly inputs, 365 days, the annual outputs.
int simulate_year(run_context &c, int simyr, zanout_struct &out)
{
    control_struct &ctrl = c.ctrl;
    c.outbuf.sums = annual_text_sums{};
    if (c.metyr == ctrl.metyears) {
        if (ctrl.onscreen != 0) {
            con_print("Resetting met data for cyclic input\n");
        }
        c.metyr = 0;
    }
    c.epv.ytd_maxplai = 0.0;
    c.epv.maturity = 0;
    c.epv.flowering = 0;
    const auto year = static_cast<std::size_t>(simyr);
    c.metv.co2 = (c.co2->varco2 != 0) ? c.co2->co2ppm_array[year] : c.co2->co2ppm;
    c.daily_ndep =
        ((c.ndep->varndep != 0) ? c.ndep->ndep_array[year] : c.ndep->ndep) / NDAYS_OF_YEAR;
    if (ctrl.onscreen != 0) {
        con_print("-------------------\n");
        con_print("Year: %d\t\n", ctrl.simstartyear + simyr);
    }
    day_options opt;
    opt.phase = run_phase::normal;
    opt.control_line = ctrl.onscreen != 0;
    opt.control_year = simyr;
    opt.daily_outputs = true;
    opt.annual_text_sums = true;
    int status = 0;
    for (int yday = 0; yday < NDAYS_OF_YEAR && status == 0; ++yday) {
        ctrl.simyr = simyr;
        ctrl.yday = yday;
        ctrl.spinyears = 0;
        status = daily_step(c, opt, out);
    }
    if (status == 0 && write_annual_output(ctrl, c.map, out, c.outbuf) != 0) {
        status = 1;
    }
    if (annual_text_line(out.anntext, ctrl.simstartyear + simyr, c.outbuf.sums) != 0) {
        con_print("Error writing to %s: simyear = %d, simday = %d\n", out.anntext.name.c_str(),
                  simyr, ctrl.yday);
        status = 1;
    }
    ++c.metyr;
    return status;
}

} // namespace

int zan(zanin_struct &in, zanout_struct &out)
{
    auto context = std::make_unique<run_context>();
    run_context &c = *context;
    run_context_from_inputs(in, c);
    control_struct &ctrl = c.ctrl;

    bool ok = set_up(c, in, out) == 0;
    int last_year = -1; // the year and day reached, counted from 0 (-1: none)
    int last_day = -1;
    for (int simyr = 0; ok && simyr < ctrl.simyears; ++simyr) {
        ok = simulate_year(c, simyr, out) == 0;
        last_year = simyr;
        last_day = ctrl.yday;
    }
    if (log_run_end_normal(out.log_file, ctrl.simyears, c.summary, c.epv, c.cs, c.ws, c.ns) != 0) {
        con_print("Error writing to %s\n", out.log_file.name.c_str());
        ok = false;
    }
    run_end_results(ctrl.simyears, c.summary, c.cs, c.ws, c.ns, out.results);
    if (ok && ctrl.write_restart != 0 &&
        restart_output(c.ws, c.cs, c.ns, c.epv, c.metyr, out.restart_output) != 0) {
        con_print("Error in call to restart_output() from zan()\n");
        ok = false;
    }
    if (ok && free_phenmem(c.phenarr) != 0) {
        con_print("Error in free_phenmem() from zan()\n");
        ok = false;
    }
    if (!ok) {
        // Failing simulation year and day, counted from 0 (-1 before the first day).
        con_print("ERROR at year %d\n", last_year);
        con_print("ERROR at yday %d\n", last_day);
        return 1;
    }
    return 0;
}

} // namespace zan
