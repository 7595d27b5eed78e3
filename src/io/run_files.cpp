// The file setting of the thread's current run: relative names under the run directory, and
// value lines of the INI and EPC files replaced in memory. The readers then read the amended
// text exactly as they would read the file, line counting and comments included.
#include "zan/run_files.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "zan/console.h"
#include "zan/ini.h"

namespace zan {

namespace {

// The setting of this thread's run; null means the working directory and unchanged files.
thread_local run_files_scope *current_scope = nullptr;

constexpr bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::vector<std::string> split_lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = (end == std::string::npos) ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// Begin and end of the `n`-th token (from 0) of `line`; false when the line has fewer tokens.
bool token_span(const std::string &line, int n, std::size_t &begin, std::size_t &end)
{
    std::size_t i = 0;
    for (int k = 0;; ++k) {
        while (i < line.size() && is_blank(line[i])) {
            ++i;
        }
        if (i == line.size()) {
            return false;
        }
        begin = i;
        while (i < line.size() && !is_blank(line[i])) {
            ++i;
        }
        end = i;
        if (k == n) {
            return true;
        }
    }
}

std::string first_token(const std::string &line)
{
    std::size_t begin = 0;
    std::size_t end = 0;
    return token_span(line, 0, begin, end) ? line.substr(begin, end - begin) : std::string();
}

// A section keyword of the INI file: capital letters, digits and underscores, starting with a
// letter. Value lines hold numbers and file names, so this marks where a section ends.
bool is_section_keyword(const std::string &token)
{
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'Z') {
        return false;
    }
    for (const char c : token) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

int count_tokens(const std::string &text)
{
    int n = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    while (token_span(text, n, begin, end)) {
        ++n;
    }
    return n;
}

// Replaces the leading tokens of `line` by those of `value`.
void replace_values(std::string &line, const std::string &value)
{
    const int n = count_tokens(value);
    std::size_t begin = 0;
    std::size_t end = 0;
    if (n == 0 || !token_span(line, 0, begin, end)) {
        return;
    }
    std::size_t last_begin = begin;
    std::size_t last_end = end;
    for (int k = 1; k < n && token_span(line, k, last_begin, last_end); ++k) {
        end = last_end;
    }
    line.replace(begin, end - begin, value);
}

// Index of the `line`-th value line after the keyword line `keyword_index`, or -1; `found`
// receives the number of value lines there are when there are fewer.
long value_line_index(const std::vector<std::string> &lines, std::size_t keyword_index, int line,
                      bool stop_at_keyword, int &found)
{
    found = 0;
    for (std::size_t i = keyword_index + 1; i < lines.size(); ++i) {
        const std::string token = first_token(lines[i]);
        if (token.empty()) {
            continue;
        }
        if (stop_at_keyword && is_section_keyword(token)) {
            break;
        }
        if (++found == line) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

// Reads the rest of the open stream into `text`.
int read_all(std::FILE *f, std::string &text)
{
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        text.append(buffer, got);
    }
    return std::ferror(f) != 0 ? 1 : 0;
}

// Replaces the stream of `f` by one reading `text` from memory.
int reopen_in_memory(file &f, std::string text)
{
    std::string &kept = current_scope->keep(std::move(text));
    std::FILE *mem = kept.empty() ? nullptr : fmemopen(kept.data(), kept.size(), "r");
    if (mem == nullptr) {
        con_print("Error: the amended text of %s cannot be read\n", f.name.c_str());
        return 1;
    }
    f.ptr.reset(mem);
    return 0;
}

int read_lines(file &f, std::vector<std::string> &lines)
{
    std::string text;
    if (f.ptr == nullptr || read_all(f.ptr.get(), text) != 0) {
        con_print("Error reading %s to apply the run's overrides\n", f.name.c_str());
        return 1;
    }
    lines = split_lines(text);
    return 0;
}

std::string join(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &l : lines) {
        text += l;
    }
    return text;
}

// Start of the line of `text` after the one that starts at `start`.
std::size_t next_line(const std::string &text, std::size_t start)
{
    const std::size_t end = text.find('\n', start);
    return end == std::string::npos ? text.size() : end + 1;
}

// The first token of the line of `text` that starts at `start`; empty for a blank line.
std::string_view first_token_at(const std::string &text, std::size_t start)
{
    std::size_t begin = start;
    while (begin < text.size() && text[begin] != '\n' && is_blank(text[begin])) {
        ++begin;
    }
    std::size_t end = begin;
    while (end < text.size() && !is_blank(text[end])) {
        ++end;
    }
    return std::string_view(text).substr(begin, end - begin);
}

// Index of the keyword line of `section`; the first line of the INI file is free text, never a
// section keyword. -1 when the file has no such section.
long ini_section_index(const std::vector<std::string> &lines, const std::string &section)
{
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (first_token(lines[i]) == section) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

// Applies the current run's INI overrides to the lines of the INI file `name`.
int override_ini_lines(std::vector<std::string> &lines, const std::string &name)
{
    if (current_scope == nullptr) {
        return 0;
    }
    for (const line_override &o : current_scope->setting().ini_overrides) {
        const long keyword = ini_section_index(lines, o.section);
        if (keyword < 0) {
            con_print("Error in override ini:%s:%d: %s has no section %s\n", o.section.c_str(),
                      o.line, name.c_str(), o.section.c_str());
            return 1;
        }
        int found = 0;
        const long index =
            value_line_index(lines, static_cast<std::size_t>(keyword), o.line, true, found);
        if (index < 0) {
            con_print("Error in override ini:%s:%d: section %s of %s has %d value lines\n",
                      o.section.c_str(), o.line, o.section.c_str(), name.c_str(), found);
            return 1;
        }
        replace_values(lines[static_cast<std::size_t>(index)], o.value);
    }
    return 0;
}

} // namespace

run_files_scope::run_files_scope(const run_files &setting)
    : setting_(setting), previous_(current_scope)
{
    current_scope = this;
}

run_files_scope::~run_files_scope()
{
    current_scope = previous_;
}

std::string &run_files_scope::keep(std::string text)
{
    texts_.push_back(std::make_unique<std::string>(std::move(text)));
    return *texts_.back();
}

std::string run_path(const std::string &name)
{
    if (current_scope == nullptr || current_scope->setting().run_dir.empty() || name.empty() ||
        name[0] == '/') {
        return name;
    }
    const std::string &dir = current_scope->setting().run_dir;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

weather_cache *run_weather_cache()
{
    return current_scope == nullptr ? nullptr : current_scope->setting().weather.get();
}

int apply_ini_overrides(file &f)
{
    if (current_scope == nullptr || current_scope->setting().ini_overrides.empty()) {
        return 0;
    }
    std::vector<std::string> lines;
    if (read_lines(f, lines) != 0 || override_ini_lines(lines, f.name) != 0) {
        return 1;
    }
    return reopen_in_memory(f, join(lines));
}

int read_run_ini(const std::string &ini_name, std::string &text)
{
    file ini;
    ini.name = ini_name;
    if (ini.name.size() > FILE_NAME_MAX) {
        con_print("Error: the INI file name is longer than %zu characters\n", FILE_NAME_MAX);
        return 1;
    }
    if (file_open(ini, 'i') != 0) {
        return 1;
    }
    std::string whole;
    if (read_all(ini.ptr.get(), whole) != 0) {
        con_print("Error reading %s\n", ini_name.c_str());
        return 1;
    }
    // The reading layer ends a text input at a NUL byte.
    whole.resize(std::min(whole.size(), whole.find('\0')));
    std::vector<std::string> lines = split_lines(whole);
    if (override_ini_lines(lines, ini_name) != 0) {
        return 1;
    }
    text = join(lines);
    return 0;
}

int open_ini_value_line(const std::string &text, const std::string &section, int line, file &f)
{
    // The first line of the INI file is free text, never a section keyword.
    std::size_t at = next_line(text, 0);
    while (at < text.size() && first_token_at(text, at) != section) {
        at = next_line(text, at);
    }
    // The readers read on across blank lines, and across a section keyword as across any line.
    for (int found = 0; at < text.size() && found < line;) {
        at = next_line(text, at);
        if (at < text.size() && !first_token_at(text, at).empty()) {
            ++found;
        }
    }
    if (at >= text.size()) {
        return 1;
    }
    // Read-only use of the caller's text; fmemopen wants a non-const buffer.
    std::FILE *mem = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    if (mem == nullptr) {
        return 1;
    }
    f.ptr.reset(mem);
    return std::fseek(mem, static_cast<long>(at), SEEK_SET) == 0 ? 0 : 1;
}

int apply_epc_overrides(file &f)
{
    if (current_scope == nullptr || current_scope->setting().epc_overrides.empty()) {
        return 0;
    }
    std::vector<std::string> lines;
    if (read_lines(f, lines) != 0) {
        return 1;
    }
    // The keyword line is the first line that holds anything.
    std::size_t keyword = 0;
    while (keyword < lines.size() && first_token(lines[keyword]).empty()) {
        ++keyword;
    }
    for (const line_override &o : current_scope->setting().epc_overrides) {
        int found = 0;
        const long index =
            keyword < lines.size() ? value_line_index(lines, keyword, o.line, false, found) : -1;
        if (index < 0) {
            con_print("Error in override epc:%d: %s has %d value lines\n", o.line, f.name.c_str(),
                      found);
            return 1;
        }
        replace_values(lines[static_cast<std::size_t>(index)], o.value);
    }
    return reopen_in_memory(f, join(lines));
}

} // namespace zan
