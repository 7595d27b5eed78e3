// Fuzz targets of the input readers. Each takes one input as raw bytes, feeds it to its reader
// family the way the program does, and returns 0 when the readers accepted the input, 1 when
// one of them rejected it (after printing its message, which the target keeps off the
// console), and -1 for an input outside the target's domain (fuzz::NOT_AN_INPUT). The same
// functions run under the fuzzer and in the corpus replay of the unit tests.
//
// fuzz_ini and fuzz_epc read a bundle of files: the first file, then any number of extra
// files, each introduced by a line "#FILE <name>" (see fuzz_support.h). Both change the working
// directory to a fresh scratch directory for the time of the call, so every file the readers
// open or create stays inside it: they must not run in two threads at once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zan {

// The INI file from its first line to END_INIT, section readers in the program's order.
int fuzz_ini(const std::uint8_t *data, std::size_t size);
// The ecophysiological constants file named by a fixed EPC_FILE section.
int fuzz_epc(const std::uint8_t *data, std::size_t size);
// The weather file named by a fixed MET_INPUT section (4 header lines), read for one year.
int fuzz_weather(const std::uint8_t *data, std::size_t size);
// The restart record of a small site, checked, taken over by a run that keeps its weather year
// and simulated from for one year; changes the working directory like fuzz_ini.
int fuzz_restart(const std::uint8_t *data, std::size_t size);

} // namespace zan
