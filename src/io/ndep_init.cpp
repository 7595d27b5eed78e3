// Reader of the NDEP_CONTROL section: a constant annual nitrogen deposition or, when it
// varies from year to year, one value per simulation year from the annual N-deposition file
// (pairs of a year, which is not used, and an annual deposition).
#include <algorithm>
#include <new>
#include <string>

#include "data_tokens.h"
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

constexpr double NDEP_MIN = 0.0; // kgN/m2 per year; no annual value below it

// Opens the annual N-deposition file named on the current line and reads the first
// `simyears` pairs.
int read_annual_ndep(file &init, ndep_control_struct &ndep, int simyears)
{
    file ndep_file;
    if (scan_open(init, ndep_file, 'r') != 0) {
        con_print("Error opening annual Ndep file\n");
        return 1;
    }
    try {
        ndep.ndep_array.assign(static_cast<std::size_t>(std::max(simyears, 0)), 0.0);
    } catch (const std::bad_alloc &) {
        con_print("Error allocating for annual Ndep array, ndep_init()\n");
        return 1;
    }
    int status = 0;
    for (std::size_t year = 0; status == 0 && year < ndep.ndep_array.size(); ++year) {
        double value = 0.0;
        if (read_annual_pair(ndep_file, value) != 0) {
            con_print("Error reading annual Ndep array, ctrl_init()\n");
            con_print("Note: file must contain a pair of values for each\n");
            con_print("simyear: year and Ndep.\n");
            status = 1;
        } else if (value < NDEP_MIN) {
            con_print("Error in ndep_init(): Ndep must be positive\n");
            status = 1;
        } else {
            ndep.ndep_array[year] = value;
        }
    }
    (void)file_close(ndep_file);
    return status;
}

} // namespace

int ndep_init(file &init, ndep_control_struct &ndep, int simyears)
{
    int status = scan_keyword(init, "NDEP_CONTROL", "Error reading keyword, ndep_init()",
                              "Expecting keyword --> %s in %s\n");
    if (status == 0 && scan_value(init, ndep.varndep) != 0) {
        con_print("Error reading varied Ndep flag: ndep_init()\n");
        status = 1;
    }
    if (status == 0 && scan_value(init, ndep.ndep) != 0) {
        con_print("Error reading N deposition, ndep_init()\n");
        status = 1;
    }
    if (status == 0) {
        std::string name;
        if (ndep.varndep != 0) {
            status = read_annual_ndep(init, ndep, simyears);
        } else if (scan_value(init, name) != 0) {
            con_print("Error scanning annual Ndep filename\n");
            status = 1;
        }
    }
    // The constant has no sign test.
    return status;
}

} // namespace zan
