// The batch across processes through MPI: rank 0 hands out rows one at a time to the ranks
// that ask for one, runs rows on its own threads as well and writes the one summary; every
// other rank keeps as many rows as it has threads and returns each result as it finishes.
#pragma once

#include "batch.h"

namespace zan::batch {

// True when this program was built with MPI and was started by an MPI launcher.
[[nodiscard]] bool launched_by_mpi();

// Runs the batch over all ranks of the MPI job; returns the exit status of this rank. Only
// call when launched_by_mpi().
[[nodiscard]] int run_batch_mpi(const batch_options &options);

} // namespace zan::batch
