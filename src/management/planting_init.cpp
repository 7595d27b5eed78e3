// Reader of the PLANTING section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int planting_init(file &init, const control_struct &ctrl, planting_struct &PLT)
{
    (void)ctrl;
    (void)PLT;
    return scan_keyword(init, "PLANTING", "Error reading keyword, planting_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
