// The files each row of a run table will write, worked out from its INI file before any row
// runs, and the check that no two rows write the same file: rows run at the same time, so two
// rows writing one file would leave it to an arbitrary row, or mixed, or make one row fail.
#pragma once

#include <string>

#include "run_table.h"

namespace zan::batch {

// Returns 1 with a message in `error` when two rows of `table` write the same file (the output
// files named from the output prefix, the restart record and its companion, and with on-screen
// output the control file and the growing-season-index file). A row that cannot run or whose
// INI file cannot be read writes nothing here; it fails when it is run.
[[nodiscard]] int check_shared_outputs(const run_table &table, std::string &error);

} // namespace zan::batch
