// The INI reading layer: named files, typed one-value-per-line reads with the rest of the
// line as a comment, file names opened in one step, keyword checks and the closing keyword.
#include "zan/ini.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sys/stat.h>
#include <system_error>

#include "decimal.h"
#include "zan/console.h"
#include "zan/run_files.h"

namespace zan {

namespace {

// White space as the "C" locale defines it, tested without a library call: the reading
// layer spends most of its time on this test when it reads a weather file.
constexpr bool is_blank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A NUL byte never occurs in a text input: a file holding one is binary data or a device
// read by mistake. The reading layer then says why and treats the rest of the file as absent
// (the stream is moved to its end), so the reader fails with its own read-failure message.
int refuse_nul(std::FILE *f, const std::string &name)
{
    const long at = std::ftell(f) - 1;
    con_print("Error: %s holds a NUL byte (at byte %ld) and is not a text file\n", name.c_str(),
              at);
    std::fseek(f, 0, SEEK_END);
    return EOF;
}

// The next character of a text input; a NUL byte reads as the end of the file.
int next_char(std::FILE *f, const std::string &name)
{
    const int c = std::fgetc(f);
    return c == '\0' ? refuse_nul(f, name) : c;
}

// Reads the next token (a run of non-blank characters) and leaves the stream right after it,
// the blank that ends it put back. `length` receives the true length of the token even when
// only its first TOKEN_KEPT_MAX characters are kept. A token read as a whole thus costs no
// repositioning of the stream, which for a C stream is a system call.
bool read_token(std::FILE *f, const std::string &name, std::string &token, std::size_t &length)
{
    token.clear();
    length = 0;
    int c = next_char(f, name);
    while (c != EOF && is_blank(c)) { // white space before the token, line ends included
        c = next_char(f, name);
    }
    if (c == EOF) {
        return false;
    }
    while (c != EOF && !is_blank(c)) {
        if (token.size() < TOKEN_KEPT_MAX) {
            token.push_back(static_cast<char>(c));
        }
        ++length;
        c = next_char(f, name);
    }
    if (c != EOF) {
        std::ungetc(c, f);
    }
    return true;
}

// After read_token: keeps the first `count` characters of the token of `length` characters
// just read and puts the rest back (all of it for a count of 0).
void keep_of_token(std::FILE *f, std::size_t length, std::size_t count)
{
    if (count == length) {
        return;
    }
    const long end = std::ftell(f);
    if (end >= 0) {
        std::fseek(f, end - static_cast<long>(length - count), SEEK_SET);
    }
}

void skip_rest_of_line(std::FILE *f, const std::string &name)
{
    int c = next_char(f, name);
    while (c != EOF && c != '\n') {
        c = next_char(f, name);
    }
}

// Length of the leading integer of `token` (optional sign, then digits), 0 if none or if the
// value does not fit a 32-bit integer.
std::size_t parse_int_prefix(const std::string &token, int &value)
{
    std::size_t i = 0;
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
        i = 1;
    }
    std::size_t end = i;
    while (end < token.size() && std::isdigit(static_cast<unsigned char>(token[end])) != 0) {
        ++end;
    }
    if (end == i) {
        return 0;
    }
    const std::size_t from = (token[0] == '+') ? 1 : 0;
    int parsed = 0;
    const auto result = std::from_chars(token.data() + from, token.data() + end, parsed);
    if (result.ec != std::errc() || result.ptr != token.data() + end) {
        return 0;
    }
    value = parsed;
    return end;
}

// Length of the leading floating-point number of `token`, 0 if none or out of range.
std::size_t parse_double_prefix(const std::string &token, double &value)
{
    return number_prefix(token.data(), token.size(), value);
}

} // namespace

std::size_t number_prefix(const char *text, std::size_t size, double &value)
{
    if (const std::size_t used = plain_decimal_prefix(text, size, value); used > 0) {
        return used;
    }
    std::size_t from = 0;
    if (size > 0 && text[0] == '+') {
        if (size < 2 || text[1] == '-' || text[1] == '+') {
            return 0;
        }
        from = 1;
    }
    double parsed = 0.0;
    const auto result =
        std::from_chars(text + from, text + size, parsed, std::chars_format::general);
    // "nan" and "inf" are not values any input of the model can take.
    if (result.ec != std::errc() || !std::isfinite(parsed)) {
        return 0;
    }
    value = parsed;
    return static_cast<std::size_t>(result.ptr - text);
}

