// Where the files of one run are found and how they are amended: the run directory against
// which every relative file name of the run resolves (the process's working directory is never
// changed), and single values of the INI and EPC files replaced in memory, so that many runs
// with different parameters can share a process and its input files without writing new ones.
// The setting belongs to the thread that makes the run, like the console sink; a thread without
// one resolves names against the working directory and reads the files unchanged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "zan/file.h"

namespace zan {

class weather_cache;

// One value line replaced: the leading tokens of the line give way to the tokens of `value`,
// as many as `value` has; the rest of the line (its comment) stays.
struct line_override {
    std::string section; // INI section keyword; empty for a line of the EPC file
    int line = 0;        // value line counted from 1 after the keyword line, blank lines skipped
    std::string value;   // the replacing text: one or more tokens, no line end
};

struct run_files {
    std::string run_dir;                      // empty: the working directory
    std::vector<line_override> ini_overrides; // lines of the run's INI file
    std::vector<line_override> epc_overrides; // lines of the EPC file the INI file names
    std::shared_ptr<weather_cache> weather;   // weather arrays shared between runs (optional)
};

// While alive, the calling thread's runs resolve file names and apply overrides by `setting`.
// Scopes nest; the previous one is restored on destruction. The amended texts live as long as
// the scope, so every file of the run must be closed before the scope ends.
class run_files_scope {
public:
    explicit run_files_scope(const run_files &setting);
    ~run_files_scope();
    run_files_scope(const run_files_scope &) = delete;
    run_files_scope &operator=(const run_files_scope &) = delete;

    const run_files &setting() const { return setting_; }
    // Keeps an amended file text alive for the rest of the run; returns it.
    std::string &keep(std::string text);

private:
    run_files setting_;
    std::vector<std::unique_ptr<std::string>> texts_;
    run_files_scope *previous_;
};

// The name a file of the current run is opened by: `name` itself when it is absolute or the
// thread has no run directory, otherwise the name under the run directory.
[[nodiscard]] std::string run_path(const std::string &name);

// The weather cache of the current run, or null.
[[nodiscard]] weather_cache *run_weather_cache();

// Applies the current run's overrides of the INI file (`section_overrides` true) or of the EPC
// file to the just-opened `f`: its whole text is read, the lines are replaced and the stream
// is replaced by one reading the amended text from memory. Without overrides nothing happens.
// Returns 1 with a message when an override names no value line of the file.
[[nodiscard]] int apply_ini_overrides(file &f);
[[nodiscard]] int apply_epc_overrides(file &f);

// The INI file `ini_name` as the current run reads it, without reading its sections: opened
// under the run directory, its overrides applied, up to a NUL byte. Lets a caller learn single
// values of a run (the names of the files it will write) before the run is made. Returns 1
// with a message when the file cannot be read or an override names no value line.
[[nodiscard]] int read_run_ini(const std::string &ini_name, std::string &text);

// Opens `f` on `text` (an INI text, which must outlive `f`) positioned at the start of value
// line `line` of section `section` (counted from 1 after the keyword line, blank lines skipped),
// so that the reading layer reads that line as the section's reader would. Returns 1 when there
// is no such line.
[[nodiscard]] int open_ini_value_line(const std::string &text, const std::string &section, int line,
                                      file &f);

} // namespace zan
