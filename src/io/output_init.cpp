// Reader of the OUTPUT_CONTROL section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int output_init(file &init, output_struct &output)
{
    (void)output;
    return scan_keyword(init, "OUTPUT_CONTROL", "Error reading keyword, output_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
