// The output variable map: variable codes 0 to 699, each empty or naming one double field of
// the run driver's records.
#pragma once

namespace zan {

// True when `code` lies in 0 to 699 and names a variable of the output map.
[[nodiscard]] bool output_code_valid(int code);

} // namespace zan
