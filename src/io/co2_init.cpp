// Reader of the CO2_CONTROL section: a constant atmospheric CO2 concentration or, when the
// concentration varies from year to year, one value per simulation year from the annual CO2
// file (pairs of a year, which is not used, and a concentration in ppm).
#include <algorithm>
#include <new>
#include <string>

#include "data_tokens.h"
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

constexpr double CO2_MIN = 0.0; // ppm; no concentration below it

// Opens the annual CO2 file named on the current line and reads the first `simyears` pairs.
int read_annual_co2(file &init, co2control_struct &co2, int simyears)
{
    file co2_file;
    if (scan_open(init, co2_file, 'r') != 0) {
        con_print("Error opening annual CO2 file\n");
        return 1;
    }
    try {
        co2.co2ppm_array.assign(static_cast<std::size_t>(std::max(simyears, 0)), 0.0);
    } catch (const std::bad_alloc &) {
        con_print("Error allocating for annual CO2 array, co2_init()\n");
        return 1;
    }
    int status = 0;
    for (std::size_t year = 0; status == 0 && year < co2.co2ppm_array.size(); ++year) {
        double value = 0.0;
        if (read_annual_pair(co2_file, value) != 0) {
            con_print("Error reading annual CO2 array, ctrl_init()\n");
            con_print("Note: file must contain a pair of values for each\n");
            con_print("simyear: year and CO2.\n");
            status = 1;
        } else if (value < CO2_MIN) {
            con_print("Error in co2_init(): co2 (ppm) must be positive\n");
            status = 1;
        } else {
            co2.co2ppm_array[year] = value;
        }
    }
    (void)file_close(co2_file);
    return status;
}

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
            status = read_annual_co2(init, co2, simyears);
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
