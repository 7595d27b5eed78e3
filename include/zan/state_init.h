// Initial state of a run: everything zero before the INI file is read.
#pragma once

#include "zan/carbon_records.h"
#include "zan/nitrogen_records.h"
#include "zan/water_records.h"

namespace zan {

// Sets every water, carbon and nitrogen state variable and the initial-value record to zero.
[[nodiscard]] int presim_state_init(wstate_struct &ws, cstate_struct &cs, nstate_struct &ns,
                                    cinit_struct &cinit);

} // namespace zan
