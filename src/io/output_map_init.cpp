// The output variable map. Until the table of variable codes exists, every code in range is
// accepted.
#include "zan/constants.h"
#include "zan/output_map.h"

namespace zan {

bool output_code_valid(int code)
{
    return code >= 0 && code < N_OUTVARS;
}

} // namespace zan
