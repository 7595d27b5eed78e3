// Ploughing: the mixing of the top layers (water to one relative wetness, mineral nitrogen,
// temperature, texture), the plant and dead biomass turned into the ploughing pool, its
// dissolution into the litter, the depth codes and the bookkeeping.
#include <gtest/gtest.h>

#include <string>

#include "mgm_test_util.h"
#include "zan/console.h"
#include "zan/management.h"

namespace zan {
namespace {

struct field {
    control_struct ctrl;
    epconst_struct epc;
    siteconst_struct sitec;
    metvar_struct metv;
    epvar_struct epv;
    ploughing_struct PLG;
    cflux_struct cf;
    nflux_struct nf;
    wflux_struct wf;
    cstate_struct cs;
    nstate_struct ns;
    wstate_struct ws;

    explicit field(double depth_code, double dissolution = 0.1)
    {
        epc.storage_MGMmort = 1.0;
        for (double *f : {&epc.leaflitr_flab, &epc.frootlitr_flab, &epc.fruitlitr_flab,
                          &epc.softstemlitr_flab}) {
            *f = 0.25;
        }
        for (double *f : {&epc.leaflitr_fucel, &epc.frootlitr_fucel, &epc.fruitlitr_fucel,
                          &epc.softstemlitr_fucel}) {
            *f = 0.5;
        }
        for (double *f : {&epc.leaflitr_fscel, &epc.frootlitr_fscel, &epc.fruitlitr_fscel,
                          &epc.softstemlitr_fscel, &epc.leaflitr_flig, &epc.frootlitr_flig,
                          &epc.fruitlitr_flig, &epc.softstemlitr_flig}) {
            *f = 0.125;
        }
        const double depth[N_SOILLAYERS] = {0.1, 0.3, 0.6, 1.0, 2.0, 3.0, 10.0};
        double top = 0.0;
        for (std::size_t l = 0; l < N_SOILLAYERS; ++l) {
            sitec.soillayer_depth[l] = depth[l];
            sitec.soillayer_thickness[l] = depth[l] - top;
            top = depth[l];
            sitec.vwc_hw[l] = 0.05;
            sitec.vwc_sat[l] = 0.45;
            sitec.sand[l] = 40.0;
            sitec.silt[l] = 40.0;
            sitec.clay[l] = 20.0;
            ws.soilw[l] = 0.3 * sitec.soillayer_thickness[l] * 1000.0;
            ns.sminn[l] = 0.001;
            metv.tsoil[l] = 5.0;
        }
        PLG.PLG_flag = 1;
        PLG.mgmd = 0;
        PLG.PLGdays_array = test::one_event(0, 100.0);
        PLG.PLGdepths_array = test::one_event(0, depth_code);
        PLG.dissolv_coeff_array = test::one_event(0, dissolution);

        cs.leafc = 0.1;
        cs.leafc_storage = 0.01;
        cs.frootc = 0.2;
        cs.frootc_transfer = 0.02;
        cs.fruitc = 0.05;
        cs.softstemc = 0.15;
        cs.gresp_transfer = 0.004;
        cs.livestemc = 0.7; // wood is never ploughed
        cs.deadcrootc = 0.9;
        cs.STDB_litr2c = 0.03;
        cs.STDBc = 0.03;
        cs.CTDB_litr1c = 0.02;
        cs.CTDB_litr4c = 0.01;
        cs.CTDB_cwdc = 0.5;
        ns.leafn = 0.004;
        ns.frootn = 0.005;
        ns.retransn = 0.001;
        ns.STDB_litr2n = 0.0006;
        ns.STDBn = 0.0006;
        ns.CTDB_litr1n = 0.0004;
        ws.canopyw = 0.5;
    }