int file_open(file &target, char mode)
{
    const char *fmode = nullptr;
    const char *failure = nullptr;
    switch (mode) {
    case 'i':
        fmode = "r";
        failure = "Can't open %s for ascii read\n";
        break;
    case 'j':
        fmode = "r";
        break;
    case 'o':
        fmode = "w";
        failure = "Can't open %s for ascii write\n";
        break;
    case 'r':
        fmode = "rb";
        failure = "Can't open %s for binary read\n";
        break;
    case 'w':
        fmode = "wb";
        failure = "Can't open %s for binary write\n";
        break;
    default:
        con_print("Invalid file mode for file_open ... Exiting\n");
        return 1;
    }
    // A relative name resolves against the run directory; messages keep the name as written.
    target.ptr.reset(std::fopen(run_path(target.name).c_str(), fmode));
    if (!target.ptr) {
        if (failure != nullptr) {
            con_print(failure, target.name.c_str());
        }
        return 1;
    }
    // An input must be a regular file: a device, a pipe or a directory can deliver data
    // without end (a weather file on /dev/zero) or none at all.
    const bool reading = mode == 'i' || mode == 'j' || mode == 'r';
    struct stat info {};
    if (reading && (::fstat(::fileno(target.ptr.get()), &info) != 0 || !S_ISREG(info.st_mode))) {
        target.ptr.reset();
        con_print("Error: %s is not a regular file and cannot be read as an input\n",
                  target.name.c_str());
        if (failure != nullptr) {
            con_print(failure, target.name.c_str());
        }
        return FILE_REFUSED;
    }
    return 0;
}

int file_close(file &target)
{
    std::FILE *f = target.ptr.release();
    if (f == nullptr) {
        return 0;
    }
    const bool write_error = std::fflush(f) != 0 || std::ferror(f) != 0;
    const bool close_error = std::fclose(f) != 0;
    return (write_error || close_error) ? 1 : 0;
}

int file_flush(file &target)
{
    std::FILE *f = target.ptr.get();
    if (f == nullptr) {
        return 1;
    }
    const bool failed = std::fflush(f) != 0;
    return (failed || std::ferror(f) != 0) ? 1 : 0;
}

int scan_array(file &ini, int &var, int nl)
{
    std::FILE *f = ini.ptr.get();
    std::string token;
    std::size_t length = 0;
    int value = 0;
    std::size_t used = 0;
    if (f != nullptr && read_token(f, ini.name, token, length)) {
        used = parse_int_prefix(token, value);
        keep_of_token(f, length, used);
    }
    if (used == 0) {
        con_print("Error reading int value from %s \n", ini.name.c_str());
        return 1;
    }
    var = value;
    if (nl != 0) {
        skip_rest_of_line(f, ini.name);
    }
    return 0;
}

int scan_array(file &ini, double &var, int nl)
{
    std::FILE *f = ini.ptr.get();
    std::string token;
    std::size_t length = 0;
    double value = 0.0;
    std::size_t used = 0;
    if (f != nullptr && read_token(f, ini.name, token, length)) {
        used = parse_double_prefix(token, value);
        keep_of_token(f, length, used);
    }
    if (used == 0) {
        con_print("Error reading double value from %s\n", ini.name.c_str());
        return 1;
    }
    var = value;
    if (nl != 0) {
        skip_rest_of_line(f, ini.name);
    }
    return 0;
}

int scan_array(file &ini, std::string &var, int nl, std::size_t max_len)
{
    std::FILE *f = ini.ptr.get();
    std::string token;
    std::size_t length = 0;
    const bool read = f != nullptr && read_token(f, ini.name, token, length);
    if (!read || length > max_len) {
        if (read) {
            keep_of_token(f, length, 0);
        }
        con_print("Error reading string value from %s\n", ini.name.c_str());
        return 1;
    }
    var = token;
    if (nl != 0) {
        skip_rest_of_line(f, ini.name);
    }
    return 0;
}

