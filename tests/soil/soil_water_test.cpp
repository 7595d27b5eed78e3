// Soil water movement of one day: the water balance of every method over a range of
// textures, wetness and rain, with and without a water table; the groundwater table; runoff,
// ponding and the lower boundary; transpiration uptake; the hand-computed days of the
// tipping bucket and of the sub-daily Richards clock.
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

struct water_day {
    siteconst_struct sitec;
    epconst_struct epc;
    control_struct ctrl;
    epvar_struct epv;
    wstate_struct ws;
    wflux_struct wf;
};

enum class method { richards = 0, tipping_diffusion = 1, tipping = 2 };

water_day make_day(const siteconst_struct &sitec, method m, const layers &vwc)
{
    water_day d;
    d.sitec = sitec;
    d.epc.SHCM_flag = static_cast<int>(m);
    d.epc.discretlevel_Richards = 0;
    test::set_contents(d.sitec, vwc, d.ws, d.epv);
    return d;
}

// ---------------------------------------------------------------------------------------------
// Water balance of one day: transpiration, the water movement and the groundwater table, as
// the daily step calls them. Inputs minus outputs must equal the change of soil water and pond.

struct balance_case {
    method m;
    const test::texture *tex;
    double wetness; // share of the way from hygroscopic water to saturation
    double rain;    // mm
    bool groundwater;
    bool perched = false; // layers below 0.3 m saturated
};

std::string case_name(const balance_case &c)
{
    const char *m = c.m == method::richards  ? "richards"
                    : c.m == method::tipping ? "tipping"
                                             : "tipping_diffusion";
    return std::string(m) + "_" + c.tex->name + "_wet" +
           std::to_string(static_cast<int>(c.wetness * 100)) + "_rain" +
           std::to_string(static_cast<int>(c.rain)) + (c.groundwater ? "_gw" : "") +
           (c.perched ? "_perched" : "");
}

// Names the case in test listings.
void PrintTo(const balance_case &c, std::ostream *os)
{
    *os << case_name(c);
}

// Every method, texture, wetness and rain amount, with and without a water table.
std::vector<balance_case> balance_cases()
{
    std::vector<balance_case> cases;
    for (method m : {method::richards, method::tipping_diffusion, method::tipping}) {
        for (const test::texture *tex : {&test::SAND, &test::LOAM, &test::CLAY}) {
            for (double wetness : {0.15, 0.6, 0.97}) {
                for (double rain : {0.0, 12.0, 80.0}) {
                    for (bool gw : {false, true}) {
                        cases.push_back({m, tex, wetness, rain, gw});
                    }
                }
            }
            // A saturated profile that takes nothing, and a perched one under heavy rain in
            // which several layers overflow into the pond.
            cases.push_back({m, tex, 1.0, 80.0, false});
            cases.push_back({m, tex, 0.6, 200.0, false, true});
        }
    }
    return cases;
}

class WaterBalanceOfOneDay : public ::testing::TestWithParam<balance_case> {};

