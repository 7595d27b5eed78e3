// Reader of the GROWING_SEASON section: the switch of the growing-season-index method, its
// snow, heat-sum, temperature, vapour-pressure-deficit and day-length limits, the moving
// window, the onset and offset thresholds and the name of the diagnostic file. Fills
// GSI_struct; the diagnostic file is opened by the entry point.
#include <initializer_list>

#include "zan/console.h"
#include "zan/constants.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

// One double parameter line with its own failure message.
struct double_line {
    double *value;
    const char *read_error;
};

int read_doubles(file &init, std::initializer_list<double_line> lines)
{
    for (const double_line &line : lines) {
        if (scan_value(init, *line.value) != 0) {
            con_print("%s\n", line.read_error);
            return 1;
        }
    }
    return 0;
}

int read_lines(file &init, GSI_struct &GSI)
{
    if (scan_keyword(init, "GROWING_SEASON", "Error reading keyword for GSI file: GSI_init()",
                     "Expecting keyword --> %s in file %s\n") != 0) {
        return 1;
    }
    if (read_doubles(init, {{&GSI.snowcover_limit,
                             "Error reading snowcover_limit parameter: GSI_init()"}}) != 0) {
        return 1;
    }
    if (scan_value(init, GSI.GSI_flag) != 0) {
        con_print("Error reading flag indicating usage of GSI file: GSI_init()\n");
        return 1;
    }
    if (read_doubles(
            init, {{&GSI.heatsum_limit1, "Error reading heatsum_limit1 parameter: GSI_init()"},
                   {&GSI.heatsum_limit2, "Error reading heatsum_limit2 parameter: GSI_init()"},
                   {&GSI.tmin_limit1, "Error reading tmin_limit1 parameter: GSI_init()"},
                   {&GSI.tmin_limit2, "Error reading tmin_limit2 parameter: GSI_init()"},
                   {&GSI.vpd_limit1, "Error reading vpd_limit1 parameter: GSI_init()"},
                   {&GSI.vpd_limit2, "Error reading vpd_limit2 parameter: GSI_init()"},
                   {&GSI.dayl_limit1, "Error reading dayl_limit1 parameter: GSI_init()"},
                   {&GSI.dayl_limit2, "Error reading dayl_limit2 parameter: GSI_init()"}}) != 0) {
        return 1;
    }
    if (scan_value(init, GSI.n_moving_avg) != 0) {
        con_print("Error reading n_moving_avg parameter: GSI_init()\n");
        return 1;
    }
    if (read_doubles(init,
                     {{&GSI.GSI_limit_SGS, "Error reading GSI_limit_SGS parameter: GSI_init()"},
                      {&GSI.GSI_limit_EGS, "Error reading GSI_limit_EGS parameter: GSI_init()"}}) !=
        0) {
        return 1;
    }
    if (scan_value(init, GSI.GSI_file.name, FILE_NAME_MAX) != 0) {
        con_print("Error reading GSI filename: GSI_init()\n");
        return 1;
    }
    return 0;
}

} // namespace

int GSI_init(file &init, GSI_struct &GSI)
{
    GSI = GSI_struct{};
    if (read_lines(init, GSI) != 0) {
        return 1;
    }
    // The index averages the days of a window that lies within one year; an empty window has
    // no average.
    if (GSI.GSI_flag != 0 && (GSI.n_moving_avg < 1 || GSI.n_moving_avg > NDAYS_OF_YEAR)) {
        con_print("Error: n_moving_avg must be 1 to %d days, found %d: GSI_init()\n", NDAYS_OF_YEAR,
                  GSI.n_moving_avg);
        return 1;
    }
    return 0;
}

} // namespace zan
