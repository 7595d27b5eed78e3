// zanbatch: runs every row of a run table as an in-process run of the model, on all cores of
// this machine or, started by an MPI launcher, on all processes of the job; writes the summary.
#include <CLI/CLI.hpp>

#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "batch.h"
#include "mpi_batch.h"

namespace {

// The cores this process may run on (a batch system's CPU set included), shared among the
// processes an MPI launcher started on the same machine.
int default_jobs()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    int cores = 0;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        cores = CPU_COUNT(&set);
    }
    if (cores <= 0) {
        cores = static_cast<int>(std::thread::hardware_concurrency());
    }
    if (const char *local = std::getenv("OMPI_COMM_WORLD_LOCAL_SIZE"); local != nullptr) {
        const int ranks_here = std::atoi(local);
        if (ranks_here > 1) {
            cores /= ranks_here;
        }
    }
    return cores > 0 ? cores : 1;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace zan::batch;
    batch_options options;
    options.jobs = default_jobs();
    CLI::App app{"Runs every row of a run table as a run of the model and writes a summary "
                 "table.\nColumns of the run table: id, ini (relative to the table), optional "
                 "dir (run directory; default: the INI file's directory), optional overrides "
                 "epc:<line> and ini:<SECTION>:<line>. No two rows may write the same file: give "
                 "each its own output prefix (ini:OUTPUT_CONTROL:1) and output restart file "
                 "(ini:RESTART:5), when it writes one, and no row may read another row's "
                 "restart record; such a table is refused.\nExit status: 0 every row ran, 1 some "
                 "rows failed, 2 nothing was run.",
                 "zanbatch"};
    app.add_option("RUNS.csv", options.table, "the run table")->required();
    app.add_option("-j,--jobs", options.jobs, "threads that run rows (default: all cores)")
        ->check(CLI::PositiveNumber);
    app.add_option("-s,--summary", options.summary,
                   "the summary table (default: summary.csv beside the run table)");
    app.add_flag("--resume", options.resume,
                 "skip the rows that already have a complete line in the summary");
    std::string spinup = "ordinary";
    app.add_option("--spinup", spinup,
                   "spin-up of the spin-up rows: ordinary, or accelerated (the wood, woody "
                   "debris, litter and soil pools jump to their steady state after each window "
                   "of years, and the spin-up ends once they are steady)")
        ->check(CLI::IsMember({"ordinary", "accelerated"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : EXIT_BAD_USAGE;
    }
    options.run.accel_spinup = (spinup == "accelerated") ? 1 : 0;
    options.progress = isatty(STDERR_FILENO) != 0;
    if (launched_by_mpi()) {
        return run_batch_mpi(options);
    }
    return run_batch(options, [&](const run_table &table, const std::vector<std::size_t> &pending,
                                  summary_writer &summary, int &failed) {
        run_threaded(table, pending, options.jobs, options.progress, summary, failed);
    });
}