int scan_whole_int(file &ini, int &var)
{
    std::FILE *f = ini.ptr.get();
    std::string token;
    std::size_t length = 0;
    int value = 0;
    bool whole = false;
    if (f != nullptr && read_token(f, ini.name, token, length)) {
        whole = length == token.size() && parse_int_prefix(token, value) == length;
        keep_of_token(f, length, whole ? length : 0);
    }
    if (!whole) {
        con_print("Error reading int value from %s \n", ini.name.c_str());
        return 1;
    }
    var = value;
    skip_rest_of_line(f, ini.name);
    return 0;
}

int scan_value(file &ini, int &var)
{
    return scan_array(ini, var, 1);
}

int scan_value(file &ini, double &var)
{
    return scan_array(ini, var, 1);
}

int scan_value(file &ini, std::string &var, std::size_t max_len)
{
    return scan_array(ini, var, 1, max_len);
}

int scan_open(file &ini, file &target, char mode)
{
    std::string name;
    if (scan_value(ini, name, FILE_NAME_MAX) != 0) {
        con_print("Error reading filename from %s... Exiting\n", ini.name.c_str());
        return 1;
    }
    target.name = name;
    return file_open(target, mode);
}

int scan_layers(file &ini, std::array<double, N_SOILLAYERS> &values)
{
    for (int layer = 0; layer < N_SOILLAYERS; ++layer) {
        const int nl = (layer == N_SOILLAYERS - 1) ? 1 : 0;
        if (scan_array(ini, values[static_cast<std::size_t>(layer)], nl) != 0) {
            return 1;
        }
    }
    return 0;
}

int scan_keyword(file &ini, const char *keyword, const char *read_error, const char *expect_fmt)
{
    std::string token;
    if (scan_value(ini, token, KEYWORD_MAX) != 0) {
        con_print("%s\n", read_error);
        return 1;
    }
    if (token != keyword) {
        con_print(expect_fmt, keyword, ini.name.c_str());
        return 1;
    }
    return 0;
}

int end_init(file &ini)
{
    std::string token;
    if (scan_value(ini, token, KEYWORD_MAX) != 0 || token != "END_INIT") {
        con_print("Error reading keyword for end of initialization file\n");
        con_print("Expecting keyword --> %s in file %s\n", "END_INIT", ini.name.c_str());
        con_print("This indicates that you have the wrong number of lines\n");
        con_print("of information in your initialization file.\n");
        con_print("Refer to documentation to determine proper format.\n");
        return 1;
    }
    return 0;
}

namespace {

// Skips blanks up to the line end; true when a token starts before it. The character that
// ends the search is put back.
bool token_before_line_end(std::FILE *f, const std::string &name)
{
    int c = next_char(f, name);
    while (c != EOF && c != '\n' && is_blank(c)) {
        c = next_char(f, name);
    }
    if (c == EOF) {
        return false;
    }
    std::ungetc(c, f);
    return c != '\n';
}

} // namespace

bool next_token_is_number(file &ini, int same_line)
{
    std::FILE *f = ini.ptr.get();
    if (f == nullptr || (same_line != 0 && !token_before_line_end(f, ini.name))) {
        return false;
    }
    std::string token;
    std::size_t length = 0;
    if (!read_token(f, ini.name, token, length)) {
        return false;
    }
    keep_of_token(f, length, 0);
    double value = 0.0;
    return length == token.size() && parse_double_prefix(token, value) == token.size();
}

bool token_follows_on_line(file &ini)
{
    std::FILE *f = ini.ptr.get();
    return f != nullptr && token_before_line_end(f, ini.name);
}

void skip_line(file &ini)
{
    if (std::FILE *f = ini.ptr.get(); f != nullptr) {
        skip_rest_of_line(f, ini.name);
    }
}

} // namespace zan

#include <cstdarg>

namespace zan {

int file_printf(file &target, const char *fmt, ...)
{
    std::FILE *f = target.ptr.get();
    if (f == nullptr) {
        return 1;
    }
    va_list args;
    va_start(args, fmt);
    const int written = std::vfprintf(f, fmt, args);
    va_end(args);
    return (written < 0 || std::ferror(f) != 0) ? 1 : 0;
}

} // namespace zan
