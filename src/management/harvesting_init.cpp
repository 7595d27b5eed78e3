// Reader of the HARVESTING section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int harvesting_init(file &init, const control_struct &ctrl, harvesting_struct &HRV)
{
    (void)ctrl;
    (void)HRV;
    return scan_keyword(init, "HARVESTING", "Error reading keyword, harvesting_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
