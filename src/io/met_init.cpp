// Reader of the MET_INPUT section of the INI file. Until its lines are read here, only the
// section's keyword is checked.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

int met_init(file &init, point_struct &point)
{
    (void)point;
    return scan_keyword(init, "MET_INPUT", "Error reading keyword, met_init()",
                        "Expecting keyword --> %s in file %s\n");
}

} // namespace zan