TEST_P(WaterBalanceOfOneDay, ClosesToRoundOff)
{
    const balance_case c = GetParam();
    const siteconst_struct site = test::textured_site(*c.tex);
    layers vwc = test::wetness(site, c.wetness);
    if (c.perched) {
        for (std::size_t l = 2; l < 7; ++l) {
            vwc[l] = site.vwc_sat[l];
        }
    }
    water_day d = make_day(site, c.m, vwc);
    constexpr double water_table = 1.5; // m, inside layer 4
    if (c.groundwater) {
        d.ctrl.GWD_flag = 1;
        d.sitec.gwd_array.assign(NDAYS_OF_YEAR, water_table);
        d.sitec.gwd_act = water_table; // yesterday's depth, seen by the lower boundary
    }
    d.ws.pond_water = 4.0;
    d.wf.prcp_to_soilw = c.rain;
    d.wf.canopyw_to_soilw = 0.1 * c.rain;
    d.wf.snoww_to_soilw = 1.0;
    d.wf.IRG_to_prcp = 0.5;
    d.wf.pot_evap = 3.0;
    d.wf.soilw_evap = 1.5;
    d.wf.soilw_trans_SUM = 2.0;
    d.epv.n_rootlayers = 3;
    d.epv.rootlength_prop = {0.5, 0.3, 0.2, 0, 0, 0, 0};
    d.epv.m_soilstress_layer = test::same_in_all(1.0);
    d.epv.m_soilstress = 1.0;

    const double soilw0 = test::total_soilw(d.ws);
    const double pond0 = d.ws.pond_water;
    const double deep0 = d.ws.deeppercolation_snk;
    ASSERT_EQ(multilayer_transpiration(d.ctrl, d.sitec, d.epv, d.ws, d.wf), 0);
    ASSERT_EQ(multilayer_hydrolprocess(d.ctrl, d.sitec, d.epc, d.epv, d.ws, d.wf), 0);
    ASSERT_EQ(groundwater(d.ctrl, d.sitec, d.epv, d.ws, d.wf), 0);

    double from_gw = 0.0;
    for (double w : d.wf.soilw_from_GW) {
        from_gw += w;
    }
    const double in = d.wf.prcp_to_soilw + d.wf.canopyw_to_soilw + d.wf.snoww_to_soilw +
                      d.wf.IRG_to_prcp + from_gw;
    const double out = d.wf.prcp_to_runoff + d.wf.soilw_evap + d.wf.soilw_trans_SUM +
                       d.wf.soilw_percolated[6] + d.wf.soilw_diffused[6] +
                       (d.ws.deeppercolation_snk - deep0);
    const double storage = (test::total_soilw(d.ws) - soilw0) + (d.ws.pond_water - pond0);
    // Round-off of a few thousand kg/m2 of stored water over up to 86400 sub-steps.
    EXPECT_NEAR(in - out, storage, 1e-10);
    for (std::size_t l = 0; l < 7; ++l) {
        EXPECT_NEAR(d.epv.vwc[l], d.ws.soilw[l] / (d.sitec.soillayer_thickness[l] * 1000.0), 1e-15)
            << "layer " << l;
    }
}

std::string balance_case_name(const ::testing::TestParamInfo<balance_case> &info)
{
    return case_name(info.param);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaterBalanceOfOneDay, ::testing::ValuesIn(balance_cases()),
                         balance_case_name);

// ---------------------------------------------------------------------------------------------

TEST(Groundwater, TableAt045MetresFillsLayerTwoHalfwayAndSaturatesTheLayersBelow)
{
    water_day d = make_day(test::uniform_site(), method::richards, test::same_in_all(0.2));
    d.ctrl.GWD_flag = 1;
    d.ctrl.simyr = 1;
    d.ctrl.yday = 10;
    d.sitec.gwd_array.assign(2 * NDAYS_OF_YEAR, 3.0);
    d.sitec.gwd_array[NDAYS_OF_YEAR + 10] = 0.45;
    ASSERT_EQ(groundwater(d.ctrl, d.sitec, d.epv, d.ws, d.wf), 0);
    EXPECT_EQ(d.sitec.gwd_act, 0.45);
    // Hand-computed: layer 2 (0.3-0.6 m) is half below the table, 0.5 x 150 + 0.5 x 60 mm;
    // layers 3 to 6 go from 0.2 to 0.5 m3/m3 over 0.4, 1, 1 and 7 m.
    const layers soilw = {20, 40, 105, 200, 500, 500, 3500};
    const layers from_gw = {0, 0, 45, 120, 300, 300, 2100};
    const layers vwc = {0.2, 0.2, 0.35, 0.5, 0.5, 0.5, 0.5};
    for (std::size_t l = 0; l < 7; ++l) {
        EXPECT_NEAR(d.ws.soilw[l], soilw[l], 1e-9) << "layer " << l;
        EXPECT_NEAR(d.wf.soilw_from_GW[l], from_gw[l], 1e-9) << "layer " << l;
        EXPECT_NEAR(d.epv.vwc[l], vwc[l], 1e-12) << "layer " << l;
    }
}

