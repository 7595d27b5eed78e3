// The normal-run driver. The daily processes are not part of this build yet, so a normal run
// reports that it cannot simulate instead of pretending to.
#include "zan/console.h"
#include "zan/drivers.h"

namespace zan {

int zan(zanin_struct &zanin, zanout_struct &zanout)
{
    (void)zanin;
    (void)zanout;
    con_print("Error: the daily processes are not available in this build, zan()\n");
    return 1;
}

} // namespace zan
