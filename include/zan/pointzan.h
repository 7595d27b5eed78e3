// The program: reads one INI file and everything it names, runs one simulation and reports
// the outcome in the log file. Returns the process exit status (0 success, 1 failure).
#pragma once

namespace zan {

[[nodiscard]] int pointzan_main(int argc, char **argv);

} // namespace zan
