// The program: reads one INI file and everything it names, runs one simulation and reports
// the outcome in the log file. Returns the process exit status (0 success, 1 failure).
#pragma once

namespace zan {

// What a caller of the core may ask of a run beyond its INI file; the defaults are the
// program's own behaviour.
struct run_options {
    int accel_spinup = 0; // accelerated spin-up (see spinup_accel.h)
};

[[nodiscard]] int pointzan_main(int argc, char **argv);

// The program's run with `options`.
[[nodiscard]] int pointzan_main(int argc, char **argv, const run_options &options);

} // namespace zan