TEST(Groundwater, WithoutDataTheDepthIsNotGivenAndWithoutADayItFails)
{
    water_day d = make_day(test::uniform_site(), method::richards, test::same_in_all(0.2));
    d.sitec.gwd_act = 2.0;
    ASSERT_EQ(groundwater(d.ctrl, d.sitec, d.epv, d.ws, d.wf), 0);
    EXPECT_EQ(d.sitec.gwd_act, NODATA);

    // The spin-up phases read one year of depths by day of the year; a normal run by
    // simulation day, which must exist.
    d.ctrl.GWD_flag = 1;
    d.sitec.gwd_array.assign(NDAYS_OF_YEAR, 20.0);
    d.ctrl.spinup = 2;
    d.ctrl.simyr = 3;
    d.ctrl.yday = 364;
    const layers soilw = d.ws.soilw;
    ASSERT_EQ(groundwater(d.ctrl, d.sitec, d.epv, d.ws, d.wf), 0);
    EXPECT_EQ(d.sitec.gwd_act, 20.0);
    EXPECT_EQ(d.ws.soilw, soilw); // a table below the column changes nothing

    d.ctrl.spinup = 0;
    std::string out;
    {
        console_capture cap(out);
        EXPECT_EQ(groundwater(d.ctrl, d.sitec, d.epv, d.ws, d.wf), 1);
    }
    EXPECT_EQ(out,
              "Error in groundwater(): no groundwater depth for simulation year 3, yday 364\n");
}

TEST(Runoff, CurveNumber100ShedsAllSurfaceWater)
{
    for (method m : {method::richards, method::tipping}) {
        water_day d = make_day(test::uniform_site(), m, test::same_in_all(0.2));
        d.sitec.RCN = 100.0;
        d.ws.pond_water = 5.0;
        d.wf.prcp_to_soilw = 10.0;
        d.wf.snoww_to_soilw = 2.0;
        d.wf.IRG_to_prcp = 3.0;
        d.wf.canopyw_to_soilw = 1.0; // canopy drip is not surface water
        ASSERT_EQ(multilayer_hydrolprocess(d.ctrl, d.sitec, d.epc, d.epv, d.ws, d.wf), 0);
        // 10 + 2 + 3 + 5 mm reach the surface; retention 254 (100/100 - 1) = 0.
        EXPECT_EQ(d.wf.prcp_to_runoff, 20.0);
        EXPECT_EQ(d.wf.pondw_to_soilw, 5.0);
        EXPECT_EQ(d.ws.pond_water, 0.0);
    }
}

TEST(Tipping, PondAbove20mmIsCutAndTheSurplusRunsOff)
{
    water_day d = make_day(test::uniform_site(), method::tipping, test::same_in_all(0.5));
    d.ctrl.onscreen = 1;
    d.ctrl.yday = 42;
    d.wf.prcp_to_soilw = 50.0;
    std::string out;
    {
        console_capture cap(out);
        ASSERT_EQ(multilayer_hydrolprocess(d.ctrl, d.sitec, d.epc, d.epv, d.ws, d.wf), 0);
    }
    // Hand-computed: a saturated profile takes nothing. Of the 50 mm the curve number sheds
    // 50^2 / (50 + 254) mm; the rest backs up into the pond, which keeps 20 mm.
    EXPECT_NEAR(d.wf.soilw_to_pondw, 50.0 - 2500.0 / 304.0, 1e-12);
    EXPECT_EQ(d.ws.pond_water, 20.0);
    EXPECT_NEAR(d.wf.prcp_to_runoff, 30.0, 1e-12);
    EXPECT_EQ(d.ws.soilw[0], 50.0);
    EXPECT_EQ(out, "INFORMATION: pond water on soil surface on yday:  42\n");
}

