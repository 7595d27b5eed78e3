// The run drivers: a normal run and a spin-up run (which hands over to a transient phase).
// Each takes the input and the output bundle and returns 0 on success, 1 on failure.
#pragma once

#include "zan/bundles.h"

namespace zan {

[[nodiscard]] int zan(zanin_struct &zanin, zanout_struct &zanout);
[[nodiscard]] int spinup_zan(zanin_struct &zanin, zanout_struct &zanout);
// The transient phase of a spin-up run, from the spin-up's end states in zanin's ws, cs and
// ns; leaves its own end states there.
[[nodiscard]] int transient_zan(zanin_struct &zanin, zanout_struct &zanout);

} // namespace zan
