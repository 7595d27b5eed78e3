// Reader of the SITE section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int sitec_init(file &init, siteconst_struct &sitec)
{
    (void)sitec;
    return scan_keyword(init, "SITE", "Error reading keyword, sitec_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