TEST(Tipping, SeveralOverflowingLayersAllFillThePond)
{
    layers vwc = test::same_in_all(0.5);
    vwc[0] = 0.2;
    vwc[1] = 0.2;
    water_day d = make_day(test::uniform_site(), method::tipping, vwc);
    d.sitec.hydr_conduct_sat = test::same_in_all(1e-6); // 8.64 cm/d
    d.wf.prcp_to_soilw = 200.0;
    ASSERT_EQ(tipping(d.sitec, d.epc, d.epv, d.ws, d.wf), 0);
    // Hand-computed: the top layer takes 3 cm and passes 8.64 cm to layer 1, 8.36 cm backing up;
    // layer 1 takes 6 cm over the saturated layer 2 and backs up 2.64 cm. Of the 110 mm the
    // pond keeps 20 mm and 90 mm run off.
    EXPECT_NEAR(d.wf.soilw_to_pondw, 110.0, 1e-10);
    EXPECT_EQ(d.ws.pond_water, 20.0);
    EXPECT_NEAR(d.wf.prcp_to_runoff, 90.0, 1e-10);
    EXPECT_NEAR(d.ws.soilw[0], 50.0, 1e-10);
    EXPECT_NEAR(d.ws.soilw[1], 100.0, 1e-10);
    EXPECT_NEAR(d.wf.soilw_percolated[0], 86.4, 1e-10);
    EXPECT_EQ(d.wf.soilw_percolated[1], 0.0);
}

TEST(Tipping, InfiltrationDayDrainsLayerByLayer)
{
    water_day d = make_day(test::uniform_site(), method::tipping, test::same_in_all(0.3));
    d.wf.prcp_to_soilw = 10.0;
    ASSERT_EQ(tipping(d.sitec, d.epc, d.epv, d.ws, d.wf), 0);
    // Hand-computed: 1 cm enters a profile at field capacity. Ksat 86.4 cm/d gives the drainage
    // coefficient 0.1122 x 86.4^0.339 = 0.50871087; each layer drains its excess over field
    // capacity times that coefficient to the next.
    const layers soilw = {34.912891323,  62.499241208,  91.271391163, 120.646770502,
                          300.329019183, 300.167375634, 2100.0};
    const layers percolated = {5.087108677, 2.587867469, 1.316476305, 0.669705804,
                               0.340686620, 0.173310986, 0.173310986};
    for (std::size_t l = 0; l < 7; ++l) {
        EXPECT_NEAR(d.ws.soilw[l], soilw[l], 1e-8) << "layer " << l;
        EXPECT_NEAR(d.wf.soilw_percolated[l], percolated[l], 1e-8) << "layer " << l;
    }
    EXPECT_NEAR(d.epv.drcoeff_tipping[0], 0.50871087, 1e-8);
    EXPECT_EQ(d.ws.pond_water, 0.0);
}

TEST(Tipping, DayWithoutInfiltrationReportsDrainageWithoutMovingWater)
{
    layers vwc = test::same_in_all(0.5);
    vwc[0] = 0.4;
    water_day d = make_day(test::uniform_site(), method::tipping, vwc);
    // The water each layer could hold is reported on infiltration days only: a dry day keeps
    // the values of the last one (a restarted run relies on that too).
    for (std::size_t l = 0; l < 6; ++l) {
        d.epv.HOLD_tipping[l] = 0.25 + 0.01 * static_cast<double>(l);
    }
    const std::array<double, N_SOILLAYERS> hold_before = d.epv.HOLD_tipping;
    const wstate_struct before = d.ws;
    ASSERT_EQ(tipping(d.sitec, d.epc, d.epv, d.ws, d.wf), 0);
    EXPECT_EQ(d.ws.soilw, before.soilw);
    // Hand-computed: 0.1 m3/m3 over field capacity in 10 cm, times 0.50871087.
    EXPECT_NEAR(d.wf.soilw_percolated[0], 5.0871087, 1e-7);
    EXPECT_EQ(d.wf.soilw_percolated[6], 0.0);
    for (std::size_t l = 0; l < 6; ++l) {
        EXPECT_EQ(d.epv.HOLD_tipping[l], hold_before[l]) << "layer " << l;
    }
}

