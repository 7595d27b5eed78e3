// The run table of the batch program: one run per row, with the columns `id`, `ini` (the INI
// file, relative to the table), optional `dir` (the run directory, relative to the table; by
// default the INI file's directory) and optional override columns `epc:<line>` and
// `ini:<SECTION>:<line>` whose non-empty cells replace single values of that run.
#pragma once

#include <string>
#include <vector>

#include "zan/run_files.h"

namespace zan::batch {

struct run_row {
    int number = 0;       // data row of the table, counted from 1
    std::string id;       // the row's unique name
    std::string ini_name; // the INI file as the run opens it, relative to the run directory
    run_files files;      // run directory and overrides
    std::string error;    // why the row cannot run (empty: it can)
};

struct run_table {
    std::string path;          // the table file as given
    std::string directory;     // absolute directory of the table
    std::vector<run_row> rows; // in table order
};

// Reads the table `path`. Faults of the table as a whole (unreadable, malformed, no `id` or
// `ini` column, an unknown or malformed column name, a row with another number of fields than
// the header, an empty or repeated id) return 1 with a message in `error`; faults of one row
// are kept in its `error` and reported when the row is run.
[[nodiscard]] int read_run_table(const std::string &path, run_table &table, std::string &error);

} // namespace zan::batch
