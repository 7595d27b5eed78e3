// The summary table of a batch: one line per run with its outcome, the first error line of a
// failed run, the simulated years, the wall time and the key results of the run's closing log
// block. Lines are appended as runs finish, each complete line flushed at once, so that a batch
// stopped from outside leaves complete lines for every finished run; at the end the table is
// rewritten in the order of the run table.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "zan/bundles.h"

namespace zan::batch {

struct row_result {
    std::string id;
    bool ok = false;
    std::string message;  // first error line of a failed run
    double wall = 0.0;    // s
    run_results_struct r; // key results of a successful run
};

// The header line of the summary table, with its line end.
[[nodiscard]] std::string summary_header();

// The summary line of one run, with its line end.
[[nodiscard]] std::string summary_line(const row_result &result);

// Reads back a summary line (without its line end); false when it is not a whole line of the
// table.
[[nodiscard]] bool parse_summary_line(const std::string &line, row_result &result);

// The complete lines of an existing summary, by run id (a last line without its line end, left
// by a stopped batch, is not complete). A missing file gives no lines and status 0.
[[nodiscard]] int read_summary(const std::string &path, std::map<std::string, std::string> &lines,
                               std::string &error);

// The summary file of a running batch; safe to use from several threads.
class summary_writer {
public:
    // Starts the file with the header and the `kept` lines (complete lines of an earlier
    // batch). Returns 1 with a message when the file cannot be written.
    [[nodiscard]] int start(const std::string &path, const std::map<std::string, std::string> &kept,
                            std::string &error);
    // Appends the line of one finished run and flushes it.
    void add(const std::string &id, const std::string &line);
    // Rewrites the file with every line in the order of `ids` (lines of other ids are dropped),
    // replacing it only once the new one is whole. Returns 1 with a message on failure.
    [[nodiscard]] int finish(const std::vector<std::string> &ids, std::string &error);

private:
    struct closer {
        void operator()(std::FILE *f) const noexcept
        {
            if (f != nullptr) {
                std::fclose(f);
            }
        }
    };
    std::mutex mutex_;
    std::string path_;
    std::unique_ptr<std::FILE, closer> file_;
    std::map<std::string, std::string> lines_;
    bool write_failed_ = false;
};

} // namespace zan::batch
