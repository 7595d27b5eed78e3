// Reading and writing the restart record: one binary record of fixed length that carries the
// end state of one run into the next.
#pragma once

#include <cstddef>
#include <cstdint>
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

// The companion file of a restart record is named after it with this suffix.
inline constexpr const char *RESTART_STATE_SUFFIX = ".state";

// Fingerprint of a record as it is stored: the companion file names the record it belongs to
// by it.
[[nodiscard]] std::uint64_t restart_checksum(const restart_data_struct &restart);

// Reads the companion "<record_name>.state" of the record just read. Without such a file
// state.valid is 0 and nothing is printed; a file that belongs to another record, is damaged
// or of another format version is ignored with a WARNING (state.valid 0). Never fails: a run
// without the companion starts its day-to-day variables as a first day does.
void restart_state_read(const std::string &record_name, const restart_data_struct &restart,
                        restart_state_struct &state);

// Writes the record to `name` safely, and with a valid `state` its companion "<name>.state":
// each to a temporary file "<file>.tmp" in the same directory, and only when both have been
// written, flushed to disk and closed are they renamed over the old files. A run without a
// valid state removes an old companion, which would belong to the replaced record. On failure
// the temporary files are removed, the old files are left as they were, a message naming the
// file is printed and 1 returned.
[[nodiscard]] int restart_write(const std::string &name, const restart_data_struct &restart,
                                const restart_state_struct &state = restart_state_struct{});

} // namespace zan
