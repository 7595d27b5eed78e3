// Reader of the CLIM_CHANGE section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int scc_init(file &init, climchange_struct &scc)
{
    (void)scc;
    return scan_keyword(init, "CLIM_CHANGE", "Error reading keyword, scc_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
