// Reader of the THINNING section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int thinning_init(file &init, const control_struct &ctrl, thinning_struct &THN)
{
    (void)ctrl;
    (void)THN;
    return scan_keyword(init, "THINNING", "Error reading keyword, thinning_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
