// Reader of the IRRIGATION section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int irrigation_init(file &init, const control_struct &ctrl, irrigation_struct &IRG)
{
    (void)ctrl;
    (void)IRG;
    return scan_keyword(init, "IRRIGATION", "Error reading keyword, irrigation_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
