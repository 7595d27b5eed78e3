// Token checks shared by the readers of numeric data files (the weather file and the annual
// CO2 and nitrogen-deposition files). A number must fill its whole token, so that "12.5x" is
// not taken as 12.5 with "x" read as the next value.
#pragma once

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "zan/file.h"
#include "zan/ini.h"

namespace zan {

// True when the character after the last value read is white space or the end of the file.
inline bool at_token_end(file &f)
{
    std::FILE *stream = f.ptr.get();
    if (stream == nullptr) {
        return true;
    }
    const int c = std::fgetc(stream);
    if (c == EOF) {
        return true;
    }
    std::ungetc(c, stream);
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Reads one number that fills its whole token; the position stays on the line. Returns 1
// (after the reading layer's message, where the layer failed) otherwise.
[[nodiscard]] inline int scan_whole_number(file &f, double &value)
{
    double v = 0.0;
    if (scan_array(f, v, 0) != 0 || !at_token_end(f)) {
        return 1;
    }
    value = v;
    return 0;
}

// Reads one pair of an annual data file: a year, skipped unchecked whatever its form, and a
// value. Returns 1 when the data ended or the value is not a number.
[[nodiscard]] inline int read_annual_pair(file &f, double &value)
{
    std::string year;
    if (scan_array(f, year, 0) != 0) {
        return 1;
    }
    return scan_whole_number(f, value);
}

// The messages of one kind of annual data file (printed with a line end each).
struct annual_file_messages {
    const char *open_error;     // the file named on the INI line cannot be opened
    const char *alloc_error;    // the values cannot be allocated
    const char *read_error;     // the data end before `simyears` pairs, or a value is no number
    const char *note_end;       // the last line of the note after a read error
    const char *negative_error; // a value below 0
};

// Opens the annual data file named on the current INI line (binary read) and reads the first
// `simyears` pairs into `values`; a value below 0 is rejected, 0 accepted.
[[nodiscard]] int read_annual_values(file &init, int simyears, const annual_file_messages &msg,
                                     std::vector<double> &values);

} // namespace zan
