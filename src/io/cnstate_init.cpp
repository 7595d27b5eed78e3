// Reader of the C_STATE section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int cnstate_init(file &init, const epconst_struct &epc, cstate_struct &cs, cinit_struct &cinit,
                 nstate_struct &ns)
{
    (void)epc;
    (void)cs;
    (void)cinit;
    (void)ns;
    return scan_keyword(init, "C_STATE", "Error reading keyword, cnstate_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
