// Irrigation: the water of today's irrigation event is added to the water reaching the soil
// surface (wflux_struct.IRG_to_prcp), where the day's soil water movement takes it in with rain
// and snow melt, subject to runoff and infiltration. The water balance counts it through the
// accumulator wstate_struct.IRGsrc. Reads irrigation_struct; writes IRG_to_prcp and IRGsrc.
#include "zan/management.h"

namespace zan {

int irrigation(const control_struct &ctrl, const irrigation_struct &IRG, wstate_struct &ws,
               wflux_struct &wf)
{
    wf.IRG_to_prcp = 0.0;
    if (IRG.mgmd >= 0) {
        const std::size_t ny = mgm_year_row(ctrl, IRG.IRG_flag);
        wf.IRG_to_prcp = IRG.IRGquantity_array[static_cast<std::size_t>(IRG.mgmd)][ny];
    }
    ws.IRGsrc += wf.IRG_to_prcp;
    return 0;
}

} // namespace zan
