// Comma-separated tables as spreadsheets write them: fields may be quoted, with doubled quotes
// inside and commas and line ends in them; blank space around unquoted fields is dropped; empty
// lines are skipped. Reading uses the libcsv parser in strict mode; writing quotes a field only
// when it needs it.
#pragma once

#include <string>
#include <vector>

namespace zan::batch {

using csv_row = std::vector<std::string>;

// Parses `text` into rows. Returns 0, or 1 with a description of the fault in `error`.
[[nodiscard]] int parse_csv(const std::string &text, std::vector<csv_row> &rows,
                            std::string &error);

// One field as it is written into a table: quoted when it holds a comma, a quote, a line end
// or blank space at either end.
[[nodiscard]] std::string csv_field(const std::string &value);

// A whole row with its line end.
[[nodiscard]] std::string csv_line(const csv_row &row);

} // namespace zan::batch
