// Daily groundwater depths for the whole run, read once before the first day from the
// optional file of the working directory: groundwater_spinup.txt (one year, reused every
// year) for a spin-up run, groundwater_normal.txt (every simulated day) otherwise. Each day is
// a pair of values, the year (read and ignored) and the depth of the water table below the
// surface in m. Without the file no groundwater is used (control GWD_flag 0).
#include <cmath>
#include <cstddef>
#include <new>
#include <stdexcept>

#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

// Reads `count` day pairs into `depths`.
int read_depths(file &gwf, std::size_t count, std::vector<double> &depths)
{
    for (std::size_t day = 0; day < count; ++day) {
        double year = 0.0; // the year column; read as a number so that "2001.0" is one token
        double depth = 0.0;
        if (scan_array(gwf, year, 0) != 0 || scan_array(gwf, depth, 0) != 0) {
            con_print("Error reading annual gwd array, groundwater_init()\n");
            con_print("Note: file must contain a pair of values for each simday\n");
            con_print("simyear: year and gwd.\n");
            return 1;
        }
        if (!(depth >= 0.0) || !std::isfinite(depth)) {
            con_print("Error in groundwater_init(): gound water depth must be positive\n");
            return 1;
        }
        depths[day] = depth;
    }
    return 0;
}

} // namespace

int groundwater_init(siteconst_struct &sitec, control_struct &ctrl)
{
    ctrl.GWD_flag = 0;
    sitec.gwd_array.clear();

    file gwf;
    std::size_t count = 0;
    if (ctrl.spinup != 0) {
        gwf.name = "groundwater_spinup.txt";
        count = NDAYS_OF_YEAR;
    } else {
        gwf.name = "groundwater_normal.txt";
        count = static_cast<std::size_t>(ctrl.simyears > 0 ? ctrl.simyears : 0) * NDAYS_OF_YEAR;
    }
    const int opened = file_open(gwf, 'j');
    if (opened == FILE_REFUSED) {
        return 1; // a groundwater file that is no regular file is refused, not ignored
    }
    if (opened != 0) {
        return 0; // no groundwater file: no groundwater
    }
    ctrl.GWD_flag = 1;

    try {
        sitec.gwd_array.assign(count, 0.0);
    } catch (const std::bad_alloc &) {
        con_print("Error allocating for gwd array, groundwater_init()\n");
        return 1;
    } catch (const std::length_error &) {
        con_print("Error allocating for gwd array, groundwater_init()\n");
        return 1;
    }

    const int status = read_depths(gwf, count, sitec.gwd_array);
    (void)file_close(gwf);
    return status;
}

} // namespace zan
