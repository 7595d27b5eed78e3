// The batch across the processes of an MPI job. Only the main thread of each process calls
// MPI; the threads that run rows exchange rows and results with it through queues.
#include "mpi_batch.h"

#include <cstdio>
#include <cstdlib>

#ifdef ZAN_HAVE_MPI
#include <mpi.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#endif

namespace zan::batch {

// Spreads a batch over the ranks of an MPI job, or refuses to start when built without MPI.
// run_batch_mpi runs run_batch on rank 0, where serve hands out row indices to its own threads and
// to the other ranks and collects their results. Each other rank runs work, which sends a request,
// waits for an index or -1, and later sends back the summary line. Every request must get an
// answer, because the asking rank blocks on it; turn_away gives that answer when run_batch ends
// before serving.
bool launched_by_mpi()
{
    // The variables the MPI launchers (mpirun, srun) set for the processes they start.
    for (const char *name : {"OMPI_COMM_WORLD_SIZE", "PMIX_RANK", "PMI_SIZE", "PMI_RANK"}) {
        if (std::getenv(name) != nullptr) {
            return true;
        }
    }
    return false;
}

#ifndef ZAN_HAVE_MPI

int run_batch_mpi(const batch_options & /*options*/)
{
    std::fprintf(stderr, "zanbatch: started by an MPI launcher, but this zanbatch was built "
                         "without MPI (configure with -DZAN_MPI=ON); every process would run "
                         "the whole table\n");
    return EXIT_BAD_USAGE;
}

#else

namespace {

constexpr int TAG_REQUEST = 1; // worker -> rank 0: a thread is free
constexpr int TAG_ROW = 2;     // rank 0 -> worker: row index, or -1 when none is left
constexpr int TAG_RESULT = 3;  // worker -> rank 0: "index\n" and the summary line
constexpr int ROOT = 0;

// Rank 0: hands out rows, runs rows on its own threads, collects every result.
void serve(const run_table &table, const std::vector<std::size_t> &pending, int jobs, bool progress,
           int n_ranks, summary_writer &summary, int &failed)
{
    std::mutex mutex;
    std::size_t next = 0;
    int n_failed = 0;
    progress_line line(progress, pending.size());
    auto take = [&]() -> std::int64_t {
        const std::lock_guard<std::mutex> lock(mutex);
        // With pending holding 4 and 7, the calls return 4, 7 and from then on -1; 0 is a valid
        // row, so callers test the sign.
        return next < pending.size() ? static_cast<std::int64_t>(pending[next++]) : -1;
    };
    auto record = [&](bool ok, int years) {
        const std::lock_guard<std::mutex> lock(mutex);
        n_failed += ok ? 0 : 1;
        line.row_done(ok, years);
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t) {
        threads.emplace_back([&]() {
            for (std::int64_t i = take(); i >= 0; i = take()) {
                const run_row &row = table.rows[static_cast<std::size_t>(i)];
                const row_result result = run_one_row(row);
                summary.add(row.id, summary_line(result));
                record(result.ok, result.r.simyears);
            }
        });
    }
    int stopped = 0;
    long assigned = 0;
    long returned = 0;
    // Both conditions are needed: a rank may be told -1 while its other threads still run rows.
    // With 3 ranks, the loop ends once 2 have been turned down and each assigned row has come
    // back.
    while (stopped < n_ranks - 1 || returned < assigned) {
        int flag = 0;
        MPI_Status status{};
        // Probing without blocking leaves the main thread time to redraw the progress line; the
        // short sleep below keeps it from spinning.
        MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, MPI_COMM_WORLD, &flag, &status);
        if (flag == 0) {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                line.draw(false);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        if (status.MPI_TAG == TAG_REQUEST) {
            char unused = 0;
            MPI_Recv(&unused, 1, MPI_CHAR, status.MPI_SOURCE, TAG_REQUEST, MPI_COMM_WORLD,
                     MPI_STATUS_IGNORE);
            const std::int64_t row = take();
            MPI_Send(&row, 1, MPI_INT64_T, status.MPI_SOURCE, TAG_ROW, MPI_COMM_WORLD);
            // A rank asks no more after its first -1, so stopped counts ranks, not threads.
            row < 0 ? ++stopped : ++assigned;
            continue;
        }
        int size = 0;
        MPI_Get_count(&status, MPI_CHAR, &size);
        std::string message(static_cast<std::size_t>(size), '\0');
        MPI_Recv(message.data(), size, MPI_CHAR, status.MPI_SOURCE, TAG_RESULT, MPI_COMM_WORLD,
                 MPI_STATUS_IGNORE);
        // Counted before the message is checked; otherwise a malformed one would keep the loop
        // waiting for ever.
        ++returned;
        const std::size_t cut = message.find('\n');
        const std::size_t index = std::strtoul(message.c_str(), nullptr, 10);
        if (cut == std::string::npos || index >= table.rows.size()) {
            continue;
        }
        const std::string summary_text = message.substr(cut + 1);
        summary.add(table.rows[index].id, summary_text);
        row_result result;
        // parse_summary_line gets the text without its line end; the size test keeps 0 - 1 from
        // wrapping round.
        const bool parsed = parse_summary_line(
            summary_text.substr(0, summary_text.size() > 0 ? summary_text.size() - 1 : 0), result);
        record(parsed && result.ok, result.r.simyears);
    }
    for (std::thread &t : threads) {
        t.join();
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Closed after the join, so the final counts include this rank's own last rows.
        line.close();
    }
    failed += n_failed;
}

// Rank 0 when the batch did not start (bad table or summary): every worker's request is
// answered with "no row".
void turn_away(int n_ranks)
{
    for (int stopped = 0; stopped < n_ranks - 1;) {
        MPI_Status status{};
        MPI_Probe(MPI_ANY_SOURCE, MPI_ANY_TAG, MPI_COMM_WORLD, &status);
        if (status.MPI_TAG == TAG_REQUEST) {
            char unused = 0;
            MPI_Recv(&unused, 1, MPI_CHAR, status.MPI_SOURCE, TAG_REQUEST, MPI_COMM_WORLD,
                     MPI_STATUS_IGNORE);
            const std::int64_t none = -1;
            MPI_Send(&none, 1, MPI_INT64_T, status.MPI_SOURCE, TAG_ROW, MPI_COMM_WORLD);
            ++stopped;
        } else {
            int size = 0;
            MPI_Get_count(&status, MPI_CHAR, &size);
            std::string discarded(static_cast<std::size_t>(size), '\0');
            MPI_Recv(discarded.data(), size, MPI_CHAR, status.MPI_SOURCE, status.MPI_TAG,
                     MPI_COMM_WORLD, MPI_STATUS_IGNORE);
        }
    }
}

// A rank other than 0: keeps one row per thread, asks for another as each finishes.
void work(const batch_options &options)
{
    run_table table;
    std::string error;
    // A failed read does not end the rank: it still asks for rows and returns each as failed with
    // this error, so that rank 0 gets a result for every row it assigned.
    const bool table_ok = read_run_table(options.table, table, error) == 0;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::int64_t> rows;
    std::deque<std::string> results;
    bool closing = false;
    auto worker = [&]() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            // Closing alone does not end a thread; it leaves only when the queue is empty too.
            changed.wait(lock, [&]() { return closing || !rows.empty(); });
            if (rows.empty()) {
                return;
            }
            const std::int64_t i = rows.front();
            rows.pop_front();
            // The run takes place without the lock, so the other threads and the main thread can
            // use the queues meanwhile.
            lock.unlock();
            row_result result;
            if (table_ok && static_cast<std::size_t>(i) < table.rows.size()) {
                result = run_one_row(table.rows[static_cast<std::size_t>(i)]);
            } else {
                result.message = "the run table could not be read on this process: " + error;
            }
            std::string message = std::to_string(i) + "\n" + summary_line(result);
            lock.lock();
            results.push_back(std::move(message));
            // Row threads and the main thread wait on the same condition variable, so notify_all
            // is needed: notify_one might wake a thread that waits for something else.
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < options.jobs; ++t) {
        threads.emplace_back(worker);
    }
    // Rows received whose results have not been sent yet; only the main thread touches it, so it
    // needs no lock.
    int in_flight = 0;
    bool no_more = false;
    for (;;) {
        // With 4 jobs, four requests go out at first, then one after each result sent.
        while (!no_more && in_flight < options.jobs) {
            const char request = 0;
            MPI_Send(&request, 1, MPI_CHAR, ROOT, TAG_REQUEST, MPI_COMM_WORLD);
            std::int64_t row = -1;
            MPI_Recv(&row, 1, MPI_INT64_T, ROOT, TAG_ROW, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
            if (row < 0) {
                no_more = true;
                break;
            }
            const std::lock_guard<std::mutex> lock(mutex);
            rows.push_back(row);
            ++in_flight;
            changed.notify_all();
        }
        // With at least one job, this is 0 only after rank 0 has answered -1 and every result has
        // been sent.
        if (in_flight == 0) {
            break;
        }
        std::string message;
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&]() { return !results.empty(); });
            message = std::move(results.front());
            results.pop_front();
        }
        MPI_Send(message.data(), static_cast<int>(message.size()), MPI_CHAR, ROOT, TAG_RESULT,
                 MPI_COMM_WORLD);
        --in_flight;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex so that a thread about to wait cannot miss the wake-up.
        closing = true;
        changed.notify_all();
    }
    for (std::thread &t : threads) {
        t.join();
    }
}

} // namespace

