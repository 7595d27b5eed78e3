// The spin-up driver. The daily processes are not part of this build yet, so a spin-up run
// reports that it cannot simulate instead of pretending to.
#include "zan/console.h"
#include "zan/drivers.h"

namespace zan {

int spinup_zan(zanin_struct &zanin, zanout_struct &zanout)
{
    (void)zanin;
    (void)zanout;
    con_print("Error: the daily processes are not available in this build, spinup_zan()\n");
    return 1;
}

} // namespace zan
