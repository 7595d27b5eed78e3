// What a run driver writes while it runs: the binary records of the selected variables (daily
// values, monthly and annual averages, end-of-year values), the annual summary text lines,
// the daily control-file lines and the start and end blocks of the log file.
#pragma once

#include <array>
#include <vector>

#include "zan/bundles.h"
#include "zan/file.h"

namespace zan {

// Year sums behind one line of the annual text file (carbon and nitrogen in kg/m2).
struct annual_text_sums {
    double prcp = 0.0;         // precipitation (kg/m2)
    double tavg = 0.0;         // sum of daily mean temperature / 365 (degrees C)
    double max_lai = 0.0;      // maximum projected leaf area index (m2/m2)
    double et = 0.0;           // evapotranspiration (kg/m2)
    double dp = 0.0;           // percolation and diffusion out of the sixth layer (kg/m2)
    double nee = 0.0;          // net ecosystem exchange
    double nbp = 0.0;          // net biome production
    double Cchange_SNSC = 0.0; // carbon change by senescence
    double Cchange_PLT = 0.0;  // carbon change by planting
    double Cchange_THN = 0.0;  // carbon change by thinning
    double Cchange_MOW = 0.0;  // carbon change by mowing
    double Cchange_GRZ = 0.0;  // carbon change by grazing
    double Cchange_HRV = 0.0;  // carbon change by harvesting
    double Cchange_FRZ = 0.0;  // carbon change by fertilizing
    double Nplus_GRZ = 0.0;    // nitrogen input by grazing
    double Nplus_FRZ = 0.0;    // nitrogen input by fertilizing
};

// Output value arrays of a run, allocated once at its start.
struct output_buffers {
    std::vector<double> day;    // today's values of the daily codes
    std::vector<double> monavg; // month accumulator of the daily codes
    std::vector<double> annavg; // year accumulator of the daily codes
    std::vector<double> ann;    // end-of-year values of the annual codes
    annual_text_sums sums;      // year sums of the annual text file
};

// Allocates the arrays the output flags of `ctrl` need.
[[nodiscard]] int output_buffers_init(const control_struct &ctrl, output_buffers &buf);

// Collects the day's values through the map, writes the daily record and adds the day to the
// monthly and annual averages, writing them at a month end and at the year end. On a day on
// which the run failed (`day_ok` false) nothing is collected, added or written.
[[nodiscard]] int write_daily_outputs(const control_struct &ctrl, const output_map_type &map,
                                      zanout_struct &out, output_buffers &buf, bool day_ok);

// The end-of-year record of the annual codes.
[[nodiscard]] int write_annual_output(const control_struct &ctrl, const output_map_type &map,
                                      zanout_struct &out, output_buffers &buf);

// Adds the day to the year sums of the annual text file.
void annual_text_add_day(const metvar_struct &metv, const epvar_struct &epv, const wflux_struct &wf,
                         const summary_struct &summary, annual_text_sums &sums);

// Writes the year's line of the annual text file.
[[nodiscard]] int annual_text_line(file &anntext, int calendar_year, const annual_text_sums &sums);

// The header line of the daily control file.
[[nodiscard]] int control_file_header(file &control_file);

// One day's line of the control file. `year` is the year counter of the phase and `sminn`
// the mineral nitrogen the phase reports.
[[nodiscard]] int control_file_line(file &control_file, int year, int yday,
                                    const metvar_struct &metv, const epvar_struct &epv,
                                    const cstate_struct &cs, double sminn,
                                    const summary_struct &summary, const wflux_struct &wf);

// Which run or phase writes a log block: the normal run, the spin-up phase of a spin-up run or
// the transient phase that may follow it.
enum class run_kind { normal, spinup, transient };

// The start-of-run report: run title, soil values of the top layer, soil methods and data
// sources.
[[nodiscard]] int log_run_start(file &log, run_kind kind, const control_struct &ctrl,
                                const siteconst_struct &sitec, const epconst_struct &epc);

// The closing block of a run or phase from its key results (over `results.simyears` years;
// spin-up phase: the spin-up years, with the nitrogen added and the number of years).
[[nodiscard]] int log_run_end(file &log, run_kind kind, const run_results_struct &results,
                              const summary_struct &summary, const epvar_struct &epv,
                              const cstate_struct &cs);

// The three lines opening the spin-up or the transient phase in the log.
[[nodiscard]] int log_phase_header(file &log, run_kind kind);

// The console notes naming each annual parameter or groundwater file the run uses (a
// spin-up run uses the annual parameters in its transient phase only); printed whatever the
// on-screen flag.
void print_annual_file_notes(run_kind kind, const control_struct &ctrl);

// The key results of a run's or phase's closing block over `simyears` years, unrounded.
void run_end_results(int simyears, const summary_struct &summary, const cstate_struct &cs,
                     const wstate_struct &ws, const nstate_struct &ns, run_results_struct &results);

// log10 of a largest balance error, 0 when the error is exactly 0.
[[nodiscard]] double balance_log10(double balance_err);

} // namespace zan
