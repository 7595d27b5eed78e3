// Irrigation: the event's water joins the day's water input and its account.
#include <gtest/gtest.h>

#include "zan/management.h"

namespace zan {
namespace {

TEST(Irrigation, EventWaterIsAddedToTheSurfaceInputAndCounted)
{
    irrigation_struct IRG;
    IRG.IRG_flag = 2; // a management file: the row of the simulation year
    for (auto &column : IRG.IRGquantity_array) {
        column = {0.0, 0.0, 0.0};
    }
    IRG.IRGquantity_array[3][1] = 50.0;
    IRG.IRGquantity_array[3][2] = 20.0;
    control_struct ctrl;
    ctrl.simyr = 1;
    wstate_struct ws;
    ws.IRGsrc = 5.0;
    wflux_struct wf;
    IRG.mgmd = 3;
    ASSERT_EQ(irrigation(ctrl, IRG, ws, wf), 0);
    EXPECT_EQ(wf.IRG_to_prcp, 50.0);
    EXPECT_EQ(ws.IRGsrc, 55.0);
    IRG.mgmd = -1;
    ASSERT_EQ(irrigation(ctrl, IRG, ws, wf), 0);
    EXPECT_EQ(wf.IRG_to_prcp, 0.0);
    EXPECT_EQ(ws.IRGsrc, 55.0);
}

} // namespace
} // namespace zan
