// The program: reads one INI file and everything it names, runs one simulation and reports
// the outcome in the log file. Returns the process exit status (0 success, 1 failure).
#pragma once

#include <string>

#include "zan/bundles.h"

namespace zan {

[[nodiscard]] int pointzan_main(int argc, char **argv);

// One run of the INI file `ini_name` as the program makes it, in the calling thread: file names
// resolve and overrides apply by the thread's run setting (run_files.h), console lines go to the
// thread's console sink. Returns 0 on success (with the run's key results in `results`) or 1.
[[nodiscard]] int run_ini(const std::string &ini_name, run_results_struct &results);

} // namespace zan
