// Reader of the TIME_DEFINE section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int time_init(file &init, control_struct &ctrl)
{
    (void)ctrl;
    return scan_keyword(init, "TIME_DEFINE", "Error reading keyword, time_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
