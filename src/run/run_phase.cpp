// The set-up and the year loop shared by the normal run, the spin-up phase and the transient
// phase. What differs between them is gathered in one table of phase rules (what a phase
// writes, which atmosphere it sees, how it walks through the weather record) and in the few
// switches on the phase below: the opening lines, the initial state and the year banner.
#include "zan/run_phase.h"

#include "zan/canopy.h"
#include "zan/console.h"
#include "zan/constants.h"
#include "zan/io.h"
#include "zan/output_map.h"
#include "zan/phenology.h"
#include "zan/run.h"
#include "zan/run_output.h"

namespace zan {

namespace {

constexpr int TRANSIENT_PHASE = 2; // ctrl.spinup of the transient phase after a spin-up

// Control-file years of a spin-up: its first 100 years and the first nine of years 301, 501,
// 701 and 901.
constexpr int CONTROL_FIRST_YEARS = 100;
constexpr int CONTROL_SAMPLE_STARTS[] = {301, 501, 701, 901};
constexpr int CONTROL_SAMPLE_YEARS = 9;

// What a phase does, apart from its daily processes.
struct phase_rules {
    run_kind kind;          // its blocks in the log
    bool opening_report;    // control-file header, start-of-run report and file notes
    bool cycle_weather;     // the weather record restarts when used up
    bool cycle_message;     // ... with a message on the screen
    bool annual_atmosphere; // CO2 and N deposition of the year from the annual arrays
    bool daily_outputs;     // daily, monthly and annual-average binary records
    bool annual_binary;     // the end-of-year binary record
    bool annual_text;       // the year's line of the annual text file
};

phase_rules rules_of(run_phase phase)
{
    switch (phase) {
    case run_phase::spinup:
        return {run_kind::spinup, true, true, false, false, true, true, false};
    case run_phase::transient:
        return {run_kind::transient, false, false, false, true, false, false, true};
    case run_phase::normal:
        break;
    }
    return {run_kind::normal, true, true, true, true, true, true, true};
}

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

// The control-file header, the start-of-run report and the notes on the annual files.
int opening_report(run_phase phase, const phase_rules &rules, run_context &c, zanout_struct &out)
{
    if (!rules.opening_report) {
        return 0;
    }
    if (c.ctrl.onscreen != 0 && control_file_header(out.control_file) != 0) {
        con_print("Error writing to %s\n", out.control_file.name.c_str());
        return 1;
    }
    if (log_run_start(out.log_file, rules.kind, c.ctrl, c.sitec, c.epc) != 0) {
        con_print("Error writing to %s\n", out.log_file.name.c_str());
        return 1;
    }
    print_annual_file_notes(phase == run_phase::normal ? run_kind::normal : run_kind::spinup,
                            c.ctrl);
    return 0;
}

int phase_header(const phase_rules &rules, zanout_struct &out)
{
    if (log_phase_header(out.log_file, rules.kind) != 0) {
        con_print("Error writing to %s\n", out.log_file.name.c_str());
        return 1;
    }
    return 0;
}

// The transient phase starts from the spin-up's water, carbon and nitrogen states; its
// day-to-day variables start as on a first day, its litterfall and turnover rates from the
// first-year maximum leaf carbon (evergreen stands) and from the live wood.
void transient_initial_state(run_context &c)
{
    epvar_struct &epv = c.epv;
    const epconst_struct &epc = c.epc;
    first_day_variables(c.sitec, epv, c.metv);
    if (epc.evergreen != 0) {
        const double max_leafc = c.cinit.max_leafc;
        epv.day_leafc_litfall_increment = max_leafc * epc.leaf_turnover / NDAYS_OF_YEAR;
        epv.day_frootc_litfall_increment = max_leafc * epc.froot_turnover / NDAYS_OF_YEAR;
        epv.day_fruitc_litfall_increment = max_leafc * epc.fruit_turnover / NDAYS_OF_YEAR;
        epv.day_softstemc_litfall_increment = max_leafc * epc.softstem_turnover / NDAYS_OF_YEAR;
    } else {
        epv.day_leafc_litfall_increment = 0.0;
        epv.day_frootc_litfall_increment = 0.0;
        epv.day_fruitc_litfall_increment = 0.0;
        epv.day_softstemc_litfall_increment = 0.0;
    }
    epv.annmax_leafc = epv.annmax_frootc = epv.annmax_fruitc = 0.0;
    epv.annmax_softstemc = epv.annmax_livestemc = epv.annmax_livecrootc = 0.0;
    epv.day_livestemc_turnover_increment = c.cs.livestemc * epc.livewood_turnover / NDAYS_OF_YEAR;
    epv.day_livecrootc_turnover_increment = c.cs.livecrootc * epc.livewood_turnover / NDAYS_OF_YEAR;
    c.metyr = 0;
}

// The initial state: the transient's hand-over, a restart record or the first day.
int initial_state(run_phase phase, const zanin_struct &in, run_context &c)
{
    if (phase == run_phase::transient) {
        transient_initial_state(c);
        return 0;
    }
    if (c.ctrl.read_restart != 0) {
        // A restarted run takes its states from the record and starts its day-to-day
        // variables as a first day does.
        first_day_variables(c.sitec, c.epv, c.metv);
        if (restart_input(c.ctrl, c.epc, in.restart_input, c.ws, c.cs, c.ns, c.epv, c.metyr) != 0) {
            con_print("Error in call to restart_input() from zan()\n");
            return 1;
        }
        // With the record's companion state the run goes on exactly where the previous run
        // stopped: its day-to-day variables as they were, and no first-day start.
        if (in.restart_state_input.valid != 0) {
            restart_stored_plant_nitrogen(in.restart_input, c.ns);
            restart_state_input(in.restart_state_input, c.metv, c.ws, c.epv, c.PLT, c.HRV, c.GRZ,
                                c.PLG, c.FRZ);
        }
        return 0;
    }
    if (firstday(c.sitec, c.epc, c.cinit, c.phenarr, c.epv, c.cs, c.ns, c.metv) != 0) {
        con_print("Error in call to firstday(), from zan()\n");
        return 1;
    }
    c.metyr = 0;
    return 0;
}

bool control_line_year(int spinyears)
{
    if (spinyears < CONTROL_FIRST_YEARS) {
        return true;
    }
    for (int start : CONTROL_SAMPLE_STARTS) {
        if (spinyears >= start && spinyears < start + CONTROL_SAMPLE_YEARS) {
            return true;
        }
    }
    return false;
}

// The day options of a year of the phase.
day_options day_options_of(run_phase phase, const phase_rules &rules, int simyr,
                           const control_struct &ctrl, const spinup_cycle_struct *cyc)
{
    day_options opt;
    opt.phase = phase;
    opt.daily_outputs = rules.daily_outputs;
    opt.annual_text_sums = rules.annual_text;
    switch (phase) {
    case run_phase::normal:
        opt.control_line = ctrl.onscreen != 0;
        opt.control_year = simyr;
        break;
    case run_phase::spinup:
        opt.control_line = ctrl.onscreen != 0 && control_line_year(cyc->spinyears);
        opt.control_year = cyc->spinyears;
        opt.spinup_allocation = spinup_adds_nitrogen(*cyc);
        opt.naddfrac = spinup_naddfrac(*cyc, simyr);
        break;
    case run_phase::transient:
        break;
    }
    return opt;
}

// The screen lines at the start of a year.
void year_banner(run_phase phase, int simyr, const control_struct &ctrl,
                 const spinup_cycle_struct *cyc)
{
    if (ctrl.onscreen == 0) {
        return;
    }
    switch (phase) {
    case run_phase::normal:
        con_print("-------------------\n");
        con_print("Year: %d\t\n", ctrl.simstartyear + simyr);
        break;
    case run_phase::spinup:
        if (cyc->spinyears == 0) {
            con_print("-----------------------------------------\n");
            con_print("Start of spinup simulation. Please, wait!\n");
        }
        con_print("o");
        break;
    case run_phase::transient:
        con_print("Year: %6d\n", ctrl.simstartyear + simyr);
        break;
    }
}

// The weather year of the coming simulation year; a phase that does not cycle must find it in
// the record.
int next_weather_year(const phase_rules &rules, run_context &c)
{
    const int metyears = c.ctrl.metyears;
    if (rules.cycle_weather && c.metyr == metyears) {
        if (rules.cycle_message && c.ctrl.onscreen != 0) {
            con_print("Resetting met data for cyclic input\n");
        }
        c.metyr = 0;
    }
    if (c.metyr < 0 || c.metyr >= metyears) {
        con_print("Error: simulation year %d needs weather year %d, but the weather file holds "
                  "%d years\n",
                  c.ctrl.simyr, c.metyr, metyears);
        return 1;
    }
    return 0;
}

} // namespace

int run_set_up(run_phase phase, zanin_struct &in, zanout_struct &out, run_context &c)
{
    const phase_rules rules = rules_of(phase);
    control_struct &ctrl = c.ctrl;
    if (phase == run_phase::transient) {
        ctrl.spinup = TRANSIENT_PHASE;
        if (phase_header(rules, out) != 0) {
            return 1;
        }
    }
    if (opening_report(phase, rules, c, out) != 0) {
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
    if (ctrl.GSI_flag != 0 &&
        GSI_calculation(*c.metarr, ctrl, c.sitec, c.epc, *c.GSI, out.GSI_file, c.phenarr) != 0) {
        con_print("Error in call to GSI_calculation(), from zan()\n");
        return 1;
    }
    if (conduct_limit_factors(out.log_file, ctrl, c.sitec, c.epc, c.epv) != 0) {
        con_print("Error in call to conduct_limit_factors(), from zan()\n");
        return 1;
    }
    if (phase == run_phase::spinup && phase_header(rules, out) != 0) {
        return 1;
    }
    if (prephenology(out.log_file, ctrl, c.epc, c.sitec, *c.metarr, c.phenarr) != 0) {
        con_print("Error in call to prephenology(), from zan()\n");
        return 1;
    }
    c.tair_annavg = record_mean_temperature(*c.metarr, ctrl.metyears);
    if (initial_state(phase, in, c) != 0) {
        return 1;
    }
    if (zero_srcsnk(c.cs, c.ns, c.ws, c.summary) != 0) {
        con_print("Error in call to zero_srcsnk(), from zan()\n");
        return 1;
    }
    c.first_balance = 1;
    const bool continued = phase != run_phase::transient && c.ctrl.read_restart != 0 &&
                           in.restart_state_input.valid != 0;
    c.first_day = continued ? 0 : 1;
    return 0;
}

int simulate_year(run_phase phase, int simyr, run_context &c, spinup_cycle_struct *cyc,
                  zanout_struct &out)
{
    const phase_rules rules = rules_of(phase);
    control_struct &ctrl = c.ctrl;
    ctrl.simyr = simyr;
    c.outbuf.sums = annual_text_sums{};
    if (cyc != nullptr) {
        spinup_year_start(*cyc);
    }
    if (next_weather_year(rules, c) != 0) {
        return 1;
    }
    year_banner(phase, simyr, ctrl, cyc);
    c.epv.ytd_maxplai = 0.0;
    c.epv.maturity = 0;
    c.epv.flowering = 0;
    const auto year = static_cast<std::size_t>(simyr);
    const bool annual_co2 = rules.annual_atmosphere && c.co2->varco2 != 0;
    const bool annual_ndep = rules.annual_atmosphere && c.ndep->varndep != 0;
    c.metv.co2 = annual_co2 ? c.co2->co2ppm_array[year] : c.co2->co2ppm;
    c.daily_ndep = (annual_ndep ? c.ndep->ndep_array[year] : c.ndep->ndep) / NDAYS_OF_YEAR;

    const day_options opt = day_options_of(phase, rules, simyr, ctrl, cyc);
    const int spinyears = (cyc != nullptr) ? cyc->spinyears : 0;
    int status = 0;
    for (int yday = 0; yday < NDAYS_OF_YEAR && status == 0; ++yday) {
        ctrl.simyr = simyr;
        ctrl.yday = yday;
        ctrl.spinyears = spinyears;
        status = daily_step(c, opt, out);
        if (status == 0 && cyc != nullptr) {
            spinup_tally_day(c.summary, *cyc);
        }
    }
    if (status == 0 && rules.annual_binary &&
        write_annual_output(ctrl, c.map, out, c.outbuf) != 0) {
        status = 1;
    }
    if (rules.annual_text &&
        annual_text_line(out.anntext, ctrl.simstartyear + simyr, c.outbuf.sums) != 0) {
        con_print("Error writing to %s: simyear = %d, simday = %d\n", out.anntext.name.c_str(),
                  simyr, ctrl.yday);
        status = 1;
    }
    ++c.metyr;
    if (cyc != nullptr) {
        spinup_year_end(*cyc);
    }
    return status;
}

int simulate_years(run_phase phase, run_context &c, zanout_struct &out, run_point &reached)
{
    for (int simyr = 0; simyr < c.ctrl.simyears; ++simyr) {
        const int status = simulate_year(phase, simyr, c, nullptr, out);
        reached.year = simyr;
        reached.day = c.ctrl.yday;
        if (status != 0) {
            return 1;
        }
    }
    return 0;
}

void print_failure_point(const run_point &reached)
{
    con_print("ERROR at year %d\n", reached.year);
    con_print("ERROR at yday %d\n", reached.day);
}

} // namespace zan