TEST(Tipping, DiffusionMovesWaterTowardsTheDrierLayer)
{
    layers vwc = test::same_in_all(0.15); // wilting point
    vwc[0] = 0.3;                         // field capacity
    for (method m : {method::tipping_diffusion, method::tipping}) {
        water_day d = make_day(test::uniform_site(), m, vwc);
        ASSERT_EQ(tipping(d.sitec, d.epc, d.epv, d.ws, d.wf), 0);
        if (m == method::tipping) {
            EXPECT_EQ(d.wf.soilw_diffused, layers{});
            EXPECT_NEAR(d.ws.soilw[0], 30.0, 1e-12);
            continue;
        }
        // Hand-computed: full extractable water over empty across the first boundary,
        // D = 0.88 exp(17.7 x 1.5 / 30) cm2/d, gradient -0.15, flow 0.5 D x 0.15 / 30 cm/d
        // downward; the next boundary passes on a little of it.
        EXPECT_NEAR(d.wf.soilw_diffused[0], 0.0533056566127, 1e-12);
        EXPECT_NEAR(d.wf.soilw_diffused[1], 2.349878979e-05, 1e-14);
        EXPECT_NEAR(d.ws.soilw[0], 29.9466943433873, 1e-11);
        EXPECT_NEAR(d.ws.soilw[1], 30.0532821578229, 1e-11);
        EXPECT_EQ(d.wf.soilw_diffused[6], 0.0);
    }
}

TEST(Richards, FluxesCoverTheWholeDay)
{
    // A dry uniform profile drains by gravity alone at an almost constant rate.
    water_day d = make_day(test::uniform_site(), method::richards, test::same_in_all(0.1));
    ASSERT_EQ(richards(d.sitec, d.epc, d.epv, d.ws, d.wf), 0);
    // Hand-computed: K = 1e-5 m/s x (0.1 / 0.5)^(2 x 4 + 3) = 2.048e-13 m/s, i.e.
    // 2.048e-10 mm/s over 86400 s.
    // Within a sub-step each boundary sees the water already moved across the one above, so
    // the layers below the top one drain up to 1e-4 faster, and the small differences of
    // content that the drainage itself creates diffuse a little; a clock that covered only the
    // first second would give 1/86400 of these amounts.
    constexpr double conduct = 2.048e-13;
    constexpr double daily = conduct * 1000.0 * 86400.0;
    EXPECT_NEAR(d.wf.soilw_percolated[0], daily, daily * 1e-9);
    for (std::size_t l = 0; l < 7; ++l) {
        EXPECT_NEAR(d.wf.soilw_percolated[l], daily, daily * 1e-4) << "layer " << l;
        EXPECT_NEAR(d.wf.soilw_diffused[l], 0.0, daily * 1e-3) << "layer " << l;
        EXPECT_NEAR(d.epv.hydr_conduct_S[l], conduct, conduct * 1e-9) << "layer " << l;
        EXPECT_NEAR(d.epv.hydr_conduct_E[l], conduct, conduct * 1e-4) << "layer " << l;
    }
    // Diffusivity 4 x 1e-5 x (-100 x -0.001) / 0.5 x 0.2^(4 + 2), also for the deepest layer.
    EXPECT_NEAR(d.epv.hydr_diffus_S[6], 5.12e-10, 1e-22);
    EXPECT_NEAR(d.epv.hydr_diffus_S[0], 5.12e-10, 1e-22);
    EXPECT_NEAR(d.ws.soilw[0], 10.0 - daily, 1e-12);
    EXPECT_NEAR(d.ws.soilw[6], 700.0, 1e-12); // the deepest layer passes its gain on
}

