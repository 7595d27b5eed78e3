// Before the INI file is read every state variable of the run is zero.
#include "zan/state_init.h"

namespace zan {

int presim_state_init(wstate_struct &ws, cstate_struct &cs, nstate_struct &ns, cinit_struct &cinit)
{
    ws = wstate_struct{};
    cs = cstate_struct{};
    ns = nstate_struct{};
    cinit = cinit_struct{};
    return 0;
}

} // namespace zan
