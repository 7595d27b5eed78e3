// The optional files of annually varying vegetation parameters: start and end day of the
// growing season, whole-plant mortality and maximum stomatal conductance. Each file lives in
// the working directory and holds one line per simulation year: the year (read and
// ignored), the value, and optionally a comment. A normal run uses the "_normal" file, a
// spin-up run the "_transient" one (only its transient phase uses annual values). Writes the
// parameter's flag of control_struct and its array of epconst_struct.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <system_error>

#include "epc_parts.h"
#include "zan/console.h"
#include "zan/ini.h"

namespace zan {

namespace {

constexpr std::size_t NUMBER_TOKEN_MAX = 64; // characters of a number in an annual file

// File names and messages of one annual parameter.
struct annual_file_texts {
    const char *normal_name;
    const char *transient_name;
    const char *alloc_error;
    const char *read_error;
    const char *note_end;
    const char *negative_error;
};

annual_file_texts texts_of(annual_parameter param)
{
    switch (param) {
    case annual_parameter::SGS:
        return {"onday_normal.txt",
                "onday_transient.txt",
                "Error allocating for annual SGS array, epc_init()",
                "Error reading annual SGS array, epc_init()",
                "simyear: year and SGS.",
                "Error in epc_init(): sgs must be positive"};
    case annual_parameter::EGS:
        return {"offday_normal.txt",
                "offday_transient.txt",
                "Error allocating for annual EGS array, epc_init()",
                "Error reading annual EGS array, epc_init()",
                "simyear: year and EGS.",
                "Error in epc_init(): egs must be positive"};
    case annual_parameter::WPM:
        return {"mortality_normal.txt",
                "mortality_transient.txt",
                "Error allocating for annual WPM array, epc_init()",
                "Error reading annual WPM array, epc_init()",
                "simyear: year and WPM.",
                "Error in epc_init(): wpm must be positive"};
    case annual_parameter::MSC:
        break;
    }
    return {"conductance_normal.txt",
            "conductance_transient.txt",
            "Error allocating for annual MSC array, epc_init()",
            "Error reading annual MSC array, epc_init()",
            "simyear: year and MSC.",
            "Error in epc_init(): msc must be positive"};
}

bool is_blank(int c)
{
    return c != EOF && c != '\n' && std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The next token of the current line (blanks in front skipped, the line end not crossed).
// False when the line or the file ends first, or the token is implausibly long for a number.
bool token_on_line(std::FILE *f, std::string &token)
{
    token.clear();
    int c = std::fgetc(f);
    while (is_blank(c)) {
        c = std::fgetc(f);
    }
    while (c != EOF && std::isspace(static_cast<unsigned char>(c)) == 0) {
        if (token.size() == NUMBER_TOKEN_MAX) {
            return false;
        }
        token.push_back(static_cast<char>(c));
        c = std::fgetc(f);
    }
    if (c != EOF) {
        std::ungetc(c, f);
    }
    return !token.empty();
}

// A whole token as a finite number, independent of the locale.
bool parse_number(const std::string &token, double &value)
{
    const char *begin = token.data();
    const char *end = begin + token.size();
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') {
            return false;
        }
    }
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// One year's line: blank lines skipped, the year and the value on one line, the rest of the
// line ignored. False at the end of the file and on anything that is not a pair of numbers.
bool read_year_value(std::FILE *f, double &value)
{
    int c = std::fgetc(f);
    while (c != EOF && std::isspace(static_cast<unsigned char>(c)) != 0) {
        c = std::fgetc(f);
    }
    if (c == EOF) {
        return false;
    }
    std::ungetc(c, f);
    std::string year;
    std::string number;
    double year_value = 0.0;
    const bool ok = token_on_line(f, year) && parse_number(year, year_value) &&
                    token_on_line(f, number) && parse_number(number, value);
    c = std::fgetc(f);
    while (c != EOF && c != '\n') {
        c = std::fgetc(f);
    }
    return ok;
}

} // namespace

int epc_annual_file(annual_parameter param, const control_struct &ctrl, int usable, int &flag,
                    std::vector<double> &values)
{
    const annual_file_texts texts = texts_of(param);
    flag = 0;
    values.clear();
    if (usable == 0) {
        return 0;
    }
    file annual{};
    annual.name = (ctrl.spinup == 0) ? texts.normal_name : texts.transient_name;
    const int opened = file_open(annual, 'j');
    if (opened == FILE_REFUSED) {
        con_print("%s\n", texts.read_error);
        return 1;
    }
    if (opened != 0) {
        return 0;
    }
    flag = 1;
    if (ctrl.simyears < 0) {
        con_print("%s\n", texts.alloc_error);
        return 1;
    }
    try {
        values.assign(static_cast<std::size_t>(ctrl.simyears), 0.0);
    } catch (const std::bad_alloc &) {
        con_print("%s\n", texts.alloc_error);
        return 1;
    }
    for (double &value : values) {
        if (!read_year_value(annual.ptr.get(), value)) {
            con_print("%s\n", texts.read_error);
            con_print("Note: file must contain a pair of values for each\n");
            con_print("%s\n", texts.note_end);
            return 1;
        }
        if (value < 0.0) {
            con_print("%s\n", texts.negative_error);
            return 1;
        }
        // An annual mortality above 365 would take more than the whole plant in a day.
        if (param == annual_parameter::WPM && value > NDAYS_OF_YEAR) {
            con_print("Error in epc_init(): wpm must not exceed 365 per year\n");
            return 1;
        }
    }
    return 0;
}

} // namespace zan
