// Reader of the GROWING_SEASON section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int GSI_init(file &init, GSI_struct &GSI)
{
    (void)GSI;
    return scan_keyword(init, "GROWING_SEASON", "Error reading keyword, GSI_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
