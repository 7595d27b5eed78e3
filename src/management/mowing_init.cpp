// Reader of the MOWING section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int mowing_init(file &init, const control_struct &ctrl, mowing_struct &MOW)
{
    (void)ctrl;
    (void)MOW;
    return scan_keyword(init, "MOWING", "Error reading keyword, mowing_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