    int run() { return ploughing(ctrl, epc, sitec, metv, epv, PLG, cf, nf, wf, cs, ns, ws); }
};

double water(const wstate_struct &ws, int layers)
{
    double total = 0.0;
    for (int l = 0; l < layers; ++l) {
        total += ws.soilw[static_cast<std::size_t>(l)];
    }
    return total;
}

TEST(Ploughing, MixedLayersOfOneSoilShareWaterNitrogenAndHeatByThickness)
{
    field f(2.0);
    f.ws.soilw[0] = 20.0; // kg/m2 in 0.1 m
    f.ws.soilw[1] = 40.0; // kg/m2 in 0.2 m
    f.ns.sminn[0] = 0.003;
    f.ns.sminn[1] = 0.0;
    f.metv.tsoil[0] = 12.0;
    f.metv.tsoil[1] = 6.0;
    std::string out;
    console_capture cap(out);
    ASSERT_EQ(f.run(), 0);
    EXPECT_EQ(out, "Medium ploughing at 10-30 cm (ploughing)\n");
    // Hand-computed: a third and two thirds of 60 kg/m2 and of 0.003 kgN/m2; heat by thickness.
    EXPECT_NEAR(f.ws.soilw[0], 20.0, 1e-12);
    EXPECT_NEAR(f.ws.soilw[1], 40.0, 1e-12);
    EXPECT_NEAR(f.epv.vwc[0], 0.2, 1e-12);
    EXPECT_NEAR(f.epv.vwc[1], 0.2, 1e-12);
    EXPECT_NEAR(f.ns.sminn[0], 0.001, 1e-15);
    EXPECT_NEAR(f.ns.sminn[0] + f.ns.sminn[1], 0.003, 1e-18);
    EXPECT_NEAR(f.metv.tsoil[0], 8.0, 1e-12);
    EXPECT_NEAR(f.metv.tsoil[1], 8.0, 1e-12);
    EXPECT_EQ(f.metv.tsoil_surface, f.metv.tsoil[0]);
    EXPECT_EQ(f.metv.tsoil_surface_pre, f.metv.tsoil[0]);
    EXPECT_EQ(f.metv.tsoil[2], 5.0); // below the plough
    EXPECT_EQ(f.ws.soilw[2], 0.3 * 0.3 * 1000.0);
}

// Two textures near saturation: a sandy top layer and a clay layer below. One volumetric
// content for both would lift the sand above its saturation; one relative wetness keeps
// both layers within their limits and the total.
TEST(Ploughing, TwoTexturesNearSaturationMixToOneRelativeWetness)
{
    field f(2.0);
    f.sitec.vwc_hw[0] = 0.02;
    f.sitec.vwc_sat[0] = 0.38;
    f.sitec.vwc_hw[1] = 0.12;
    f.sitec.vwc_sat[1] = 0.52;
    f.ws.soilw[0] = 0.37 * 100.0; // 0.1 m at 0.37 m3/m3
    f.ws.soilw[1] = 0.51 * 200.0; // 0.2 m at 0.51 m3/m3
    const double total = f.ws.soilw[0] + f.ws.soilw[1];
    ASSERT_EQ(f.run(), 0);
    EXPECT_NEAR(water(f.ws, 2), total, 1e-12);
    double wetness[2];
    for (std::size_t l = 0; l < 2; ++l) {
        EXPECT_GE(f.epv.vwc[l], f.sitec.vwc_hw[l]) << l;
        EXPECT_LE(f.epv.vwc[l], f.sitec.vwc_sat[l]) << l;
        wetness[l] = (f.epv.vwc[l] - f.sitec.vwc_hw[l]) / (f.sitec.vwc_sat[l] - f.sitec.vwc_hw[l]);
    }
    // Hand-computed: (37 + 102 - 2 - 24) / (36 + 80) kg/m2.
    EXPECT_NEAR(wetness[0], 113.0 / 116.0, 1e-12);
    EXPECT_NEAR(wetness[1], 113.0 / 116.0, 1e-12);
}

TEST(Ploughing, TextureOfTheMixedLayersIsTheirPlainMean)
{
    field f(3.0);
    const double sand[3] = {20.0, 40.0, 60.0};
    const double silt[3] = {50.0, 30.0, 10.0};
    for (std::size_t l = 0; l < 3; ++l) {
        f.sitec.sand[l] = sand[l];
        f.sitec.silt[l] = silt[l];
    }
    std::string out;
    console_capture cap(out);
    ASSERT_EQ(f.run(), 0);
    EXPECT_EQ(out, "Deep ploughing at 30-60 cm (ploughing)\n");
    for (std::size_t l = 0; l < 3; ++l) {
        EXPECT_DOUBLE_EQ(f.sitec.sand[l], 40.0);
        EXPECT_DOUBLE_EQ(f.sitec.silt[l], 30.0);
        EXPECT_DOUBLE_EQ(f.sitec.clay[l], 30.0);
    }
    EXPECT_EQ(f.sitec.sand[3], 40.0);
}

TEST(Ploughing, NonWoodyPlantAndDeadBiomassGoIntoThePoolThatDissolves)
{
    field f(1.0, 0.1);
    const cstate_struct before = f.cs;
    std::string out;
    console_capture cap(out);
    ASSERT_EQ(f.run(), 0);
    EXPECT_EQ(out, "Shallow ploughing at 0-10 cm (ploughing)\n");

    // The plant keeps only its wood; the reserves go too (storage_MGMmort 1).
    for (double pool :
         {f.cs.leafc, f.cs.leafc_storage, f.cs.frootc, f.cs.frootc_transfer, f.cs.fruitc,
          f.cs.softstemc, f.cs.gresp_transfer, f.cs.STDB_litr2c, f.cs.STDBc, f.cs.CTDB_litr1c,
          f.cs.CTDB_litr4c, f.ns.leafn, f.ns.retransn, f.ns.STDB_litr2n, f.ns.CTDB_litr1n}) {
        EXPECT_EQ(pool, 0.0);
    }
    EXPECT_EQ(f.cs.livestemc, 0.7);
    EXPECT_EQ(f.cs.deadcrootc, 0.9);
    EXPECT_EQ(f.cs.CTDB_cwdc, 0.5); // woody debris is not ploughed
    EXPECT_NEAR(f.cf.STDBc_to_PLG, 0.03, 1e-15);
    EXPECT_NEAR(f.cf.CTDBc_to_PLG, 0.03, 1e-15);

    // Everything turned under is in the pool or, for its tenth, already in the litter.
    const double plant = 0.1 + 0.01 + 0.2 + 0.02 + 0.05 + 0.15 + 0.004;
    const double turned_under = plant + 0.03 + 0.03;
    const double released =
        f.cf.PLG_to_litr1c + f.cf.PLG_to_litr2c + f.cf.PLG_to_litr3c + f.cf.PLG_to_litr4c;
    EXPECT_NEAR(released, 0.1 * turned_under, 1e-15);
    EXPECT_NEAR(f.cs.PLG_cpool, 0.9 * turned_under, 1e-15);
    EXPECT_NEAR(f.cs.litr2c - before.litr2c, f.cf.PLG_to_litr2c, 1e-15);
    // Classes: the dead biomass keeps its own (standing dead 0.03 unshielded cellulose,
    // cut-down 0.02 labile and 0.01 lignin).
    const double organs = 0.1 + 0.2 + 0.05 + 0.15;
    EXPECT_NEAR(f.PLG.PLG_pool_litr2c, 0.9 * (organs * 0.5 + 0.03), 1e-15);
    EXPECT_NEAR(f.PLG.PLG_pool_litr4c, 0.9 * (organs * 0.125 + 0.01), 1e-15);

    // Accounts: the plant and standing dead biomass leave through PLGsnk (standing dead also
    // through SNSCsrc), the pool's release enters the litter through PLGsrc, canopy water
    // goes to its own sink.
    EXPECT_NEAR(f.cs.PLGsnk, plant + 0.03, 1e-15);
    EXPECT_NEAR(f.cs.SNSCsrc, 0.03, 1e-15);
    EXPECT_NEAR(f.cs.PLGsrc, released, 1e-15);
    EXPECT_NEAR(f.ns.PLGsnk, 0.004 + 0.005 + 0.001 + 0.0006, 1e-15);
    EXPECT_EQ(f.ws.canopyw, 0.0);
    EXPECT_EQ(f.ws.canopyw_PLGsnk, 0.5);

    // The next days release a tenth of what is left.
    f.PLG.mgmd = -1;
    f.cf = cflux_struct{};
    const double pool = f.cs.PLG_cpool;
    ASSERT_EQ(f.run(), 0);
    EXPECT_NEAR(f.cs.PLG_cpool, 0.9 * pool, 1e-15);
    EXPECT_EQ(f.cf.CTDBc_to_PLG, 0.0);
}

TEST(Ploughing, DissolutionFractionZeroKeepsThePoolUntilTheNextPloughing)
{
    field f(1.0, 0.0);
    ASSERT_EQ(f.run(), 0);
    const double pool = f.cs.PLG_cpool;
    EXPECT_GT(pool, 0.0);
    f.PLG.mgmd = -1;
    ASSERT_EQ(f.run(), 0);
    EXPECT_EQ(f.cs.PLG_cpool, pool);
    EXPECT_EQ(f.cf.PLG_to_litr1c, 0.0);
    // A remainder below round-off goes to the litter at once.
    f.PLG.PLG_pool_litr1c = 5e-11;
    f.PLG.PLG_pool_litr3n = 2e-12;
    ASSERT_EQ(f.run(), 0);
    EXPECT_EQ(f.PLG.PLG_pool_litr1c, 0.0);
    EXPECT_EQ(f.PLG.PLG_pool_litr3n, 0.0);
    EXPECT_EQ(f.cs.PLG_cpool, 0.0);
    EXPECT_EQ(f.ns.PLG_npool, 0.0);
}

TEST(Ploughing, DepthCodeOtherThanOneTwoOrThreeFailsAfterTheDaysWork)
{
    struct depth_case {
        double code;
        const char *message;
    };
    const depth_case cases[] = {
        {2.5, "Error: incorrect ploughing depth data(1, 2 or 3) (ploughing)\n"},
        {0.0, "Error: missing ploughing depth data (ploughing)\n"},
        {4.0, "Error: missing ploughing depth data (ploughing)\n"},
    };
    for (const auto &c : cases) {
        field f(c.code);
        f.ws.soilw[0] = 20.0;
        f.ws.soilw[1] = 90.0;
        std::string out;
        console_capture cap(out);
        EXPECT_EQ(f.run(), 1) << c.code;
        EXPECT_EQ(out, c.message);
        EXPECT_EQ(f.ws.soilw[0], 20.0) << "no layer is mixed";
        EXPECT_EQ(f.cs.leafc, 0.0) << "the plant is still turned under";
    }
}

} // namespace
} // namespace zan
