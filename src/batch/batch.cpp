// Running the rows of a run table in threads of this process.
#include "batch.h"
#include "shared_outputs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>

#include "zan/console.h"
#include "zan/pointzan.h"
#include "zan/run_files.h"
#include "zan/weather_cache.h"

namespace zan::batch {

namespace {

// Turns a run table into summary lines and an exit status. run_batch checks the table, works out
// which rows still need a run, opens the summary writer and hands the pending indices to the
// runner it was given; run_threaded is the runner for one process. Its threads draw indices from a
// shared counter, call run_one_row and add each summary line, while the calling thread waits and
// redraws a progress_line. progress_line has no locking of its own, so the mutex in run_threaded
// guards it together with the counts.
constexpr double PROGRESS_INTERVAL = 0.25; // s between redraws of the progress line

std::string clock_text(double seconds)
{
    // Rounding comes before the choice of format, so 3599.6 s becomes 3600 and prints as 1:00:00,
    // not as 60:00; 125 s prints as 2:05.
    const long s = std::lround(seconds);
    char text[32];
    if (s >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    }
    return text;
}

} // namespace

double now_seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string first_error_line(const std::string &console)
{
    std::string first;
    std::size_t start = 0;
    while (start < console.size()) {
        std::size_t end = console.find('\n', start);
        if (end == std::string::npos) {
            end = console.size();
        }
        std::string line = console.substr(start, end - start);
        // Leaving out the first letter lets one search match both Error and error; ERROR needs the
        // second. Can't counts only at the start of a line.
        if (line.find("rror") != std::string::npos || line.find("RROR") != std::string::npos ||
            line.rfind("Can't", 0) == 0) {
            return line;
        }
        if (first.empty()) {
            first = line;
        }
        start = end + 1;
    }
    return first.empty() ? "the run failed without a message" : first;
}

row_result run_one_row(const run_row &row)
{
    row_result result;
    result.id = row.id;
    const double start = now_seconds();
    if (!row.error.empty()) {
        result.message = row.error;
        return result;
    }
    // Declared outside the try block so that the captured text outlives the capture. When run_ini
    // throws, both scope objects are destroyed before the handler runs, and the handler then adds
    // its line to the string directly.
    std::string console;
    int status = 1;
    try {
        const console_capture capture(console);
        const run_files_scope files(row.files);
        status = run_ini(row.ini_name, row.run, result.r);
    } catch (const std::exception &e) {
        console += std::string("Error: the run stopped: ") + e.what() + "\n";
        status = 1;
    }
    result.wall = now_seconds() - start;
    result.ok = status == 0;
    if (result.ok) {
        // A successful run may still have warned, for example of an ignored restart state.
        const std::size_t warning = console.find("WARNING");
        if (warning != std::string::npos) {
            result.message = console.substr(warning, console.find('\n', warning) - warning);
        }
    } else {
        result.message = first_error_line(console);
        // Drops figures a run may have filled in before it failed, so that none reach the summary
        // line or the site-years count.
        result.r = run_results_struct{};
    }
    return result;
}

progress_line::progress_line(bool shown, std::size_t total)
    : shown_(shown), total_(total), start_(now_seconds())
{
}

void progress_line::row_done(bool ok, int years)
{
    ++done_;
    failed_ += ok ? 0 : 1;
    years_ += years;
}

void progress_line::draw(bool force)
{
    if (!shown_) {
        return;
    }
    const double now = now_seconds();
    if (!force && now - last_draw_ < PROGRESS_INTERVAL) {
        return;
    }
    last_draw_ = now;
    const double elapsed = now - start_;
    const double rate = elapsed > 0.0 ? years_ / elapsed : 0.0;
    std::string left = "--:--";
    if (done_ > 0 && done_ < total_) {
        // Mean time per finished row times the rows left: 30 of 120 rows after 60 s gives 60 / 30
        // * 90 = 180 s, shown as 3:00.
        left =
            clock_text(elapsed / static_cast<double>(done_) * static_cast<double>(total_ - done_));
    } else if (done_ == total_) {
        left = "0:00";
    }
    std::fprintf(stderr, "\r%zu/%zu rows, %zu failed, %.0f site-years/s, %s left   ", done_, total_,
                 failed_, rate, left.c_str());
    std::fflush(stderr);
}

void progress_line::close()
{
    if (shown_) {
        draw(true);
        std::fprintf(stderr, "\n");
    }
}

void run_threaded(const run_table &table, const std::vector<std::size_t> &pending, int jobs,
                  bool progress, summary_writer &summary, int &failed)
{
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t finished = 0;
    int n_failed = 0;
    progress_line line(progress, pending.size());

    auto worker = [&]() {
        // The atomic counter gives each position in pending to one thread, whichever is free
        // first, so a long row does not hold up the others.
        for (std::size_t k = next++; k < pending.size(); k = next++) {
            const run_row &row = table.rows[pending[k]];
            const row_result result = run_one_row(row);
            // Added before the lock is taken, so several threads may be in summary.add at once.
            // finished rises only afterwards, so the wait below cannot end before every line is
            // added.
            summary.add(row.id, summary_line(result));
            const std::lock_guard<std::mutex> lock(mutex);
            ++finished;
            n_failed += result.ok ? 0 : 1;
            line.row_done(result.ok, result.r.simyears);
            changed.notify_all();
        }
    };
    // At least one thread if anything is pending, but no more than there are rows: 8 jobs and 3
    // rows start 3 threads, and no rows start none.
    const std::size_t n_threads =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), pending.size());
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < n_threads; ++t) {
        threads.emplace_back(worker);
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (finished < pending.size()) {
            line.draw(false);
            // Releases the mutex while waiting, so workers can report. The timeout keeps the line
            // moving even when no row finishes for a long time.
            changed.wait_for(lock, std::chrono::milliseconds(250));
        }
        line.close();
    }
    for (std::thread &t : threads) {
        t.join();
    }
    // Added to, not assigned: run_batch has already counted failures kept from an earlier summary.
    // n_failed needs no lock once the threads are joined.
    failed += n_failed;
}

