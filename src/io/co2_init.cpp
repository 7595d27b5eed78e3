// Reader of the CO2_CONTROL section: a constant atmospheric CO2 concentration or, when the
// concentration varies from year to year, one value per simulation year from the annual CO2
// file (pairs of a year, which is not used, and a concentration in ppm).
#include <string>

#include "data_tokens.h"
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

constexpr double CO2_MIN = 0.0; // ppm; no concentration below it

// Messages of the annual CO2 file.
constexpr annual_file_messages CO2_FILE = {
    "Error opening annual CO2 file", "Error allocating for annual CO2 array, co2_init()",
    "Error reading annual CO2 array, ctrl_init()", "simyear: year and CO2.",
    "Error in co2_init(): co2 (ppm) must be positive"};

} // namespace

int co2_init(file &init, co2control_struct &co2, int simyears)
{
    int status = scan_keyword(init, "CO2_CONTROL", "Error reading keyword, co2_init()",
                              "Expecting keyword --> %s in %s\n");
    if (status == 0 && scan_value(init, co2.varco2) != 0) {
        con_print("Error reading variable CO2 flag: co2_init()\n");
        status = 1;
    }
    if (status == 0 && scan_value(init, co2.co2ppm) != 0) {
        con_print("Error reading constant CO2 value: co2_init()\n");
        status = 1;
    }
    if (status == 0) {
        std::string name;
        if (co2.varco2 != 0) {
            status = read_annual_values(init, simyears, CO2_FILE, co2.co2ppm_array);
        } else if (scan_value(init, name) != 0) {
            con_print("Error scanning annual co2 filename\n");
            status = 1;
        }
    }
    // The constant is checked whatever happened before.
    if (co2.co2ppm < CO2_MIN) {
        con_print("Error in co2_init(): co2 (ppm) must be positive\n");
        status = 1;
    }
    return status;
}

} // namespace zan
