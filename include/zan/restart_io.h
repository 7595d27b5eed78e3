// Reading and writing the restart record: one binary record of fixed length that carries the
// end state of one run into the next.
#pragma once

#include <cstddef>
#include <string>

#include "zan/file.h"
#include "zan/output_records.h"

namespace zan {

inline constexpr std::size_t RESTART_RECORD_BYTES = 968; // bytes of one restart record

// Reads one whole record from the open restart input file. A file shorter than one record, or
// with anything after it, is not a restart file: returns 1 without a message, the caller
// names the file.
[[nodiscard]] int restart_read(file &in, restart_data_struct &restart);

// Writes the record to `name` safely: to a temporary file in the same directory, renamed over
// `name` only after the whole record has been written, flushed to disk and the file closed.
// On failure the temporary file is removed, `name` is left as it was, a message naming the
// file is printed and 1 returned.
[[nodiscard]] int restart_write(const std::string &name, const restart_data_struct &restart);

} // namespace zan
