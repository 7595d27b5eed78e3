// Reader of the PLOUGHING section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int ploughing_init(file &init, const control_struct &ctrl, ploughing_struct &PLG)
{
    (void)ctrl;
    (void)PLG;
    return scan_keyword(init, "PLOUGHING", "Error reading keyword, ploughing_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