TEST(Richards, InfiltrationWithoutRoomReturnsToThePond)
{
    water_day d = make_day(test::uniform_site(), method::richards, test::same_in_all(0.5));
    d.ws.pond_water = 3.0;
    d.wf.prcp_to_soilw = 10.0;
    const layers soilw = d.ws.soilw;
    ASSERT_EQ(richards(d.sitec, d.epc, d.epv, d.ws, d.wf), 0);
    EXPECT_EQ(d.wf.pondw_to_soilw, 3.0);
    EXPECT_EQ(d.wf.soilw_to_pondw, 13.0);
    EXPECT_EQ(d.ws.pond_water, 13.0);
    EXPECT_EQ(d.ws.soilw, soilw);
    for (std::size_t l = 0; l < 7; ++l) {
        EXPECT_EQ(d.epv.vwc[l], 0.5) << "layer " << l;
        EXPECT_EQ(d.wf.soilw_percolated[l], 0.0) << "layer " << l;
    }
}

// ---------------------------------------------------------------------------------------------

struct boundary_case {
    const char *name;
    double gwd_act;   // m, yesterday's water table
    bool reset_to_fc; // expected
};

// Names the case in test listings.
void PrintTo(const boundary_case &c, std::ostream *os)
{
    *os << c.name;
}

class LowerBoundary : public ::testing::TestWithParam<boundary_case> {};

