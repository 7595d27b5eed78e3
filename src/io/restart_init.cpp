// Reader of the RESTART section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int restart_init(file &init, restart_ctrl_struct &restart)
{
    (void)restart;
    return scan_keyword(init, "RESTART", "Error reading keyword, restart_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
