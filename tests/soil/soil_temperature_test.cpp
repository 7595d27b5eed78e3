// Soil temperature: the surface's approach to the air temperature under snow and canopy, the
// empirical profile and the damped annual wave against hand-computed profiles.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "soil/soil_fixture.h"
#include "zan/soil.h"

namespace zan {
namespace {

using test::layers;

struct tsoil_day {
    epconst_struct epc;
    siteconst_struct sitec = test::uniform_site(); // mean annual 10 degC, range 20 degC
    wstate_struct ws;
    metvar_struct metv;
    epvar_struct epv;

    tsoil_day()
    {
        epc.ext_coef = 0.5;
        metv.tday = 10.0;
        metv.tsoil_surface = 0.0;
        metv.tsoil_surface_pre = 0.0;
        metv.tsoil[6] = 99.0; // replaced by the routine
        metv.tsoil_avg = 99.0;
    }
    int run(int yday = 100) { return multilayer_tsoil(yday, epc, sitec, ws, metv, epv); }
};

struct surface_case {
    const char *name;
    double snoww;   // kg/m2
    double lai;     // projected leaf area index
    double tday;    // degC
    double surface; // expected, degC
};

// Names the case in test listings.
void PrintTo(const surface_case &c, std::ostream *os)
{
    *os << c.name;
}

class SoilSurfaceTemperature : public ::testing::TestWithParam<surface_case> {};

TEST_P(SoilSurfaceTemperature, ApproachesTheAirBySnowAndCanopy)
{
    const surface_case c = GetParam();
    tsoil_day d;
    d.ws.snoww = c.snoww;
    d.epv.proj_lai = c.lai;
    d.metv.tday = c.tday;
    ASSERT_EQ(d.run(), 0);
    EXPECT_NEAR(d.metv.tsoil_surface, c.surface, 1e-12);
    EXPECT_EQ(d.metv.tsoil_surface_pre, d.metv.tsoil_surface);
    EXPECT_EQ(d.metv.tday_pre, c.tday);
}

// Hand-computed from a surface at 0 degC: the surface closes 0.25 of the gap per day without
// snow, 0.1 with snow; a canopy slows warming by exp(-0.5 LAI), never below one half.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoilSurfaceTemperature,
    ::testing::Values(surface_case{"bare", 0.0, 0.0, 10.0, 2.5},
                      surface_case{"snow", 5.0, 0.0, 10.0, 1.0},
                      surface_case{"light_canopy", 0.0, 1.0, 10.0, 2.5 * 0.60653065971263342},
                      surface_case{"dense_canopy", 0.0, 5.0, 10.0, 1.25},
                      surface_case{"dense_canopy_cooling", 0.0, 5.0, -10.0, -2.5}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(SoilTemperature, EmpiricalProfileTowardsTheAnnualMean)
{
    tsoil_day d;
    ASSERT_EQ(d.run(), 0);
    // Hand-computed: surface 2.5 degC, gap to the annual mean 7.5 degC, coefficients
    // 0.1448 ln(midpoint) + 0.6667 from 0.2329 (top) to 0.9377 (deepest): the profile reaches
    // the annual mean at 10 m.
    const layers tsoil = {4.24688475092, 5.75240042710, 6.63307064191, 7.25791610327,
                          7.94058510741, 8.49534173482, 9.53302716412};
    for (std::size_t l = 0; l < 7; ++l) {
        EXPECT_NEAR(d.metv.tsoil[l], tsoil[l], 1e-10) << "layer " << l;
    }
    // The mean over the top 3 m leaves out the deepest layer.
    EXPECT_NEAR(d.metv.tsoil_avg, 7.63472767887, 1e-10);
}

TEST(SoilTemperature, DampedAnnualWave)
{
    tsoil_day d;
    d.epc.STCM_flag = 1;
    d.epc.c_param_tsoil = 1.0;
    d.epv.vwc_avg = 0.3;
    d.metv.F_temprad_ra = 12.0;
    ASSERT_EQ(d.run(100), 0);
    // Hand-computed with bulk density 1.5 g/cm3, day 100, annual mean 10 degC and range 20 degC.
    // The deepest layer sits at the site's mean annual air temperature.
    const layers tsoil = {10.9768987389, 8.95252746443, 7.93374576668, 8.62983676575,
                          10.1404311942, 10.1176043423, 10.0000192661};
    for (std::size_t l = 0; l < 7; ++l) {
        EXPECT_NEAR(d.metv.tsoil[l], tsoil[l], 1e-9) << "layer " << l;
    }
    EXPECT_NEAR(d.metv.tsoil[6], d.sitec.tair_annavg, 1e-4);
    EXPECT_NEAR(d.metv.tsoil_avg, 9.65942977987, 1e-9);
    EXPECT_NEAR(d.metv.tsoil_surface, 2.5, 1e-12); // the surface follows the air in both methods

    // Without damping every layer takes the radiation-adjusted air temperature.
    d.epc.c_param_tsoil = 0.0;
    ASSERT_EQ(d.run(100), 0);
    for (std::size_t l = 0; l < 7; ++l) {
        EXPECT_NEAR(d.metv.tsoil[l], 12.0, 1e-12) << "layer " << l;
    }
}

// At a southern site the wave peaks half a year later: its calendar day 282 is day 99 of its
// phenological year and its day 18 (the peak of the wave) is day 200; each gives the profile of
// that day of the northern calendar year, also across the turn of the southern year.
TEST(SoilTemperature, DampedAnnualWaveOfASouthernSiteRunsHalfAYearLater)
{
    auto profile = [](double lat, int yday) {
        tsoil_day d;
        d.sitec.lat = lat;
        d.epc.STCM_flag = 1;
        d.epc.c_param_tsoil = 1.0;
        d.epv.vwc_avg = 0.3;
        d.metv.F_temprad_ra = 12.0;
        EXPECT_EQ(d.run(yday), 0);
        return d.metv.tsoil;
    };
    const std::pair<int, int> days[] = {{282, 99}, {18, 200}, {182, 364}, {183, 0}};
    for (const auto &[south_day, north_day] : days) {
        const layers south = profile(-40.0, south_day);
        const layers north = profile(40.0, north_day);
        for (std::size_t l = 0; l < 7; ++l) {
            EXPECT_EQ(south[l], north[l]) << "southern day " << south_day << ", layer " << l;
        }
    }
}

} // namespace
} // namespace zan
