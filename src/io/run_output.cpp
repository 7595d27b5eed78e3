// Output written while a run goes on: binary records of the selected variables, annual summary
// lines, control-file lines and the start and end blocks of the log file.
#include "zan/run_output.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>

#include "zan/console.h"
#include "zan/constants.h"
#include "zan/ini.h"
#include "zan/output_map.h"

namespace zan {

// Binary output is little-endian IEEE 754 doubles, written as they are held in memory.
static_assert(std::endian::native == std::endian::little,
              "binary output assumes a little-endian machine");

namespace {

constexpr int N_MONTHS = 12;
// Zero-based day of the year on which each month ends, in a year of 365 days without a leap day:
// January ends on day 30 and February on 30 + 28 = 58. These entries are compared with ctrl.yday,
// so they must stay one below the running sum of MONTH_LENGTH and in the same month order, since
// one index is used for both tables.
constexpr std::array<int, N_MONTHS> MONTH_LAST_DAY = {30,  58,  89,  119, 150, 180,
                                                      211, 242, 272, 303, 333, 364};
constexpr std::array<int, N_MONTHS> MONTH_LENGTH = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr double G_PER_KG = 1000.0; // carbon and nitrogen are reported in g/m2

// Writes one record of doubles, checking that all of it was accepted.
int write_record(file &f, const std::vector<double> &values, const control_struct &ctrl)
{
    // With no variable selected there is nothing to write, and the file is not looked at, so an
    // unopened file is no error in that case.
    if (values.empty()) {
        return 0;
    }
    // The null test must come first, because fwrite needs a valid stream. fwrite returns the
    // number of whole doubles it accepted, so a smaller count than values.size() means a cut-off
    // record. The record carries no header or separator: a reader has to know the number of
    // variables to find the next one.
    if (!f.ptr ||
        std::fwrite(values.data(), sizeof(double), values.size(), f.ptr.get()) != values.size()) {
        con_print("Error writing to %s: simyear = %d, simday = %d\n", f.name.c_str(), ctrl.simyr,
                  ctrl.yday);
        return 1;
    }
    return 0;
}

// True when no value is infinite or not a number. A double is not finite exactly when all its
// exponent bits are set; adding one to the exponent field then carries into the sign bit. The
// test is pure integer arithmetic without a branch per value, four values per step.
bool all_finite(const std::vector<double> &values)
{
    constexpr std::uint64_t EXPONENT = 0x7FF0000000000000u;
    constexpr std::uint64_t EXPONENT_ONE = 0x0010000000000000u;
    // Masking drops the sign and fraction, so a negative value cannot set the top bit by itself.
    // For 1.0 the exponent field goes from 0x3FF to 0x400 and the top bit stays clear; the largest
    // finite double goes from 0x7FE to 0x7FF, still clear; infinity and NaN go from 0x7FF to
    // 0x800, which sets it.
    auto carry = [](double v) {
        return (std::bit_cast<std::uint64_t>(v) & EXPONENT) + EXPONENT_ONE;
    };
    const std::size_t n = values.size();
    const double *v = values.data();
    // Two separate accumulators keep the two halves of a step independent of each other; they are
    // joined only in the final test. OR never clears a bit, so one bad value anywhere leaves its
    // mark to the end.
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::size_t k = 0;
    // Written as k + 4 <= n because n - 4 would wrap around for fewer than four unsigned elements.
    // With six values this loop takes the first four and the next one takes the last two.
    for (; k + 4 <= n; k += 4) {
        a |= carry(v[k]) | carry(v[k + 1]);
        b |= carry(v[k + 2]) | carry(v[k + 3]);
    }
    for (; k < n; ++k) {
        a |= carry(v[k]);
    }
    // Only bit 63 matters here; the lower bits are a mixture of exponents without meaning. An
    // empty vector gives 0 and so counts as finite.
    return ((a | b) >> 63) == 0;
}

// Every collected value must be a number a user can use: a run never reports success with an
// infinite or not-a-number output. The first one that is not finite is named and fails the
// day. Only the requested values are looked at.
int check_finite(const std::vector<int> &codes, const std::vector<double> &values,
                 const control_struct &ctrl)
{
    // The fast test settles the normal case, and the slower search by element runs only when there
    // is something to report.
    if (all_finite(values)) {
        return 0;
    }
    for (std::size_t k = 0; k < values.size() && k < codes.size(); ++k) {
        if (!std::isfinite(values[k])) {
            // The lookup may give a null pointer, which must not reach %s, so a dash is printed in
            // its place.
            const char *name = output_code_name(codes[k]);
            con_print("ERROR: output code %d (%s) is not finite on simyear %d, yday %d\n", codes[k],
                      name != nullptr ? name : "-", ctrl.simyr, ctrl.yday);
            return 1;
        }
    }
    return 0;
}

// Copies the current values of the codes' variables; an empty map entry gives 0.
void collect(const output_map_type &map, const std::vector<int> &codes, std::vector<double> &values)
{
    // Both lengths bound the loop, so neither vector is read or written past its end. If there are
    // fewer codes than values, the remaining values keep what they held, which is the 0 set by
    // output_buffers_init.
    for (std::size_t k = 0; k < values.size() && k < codes.size(); ++k) {
        const int code = codes[k];
        // The range test has to precede the cast and the lookup: a negative code turned into
        // size_t would become a huge index. Map entries are pointers to live model variables, so
        // the value taken is the one at the moment of the call.
        const double *field =
            (code >= 0 && code < N_OUTVARS) ? map[static_cast<std::size_t>(code)] : nullptr;
        values[k] = (field != nullptr) ? *field : 0.0;
    }
}

// The loop runs over acc, so day must be at least as long. output_buffers_init gives both the same
// length whenever the accumulator is in use.
void add_into(const std::vector<double> &day, std::vector<double> &acc)
{
    for (std::size_t k = 0; k < acc.size(); ++k) {
        acc[k] += day[k];
    }
}

// Divides the accumulator by `days`, writes it and clears it.
int write_average(file &f, std::vector<double> &acc, double days, const control_struct &ctrl)
{
    // The division is done in place, so from here until the clearing below the buffer holds means
    // and not sums. For a month of 31 days, a sum of 62 becomes 2.
    for (double &v : acc) {
        v /= days;
    }
    const int status = write_record(f, acc, ctrl);
    // Clearing does not depend on the write status. Without it the finished period's means would
    // be added into the next period.
    for (double &v : acc) {
        v = 0.0;
    }
    return status;
}

} // namespace

// Prepares the buffers before the first day is written. Only those needed by the enabled outputs
// are sized; a failed allocation is reported and returned as 1, with earlier buffers still owned
// by buf.
int output_buffers_init(const control_struct &ctrl, output_buffers &buf)
{
    // A negative count is turned into 0 before the cast, since as size_t it would ask for an
    // enormous buffer.
    const auto nday = static_cast<std::size_t>(ctrl.ndayout > 0 ? ctrl.ndayout : 0);
    const auto nann = static_cast<std::size_t>(ctrl.nannout > 0 ? ctrl.nannout : 0);
    try {
        // The monthly and annual averages are built from the daily values, so this buffer is
        // needed even when the daily file itself is switched off.
        if (ctrl.dodaily != 0 || ctrl.domonavg != 0 || ctrl.doannavg != 0) {
            buf.day.assign(nday, 0.0);
        }
    } catch (const std::bad_alloc &) {
        con_print("Error allocating for local daily output array in zan()\n");
        return 1;
    }
    try {
        if (ctrl.domonavg != 0) {
            // Averages cover the same variables as the daily record, hence the length nday; nann
            // applies only to the annual record.
            buf.monavg.assign(nday, 0.0);
        }
    } catch (const std::bad_alloc &) {
        con_print("Error allocating for monthly average output array in zan()\n");
        return 1;
    }
    try {
        if (ctrl.doannavg != 0) {
            buf.annavg.assign(nday, 0.0);
        }
    } catch (const std::bad_alloc &) {
        con_print("Error allocating for annual average output array in zan()\n");
        return 1;
    }
    try {
        if (ctrl.doannual != 0) {
            buf.ann.assign(nann, 0.0);
        }
    } catch (const std::bad_alloc &) {
        con_print("Error allocating for local annual output array in zan()\n");
        return 1;
    }
    buf.sums = annual_text_sums{};
    return 0;
}

// Handles one simulated day: the variables are sampled once, checked, and then passed to the daily
// record and both accumulators. It has to be called once for each day in order, because the
// averages are closed by the value of ctrl.yday and divided by the full length of the period, not
// by the number of days actually added.
int write_daily_outputs(const control_struct &ctrl, const output_map_type &map, zanout_struct &out,
                        output_buffers &buf, bool day_ok)
{
    // A day marked as not ok is neither written nor added to an average.
    if (!day_ok || (ctrl.dodaily == 0 && ctrl.domonavg == 0 && ctrl.doannavg == 0)) {
        return 0;
    }
    int status = 0;
    collect(map, ctrl.daycodes, buf.day);
    // The check stands before the accumulators on purpose: a NaN or infinity added to a sum would
    // spoil the whole month and year.
    if (check_finite(ctrl.daycodes, buf.day, ctrl) != 0) {
        return 1;
    }
    if (ctrl.dodaily != 0) {
        // Statuses are combined with OR, so a failed write here still lets the averages be updated
        // and written, and the failure is returned at the end.
        status |= write_record(out.dayout, buf.day, ctrl);
    }
    if (ctrl.domonavg != 0) {
        // The day is added before the month-end test so that the last day belongs to its own
        // month. On yday 58 the sum then covers days 31 to 58, which are the 28 days it is divided
        // by.
        add_into(buf.day, buf.monavg);
        for (std::size_t m = 0; m < MONTH_LAST_DAY.size(); ++m) {
            if (ctrl.yday == MONTH_LAST_DAY[m]) {
                status |= write_average(out.monavgout, buf.monavg, MONTH_LENGTH[m], ctrl);
            }
        }
    }
    if (ctrl.doannavg != 0) {
        add_into(buf.day, buf.annavg);
        // Days count from 0, so the last day of the year is NDAYS_OF_YEAR - 1, while the divisor
        // is the full NDAYS_OF_YEAR.
        if (ctrl.yday == NDAYS_OF_YEAR - 1) {
            status |= write_average(out.annavgout, buf.annavg, NDAYS_OF_YEAR, ctrl);
        }
    }
    return status;
}

// Writes the annual variables as they stand at the call, with no summing or averaging here, so it
// must be called once the year's values are complete and before they are reset. A value that is
// not finite stops the record from being written.
int write_annual_output(const control_struct &ctrl, const output_map_type &map, zanout_struct &out,
                        output_buffers &buf)
{
    if (ctrl.doannual == 0) {
        return 0;
    }
    collect(map, ctrl.anncodes, buf.ann);
    if (check_finite(ctrl.anncodes, buf.ann, ctrl) != 0) {
        return 1;
    }
    return write_record(out.annout, buf.ann, ctrl);
}

// Adds one day to the sums behind the annual text line. Neither this function nor annual_text_line
// clears them, so the caller has to start each year with fresh sums; output_buffers_init does so
// only for the start of the run.
void annual_text_add_day(const metvar_struct &metv, const epvar_struct &epv, const wflux_struct &wf,
                         const summary_struct &summary, annual_text_sums &sums)
{
    constexpr std::size_t SIXTH_LAYER = 5;
    sums.prcp += metv.prcp;
    // Each day adds its share of the annual mean, so the field is a mean only after all
    // NDAYS_OF_YEAR days; partway through the year it is too small in magnitude.
    sums.tavg += metv.tavg / NDAYS_OF_YEAR;
    // The leaf area index is kept as the year's maximum and not as a sum.
    if (epv.proj_lai > sums.max_lai) {
        sums.max_lai = epv.proj_lai;
    }
    sums.et += wf.evapotransp;
    // Index 5 is the sixth layer counted from the top. Percolation and diffusion are added with
    // their signs, so an opposite diffusion reduces the total.
    sums.dp += wf.soilw_percolated[SIXTH_LAYER] + wf.soilw_diffused[SIXTH_LAYER];
    // Fluxes are converted day by day: 0.002 kg/m2 adds 2 g/m2. The sums are thus already in grams
    // and must not be scaled again when printed.
    sums.nee += summary.daily_nee * G_PER_KG;
    sums.nbp += summary.daily_nbp * G_PER_KG;
    sums.Cchange_SNSC += summary.Cchange_SNSC * G_PER_KG;
    sums.Cchange_PLT += summary.Cchange_PLT * G_PER_KG;
    sums.Cchange_THN += summary.Cchange_THN * G_PER_KG;
    sums.Cchange_MOW += summary.Cchange_MOW * G_PER_KG;
    sums.Cchange_GRZ += summary.Cchange_GRZ * G_PER_KG;
    sums.Cchange_HRV += summary.Cchange_HRV * G_PER_KG;
    sums.Cchange_FRZ += summary.Cchange_FRZ * G_PER_KG;
    sums.Nplus_GRZ += summary.Nplus_GRZ * G_PER_KG;
    sums.Nplus_FRZ += summary.Nplus_FRZ * G_PER_KG;
}

// The arguments follow the format by position: one integer and sixteen doubles. A new column needs
// a conversion and an argument at the same place, as a mismatch is undefined behaviour in a
// printf-style call.
int annual_text_line(file &anntext, int calendar_year, const annual_text_sums &s)
{
    return file_printf(anntext,
                       "%i %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f "
                       "%10.2f %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f\n",
                       calendar_year, s.prcp, s.tavg, s.max_lai, s.et, s.dp, s.nee, s.nbp,
                       s.Cchange_SNSC, s.Cchange_PLT, s.Cchange_THN, s.Cchange_MOW, s.Cchange_GRZ,
                       s.Cchange_HRV, s.Cchange_FRZ, s.Nplus_GRZ, s.Nplus_FRZ);
}

// Names the twenty columns that control_file_line writes; the order of the two must be changed
// together. The SMSI column is filled from epv.m_soilstress.
int control_file_header(file &control_file)
{
    return file_printf(control_file,
                       "simyr yday tsoil0-10cm tsoil10-30cm GDD vwc0-10cm vwc10-30cm SMSI STDBc "
                       "CTDBc sminn soilc litr_aboveground litr_belowground LAI azan cumNPP GPP "
                       "TER evapotransp\n");
}

// Writes one day as two integers and eighteen doubles. Unlike the annual text line, nothing is
// converted to grams here: the values are printed in the units the structures hold. Index 0 is the
// 0-10 cm layer and index 1 the 10-30 cm layer.
int control_file_line(file &control_file, int year, int yday, const metvar_struct &metv,
                      const epvar_struct &epv, const cstate_struct &cs, double sminn,
                      const summary_struct &summary, const wflux_struct &wf)
{
    return file_printf(control_file,
                       "%i %i %14.8f %14.8f %14.8f %14.8f %14.8f %14.8f %14.8f %14.8f %14.8f "
                       "%14.8f %14.8f %14.8f %14.8f %14.8f %14.8f %14.8f %14.8f %14.8f\n",
                       year, yday, metv.tsoil[0], metv.tsoil[1], metv.GDD, epv.vwc[0], epv.vwc[1],
                       epv.m_soilstress, cs.STDBc, cs.CTDBc, sminn, summary.soilc,
                       cs.litr_aboveground, cs.litr_belowground, epv.proj_lai, summary.azan,
                       summary.cum_npp, summary.daily_gpp, summary.daily_tr, wf.evapotransp);
}

// Writes the opening block from the settings already read, so it must follow the reading of the
// input. Only spinup is told apart; another kind gets the wording of a normal run. A failed line
// does not stop the later ones, and one failure is enough to return 1.
int log_run_start(file &log, run_kind kind, const control_struct &ctrl,
                  const siteconst_struct &sitec, const epconst_struct &epc)
{
    const bool spin = kind == run_kind::spinup;
    int s = 0;
    s |= file_printf(log, spin ? "SPINUP RUN\n" : "NORMAL RUN\n");
    s |= file_printf(log, " \n");
    s |= file_printf(log, "Critical SWC (m3/m3) and PSI (MPa) values of top soil layer \n");
    // Index 0 is the top soil layer in all these lines. The hygroscopic potential alone has no
    // index, because one value serves the whole profile.
    s |= file_printf(log, "saturation:                    %12.3f%12.4f\n", sitec.vwc_sat[0],
                     sitec.psi_sat[0]);
    s |= file_printf(log, "field capacity:                %12.3f%12.4f\n", sitec.vwc_fc[0],
                     sitec.psi_fc[0]);
    s |= file_printf(log, "wilting point:                 %12.3f%12.4f\n", sitec.vwc_wp[0],
                     sitec.psi_wp[0]);
    s |= file_printf(log, "hygroscopic water:             %12.3f%12.4f\n", sitec.vwc_hw[0],
                     sitec.psi_hw);
    s |= file_printf(log, "bulk density:                  %12.3f\n", sitec.BD[0]);
    s |= file_printf(log, "Clapp-Hornberger b parameter:  %12.3f\n", sitec.soil_b[0]);
    s |= file_printf(log, " \n");
    s |= file_printf(log, "Soil calculation methods\n");
    s |= file_printf(log, epc.SHCM_flag == 0 ? "hydrology   - Xelu\n" : "hydrology   - DSSAT\n");
    s |= file_printf(log, epc.STCM_flag == 0 ? "temperature - Xelu\n" : "temperature - DSSAT\n");
    s |= file_printf(log, " \n");

    s |= file_printf(log, "Data sources\n");
    // The varSGS and varEGS flags are consulted only when phenology_flag is 0; otherwise GSI_flag
    // alone picks the text for both dates, whatever those two flags say.
    if (epc.phenology_flag == 0) {
        if (ctrl.varSGS_flag == 0) {
            s |= file_printf(log, "SGS data - constant\n");
        } else {
            // In a spinup run the varying data are announced as belonging to the transient phase,
            // so the reader does not take them for part of the spinup itself.
            s |= file_printf(log, spin ? "SGS data - annual varying (in transient phase)\n"
                                       : "SGS data - annual varying\n");
        }
        if (ctrl.varEGS_flag == 0) {
            s |= file_printf(log, "EGS data - constant\n");
        } else {
            s |= file_printf(log, spin ? "EGS data - annual varying (in transient phase)\n"
                                       : "EGS data - annual varying\n");
        }
    } else if (ctrl.GSI_flag == 0) {
        s |= file_printf(log, "SGS data - original method\n");
        s |= file_printf(log, "EGS data - original method\n");
    } else {
        s |= file_printf(log, "SGS data - GSI method\n");
        s |= file_printf(log, "EGS data - GSI method\n");
    }
    if (ctrl.varWPM_flag == 0) {
        s |= file_printf(log, "WPM data - constant \n");
    } else {
        s |= file_printf(log, spin ? "WPM data- annual varying (in transient phase)\n"
                                   : "WPM data - annual varying\n");
    }
    if (ctrl.varMSC_flag == 0) {
        s |= file_printf(log, "MSC data - constant\n");
    } else {
        s |= file_printf(log, spin ? "MSC data - annual varying (in transient phase)\n"
                                   : "MSC data - annual varying\n");
    }
    // One set flag among the eight management types is enough for YES; the log does not say which
    // one it was.
    const bool managed = ctrl.THN_flag != 0 || ctrl.MOW_flag != 0 || ctrl.GRZ_flag != 0 ||
                         ctrl.HRV_flag != 0 || ctrl.PLG_flag != 0 || ctrl.PLT_flag != 0 ||
                         ctrl.FRZ_flag != 0 || ctrl.IRG_flag != 0;
    if (managed) {
        s |= file_printf(log,
                         spin ? "management  - YES (in transient phase)\n" : "management  - YES\n");
    } else {
        s |= file_printf(log, "management  - NO\n");
    }
    s |= file_printf(log, ctrl.GWD_flag == 0 ? "groundwater - NO\n" : "groundwater - YES\n");
    s |= file_printf(log, " \n");
    // Reduces the combined status to 0 or 1, whatever nonzero values the calls returned.
    return s != 0 ? 1 : 0;
}

// Turns a balance error into its order of magnitude: 1e-6 gives -6. A perfect balance would give
// minus infinity, so 0 is returned instead; that is also the result for an error of exactly 1. The
// argument must not be negative, or the result is NaN.
double balance_log10(double balance_err)
{
    return balance_err != 0.0 ? std::log10(balance_err) : 0.0;
}

// Fills the results that log_run_end prints, so it has to run before it. GPP, NEE and ET are run
// totals turned into yearly means, while soil carbon is the current stock and is not divided by
// years.
void run_end_results(int simyears, const summary_struct &summary, const cstate_struct &cs,
                     const wstate_struct &ws, const nstate_struct &ns, run_results_struct &results)
{
    // The same conversions as the log file's block, so both report the same numbers.
    const double years = simyears;
    // Joins the unit change and the yearly mean in one factor: over 10 years it is 100, so a total
    // of 12 kg/m2 becomes 1200 g/m2 per year. With no simulated year it is 0, which avoids a
    // division by zero.
    const double g_per_year = simyears > 0 ? G_PER_KG / years : 0.0;
    results.simyears = simyears;
    results.gpp = summary.cum_gpp * g_per_year;
    results.nee = summary.cum_nee * g_per_year;
    // Evapotranspiration is divided by the years only; the factor for carbon must not be applied
    // to it.
    results.et = simyears > 0 ? summary.cum_ET / years : 0.0;
    results.soilc = summary.soilc;
    results.log10_cbal = balance_log10(cs.balanceERR);
    results.log10_nbal = balance_log10(ns.balanceERR);
    results.log10_wbal = balance_log10(ws.balanceERR);
}

namespace {

// Labels of the closing block whose wording or number format differs between the phases.
struct closing_labels {
    const char *title;
    const char *gpp;
    const char *nee;
    const char *soilc;
    const char *swc;
};

closing_labels closing_labels_of(run_kind kind)
{
    switch (kind) {
    case run_kind::spinup:
        return {"Some important annual outputs  from last simulation year\n",
                "Mean annual GPP sum (gC/m2/year):                            %12.1f\n",
                "Mean annual NEE sum (gC/m2/year):                            %12.1f\n",
                "Total soil carbon content (kgC/m2):                     %12.1f\n",
                "Mean annual SWC in rootzone (m3/m3):                    %12.2f\n"};
    case run_kind::transient:
        return {"Some important annual outputs\n",
                "Mean annual GPP sum (gC/m2/year):                       %12.1f\n",
                "Mean annual NEE sum (gC/m2/year):                       %12.1f\n",
                "Total soil carbon content (kgC/m2):                     %12.1f\n",
                "Mean annual SWC in rootzone (m3/m3):                    %12.2f\n"};
    // The normal kind leaves the switch and takes the labels below it, so the function also
    // returns valid strings for a value outside the listed kinds.
    case run_kind::normal:
        break;
    }
    return {"Some important annual outputs\n",
            "Mean annual GPP sum (gC/m2/year):                       %12.1f\n",
            "Mean annual NEE sum (gC/m2/year):                       %12.1f\n",
            "Total soil carbon content in last year (kgC/m2):        %12.1f\n",
            "Mean annual SWC in rootzone (m3/m3):                    %12.3f\n"};
}

} // namespace

// Writes the closing block, taking the means and balance logarithms from results and the remaining
// figures directly from the model state. The two sources must therefore describe the same moment,
// before the state is changed or reset.
int log_run_end(file &log, run_kind kind, const run_results_struct &results,
                const summary_struct &summary, const epvar_struct &epv, const cstate_struct &cs)
{
    // With no simulated year the means are reported as 0 rather than as a division by zero.
    const int years = results.simyears;
    const double nyears = years;
    const double per_year = years > 0 ? G_PER_KG / nyears : 0.0;
    // Number of simulated days, used as the divisor for soil water. The value 0 marks the case of
    // no simulated year and is tested again where the mean is printed.
    const double swc_days = years > 0 ? nyears * NDAYS_OF_YEAR : 0.0;
    const closing_labels labels = closing_labels_of(kind);
    int s = 0;
    s |= file_printf(log, "%s", labels.title);
    s |= file_printf(log, labels.gpp, results.gpp);
    s |= file_printf(log, labels.nee, results.nee);
    s |= file_printf(log, "Maximum projected LAI in last simulation year (m2/m2):  %12.2f\n",
                     epv.ytd_maxplai);
    s |= file_printf(log, "Recalcitrant SOM carbon content (kgC/m2):               %12.1f\n",
                     cs.soil4c);
    s |= file_printf(log, labels.soilc, results.soilc);
    // Mineral nitrogen is reported in grams and soil carbon in kilograms, so only the nitrogen is
    // scaled: 0.005 kg/m2 is printed as 5.00.
    s |= file_printf(log, "Total soil mineralized nitrogen content (gN/m2):        %12.2f\n",
                     summary.sminn * G_PER_KG);
    // Despite its name, vwc_annavg is treated as a sum over all days of the run: dividing it by
    // years times days per year gives the mean.
    s |= file_printf(log, labels.swc, swc_days > 0.0 ? summary.vwc_annavg / swc_days : 0.0);
    s |= file_printf(log, " \n");
    // The nitrogen added during spinup is reported only for that phase, as a yearly mean in grams.
    if (kind == run_kind::spinup) {
        s |= file_printf(log, "Mean annual N-plus (spinup_daily_allocation) (gN/year): %12.2f\n",
                         summary.cum_nplus * per_year);
        s |= file_printf(log, " \n");
    }
    s |= file_printf(log, "10-base logarithm of the maximum carbon balance diff.:  %12.1f\n",
                     results.log10_cbal);
    s |= file_printf(log, "10-base logarithm of the maximum nitrogen balance diff.:%12.1f\n",
                     results.log10_nbal);
    s |= file_printf(log, "10-base logarithm of the maximum water balance diff.:   %12.1f\n",
                     results.log10_wbal);
    s |= file_printf(log, " \n");
    if (kind == run_kind::spinup) {
        s |= file_printf(log, "spinyears = %d \n", years);
        s |= file_printf(log, " \n");
    }
    return s != 0 ? 1 : 0;
}

// Puts the phase title between two rulers. Any kind other than transient gets the spinup title, so
// this is not meant for a normal run.
int log_phase_header(file &log, run_kind kind)
{
    return file_printf(log, "---------------- \n%s---------------- \n",
                       kind == run_kind::transient ? "transient phase\n" : "spinup phase\n");
}

// Only prints notes on the annual files the flags call for; it opens and reads nothing itself. The
// normal kind has its own file names and returns early, while spinup and transient share the
// second set.
void print_annual_file_notes(run_kind kind, const control_struct &ctrl)
{
    if (kind == run_kind::normal) {
        if (ctrl.varSGS_flag != 0) {
            con_print("INFORMATION: reading onday_normal.txt: annual varying SGS data\n");
        }
        if (ctrl.varEGS_flag != 0) {
            con_print("INFORMATION: reading offday_normal.txt: annual varying EGS data\n");
        }
        if (ctrl.varWPM_flag != 0) {
            con_print("INFORMATION: reading mortality_normal.txt - annual varying WPM data\n");
        }
        if (ctrl.varMSC_flag != 0) {
            con_print("INFORMATION: reading conductance_normal.txt: annual varying MSC data\n");
        }
        if (ctrl.GWD_flag != 0) {
            con_print("INFORMATION: reading groundwater_normal.txt - annual varying GWD data\n");
        }
        return;
    }
    if (ctrl.varSGS_flag != 0) {
        con_print("INFORMATION: reading onday_transient.txt: annual varying SGS data in transient "
                  "phase\n");
    }
    if (ctrl.varEGS_flag != 0) {
        con_print("INFORMATION: reading offday_transient.txt: annual varying EGS data in "
                  "transient phase\n");
    }
    if (ctrl.varWPM_flag != 0) {
        con_print("INFORMATION: reading mortality_transient.txt: annual varying WPM data in "
                  "transient phase\n");
    }
    if (ctrl.varMSC_flag != 0) {
        con_print("INFORMATION: reading conductance_transient.txt: annual varying MSC data in "
                  "transient phase\n");
    }
    // Within the shared set, groundwater is the exception: its note names a spinup file and does
    // not limit the data to the transient phase.
    if (ctrl.GWD_flag != 0) {
        con_print("INFORMATION: reading groundwater_spinup.txt: annual varying GWD data\n");
    }
}

} // namespace zan
