// Reader of the NDEP_CONTROL section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int ndep_init(file &init, ndep_control_struct &ndep, int simyears)
{
    (void)ndep;
    (void)simyears;
    return scan_keyword(init, "NDEP_CONTROL", "Error reading keyword, ndep_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
