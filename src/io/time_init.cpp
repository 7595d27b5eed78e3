// Reader of the TIME_DEFINE section: the length of the weather record, the simulation years
// and their first calendar year, and the spin-up settings, all into the run-control record.
// The year counts are checked so that every day index of the whole-run arrays fits an int.
#include <limits>

#include "zan/console.h"
#include "zan/constants.h"
#include "zan/ini.h"
#include "zan/io.h"
#include "zan/run_phase.h"

namespace zan {

namespace {

constexpr int INT_LIMIT = std::numeric_limits<int>::max();
// Most years whose days (year * 365 + day) can still be counted in an int day index.
constexpr int MAX_YEARS = INT_LIMIT / NDAYS_OF_YEAR;
constexpr int MIN_METYEARS = 1;        // a weather record holds at least one year
constexpr int MIN_SIMYEARS = 0;        // a run may simulate no year at all
constexpr int SPINUP_RUN = 1;          // value of the spin-up flag for a spin-up run
constexpr int SPINUP_CYCLE_BLOCKS = 3; // blocks of years in one spin-up test cycle

// Most spin-up years allowed: a spin-up may run on for up to one test cycle (three blocks)
// beyond them, and its year counter must still fit an int.
int max_spinup_years(int metyears)
{
    if (metyears < MIN_METYEARS || metyears > MAX_YEARS) {
        return MAX_YEARS;
    }
    return INT_LIMIT - SPINUP_CYCLE_BLOCKS * spinup_block_years(metyears);
}

// Range checks of the year counts, made once every line has been read.
int check_years(const control_struct &ctrl)
{
    int status = 0;
    if (ctrl.metyears < MIN_METYEARS || ctrl.metyears > MAX_YEARS) {
        con_print("Error in time_init(): number of met years must be between %d and %d (read %d)\n",
                  MIN_METYEARS, MAX_YEARS, ctrl.metyears);
        status = 1;
    }
    if (ctrl.simyears < MIN_SIMYEARS || ctrl.simyears > MAX_YEARS) {
        con_print("Error in time_init(): simyears must be between %d and %d (read %d)\n",
                  MIN_SIMYEARS, MAX_YEARS, ctrl.simyears);
        status = 1;
    } else if (ctrl.simstartyear > INT_LIMIT - ctrl.simyears) {
        con_print("Error in time_init(): simstartyear %d plus %d simyears exceeds the range of "
                  "calendar years\n",
                  ctrl.simstartyear, ctrl.simyears);
        status = 1;
    }
    if (ctrl.maxspinyears < 0 || ctrl.maxspinyears > max_spinup_years(ctrl.metyears)) {
        con_print("Error in time_init(): max spinup years must be between 0 and %d (read %d)\n",
                  max_spinup_years(ctrl.metyears), ctrl.maxspinyears);
        status = 1;
    }
    return status;
}

} // namespace

int time_init(file &init, control_struct &ctrl)
{
    int status = scan_keyword(init, "TIME_DEFINE", "Error reading keyword for control data",
                              "Expecting keyword --> %s in file %s\n");
    if (status == 0 && scan_value(init, ctrl.metyears) != 0) {
        con_print("Error reading number of met years: time_init()\n");
        status = 1;
    }
    if (status == 0 && scan_value(init, ctrl.simyears) != 0) {
        con_print("Error reading simyears: time_init(), time_init\n");
        status = 1;
    }
    if (status == 0 && scan_value(init, ctrl.simstartyear) != 0) {
        con_print("Error reading simstartyear: time_init(), time_init\n");
        status = 1;
    }
    if (status == 0 && scan_value(init, ctrl.spinup) != 0) {
        con_print("Error reading spinup flag: time_init(), time_init\n");
        status = 1;
    }
    if (status == 0 && ctrl.spinup != 0 && ctrl.spinup != SPINUP_RUN) {
        con_print("WARNING: spinup flag %d is neither 0 nor 1; it is taken as 1 (spin-up run): "
                  "time_init()\n",
                  ctrl.spinup);
        ctrl.spinup = SPINUP_RUN;
    }
    if (status == 0 && scan_value(init, ctrl.maxspinyears) != 0) {
        con_print("Error reading max spinup years: time_init(), time_init\n");
        status = 1;
    }
    if (status == 0) {
        status = check_years(ctrl);
    }
    return status;
}

} // namespace zan
