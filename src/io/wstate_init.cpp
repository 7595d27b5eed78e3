// Reader of the W_STATE section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int wstate_init(file &init, const siteconst_struct &sitec, wstate_struct &ws)
{
    (void)sitec;
    (void)ws;
    return scan_keyword(init, "W_STATE", "Error reading keyword, wstate_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
