// Reader of the GRAZING section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int grazing_init(file &init, const control_struct &ctrl, grazing_struct &GRZ)
{
    (void)ctrl;
    (void)GRZ;
    return scan_keyword(init, "GRAZING", "Error reading keyword, grazing_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
