// Daily groundwater depths. Until the groundwater files are read here, none is used.
#include "zan/io.h"

namespace zan {

int groundwater_init(siteconst_struct &sitec, control_struct &ctrl)
{
    (void)sitec;
    ctrl.GWD_flag = 0;
    return 0;
}

} // namespace zan
