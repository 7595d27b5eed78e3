// Reader of the EPC_FILE section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int epc_init(file &init, epconst_struct &epc, control_struct &ctrl)
{
    (void)epc;
    (void)ctrl;
    return scan_keyword(init, "EPC_FILE", "Error reading keyword, epc_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
