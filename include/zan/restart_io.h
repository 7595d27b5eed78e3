// Reading and writing the restart record: one binary record of fixed length that carries the
// end state of one run into the next.
#pragma once

#include <cstddef>
#include <string>

#include "zan/file.h"
#include "zan/output_records.h"
#include "zan/site_epc_records.h"

namespace zan {

inline constexpr std::size_t RESTART_RECORD_BYTES = 968; // bytes of one restart record

// Reads one whole record from the open restart input file. A file shorter than one record, or
// with anything after it, is not a restart file: returns 1 without a message, the caller
// names the file.
[[nodiscard]] int restart_read(file &in, restart_data_struct &restart);

// Checks a record read from the file `name` before a run starts from it: every value a finite
// number, the stocks not negative (round-off of 1e-10 accepted), the water of each soil layer
// within the layer's hygroscopic and saturated contents of `sitec`. The first value that fails
// is named with its byte offset in the message; returns 1 then, else 0.
[[nodiscard]] int restart_check(const std::string &name, const restart_data_struct &restart,
                                const siteconst_struct &sitec);

// Writes the record to `name` safely: to a temporary file in the same directory, renamed over
// `name` only after the whole record has been written, flushed to disk and the file closed.
// On failure the temporary file is removed, `name` is left as it was, a message naming the
// file is printed and 1 returned.
[[nodiscard]] int restart_write(const std::string &name, const restart_data_struct &restart);

} // namespace zan
