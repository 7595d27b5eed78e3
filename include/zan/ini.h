// The reading layer under every section reader: opening named files in one of five modes,
// reading one typed value per line (the rest of the line is a comment), reading a file name
// and opening it in one step, the keyword check that starts a section, and the check that
// the INI file ends with its closing keyword.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "zan/constants.h"
#include "zan/file.h"

namespace zan {

inline constexpr std::size_t KEYWORD_MAX = 79; // characters of a section keyword
// Longest token the reading layer keeps in memory; anything longer is certainly too long for
// every destination, and a number is read from its first TOKEN_KEPT_MAX characters only.
inline constexpr std::size_t TOKEN_KEPT_MAX = 4096;

// Length of the leading floating-point number of the `size` characters at `text` (an optional
// "+" sign, then a decimal number as the "C" locale writes it), 0 if there is none or it is not
// finite; `value` receives it. The conversion does not depend on the locale.
[[nodiscard]] std::size_t number_prefix(const char *text, std::size_t size, double &value);

// file_open's result for an input that exists but is not a regular file (a device, a pipe, a
// directory): refused with a message also in the probing mode.
inline constexpr int FILE_REFUSED = 2;

// Opens target.name. Modes: 'i' text read, 'j' text read without a message on failure
// (probing for optional files), 'o' text write, 'r' binary read, 'w' binary write. Returns 0,
// 1 when the file cannot be opened, or FILE_REFUSED. Text read through this layer ends at a
// NUL byte, with a message naming the file.
[[nodiscard]] int file_open(file &target, char mode);

// Closes an open file and reports whether everything written to it reached the file.
// Returns 0 if the file was not open.
[[nodiscard]] int file_close(file &target);

// Hands what was written to an open file to the system; 1 when the file is not open or the
// stream reports an error.
[[nodiscard]] int file_flush(file &target);

// Reads one value from the current position of `ini`. With nl != 0 the rest of the line is
// skipped; with nl == 0 the position stays directly behind the value. A failed conversion
// consumes only the blank space in front of the offending token, so the same token can be
// read again as another type. Integers stop at the first character that is not a digit
// (a decimal part is left unread). Strings longer than `max_len` characters are rejected.
[[nodiscard]] int scan_array(file &ini, int &var, int nl);
[[nodiscard]] int scan_array(file &ini, double &var, int nl);
[[nodiscard]] int scan_array(file &ini, std::string &var, int nl,
                             std::size_t max_len = FILE_NAME_MAX);

// One value per line: scan_array with nl = 1.
[[nodiscard]] int scan_value(file &ini, int &var);
[[nodiscard]] int scan_value(file &ini, double &var);
[[nodiscard]] int scan_value(file &ini, std::string &var, std::size_t max_len = FILE_NAME_MAX);

// Reads an integer that is the whole token (the rest of the line skipped). A token that only
// begins with an integer ("0_mow.txt") fails like a token without one, with the integer
// reader's message, and is left to be read again, for example as a file name.
[[nodiscard]] int scan_whole_int(file &ini, int &var);

// Reads a file name from `ini` into target.name and opens it with file_open(target, mode).
[[nodiscard]] int scan_open(file &ini, file &target, char mode);

// Reads seven per-layer values from one line (the rest of the line after the seventh is
// skipped).
[[nodiscard]] int scan_layers(file &ini, std::array<double, N_SOILLAYERS> &values);

// The keyword check that starts every section. `read_error` is printed (with a line end) when
// no token can be read; `expect_fmt` (taking the expected keyword and the INI file's name)
// when the token differs from `keyword`.
[[nodiscard]] int scan_keyword(file &ini, const char *keyword, const char *read_error,
                               const char *expect_fmt);

// Checks that the next token is the closing keyword END_INIT.
[[nodiscard]] int end_init(file &ini);

// True when the next token is a whole number (as the double reader would read it, with
// nothing left over); nothing is consumed. With same_line != 0 only the rest of the current
// line is searched, so a line end before any token gives false.
[[nodiscard]] bool next_token_is_number(file &ini, int same_line);

// True when another token follows on the rest of the current line; nothing is consumed.
[[nodiscard]] bool token_follows_on_line(file &ini);

// Skips the rest of the current line.
void skip_line(file &ini);

} // namespace zan

namespace zan {

// printf-style write to an open text file; 0 when the text was handed to the stream, 1 when
// the file is not open or the stream reports an error.
[[nodiscard]] int file_printf(file &target, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));

} // namespace zan
