// Maintenance respiration: nitrogen-proportional rates with the fixed or the
// temperature-dependent Q10, day and night split of leaf respiration, rooted-layer soil
// temperatures for roots, woody and non-woody stems, acclimation, and the leaf day
// respiration per unit leaf area handed to photosynthesis.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "zan/canopy.h"
#include "zan/console.h"

namespace zan {
namespace {

// mrpern 0.2 kgC/kgN/d; two rooted layers holding 60 % and 40 % of the roots at 20 and
// 10 degC; a 12-hour day; every other temperature 20 degC unless a case changes it.
struct plant_day {
    cstate_struct cs;
    nstate_struct ns;
    epconst_struct epc;
    metvar_struct metv;
    cflux_struct cf;
    epvar_struct epv;

    plant_day()
    {
        cs.leafc = 0.1;
        cs.frootc = 0.05;
        cs.fruitc = 0.02;
        ns.leafn = 0.004;
        ns.frootn = 0.002;
        ns.fruitn = 0.001;
        ns.livestemn = 0.003;
        ns.livecrootn = 0.0015;
        ns.softstemn = 0.0025;
        epc.mrpern = 0.2;
        epc.leaf_cn = 25.0;
        metv.tday = metv.tnight = metv.tavg = metv.tavg10_ra = 20.0;
        metv.tsoil = {20.0, 10.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        metv.dayl = 43200.0;
        epv.sun_proj_sla = 20.0;
        epv.shade_proj_sla = 40.0;
        epv.n_rootlayers = 2;
        epv.rootlength_prop = {0.6, 0.4, 0.0, 0.0, 0.0, 0.0, 0.0};
    }
    int run() { return maint_resp(cs, ns, epc, metv, cf, epv); }
};

// At 20 degC every factor is 1: leaf day + night = leafn mrpern = 0.0008, half each in a
// 12-hour day; fine roots 0.002 * 0.2 * (0.6 + 0.4 * 2^-1) = 0.00032 (the second layer is
// 10 degC cooler); fruit 0.0002; a non-woody soft stem 0.0005, a woody plant's live stem
// 0.0006 and coarse root 0.0015 * 0.2 * 0.8 = 0.00024. Leaf day respiration per area:
// 1 / (20 * 25) * 0.2 / 0.0010377504 = 0.38544914 umol/m2/s sunlit, half of it shaded.
TEST(MaintResp, ReferenceTemperatureRatesForWoodyAndNonWoodyPlants)
{
    for (int woody : {0, 1}) {
        SCOPED_TRACE(woody);
        plant_day d;
        d.epc.woody = woody;
        ASSERT_EQ(d.run(), 0);
        EXPECT_DOUBLE_EQ(d.cf.leaf_day_mr, 0.0004);
        EXPECT_DOUBLE_EQ(d.cf.leaf_night_mr, 0.0004);
        EXPECT_DOUBLE_EQ(d.cf.froot_mr, 0.00032);
        EXPECT_DOUBLE_EQ(d.cf.fruit_mr, 0.0002);
        EXPECT_DOUBLE_EQ(d.cf.softstem_mr, woody != 0 ? 0.0 : 0.0005);
        EXPECT_DOUBLE_EQ(d.cf.livestem_mr, woody != 0 ? 0.0006 : 0.0);
        EXPECT_DOUBLE_EQ(d.cf.livecroot_mr, woody != 0 ? 0.00024 : 0.0);
        EXPECT_DOUBLE_EQ(d.epv.dlmr_area_sun, 0.38544914075677544);
        EXPECT_DOUBLE_EQ(d.epv.dlmr_area_shade, 0.19272457037838772);
    }
}

// Day 30 degC, night 10 degC, daily mean 20 degC. Fixed Q10 2: day 0.0004 * 2, night
// 0.0004 / 2. Temperature-dependent Q10 3.22 - 0.046 * 20 = 2.3: day 0.0004 * 2.3, night
// 0.0004 / 2.3, fine roots 0.0004 * (0.6 + 0.4 / 2.3); per-area day respiration * 2.3.
TEST(MaintResp, FixedAndTemperatureDependentQ10)
{
    struct row {
        int flag;
        double q10;
    };
    for (const row &r : {row{0, 2.0}, row{1, 2.3}}) {
        SCOPED_TRACE(r.flag);
        plant_day d;
        d.epc.q10depend_flag = r.flag;
        d.metv.tday = 30.0;
        d.metv.tnight = 10.0;
        ASSERT_EQ(d.run(), 0);
        EXPECT_NEAR(d.cf.leaf_day_mr, 0.0004 * r.q10, 1e-18);
        EXPECT_NEAR(d.cf.leaf_night_mr, 0.0004 / r.q10, 1e-18);
        EXPECT_NEAR(d.cf.froot_mr, 0.0004 * (0.6 + 0.4 / r.q10), 1e-18);
        EXPECT_NEAR(d.cf.fruit_mr, 0.0002, 1e-18);
        EXPECT_NEAR(d.epv.dlmr_area_sun, 0.38544914075677544 * r.q10, 1e-14);
    }
}

TEST(MaintResp, DayLengthAndRootingDepthLimits)
{
    plant_day d;
    d.metv.dayl = 86400.0;
    d.epv.n_rootlayers = 0;
    d.epc.woody = 1;
    ASSERT_EQ(d.run(), 0);
    EXPECT_DOUBLE_EQ(d.cf.leaf_day_mr, 0.0008); // all leaf respiration by day
    EXPECT_EQ(d.cf.leaf_night_mr, 0.0);
    EXPECT_EQ(d.cf.froot_mr, 0.0); // no rooted layers
    EXPECT_EQ(d.cf.livecroot_mr, 0.0);
}

// Pools without carbon respire nothing, whatever nitrogen they hold.
TEST(MaintResp, EmptyPoolsRespireNothing)
{
    plant_day d;
    d.cs.leafc = d.cs.frootc = d.cs.fruitc = 0.0;
    d.cf.leaf_day_mr = d.cf.froot_mr = 9.0;
    ASSERT_EQ(d.run(), 0);
    EXPECT_EQ(d.cf.leaf_day_mr, 0.0);
    EXPECT_EQ(d.cf.leaf_night_mr, 0.0);
    EXPECT_EQ(d.epv.dlmr_area_sun, 0.0);
    EXPECT_EQ(d.epv.dlmr_area_shade, 0.0);
    EXPECT_EQ(d.cf.froot_mr, 0.0);
    EXPECT_EQ(d.cf.fruit_mr, 0.0);
}

// A 10-day mean of 30 degC multiplies every flux by 10^(-0.00794 * 10) = 0.8329136893713077
// under flags 1 and 3; flag 2 acclimates photosynthesis only. The per-area day respiration
// is never acclimated.
TEST(MaintResp, AcclimationScalesEveryFluxButNotTheLeafRateForPhotosynthesis)
{
    struct row {
        int flag;
        double factor;
    };
    for (const row &r :
         {row{0, 1.0}, row{1, 0.8329136893713077}, row{2, 1.0}, row{3, 0.8329136893713077}}) {
        SCOPED_TRACE(r.flag);
        for (int woody : {0, 1}) {
            SCOPED_TRACE(woody);
            plant_day d;
            d.epc.woody = woody;
            d.epc.acclimation_flag = r.flag;
            d.metv.tavg10_ra = 30.0;
            ASSERT_EQ(d.run(), 0);
            EXPECT_NEAR(d.cf.leaf_day_mr, 0.0004 * r.factor, 1e-17);
            EXPECT_NEAR(d.cf.leaf_night_mr, 0.0004 * r.factor, 1e-17);
            EXPECT_NEAR(d.cf.froot_mr, 0.00032 * r.factor, 1e-17);
            EXPECT_NEAR(d.cf.fruit_mr, 0.0002 * r.factor, 1e-17);
            EXPECT_NEAR(d.cf.softstem_mr, (woody != 0 ? 0.0 : 0.0005) * r.factor, 1e-17);
            EXPECT_NEAR(d.cf.livestem_mr, (woody != 0 ? 0.0006 : 0.0) * r.factor, 1e-17);
            EXPECT_NEAR(d.cf.livecroot_mr, (woody != 0 ? 0.00024 : 0.0) * r.factor, 1e-17);
            EXPECT_DOUBLE_EQ(d.epv.dlmr_area_sun, 0.38544914075677544);
        }
    }
}

TEST(MaintResp, RootedLayerCountOutOfRangeFails)
{
    plant_day d;
    d.epv.n_rootlayers = 8;
    std::string out;
    {
        console_capture cap(out);
        EXPECT_EQ(d.run(), 1);
    }
    EXPECT_EQ(out, "ERROR: number of rooted layers (8) out of range (maint_resp)\n");
}

} // namespace
} // namespace zan
