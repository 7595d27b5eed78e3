// Reader of the FERTILIZING section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int fertilizing_init(file &init, const control_struct &ctrl, fertilizing_struct &FRZ)
{
    (void)ctrl;
    (void)FRZ;
    return scan_keyword(init, "FERTILIZING", "Error reading keyword, fertilizing_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
