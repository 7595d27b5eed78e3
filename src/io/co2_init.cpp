// Reader of the CO2_CONTROL section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int co2_init(file &init, co2control_struct &co2, int simyears)
{
    (void)co2;
    (void)simyears;
    return scan_keyword(init, "CO2_CONTROL", "Error reading keyword, co2_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
