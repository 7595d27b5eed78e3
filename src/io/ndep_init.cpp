// Reader of the NDEP_CONTROL section: a constant annual nitrogen deposition or, when it
// varies from year to year, one value per simulation year from the annual N-deposition file
// (pairs of a year, which is not used, and an annual deposition).
#include <string>

#include "data_tokens.h"
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

// Messages of the annual N-deposition file.
constexpr annual_file_messages NDEP_FILE = {
    "Error opening annual Ndep file", "Error allocating for annual Ndep array, ndep_init()",
    "Error reading annual Ndep array, ctrl_init()", "simyear: year and Ndep.",
    "Error in ndep_init(): Ndep must be positive"};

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
            status = read_annual_values(init, simyears, NDEP_FILE, ndep.ndep_array);
        } else if (scan_value(init, name) != 0) {
            con_print("Error scanning annual Ndep filename\n");
            status = 1;
        }
    }
    // The constant has no sign test.
    return status;
}

} // namespace zan
