// Soil mineral nitrogen of one day: sharing the soil-process and uptake flux among the rooted
// layers (including layers and root zones that cannot supply it and releases into an empty root
// zone), deposition and fixation, leaching and diffusion with the water fluxes, the fixed
// deepest layer; nitrogen is neither lost nor created.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "soil/soil_fixture.h"
#include "zan/console.h"
#include "zan/soil.h"

namespace zan {
namespace {

using test::layers;

struct n_day {
    epconst_struct epc;
    siteconst_struct sitec = test::uniform_site();
    epvar_struct epv;
    nstate_struct ns;
    nflux_struct nf;
    wstate_struct ws;
    wflux_struct wf;

    // Three rooted layers, the roots reaching halfway into layer 2 (0.3 to 0.6 m).
    explicit n_day(const layers &sminn)
    {
        epc.mobilen_prop = 0.1;
        epv.n_rootlayers = 3;
        epv.rooting_depth = 0.45;
        epv.rootlength_prop = {0.5, 0.3, 0.2, 0, 0, 0, 0};
        ns.sminn = sminn;
        ns.sminn_RZ = sminn[0] + sminn[1] + 0.5 * sminn[2];
        ws.soilw = {30, 60, 90, 120, 300, 300, 2100};
    }
    int run() { return multilayer_sminn(epc, sitec, epv, ns, nf, ws, wf); }
};

double total(const nstate_struct &ns)
{
    double sum = ns.npool;
    for (double n : ns.sminn) {
        sum += n;
    }
    return sum;
}

struct uptake_case {
    const char *name;
    layers sminn;     // kgN/m2 at the start of the day
    double soil_sum;  // sminn_to_soil_SUM: net flux into soil organic matter
    double to_npool;  // plant uptake
    double denitrif;  // denitrification
    layers to_soil;   // expected share taken from each layer
    double shortfall; // expected demand the root zone could not supply
};

// Names the case in test listings.
void PrintTo(const uptake_case &c, std::ostream *os)
{
    *os << c.name;
}

class MineralNitrogenUptake : public ::testing::TestWithParam<uptake_case> {};

TEST_P(MineralNitrogenUptake, SharesTheFluxAndConservesNitrogen)
{
    const uptake_case c = GetParam();
    n_day d(c.sminn);
    d.nf.sminn_to_soil_SUM = c.soil_sum;
    d.nf.sminn_to_npool = c.to_npool;
    d.nf.sminn_to_denitrif = c.denitrif;
    d.nf.ndep_to_sminn = 1e-4;
    d.nf.nfix_to_sminn = 2e-4;
    const nstate_struct before = d.ns;
    std::string out;
    {
        console_capture cap(out);
        ASSERT_EQ(d.run(), 0);
    }
    for (std::size_t l = 0; l < 7; ++l) {
        EXPECT_NEAR(d.nf.sminn_to_soil[l], c.to_soil[l], 1e-15) << "layer " << l;
    }
    EXPECT_NEAR(d.ns.sminn_shortfall_src, c.shortfall, 1e-15);
    EXPECT_NEAR(d.nf.sminn_to_soil_SUM, c.soil_sum - c.shortfall, 1e-15);
    EXPECT_EQ(out, c.shortfall > 0 ? "WARNING: limited sminn_to_soil (multilayer_sminn)\n" : "");
    EXPECT_NEAR(d.ns.npool, c.to_npool, 1e-18);
    EXPECT_EQ(d.ns.ndep_src, 1e-4);
    EXPECT_EQ(d.ns.nfix_src, 2e-4);
    // Fixation by root length: 0.5, 0.3, 0.2 of 2e-4; deposition into the top layer.
    EXPECT_NEAR(d.ns.sminn[1], c.sminn[1] - c.to_soil[1] + 0.6e-4, 1e-15);

    // The soil organic matter and the denitrification sink received sminn_to_soil_SUM and
    // sminn_to_denitrif from other routines; what the soil could not give is a source here.
    const double sources = 1e-4 + 2e-4 + (d.ns.BNDRYsrc - before.BNDRYsrc) +
                           (d.ns.sminn_shortfall_src - before.sminn_shortfall_src);
    const double sinks = (d.ns.nvol_snk - before.nvol_snk) + c.soil_sum + c.denitrif;
    EXPECT_NEAR(total(d.ns) - total(before), sources - sinks, 1e-16);
}

// Hand-computed. Root zone: layers 0 and 1 and half of layer 2. The flux is shared by content
// (the deepest rooted layer takes the remainder); a layer short of its share gives what it
// holds and the others make up the rest in proportion to their content; only what the whole
// root zone lacks is a shortfall. An empty root zone takes a release by root length.
INSTANTIATE_TEST_SUITE_P(Cases, MineralNitrogenUptake,
                         ::testing::Values(uptake_case{"uptake_within_content",
                                                       {4e-3, 3e-3, 2e-3, 1e-3, 1e-3, 5e-4, 1e-4},
                                                       2e-3,
                                                       1e-3,
                                                       5e-4,
                                                       {1.75e-3, 1.3125e-3, 0.4375e-3, 0, 0, 0, 0},
                                                       0.0},
                                           uptake_case{"release",
                                                       {4e-3, 3e-3, 2e-3, 1e-3, 1e-3, 5e-4, 1e-4},
                                                       -3e-3,
                                                       1e-3,
                                                       0.0,
                                                       {-1e-3, -0.75e-3, -0.25e-3, 0, 0, 0, 0},
                                                       0.0},
                                           uptake_case{"layers_short_taken_from_the_others",
                                                       {1e-4, 3e-3, 2e-3, 1e-3, 1e-3, 5e-4, 1e-4},
                                                       5e-3,
                                                       0.0,
                                                       0.0,
                                                       {1e-4, 3e-3, 1.9e-3, 0, 0, 0, 0},
                                                       0.0},
                                           uptake_case{"root_zone_short",
                                                       {1e-4, 3e-3, 2e-3, 1e-3, 1e-3, 5e-4, 1e-4},
                                                       5e-3,
                                                       1e-3,
                                                       0.0,
                                                       {1e-4, 3e-3, 2e-3, 0, 0, 0, 0},
                                                       9e-4},
                                           uptake_case{"empty_root_zone_release",
                                                       {0, 0, 0, 1e-3, 1e-3, 5e-4, 1e-4},
                                                       -1e-3,
                                                       0.0,
                                                       0.0,
                                                       {-5e-4, -3e-4, -2e-4, 0, 0, 0, 0},
                                                       0.0},
                                           uptake_case{"empty_root_zone_demand",
                                                       {0, 0, 0, 1e-3, 1e-3, 5e-4, 1e-4},
                                                       1e-3,
                                                       0.0,
                                                       0.0,
                                                       {0, 0, 0, 0, 0, 0, 0},
                                                       1e-3}),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(MineralNitrogen, LeachingAndDiffusionWithTheWaterFluxes)
{
    n_day d({4e-3, 3e-3, 2e-3, 1e-3, 1e-3, 5e-4, 1e-4});
    d.wf.soilw_percolated = {3, 2, 1, 0, 0, 0.5, 0};
    d.wf.soilw_diffused = {0.5, -1, 0, 0, 0, -2, 0};
    ASSERT_EQ(d.run(), 0);
    // Hand-computed with a mobile share 0.1: downward at the upper layer's concentration
    // (layer 0: 0.1 x 4e-3 / 30 per mm over 3 + 0.5 mm), upward at the lower layer's
    // (boundary 1: 0.1 x 2e-3 / 90 per mm over -1 mm).
    const layers leached = {4.6666666666667e-05, 1e-05, 2.2222222222222e-06, 0, 0,
                            8.3333333333333e-08, 0};
    const layers diffused = {0, -2.2222222222222e-06, 0, 0, 0, -9.5238095238095e-09, 0};
    const layers sminn = {0.0039533333333333,
                          0.0030388888888889,
                          0.0020055555555556,
                          0.0010022222222222,
                          0.001,
                          0.00049992619047619,
                          1e-4};
    for (std::size_t l = 0; l < 7; ++l) {
        EXPECT_NEAR(d.nf.sminn_leached[l], leached[l], 1e-17) << "layer " << l;
        EXPECT_NEAR(d.nf.sminn_diffused[l], diffused[l], 1e-17) << "layer " << l;
        EXPECT_NEAR(d.ns.sminn[l], sminn[l], 1e-16) << "layer " << l;
    }
    // What crosses into the deepest layer leaves the profile; the deepest layer is reset.
    EXPECT_NEAR(d.ns.nleached_snk, 8.3333333333333e-08, 1e-20);
    EXPECT_NEAR(d.ns.ndiffused_snk, -9.5238095238095e-09, 1e-21);
    EXPECT_NEAR(d.ns.BNDRYsrc, -7.380952380952e-08, 1e-19);
    EXPECT_NEAR(d.ns.sminn_RZ, sminn[0] + sminn[1] + 0.5 * sminn[2], 1e-18);
}

TEST(MineralNitrogen, TransportNeverEmptiesALayerBelowZero)
{
    n_day d({4e-3, 3e-3, 2e-3, 1e-3, 1e-3, 5e-4, 1e-4});
    d.epc.mobilen_prop = 1.0;
    // Layer 0 would lose 200/30 of its content downward; layer 3 would lose 300/120 of its
    // content upward into layer 2.
    d.wf.soilw_percolated = {200, 0, 0, 0, 0, 0, 0};
    d.wf.soilw_diffused = {0, 0, -300, 0, 0, 0, 0};
    const nstate_struct before = d.ns;
    ASSERT_EQ(d.run(), 0);
    EXPECT_EQ(d.ns.sminn[0], 0.0);
    EXPECT_EQ(d.ns.sminn[3], 0.0);
    EXPECT_NEAR(d.nf.sminn_leached[0], 4e-3, 1e-18);
    EXPECT_NEAR(d.nf.sminn_diffused[2], -1e-3, 1e-18);
    EXPECT_NEAR(total(d.ns), total(before), 1e-17);
}

TEST(MineralNitrogen, NegativeContentOfARootedLayerStopsTheRun)
{
    n_day d({-1e-6, 3e-3, 2e-3, 1e-3, 1e-3, 5e-4, 1e-4});
    d.nf.sminn_to_soil_SUM = 1e-3;
    std::string out;
    {
        console_capture cap(out);
        EXPECT_EQ(d.run(), 1);
    }
    EXPECT_EQ(out, "Fatal error: negative N content (multilayer_sminn)\n");
}

} // namespace
} // namespace zan