int run_batch_mpi(const batch_options &options)
{
    int provided = 0;
    if (MPI_Init_thread(nullptr, nullptr, MPI_THREAD_FUNNELED, &provided) != MPI_SUCCESS) {
        std::fprintf(stderr, "zanbatch: MPI could not be started\n");
        return EXIT_BAD_USAGE;
    }
    int rank = 0;
    int n_ranks = 1;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    MPI_Comm_size(MPI_COMM_WORLD, &n_ranks);
    // Ranks other than 0 keep this status; row failures show only in the status of rank 0.
    int status = EXIT_ALL_OK;
    if (n_ranks == 1) {
        status =
            run_batch(options, [&](const run_table &table, const std::vector<std::size_t> &pending,
                                   summary_writer &summary, int &failed) {
                run_threaded(table, pending, options.jobs, options.progress, summary, failed);
            });
    } else if (rank == ROOT) {
        bool served = false;
        status =
            run_batch(options, [&](const run_table &table, const std::vector<std::size_t> &pending,
                                   summary_writer &summary, int &failed) {
                // run_batch calls this even when no row is pending, so served stays false only if
                // it stopped before the run, with the other ranks still waiting for an answer.
                served = true;
                serve(table, pending, options.jobs, options.progress, n_ranks, summary, failed);
            });
        if (!served) {
            turn_away(n_ranks);
        }
    } else {
        work(options);
    }
    MPI_Finalize();
    return status;
}

#endif

} // namespace zan::batch