TEST_P(LowerBoundary, DeepestLayerHeldAtFieldCapacityUnlessTheTableIsInTheColumn)
{
    const boundary_case c = GetParam();
    water_day d = make_day(test::uniform_site(), method::tipping, test::same_in_all(0.2));
    d.sitec.gwd_act = c.gwd_act;
    ASSERT_EQ(multilayer_hydrolprocess(d.ctrl, d.sitec, d.epc, d.epv, d.ws, d.wf), 0);
    // Hand-computed: field capacity 0.3 over 7 m is 2100 mm; the 700 mm added count as
    // negative deep percolation.
    EXPECT_NEAR(d.ws.soilw[6], c.reset_to_fc ? 2100.0 : 1400.0, 1e-9);
    EXPECT_NEAR(d.ws.deeppercolation_snk, c.reset_to_fc ? -700.0 : 0.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Tables, LowerBoundary,
                         ::testing::Values(boundary_case{"none", NODATA, true},
                                           boundary_case{"in_column", 5.0, false},
                                           boundary_case{"at_bottom", 10.0, false},
                                           boundary_case{"below", 12.0, true}),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(HydrolProcess, LimitsRaiseOrTrimSlightExcursionsAndStopOnLargeOnes)
{
    const siteconst_struct site = test::uniform_site();
    layers vwc = test::same_in_all(0.2);
    vwc[3] = 0.05 - 0.0005; // slightly below hygroscopic water
    vwc[6] = 0.05 - 0.0005;
    water_day d = make_day(site, method::tipping, vwc);
    d.sitec.gwd_act = 5.0; // keeps the deepest layer off field capacity
    ASSERT_EQ(multilayer_hydrolprocess(d.ctrl, d.sitec, d.epc, d.epv, d.ws, d.wf), 0);
    // Hand-computed: 0.0005 m3/m3 over 0.4 m is 0.2 mm, over 7 m 3.5 mm. The deepest layer's
    // correction is its deep percolation (booked once, by the water state update).
    EXPECT_EQ(d.epv.vwc[3], 0.05);
    EXPECT_NEAR(d.wf.soilw_percolated[3], -0.2, 1e-12);
    EXPECT_NEAR(d.wf.soilw_percolated[6], -3.5, 1e-12);
    EXPECT_NEAR(d.ws.deeppercolation_snk, -0.2, 1e-12);

    vwc[3] = 0.05 - 0.002;
    water_day bad = make_day(site, method::tipping, vwc);
    std::string out;
    {
        console_capture cap(out);
        EXPECT_EQ(multilayer_hydrolprocess(bad.ctrl, bad.sitec, bad.epc, bad.epv, bad.ws, bad.wf),
                  1);
    }
    EXPECT_EQ(out, "FATAL ERROR in soil water content calculation (multilayer_hydrolprocess)\n");
}

// ---------------------------------------------------------------------------------------------

TEST(Transpiration, SingleRootedLayerTakesAll)
{
    water_day d = make_day(test::uniform_site(), method::richards, test::same_in_all(0.2));
    d.epv.n_rootlayers = 1;
    d.epv.rootlength_prop = {1, 0, 0, 0, 0, 0, 0};
    d.epv.m_soilstress = 0.7;
    d.wf.soilw_trans_SUM = 2.0;
    ASSERT_EQ(multilayer_transpiration(d.ctrl, d.sitec, d.epv, d.ws, d.wf), 0);
    EXPECT_EQ(d.wf.soilw_trans, (layers{2, 0, 0, 0, 0, 0, 0}));
    EXPECT_NEAR(d.ws.soilw[0], 18.0, 1e-12);
    EXPECT_NEAR(d.epv.vwc[0], 0.18, 1e-15);
}

TEST(Transpiration, DrySoilLimitsTheUptakeAndTheTotal)
{
    // Two rooted layers sharing 4 mm equally; the top layer holds only 1 mm above its 5 mm of
    // hygroscopic water.
    layers vwc = test::same_in_all(0.2);
    vwc[0] = 0.06;
    for (int onscreen : {1, 0}) {
        water_day d = make_day(test::uniform_site(), method::richards, vwc);
        d.ctrl.onscreen = onscreen;
        d.epv.n_rootlayers = 2;
        d.epv.rootlength_prop = {0.5, 0.5, 0, 0, 0, 0, 0};
        d.epv.m_soilstress_layer = test::same_in_all(1.0);
        d.epv.m_soilstress = 1.0;
        d.wf.soilw_trans_SUM = 4.0;
        std::string out;
        {
            console_capture cap(out);
            ASSERT_EQ(multilayer_transpiration(d.ctrl, d.sitec, d.epv, d.ws, d.wf), 0);
        }
        EXPECT_NEAR(d.wf.soilw_trans[0], 1.0, 1e-12);
        EXPECT_EQ(d.wf.soilw_trans[1], 2.0);
        EXPECT_NEAR(d.wf.soilw_trans_SUM, 3.0, 1e-12);
        EXPECT_NEAR(d.ws.soilw[0], 5.0, 1e-12);
        EXPECT_EQ(out, onscreen != 0
                           ? "Limited transpiration due to dry soil (multilayer_transpiration)\n"
                           : "");
    }
}

TEST(Transpiration, SharesThatDoNotAddUpStopTheRun)
{
    water_day d = make_day(test::uniform_site(), method::richards, test::same_in_all(0.2));
    d.epv.n_rootlayers = 2;
    d.epv.rootlength_prop = {0.5, 0.5, 0, 0, 0, 0, 0};
    d.epv.m_soilstress_layer = test::same_in_all(1.0);
    d.epv.m_soilstress = 0.5; // not the root-weighted layer multipliers
    d.wf.soilw_trans_SUM = 1.0;
    std::string out;
    {
        console_capture cap(out);
        EXPECT_EQ(multilayer_transpiration(d.ctrl, d.sitec, d.epv, d.ws, d.wf), 1);
    }
    EXPECT_EQ(out.rfind("FATAL ERRROR: transpiration calculation error in "
                        "multilayer_transpiration:\n",
                        0),
              0u);
}

} // namespace
} // namespace zan
