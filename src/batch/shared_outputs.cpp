// Refusing a run table two of whose rows write the same file. Each row's INI file is read the
// way its run reads it (run directory and overrides), but only the lines that name written
// files are looked at; nothing is opened for writing. Names resolve to absolute paths with the
// directories' symbolic links resolved, so that two spellings of one file are one file.
#include "shared_outputs.h"

#include <filesystem>
#include <set>
#include <unordered_map>

#include "zan/console.h"
#include "zan/ini.h"
#include "zan/output_records.h"
#include "zan/restart_io.h"
#include "zan/run_files.h"

namespace zan::batch {

namespace {

namespace fs = std::filesystem;

// Where the name of a written file comes from.
enum class origin { prefix, control, gsi, restart };

struct origin_text {
    const char *line;   // the INI line that names the file
    const char *advice; // what each row then needs
};

const origin_text &text_of(origin o)
{
    static constexpr origin_text TEXTS[] = {
        {"OUTPUT_CONTROL line 1", "output prefix, e.g. a column ini:OUTPUT_CONTROL:1"},
        {"OUTPUT_CONTROL line 2", "control file, e.g. a column ini:OUTPUT_CONTROL:2"},
        {"GROWING_SEASON line 14",
         "growing-season-index file, e.g. a column ini:GROWING_SEASON:14"},
        {"RESTART line 5", "output restart file, e.g. a column ini:RESTART:5"},
    };
    return TEXTS[static_cast<int>(o)];
}

// Suffixes of the files named from the output prefix; the binary files only when switched on
// by OUTPUT_CONTROL lines 3 to 6.
constexpr const char *BINARY_SUFFIXES[] = {".dayout", ".monavgout", ".annavgout", ".annout"};

struct written_file {
    std::string name; // as the run opens it
    origin from = origin::prefix;
};

// The INI value of `section` line `line`, read by the reading layer.
template <typename T, typename... Limit>
bool read_value(const std::string &text, const char *section, int line, T &value, Limit... limit)
{
    file f;
    f.name = section;
    return open_ini_value_line(text, section, line, f) == 0 && scan_value(f, value, limit...) == 0;
}

// The restart record the run of `row` reads (empty when it reads none).
std::string restart_read_by(const std::string &text)
{
    int read_restart = 0;
    std::string restart;
    if (read_value(text, "RESTART", 1, read_restart) && read_restart != 0 &&
        read_value(text, "RESTART", 4, restart, FILE_NAME_MAX)) {
        return restart;
    }
    return "";
}

// The files the run of `row` writes when it gets as far as writing them, and in `read` the
// restart record it reads. Empty when the INI file cannot be read or its output lines cannot:
// such a run fails before it writes anything.
std::vector<written_file> files_of(const run_row &row, std::string &prefix, std::string &read)
{
    std::vector<written_file> files;
    std::string text;
    if (read_run_ini(row.ini_name, text) != 0) {
        return files;
    }
    read = restart_read_by(text);
    std::string control;
    int flags[5] = {};
    if (!read_value(text, "OUTPUT_CONTROL", 1, prefix, OUTPREFIX_MAX) ||
        !read_value(text, "OUTPUT_CONTROL", 2, control, FILE_NAME_MAX)) {
        return files;
    }
    for (int i = 0; i < 5; ++i) {
        if (!read_value(text, "OUTPUT_CONTROL", 3 + i, flags[i])) {
            return files;
        }
    }
    files.push_back({prefix + ".log", origin::prefix});
    files.push_back({prefix + "_ann.txt", origin::prefix});
    for (int i = 0; i < 4; ++i) {
        if (flags[i] != 0) {
            files.push_back({prefix + BINARY_SUFFIXES[i], origin::prefix});
        }
    }
    std::string gsi;
    if (flags[4] != 0) {
        files.push_back({control, origin::control});
        if (read_value(text, "GROWING_SEASON", 14, gsi, FILE_NAME_MAX)) {
            files.push_back({gsi, origin::gsi});
        }
    }
    int write_restart = 0;
    std::string restart;
    if (read_value(text, "RESTART", 2, write_restart) && write_restart != 0 &&
        read_value(text, "RESTART", 5, restart, FILE_NAME_MAX)) {
        files.push_back({restart, origin::restart});
        files.push_back({restart + RESTART_STATE_SUFFIX, origin::restart});
    }
    return files;
}

// Absolute paths of files with their directory's links resolved; each directory is resolved
// once, as rows of one table mostly share a few directories.
class path_resolver {
public:
    std::string resolve(const std::string &name)
    {
        std::error_code ec;
        const fs::path path = fs::absolute(fs::path(name), ec).lexically_normal();
        const fs::path parent = path.parent_path();
        auto found = directories_.find(parent.string());
        if (found == directories_.end()) {
            fs::path canonical = fs::weakly_canonical(parent, ec);
            if (ec) {
                canonical = parent;
            }
            found = directories_.emplace(parent.string(), canonical).first;
        }
        return (found->second / path.filename()).string();
    }

private:
    std::unordered_map<std::string, fs::path> directories_;
};

// `path` as the message shows it: relative to the table's directory when it lies below it.
std::string shown(const std::string &path, const fs::path &table_dir)
{
    const fs::path relative = fs::path(path).lexically_relative(table_dir);
    if (relative.empty() || *relative.begin() == "..") {
        return path;
    }
    return relative.string();
}

struct writer {
    std::size_t row = 0;
    origin from = origin::prefix;
    std::string prefix; // the row's resolved output prefix
};

std::string clash_message(const run_table &table, const writer &first, const writer &second,
                          const std::string &path, const fs::path &table_dir)
{
    const std::string &a = table.rows[first.row].id;
    const std::string &b = table.rows[second.row].id;
    std::string message = table.path + ": rows \"" + a + "\" and \"" + b + "\" both write ";
    if (first.from == second.from) {
        // Files named from one prefix are the same files only when the prefixes are the same.
        message += shown(first.from == origin::prefix ? second.prefix : path, table_dir) + " (" +
                   text_of(first.from).line + "); give each row its own " +
                   text_of(first.from).advice;
    } else {
        message += shown(path, table_dir) + " (" + text_of(first.from).line + " of row \"" + a +
                   "\", " + text_of(second.from).line + " of row \"" + b +
                   "\"); give the two rows different file names";
    }
    return message;
}

} // namespace

int check_shared_outputs(const run_table &table, std::string &error)
{
    path_resolver resolver;
    std::error_code ec;
    fs::path table_dir = fs::weakly_canonical(fs::path(table.directory), ec);
    if (ec) {
        table_dir = table.directory;
    }
    std::unordered_map<std::string, writer> writers;
    std::vector<std::string> reads(table.rows.size()); // the restart record each row reads
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const run_row &row = table.rows[r];
        if (!row.error.empty()) {
            continue;
        }
        std::string prefix;
        std::vector<written_file> files;
        std::vector<std::string> paths;
        {
            // The row's messages (an unreadable INI file) are its run's to give.
            std::string discarded;
            const console_capture quiet(discarded);
            const run_files_scope setting(row.files);
            std::string read;
            files = files_of(row, prefix, read);
            if (!files.empty()) {
                prefix = resolver.resolve(run_path(prefix));
            }
            if (!read.empty()) {
                reads[r] = resolver.resolve(run_path(read));
            }
            for (const written_file &f : files) {
                paths.push_back(resolver.resolve(run_path(f.name)));
            }
        }
        std::set<std::string> own;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!own.insert(paths[i]).second) {
                continue; // a row writing one file twice is that run's own affair
            }
            const writer w{r, files[i].from, prefix};
            const auto [at, added] = writers.emplace(paths[i], w);
            if (!added) {
                error = clash_message(table, at->second, w, paths[i], table_dir);
                return 1;
            }
        }
    }
    // A row that reads the record another row writes would read it while it is being replaced:
    // the rows of a table run at the same time, in no set order.
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto found = reads[r].empty() ? writers.end() : writers.find(reads[r]);
        if (found != writers.end() && found->second.row != r) {
            error = table.path + ": row \"" + table.rows[r].id + "\" reads " +
                    shown(reads[r], table_dir) + " (RESTART line 4), which row \"" +
                    table.rows[found->second.row].id +
                    "\" writes; the rows of a table run at the same time, so run the writing "
                    "row in a table of its own first";
            return 1;
        }
    }
    return 0;
}

} // namespace zan::batch