int run_batch(const batch_options &options, const pending_runner &run_pending)
{
    run_table table;
    std::string error;
    if (read_run_table(options.table, table, error) != 0) {
        std::fprintf(stderr, "zanbatch: %s\n", error.c_str());
        return EXIT_BAD_USAGE;
    }
    // Every row counts, also those a resumed batch skips: their files are on disk already, and
    // a row still to run that shares them would overwrite them under their summary lines.
    if (check_shared_outputs(table, error) != 0) {
        std::fprintf(stderr, "zanbatch: %s\n", error.c_str());
        return EXIT_BAD_USAGE;
    }
    for (run_row &row : table.rows) {
        row.run = options.run;
    }
    const std::string summary_path =
        options.summary.empty() ? (std::filesystem::path(table.directory) / "summary.csv").string()
                                : options.summary;
    std::map<std::string, std::string> kept;
    if (options.resume && read_summary(summary_path, kept, error) != 0) {
        std::fprintf(stderr, "zanbatch: %s\n", error.c_str());
        return EXIT_BAD_USAGE;
    }
    std::vector<std::size_t> pending;
    std::vector<std::string> ids;
    int failed = 0;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const std::string &id = table.rows[i].id;
        ids.push_back(id);
        const auto found = kept.find(id);
        if (found == kept.end()) {
            pending.push_back(i);
            continue;
        }
        row_result earlier;
        // A kept row is not run again even if it failed, but its failure still counts towards the
        // exit status. The last character, the line end, is cut off before parsing.
        if (parse_summary_line(found->second.substr(0, found->second.size() - 1), earlier) &&
            !earlier.ok) {
            ++failed;
        }
    }
    // Lines of ids the table no longer has are not carried over.
    for (auto it = kept.begin(); it != kept.end();) {
        // erase returns the next iterator, so the loop header has no increment.
        it = std::find(ids.begin(), ids.end(), it->first) == ids.end() ? kept.erase(it) : ++it;
    }
    // One weather cache for all rows: rows of one site read its weather file once.
    const auto weather = std::make_shared<weather_cache>(WEATHER_CACHE_BYTES);
    for (run_row &row : table.rows) {
        row.files.weather = weather;
    }
    summary_writer summary;
    if (summary.start(summary_path, kept, error) != 0) {
        std::fprintf(stderr, "zanbatch: %s\n", error.c_str());
        return EXIT_BAD_USAGE;
    }
    run_pending(table, pending, summary, failed);
    if (summary.finish(ids, error) != 0 || !error.empty()) {
        std::fprintf(stderr, "zanbatch: %s\n", error.c_str());
        return EXIT_ROWS_FAILED;
    }
    if (failed > 0) {
        std::fprintf(stderr, "zanbatch: %d of %zu rows failed; see %s\n", failed, ids.size(),
                     summary_path.c_str());
        return EXIT_ROWS_FAILED;
    }
    return EXIT_ALL_OK;
}

} // namespace zan::batch
