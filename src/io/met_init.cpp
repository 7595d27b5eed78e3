// Reader of the MET_INPUT section: opens the daily weather file and skips its header lines,
// so that the weather-array reader finds the first record at the current position.
#include <limits>
#include <string>

#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

// A header line is consumed by reading its first token, which is discarded whatever its
// length.
constexpr std::size_t HEADER_TOKEN_MAX = std::numeric_limits<std::size_t>::max();

// Skips `nhead` header lines; a blank line is not counted as one.
int skip_header_lines(file &metf, int nhead)
{
    for (int line = 1; line <= nhead; ++line) {
        std::string token;
        if (scan_value(metf, token, HEADER_TOKEN_MAX) != 0) {
            con_print("Error reading met file header line #%d\n", line);
            return 1;
        }
    }
    return 0;
}

} // namespace

int met_init(file &init, point_struct &point)
{
    int status = scan_keyword(init, "MET_INPUT", "Error reading keyword for met file: met_init()",
                              "Expecting keyword --> %s in file %s\n");
    if (status == 0 && scan_open(init, point.metf, 'i') != 0) {
        con_print("Error opening met data file: met_init()\n");
        status = 1;
    }
    int nhead = 0;
    if (status == 0 && scan_value(init, nhead) != 0) {
        con_print("Error reading number of met file header lines: met_init()\n");
        status = 1;
    }
    if (status == 0 && nhead < 0) {
        con_print("Error in met_init(): number of met file header lines must not be negative "
                  "(read %d)\n",
                  nhead);
        status = 1;
    }
    if (status == 0) {
        status = skip_header_lines(point.metf, nhead);
    }
    return status;
}

} // namespace zan
