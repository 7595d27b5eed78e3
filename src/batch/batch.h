// The batch program: runs the rows of a run table in this process on several threads (and,
// with MPI, in several processes), each run isolated from the others, and writes the summary.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "run_table.h"
#include "summary.h"

namespace zan::batch {

// Exit statuses of the batch program.
inline constexpr int EXIT_ALL_OK = 0;      // every row ran successfully
inline constexpr int EXIT_ROWS_FAILED = 1; // the batch ran, some rows failed
inline constexpr int EXIT_BAD_USAGE = 2;   // bad command line, table or summary: nothing run

struct batch_options {
    std::string table;     // the run table
    std::string summary;   // the summary file (empty: summary.csv beside the table)
    int jobs = 1;          // threads that run rows
    bool resume = false;   // skip the rows with a complete summary line
    bool progress = false; // show a progress line on standard error
};

// One row run in the calling thread: its console lines captured, its file setting installed.
[[nodiscard]] row_result run_one_row(const run_row &row);

// The first error line of a failed run's console output.
[[nodiscard]] std::string first_error_line(const std::string &console);

// The batch as a whole: reads the table and, with `resume`, the summary; the rows still to run
// (indices into the table's rows) are handed to `run_pending`, which runs them and adds their
// lines to the writer. Prints its own messages; returns the exit status.
using pending_runner = std::function<void(const run_table &, const std::vector<std::size_t> &,
                                          summary_writer &, int &failed)>;
[[nodiscard]] int run_batch(const batch_options &options, const pending_runner &run_pending);

// Runs `pending` on `jobs` threads of this process.
void run_threaded(const run_table &table, const std::vector<std::size_t> &pending, int jobs,
                  bool progress, summary_writer &summary, int &failed);

// Progress of a batch, shown on standard error while rows finish.
class progress_line {
public:
    progress_line(bool shown, std::size_t total);
    // A row finished with `years` simulated years.
    void row_done(bool ok, int years);
    // Redraws the line when it is due (or always with `force`).
    void draw(bool force);
    // Ends the line.
    void close();

private:
    bool shown_;
    std::size_t total_;
    std::size_t done_ = 0;
    std::size_t failed_ = 0;
    double years_ = 0.0;
    double start_ = 0.0;
    double last_draw_ = -1.0;
};

// Seconds since an arbitrary fixed point of a steady clock.
[[nodiscard]] double now_seconds();

} // namespace zan::batch
