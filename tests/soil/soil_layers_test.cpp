// Hydraulic state of the layers (content, potential, pF, means, trimming at saturation) and
// the rooting depth with its rooted layers, root distribution and root-zone mineral nitrogen.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "soil/soil_fixture.h"
#include "zan/console.h"
#include "zan/soil.h"

namespace zan {
namespace {

using test::layers;

TEST(HydrolParams, PotentialPfAndMeansOfTheLayers)
{
    const siteconst_struct sitec = test::uniform_site();
    wstate_struct ws;
    epvar_struct epv;
    test::set_contents(sitec, {0.1, 0.2, 0.3, 0.4, 0.2, 0.3, 0.45}, ws, epv);
    ASSERT_EQ(multilayer_hydrolparams(sitec, ws, epv), 0);
    // Hand-computed: psi = -0.001 (vwc / 0.5)^-4 MPa, pF = log10(|psi| x 10000).
    const layers psi = {-0.625,     -0.0390625,     -0.00771604938, -0.00244140625,
                        -0.0390625, -0.00771604938, -0.00152415790};
    const layers pF = {3.79588002, 2.59176003, 1.88739500, 1.38764005,
                       2.59176003, 1.88739500, 1.18302996};
    for (std::size_t l = 0; l < 7; ++l) {
        EXPECT_NEAR(epv.psi[l], psi[l], 1e-11) << "layer " << l;
        EXPECT_NEAR(epv.pF[l], pF[l], 1e-8) << "layer " << l;
    }
    // Thickness-weighted over the top 3 m: (0.01 + 0.04 + 0.09 + 0.16 + 0.2 + 0.3) / 3.
    EXPECT_NEAR(epv.vwc_avg, 0.8 / 3.0, 1e-15);
    EXPECT_NEAR(epv.psi_avg, -0.0401274755658, 1e-12);
    EXPECT_EQ(ws.deeppercolation_snk, 0.0);
}

struct saturation_case {
    const char *name;
    double over;      // m3/m3 above saturation in layer 2
    int status;       // expected
    double trimmed;   // kg/m2 counted as deep percolation
    const char *text; // console output
};

// Names the case in test listings.
void PrintTo(const saturation_case &c, std::ostream *os)
{
    *os << c.name;
}

class HydrolParamsAtSaturation : public ::testing::TestWithParam<saturation_case> {};

TEST_P(HydrolParamsAtSaturation, TrimsSlightExcessAndStopsOnALargeOne)
{
    const saturation_case c = GetParam();
    const siteconst_struct sitec = test::uniform_site();
    wstate_struct ws;
    epvar_struct epv;
    layers vwc = test::same_in_all(0.3);
    vwc[2] = 0.5 + c.over;
    test::set_contents(sitec, vwc, ws, epv);
    const double before = ws.soilw[2];
    std::string out;
    {
        console_capture cap(out);
        EXPECT_EQ(multilayer_hydrolparams(sitec, ws, epv), c.status);
    }
    EXPECT_EQ(out, c.text);
    // Hand-computed: the excess over 0.3 m is excess x 300 kg/m2.
    EXPECT_NEAR(ws.deeppercolation_snk, c.trimmed, 1e-12);
    EXPECT_NEAR(ws.soilw[2], before - c.trimmed, 1e-12);
    EXPECT_NEAR(epv.vwc[2], (c.status == 0) ? 0.5 : 0.5 + c.over, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HydrolParamsAtSaturation,
    ::testing::Values(saturation_case{"exactly_saturated", 0.0, 0, 0.0, ""},
                      saturation_case{"slightly_over", 0.0005, 0, 0.15, ""},
                      saturation_case{"clearly_over", 0.002, 1, 0.0,
                                      "Fatal error: soil water content is higher than saturation "
                                      "value (multilayer_hydrolparams)\n"}),
    [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------------------------

struct root_day {
    control_struct ctrl;
    epconst_struct epc;
    siteconst_struct sitec = test::uniform_site();
    phenology_struct phen;
    planting_struct PLT;
    harvesting_struct HRV;
    epvar_struct epv;
    nstate_struct ns;

    root_day()
    {
        epc.max_rootzone_depth = 1.2;
        epc.rootdistrib_param = 3.0;
        epc.maturity_coeff = 0.5;
        phen.onday = 100;
        phen.offday = 300;
        ns.sminn = {1e-3, 2e-3, 3e-3, 4e-3, 5e-3, 6e-3, 7e-3};
    }
    int run() { return multilayer_rootdepth(ctrl, epc, sitec, phen, PLT, HRV, epv, ns); }
};

struct depth_case {
    const char *name;
    int woody;
    int yday;
    int afterHRV;
    double max_depth;
    double maturity_coeff;
    double depth; // expected rooting depth, m
    int n_rootlayers;
    double sminn_RZ; // kgN/m2
};

// Names the case in test listings.
void PrintTo(const depth_case &c, std::ostream *os)
{
    *os << c.name;
}

class RootingDepth : public ::testing::TestWithParam<depth_case> {};

TEST_P(RootingDepth, FollowsTheLifeFormAndTheSeason)
{
    const depth_case c = GetParam();
    root_day d;
    d.epc.woody = c.woody;
    d.epc.max_rootzone_depth = c.max_depth;
    d.epc.maturity_coeff = c.maturity_coeff;
    d.ctrl.yday = c.yday;
    d.phen.pday = c.yday; // in the north the day of the phenological year is the day of the year
    d.HRV.afterHRV = c.afterHRV;
    ASSERT_EQ(d.run(), 0);
    EXPECT_NEAR(d.epv.rooting_depth, c.depth, 1e-12);
    EXPECT_EQ(d.epv.n_rootlayers, c.n_rootlayers);
    EXPECT_NEAR(d.ns.sminn_RZ, c.sminn_RZ, 1e-15);
    double sum = 0.0;
    for (double p : d.epv.rootlength_prop) {
        sum += p;
    }
    EXPECT_NEAR(sum, 1.0, 1e-15);
}

// Hand-computed with onset 100, offset 300, no planting (planting day = onset), maximum 1.2 m
// unless stated; sminn 1, 2, 3, ... g/m2 by layer (root zone: full layers plus the rooted part
// of the deepest one).
INSTANTIATE_TEST_SUITE_P(Cases, RootingDepth,
                         ::testing::Values(
                             // woody: maximum depth, 5 layers, 1+2+3+4 g + 5 g x (1.2 - 1) / 1
                             depth_case{"woody", 1, 10, 0, 1.2, 0.5, 1.2, 5, 11e-3},
                             depth_case{"woody_exactly_0_3", 1, 10, 0, 0.3, 0.5, 0.3, 2, 3e-3},
                             depth_case{"woody_just_beyond_0_3", 1, 10, 0, 0.3000001, 0.5,
                                        0.3000001, 3, 3e-3 + 3e-3 * 1e-7 / 0.3},
                             // grass before planting: minimal depth, one layer, all roots on top
                             depth_case{"before_planting", 0, 50, 0, 1.2, 0.5, 1e-10, 1, 1e-3},
                             // planting day: max / (1 + 44.2)
                             depth_case{"planting_day", 0, 100, 0, 1.2, 0.5, 1.2 / 45.2, 1, 1e-3},
                             // maturity at 100 + 0.5 x 200: max / (1 + 44.2 exp(-8.5))
                             depth_case{"maturity_day", 0, 200, 0, 1.2, 0.5, 1.1893042280143, 5,
                                        10e-3 + 5e-3 * 0.1893042280143},
                             // maturity on the planting day: the growth period is taken as one day
                             depth_case{"one_day_growth_period", 0, 101, 0, 1.2, 0.0,
                                        1.1893042280143, 5, 10e-3 + 5e-3 * 0.1893042280143},
                             depth_case{"after_harvest", 0, 150, 1, 1.2, 0.5, 1e-10, 1, 1e-3},
                             // decline from the offset day: max - (yday - 300) / 65 x max
                             depth_case{"offset_day", 0, 300, 0, 1.2, 0.5, 1.2, 5, 11e-3},
                             depth_case{"declining", 0, 332, 0, 1.2, 0.5, 1.2 - 32.0 / 65.0 * 1.2,
                                        4, 6e-3 + 4e-3 * (1.2 - 32.0 / 65.0 * 1.2 - 0.6) / 0.4},
                             depth_case{"after_harvest_late", 0, 340, 1, 1.2, 0.5, 1e-10, 1, 1e-3}),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(RootingDepth, ExponentialRootDistribution)
{
    root_day d;
    d.epc.woody = 1;
    ASSERT_EQ(d.run(), 0);
    EXPECT_EQ(d.epv.n_maxrootlayers, 5);
    // Hand-computed: 3 x (thickness / 1.2) x exp(-3 x midpoint / 1.2), normalised.
    const layers share = {
        0.229456331669, 0.315405753414, 0.253236801203, 0.140753072542, 0.061148041171, 0, 0};
    for (std::size_t l = 0; l < 7; ++l) {
        EXPECT_NEAR(d.epv.rootlength_prop[l], share[l], 1e-12) << "layer " << l;
    }
}

TEST(RootingDepth, PlantingDayOfTheYearFromTheEventTable)
{
    root_day d;
    d.PLT.PLT_flag = 2;
    d.PLT.PLTdays_array[0] = {120, 130};
    d.ctrl.simyr = 1;
    d.ctrl.yday = 130;
    d.phen.pday = 130;
    ASSERT_EQ(d.run(), 0);
    EXPECT_NEAR(d.epv.rooting_depth, 1.2 / 45.2, 1e-15);

    d.ctrl.simyr = 2; // no row for this year
    std::string out;
    {
        console_capture cap(out);
        EXPECT_EQ(d.run(), 1);
    }
    EXPECT_EQ(out, "Error in multilayer_rootdepth: no planting day for simulation year 2\n");
}

// Nothing is planted in the spin-up phase: the roots grow from the onset day, as without a
// planting table, and a spin-up year beyond the table's rows is no error. The transient phase
// (spinup 2) follows the table again.
TEST(RootingDepth, SpinupPhaseIgnoresThePlantingTable)
{
    root_day d;
    d.PLT.PLT_flag = 2;
    d.PLT.PLTdays_array[0] = {120, 130};
    d.ctrl.spinup = 1;
    d.ctrl.simyr = 57;
    d.ctrl.yday = 100;
    d.phen.pday = 100;
    ASSERT_EQ(d.run(), 0);
    EXPECT_NEAR(d.epv.rooting_depth, 1.2 / 45.2, 1e-15); // onset day: max / (1 + 44.2)

    d.ctrl.spinup = 2;
    d.ctrl.simyr = 1;
    ASSERT_EQ(d.run(), 0);
    EXPECT_EQ(d.epv.rooting_depth, 1e-10); // day 100, before planting on day 130
}

// A crop sown in autumn (calendar day 320, after the offset day 300; maturity day 200): it
// roots from its planting day on, through the winter and the next season until the harvest,
// counted from the planting day in the previous year. Hand-computed: the growth period runs
// from day 320 to day 200 of the next year, 245 days.
TEST(RootingDepth, AutumnSownCropRootsThroughTheWinterIntoTheNextSeason)
{
    const double max = 1.2;
    const auto logistic = [&](double since) {
        return max / (1.0 + 44.2 * std::exp(-8.5 * since / 245.0));
    };
    struct row {
        const char *name;
        int flag, simyr, yday;
        int afterHRV;
        double depth;
    };
    const row rows[] = {
        {"planting_day", 1, 0, 320, 0, max / 45.2},
        {"first_winter", 1, 0, 364, 0, logistic(44)},
        {"new_year", 1, 1, 0, 0, logistic(45)},
        {"next_spring", 1, 1, 120, 0, logistic(165)},
        {"maturity", 1, 1, 200, 0, logistic(245)},
        // a management file: last year's row holds the autumn sowing, this year's a later one
        {"from_file_next_spring", 2, 1, 120, 0, logistic(165)},
        {"harvested", 1, 1, 250, 1, 1e-10},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.name);
        root_day d;
        d.epc.max_rootzone_depth = max;
        d.PLT.PLT_flag = r.flag;
        d.PLT.PLTdays_array[0] =
            r.flag == 2 ? std::vector<double>{320, 330} : std::vector<double>{320};
        d.PLT.afterPLT = 1 - r.afterHRV;
        d.HRV.afterHRV = r.afterHRV;
        d.ctrl.simyr = r.simyr;
        d.ctrl.yday = r.yday;
        d.phen.pday = r.yday;
        ASSERT_EQ(d.run(), 0);
        EXPECT_NEAR(d.epv.rooting_depth, r.depth, 1e-12);
    }
}

// A southern site (latitude -35) with onset 100, offset 300 and maturity at 200 of the
// phenological year, which runs from calendar day 183 to 182: calendar day y is day
// (y + 182) mod 365 of it (283 -> 100, 18 -> 200, 150 -> 332, 300 -> 117). The season's
// days and the planting day are compared in that count; hand-computed depths as in the
// northern table (maximum 1.2 m).
TEST(RootingDepth, SouthernSeasonInDaysOfThePhenologicalYear)
{
    struct row {
        const char *name;
        int yday, pday;    // calendar day and its day of the phenological year
        double plant_yday; // calendar day of the planting event, -1 without planting
        double depth;      // expected, m
    };
    const row rows[] = {
        // onset day without planting: max / (1 + 44.2)
        {"onset_day", 283, 100, -1, 1.2 / 45.2},
        // maturity day 200 (calendar day 18): max / (1 + 44.2 exp(-8.5))
        {"maturity_day", 18, 200, -1, 1.1893042280143},
        // decline after the offset: max - (332 - 300) / 65 x max
        {"declining", 150, 332, -1, 1.2 - 32.0 / 65.0 * 1.2},
        // planted on calendar day 300 = day 117: the planting day itself ...
        {"planting_day", 300, 117, 300, 1.2 / 45.2},
        // ... and the day before it, still unplanted
        {"before_planting", 299, 116, 300, 1e-10},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.name);
        root_day d;
        d.sitec.lat = -35.0;
        d.ctrl.yday = r.yday;
        d.phen.pday = r.pday;
        if (r.plant_yday >= 0.0) {
            d.PLT.PLT_flag = 1;
            d.PLT.PLTdays_array[0] = {r.plant_yday};
        }
        ASSERT_EQ(d.run(), 0);
        EXPECT_NEAR(d.epv.rooting_depth, r.depth, 1e-12);
    }
}

TEST(RootingDepth, ManagementMemoryIsKeptOutsideTheSpinUpPhase)
{
    for (int spinup : {0, 1, 2}) {
        root_day d;
        d.ctrl.spinup = spinup;
        d.HRV.HRV_flag = 1;
        d.HRV.mgmd = 0;
        d.PLT.afterPLT = 1;
        ASSERT_EQ(d.run(), 0);
        EXPECT_EQ(d.HRV.afterHRV, spinup == 1 ? 0 : 1) << "spinup " << spinup;
        EXPECT_EQ(d.PLT.afterPLT, 0);

        d.HRV.mgmd = -1;
        d.PLT.mgmd = 0;
        ASSERT_EQ(d.run(), 0);
        EXPECT_EQ(d.PLT.afterPLT, spinup == 1 ? 0 : 1) << "spinup " << spinup;
        EXPECT_EQ(d.HRV.afterHRV, 0);
    }
}

TEST(RootingDepth, NoPositiveDepthFailsWithoutReadingOutsideTheLayers)
{
    root_day d;
    d.epc.woody = 1;
    d.epc.max_rootzone_depth = 0.0;
    std::string out;
    {
        console_capture cap(out);
        EXPECT_EQ(d.run(), 1);
    }
    EXPECT_EQ(out, "Error in multilayer_rootdepth: maximum of rooting depth is 0\n"
                   "Error in multilayer_rootdepth: maximum of rooting depth is 0\n");
    EXPECT_EQ(d.epv.n_rootlayers, 0);
    EXPECT_EQ(d.epv.n_maxrootlayers, 0);
    EXPECT_EQ(d.ns.sminn_RZ, 0.0);
    EXPECT_EQ(d.epv.rootlength_prop, (layers{1, 0, 0, 0, 0, 0, 0}));
}

} // namespace
} // namespace zan
