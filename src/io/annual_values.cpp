// Annual data files of the run definition (CO2 concentration, nitrogen deposition): pairs of
// a year, skipped unchecked, and a non-negative value, the first pair for the first simulation
// year; pairs beyond the simulation years are ignored.
#include <algorithm>
#include <new>

#include "data_tokens.h"
#include "zan/console.h"

namespace zan {

int read_annual_values(file &init, int simyears, const annual_file_messages &msg,
                       std::vector<double> &values)
{
    file data;
    if (scan_open(init, data, 'r') != 0) {
        con_print("%s\n", msg.open_error);
        return 1;
    }
    try {
        values.assign(static_cast<std::size_t>(std::max(simyears, 0)), 0.0);
    } catch (const std::bad_alloc &) {
        con_print("%s\n", msg.alloc_error);
        return 1;
    }
    int status = 0;
    for (std::size_t year = 0; status == 0 && year < values.size(); ++year) {
        double value = 0.0;
        if (read_annual_pair(data, value) != 0) {
            con_print("%s\n", msg.read_error);
            con_print("Note: file must contain a pair of values for each\n");
            con_print("%s\n", msg.note_end);
            status = 1;
        } else if (value < 0.0) {
            con_print("%s\n", msg.negative_error);
            status = 1;
        } else {
            values[year] = value;
        }
    }
    (void)file_close(data);
    return status;
}

} // namespace zan
