// The entry point: reads the INI file section by section in its fixed order, reads the
// weather record and the groundwater depths, hands the validated inputs to the normal-run or
// the spin-up driver, and reports the outcome in the log file. Every failure ends the program
// with exit status 1; success is reported only once every output has safely reached its file.
#include "zan/pointzan.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <new>

#include "zan/bundles.h"
#include "zan/console.h"
#include "zan/drivers.h"
#include "zan/ini.h"
#include "zan/io.h"
#include "zan/restart_io.h"
#include "zan/run.h"
#include "zan/run_files.h"
#include "zan/state_init.h"
#include "zan/weather_cache.h"

namespace zan {

namespace {

constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILURE_STATUS = 1;
constexpr int HEADER_BUFFER = 100; // the header keeps at most 99 characters

// Everything the initialisation fills, kept together so that it lives for the whole run.
struct program_records {
    point_struct point;
    zanin_struct zanin;
    zanout_struct zanout;
    restart_ctrl_struct restart;
    climchange_struct scc;
    output_struct output;
    run_options options;
};

// The local time of the program start in the fixed calendar-time text form.
std::string calendar_time_text()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[64] = {};
    if (localtime_r(&now, &local) == nullptr ||
        std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", &local) == 0) {
        return "\n";
    }
    return text;
}

// Writes the closing status lines of a run to the log file.
int write_status(file &log, int success)
{
    return file_printf(log, "SIMULATION STATUS [0 - failure; 1 - success]\n%d\n", success);
}

// A failure after the log file exists: the failure line, then the status lines.
int fail_with_log(file &log, const char *log_line)
{
    (void)file_printf(log, "%s", log_line);
    (void)write_status(log, 0);
    return EXIT_FAILURE_STATUS;
}

// Reads the INI file's free first line (at most 99 characters; the rest of a longer line is
// left for the next read).
int read_header(file &ini, std::string &header)
{
    char line[HEADER_BUFFER] = {};
    if (std::fgets(line, HEADER_BUFFER, ini.ptr.get()) == nullptr) {
        return 1;
    }
    header = line;
    return 0;
}

// The INI sections up to and including the output settings. No log file exists yet.
int read_run_sections(file &ini, program_records &r)
{
    zanin_struct &in = r.zanin;
    if (met_init(ini, r.point) != 0) {
        con_print("Error in call to met_init() from pointzan... Exiting\n");
        return 1;
    }
    if (restart_init(ini, r.restart) != 0) {
        con_print("Error in call to restart_init() from pointzan... Exiting\n");
        return 1;
    }
    if (time_init(ini, in.ctrl) != 0) {
        con_print("Error in call to time_init() from pointzan... Exiting\n");
        return 1;
    }
    if (scc_init(ini, r.scc) != 0) {
        con_print("Error in call to scc_init() from pointzan... Exiting\n");
        return 1;
    }
    if (co2_init(ini, in.co2, in.ctrl.simyears) != 0) {
        con_print("Error in call to co2_init() from pointzan... Exiting\n");
        return 1;
    }
    if (ndep_init(ini, in.ndep, in.ctrl.simyears) != 0) {
        con_print("Error in call to ndep_init() from pointzan... Exiting\n");
        return 1;
    }
    if (sitec_init(ini, in.sitec) != 0) {
        con_print("Error in call to sitec_init() from pointzan... Exiting\n");
        return 1;
    }
    if (epc_init(ini, in.epc, in.ctrl) != 0) {
        con_print("Error in call to epc_init() from pointzan... Exiting\n");
        return 1;
    }
    if (wstate_init(ini, in.sitec, in.ws) != 0) {
        con_print("Error in call to wstate_init() from pointzan... Exiting\n");
        return 1;
    }
    if (cnstate_init(ini, in.epc, in.cs, in.cinit, in.ns) != 0) {
        con_print("Error in call to cstate_init() from pointzan... Exiting\n");
        return 1;
    }
    if (GSI_init(ini, in.GSI) != 0) {
        con_print("Error in call to GSI_init() from pointzan... Exiting\n");
        return 1;
    }
    if (output_init(ini, r.output) != 0) {
        con_print("Error in call to output_init() from pointzan... Exiting\n");
        return 1;
    }
    // The management readers print their event lines only with on-screen output.
    in.ctrl.onscreen = r.output.onscreen;
    return 0;
}

// With on-screen output, the daily control file and the growing-season-index file.
int open_screen_files(program_records &r)
{
    if (r.output.onscreen == 0) {
        return 0;
    }
    if (file_open(r.output.control_file, 'o') != 0) {
        con_print("Error opening control_file (%s) in poinzan()\n",
                  r.output.control_file.name.c_str());
        return 1;
    }
    if (file_open(r.zanin.GSI.GSI_file, 'o') != 0) {
        con_print("Error opening GSI_file (%s) in poinzan()\n", r.zanin.GSI.GSI_file.name.c_str());
        return 1;
    }
    return 0;
}

// The management sections and the closing keyword; failures are recorded in the log.
int read_management_sections(file &ini, program_records &r)
{
    zanin_struct &in = r.zanin;
    file &log = r.output.log_file;
    if (planting_init(ini, in.ctrl, in.PLT) != 0) {
        con_print("Error in call to planting_init() from pointzan... Exiting\n");
        return fail_with_log(log, "ERROR in reading planting section of INI file\n");
    }
    if (thinning_init(ini, in.ctrl, in.THN) != 0) {
        con_print("Error in call to thinning_init() from pointzan... Exiting\n");
        return fail_with_log(log, "ERROR in reading thinning section of INI file\n");
    }
    if (mowing_init(ini, in.ctrl, in.MOW) != 0) {
        con_print("Error in call to mowing_init() from pointzan... Exiting\n");
        return fail_with_log(log, "ERROR in reading mowing section of INI file\n");
    }
    if (grazing_init(ini, in.ctrl, in.GRZ) != 0) {
        con_print("Error in call to grazing_init() from pointzan... Exiting\n");
        return fail_with_log(log, "ERROR in reading grazing section of INI file\n");
    }
    if (harvesting_init(ini, in.ctrl, in.HRV) != 0) {
        con_print("Error in call to harvesting_init() from pointzan... Exiting\n");
        return fail_with_log(log, "ERROR in reading harvesting section of INI file\n");
    }
    if (ploughing_init(ini, in.ctrl, in.PLG) != 0) {
        con_print("Error in call to ploughing_init() from pointzan... Exiting\n");
        return fail_with_log(log, "ERROR in reading ploughing section of INI file\n");
    }
    if (fertilizing_init(ini, in.ctrl, in.FRZ) != 0) {
        con_print("Error in call to fertilizing_init() from pointzan... Exiting\n");
        return fail_with_log(log, "ERROR in reading fertilizing section of INI file\n");
    }
    if (irrigation_init(ini, in.ctrl, in.IRG) != 0) {
        con_print("Error in call to irrigation_init() from pointzan... Exiting\n");
        return fail_with_log(log, "ERROR in reading irrigation section of INI file\n");
    }
    if (end_init(ini) != 0) {
        con_print("Error in call to end_init() from pointzan... exiting\n");
        return fail_with_log(log, "ERROR in reading final line of INI file\n");
    }
    return 0;
}

// Hands the readers' settings to the run control record and the output bundle.
void copy_settings(program_records &r)
{
    control_struct &ctrl = r.zanin.ctrl;
    output_struct &out = r.output;
    ctrl.accel_spinup = r.options.accel_spinup;
    ctrl.onscreen = out.onscreen;
    ctrl.dodaily = out.dodaily;
    ctrl.domonavg = out.domonavg;
    ctrl.doannavg = out.doannavg;
    ctrl.doannual = out.doannual;
    ctrl.ndayout = out.ndayout;
    ctrl.nannout = out.nannout;
    ctrl.daycodes = out.daycodes;
    ctrl.anncodes = out.anncodes;
    ctrl.read_restart = r.restart.read_restart;
    ctrl.write_restart = r.restart.write_restart;
    ctrl.keep_metyr = r.restart.keep_metyr;
    ctrl.GSI_flag = r.zanin.GSI.GSI_flag;
    ctrl.PLT_flag = r.zanin.PLT.PLT_flag;
    ctrl.THN_flag = r.zanin.THN.THN_flag;
    ctrl.MOW_flag = r.zanin.MOW.MOW_flag;
    ctrl.GRZ_flag = r.zanin.GRZ.GRZ_flag;
    ctrl.HRV_flag = r.zanin.HRV.HRV_flag;
    ctrl.PLG_flag = r.zanin.PLG.PLG_flag;
    ctrl.FRZ_flag = r.zanin.FRZ.FRZ_flag;
    ctrl.IRG_flag = r.zanin.IRG.IRG_flag;
    ctrl.simyr = 0;
    ctrl.yday = 0;
    ctrl.spinyears = 0;

    zanout_struct &zo = r.zanout;
    if (out.dodaily != 0) {
        zo.dayout = std::move(out.dayout);
    }
    if (out.domonavg != 0) {
        zo.monavgout = std::move(out.monavgout);
    }
    if (out.doannavg != 0) {
        zo.annavgout = std::move(out.annavgout);
    }
    if (out.doannual != 0) {
        zo.annout = std::move(out.annout);
    }
    zo.anntext = std::move(out.anntext);
    zo.log_file = std::move(out.log_file);
    zo.control_file = std::move(out.control_file);
    zo.GSI_file = std::move(r.zanin.GSI.GSI_file);
}

// Closes one output file, reporting a file whose content did not reach the disk.
bool close_output(file &f)
{
    if (!f.ptr) {
        return true;
    }
    if (file_close(f) != 0) {
        con_print("Error writing to %s: the file could not be completed when it was closed\n",
                  f.name.c_str());
        return false;
    }
    return true;
}

// After a successful run: every output file closed and checked, the console stream and the
// log flushed, and only when all of them are complete the restart record, which replaces the
// previous one; last the status lines and the log file itself. A run that fails anywhere
// before leaves the previous restart record as it was.
int finish_run(program_records &r)
{
    zanout_struct &zo = r.zanout;
    bool ok = true;
    ok = close_output(zo.dayout) && ok;
    ok = close_output(zo.monavgout) && ok;
    ok = close_output(zo.annavgout) && ok;
    ok = close_output(zo.annout) && ok;
    ok = close_output(zo.control_file) && ok;
    ok = close_output(zo.GSI_file) && ok;
    ok = close_output(zo.anntext) && ok;
    if (con_flush() != 0) {
        // The console itself failed: the message can only go to the log.
        (void)file_printf(zo.log_file, "ERROR in writing to standard output\n");
        ok = false;
    }
    if (!ok) {
        (void)file_printf(zo.log_file, "ERROR in writing the output files\n");
    }
    if (ok && file_flush(zo.log_file) != 0) {
        con_print("Error writing to %s\n", zo.log_file.name.c_str());
        ok = false;
    }
    if (ok && r.zanin.ctrl.write_restart != 0 &&
        restart_write(r.restart.out_restart.name, zo.restart_output, zo.restart_state_output) !=
            0) {
        (void)file_printf(zo.log_file, "ERROR in writing the restart file\n");
        ok = false;
    }
    if (write_status(zo.log_file, ok ? 1 : 0) != 0) {
        ok = false;
    }
    if (!close_output(zo.log_file)) {
        ok = false;
    }
    return ok ? EXIT_OK : EXIT_FAILURE_STATUS;
}

// One run of the INI file `ini_name`, after the start-up state.
int run_ini_records(const std::string &ini_name, program_records &r)
{
    zanin_struct &in = r.zanin;
    file ini;
    ini.name = ini_name;
    if (ini.name.size() > FILE_NAME_MAX) {
        con_print("Error: the INI file name is longer than %zu characters\n", FILE_NAME_MAX);
    }
    if (ini.name.size() > FILE_NAME_MAX || file_open(ini, 'i') != 0) {
        con_print("Error opening init file, pointzan\n");
        return EXIT_FAILURE_STATUS;
    }
    if (apply_ini_overrides(ini) != 0) {
        return EXIT_FAILURE_STATUS;
    }
    if (read_header(ini, r.point.header) != 0) {
        con_print("Error reading header string: pointzan\n");
        return EXIT_FAILURE_STATUS;
    }
    if (read_run_sections(ini, r) != 0 || open_screen_files(r) != 0) {
        return EXIT_FAILURE_STATUS;
    }
    if (read_management_sections(ini, r) != 0) {
        return EXIT_FAILURE_STATUS;
    }
    (void)file_close(ini);

    file &log = r.output.log_file;
    if (metarr_read(r.point.metf, in.metarr, r.scc, in.sitec, in.ctrl.metyears) != 0) {
        con_print("Error in call to metarr_init() from pointzan... Exiting\n");
        return fail_with_log(log, "ERROR in reading meteorological file\n");
    }
    (void)file_close(r.point.metf);
    if (groundwater_init(in.sitec, in.ctrl) != 0) {
        con_print("Error in call to groundwater_init() from pointzan... Exiting\n");
        return fail_with_log(log, "ERROR in reading groundwater file\n");
    }

    copy_settings(r);
    zanout_struct &zo = r.zanout;
    if (in.ctrl.read_restart != 0) {
        // The record, its values checked, and its companion state when one belongs to it.
        if (restart_read(r.restart.in_restart, in.restart_input) != 0) {
            con_print("Error reading restart file %s: the file does not hold a whole restart "
                      "record\n",
                      r.restart.in_restart.name.c_str());
            return fail_with_log(zo.log_file, "ERROR in reading restart file\n");
        }
        if (restart_check(r.restart.in_restart.name, in.restart_input, in.sitec) != 0) {
            return fail_with_log(zo.log_file, "ERROR in reading restart file\n");
        }
        restart_state_read(r.restart.in_restart.name, in.restart_input, in.restart_state_input);
        if (in.restart_state_input.valid != 0 && !restart_state_plausible(in.restart_state_input)) {
            con_print("WARNING: the restart state file %s%s holds values no run can leave and is "
                      "ignored\n",
                      r.restart.in_restart.name.c_str(), RESTART_STATE_SUFFIX);
            in.restart_state_input.valid = 0;
        }
    }
    if (in.ctrl.spinup != 0) {
        if (spinup_zan(in, zo) != 0) {
            con_print("Error in call to zan()\n");
            return fail_with_log(zo.log_file, "ERROR in spinup run\n");
        }
    } else if (zan(in, zo) != 0) {
        con_print("Error in call to zan()\n");
        return fail_with_log(zo.log_file, "ERROR in normal run\n");
    }
    (void)file_close(r.restart.in_restart);
    return finish_run(r);
}

// The start-up state every run begins with: the program start time and the pre-simulation
// state records.
int start_records(program_records &r)
{
    r.point.systime = calendar_time_text();
    zanin_struct &in = r.zanin;
    if (presim_state_init(in.ws, in.cs, in.ns, in.cinit) != 0) {
        con_print("Error in call to presim_state_init() from pointzan()\n");
        return EXIT_FAILURE_STATUS;
    }
    return EXIT_OK;
}

} // namespace

int run_ini(const std::string &ini_name, run_results_struct &results)
{
    return run_ini(ini_name, run_options{}, results);
}

int run_ini(const std::string &ini_name, const run_options &options, run_results_struct &results)
{
    results = run_results_struct{};
    // The records are large; they live on the heap for the whole run.
    try {
        auto records = std::make_unique<program_records>();
        records->options = options;
        if (start_records(*records) != EXIT_OK) {
            return EXIT_FAILURE_STATUS;
        }
        const int status = run_ini_records(ini_name, *records);
        if (status == EXIT_OK) {
            results = records->zanout.results;
        }
        return status;
    } catch (const std::bad_alloc &) {
        con_print("Error: out of memory\n");
        return EXIT_FAILURE_STATUS;
    }
}

int pointzan_main(int argc, char **argv)
{
    if (argc != 2) {
        con_print("usage: %s  <initialization file name>\n",
                  (argc > 0 && argv[0] != nullptr) ? argv[0] : "pointzan");
        return EXIT_FAILURE_STATUS;
    }
    run_results_struct results;
    return run_ini(argv[1], results);
}

} // namespace zan
