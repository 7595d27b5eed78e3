// Soil-water limits of conductance (from the EPC limits or the defaults, with their log
// lines and consistency errors), the stomatal multipliers and conductances of the day, and
// the counters of soil-water stress days.
#include <gtest/gtest.h>

#include <string>

#include "test_util.h"
#include "zan/canopy.h"
#include "zan/console.h"
#include "zan/ini.h"

namespace zan {
namespace {

using test::read_text;
using test::scratch_dir;

// Seven equal layers: b 5, potentials -0.005 (saturation) and -0.033 MPa (field capacity),
// contents 0.45, 0.30 and 0.15 m3/m3 (saturation, field capacity, wilting point).
siteconst_struct loam()
{
    siteconst_struct sitec;
    sitec.soil_b.fill(5.0);
    sitec.psi_sat.fill(-0.005);
    sitec.psi_fc.fill(-0.033);
    sitec.vwc_sat.fill(0.45);
    sitec.vwc_fc.fill(0.30);
    sitec.vwc_wp.fill(0.15);
    return sitec;
}

epconst_struct limits(double rel1, double rel2, double psi1, double psi2)
{
    epconst_struct epc;
    epc.relVWC_crit1 = rel1;
    epc.relVWC_crit2 = rel2;
    epc.PSI_crit1 = psi1;
    epc.PSI_crit2 = psi2;
    return epc;
}

struct limit_run {
    int status = -1;
    std::string console;
    std::string log;
    epvar_struct epv;
};

limit_run run_limits(const epconst_struct &epc, int spinup = 0)
{
    scratch_dir dir;
    file log;
    log.name = dir / "run.log";
    EXPECT_EQ(file_open(log, 'o'), 0);
    control_struct ctrl;
    ctrl.spinup = spinup;
    limit_run r;
    {
        console_capture cap(r.console);
        r.status = conduct_limit_factors(log, ctrl, loam(), epc, r.epv);
    }
    EXPECT_EQ(file_close(log), 0);
    r.log = read_text(log.name);
    return r;
}

// Expected values by hand (C = vwc, P = psi, ratio = (C - 0.15) / 0.30):
// defaults: limit 1 field capacity (0.30, -0.033), limit 2 saturation (0.45, -0.005);
// relative 0.8 / 0.9: C1 = 0.8 * 0.30, P1 = -0.033 * 0.8^-5; C2 = 0.9 * 0.45,
//   P2 = -0.005 * 0.9^-5;
// potentials -0.5 / -0.01: C1 = 0.45 ln 5 / ln 100 = 0.1572682509756042; C2 = 0.45 ln 5 / ln 2
//   = 1.0449 is above saturation and becomes 0.45.
TEST(ConductLimitFactors, LimitsFromDefaultsRelativeContentOrPotential)
{
    struct row {
        const char *name;
        epconst_struct epc;
        double vwc1, psi1, vwc2, psi2, ratio1, ratio2;
        const char *log;
    };
    const row rows[] = {
        {"defaults", limits(NODATA, NODATA, NODATA, NODATA), 0.30, -0.033, 0.45, -0.005, 0.5, 1.0,
         "Limitation values of SWC (m3/m3) and PSI (MPa) in top soil layer\n"
         "SWC (limit1 and limit2):         0.300        0.450\n"
         "PSI (limit1 and limit2):       -0.0330      -0.0050\n \n"},
        {"relative", limits(0.8, 0.9, NODATA, NODATA), 0.24, -0.10070800781249997, 0.405,
         -0.008467543904215143, 0.3, 0.85,
         "Limitation values of SWC (m3/m3) and PSI (MPa) in top soil layer\n"
         "SWC (limit1 and limit2):         0.240        0.405\n"
         "PSI (limit1 and limit2):       -0.1007      -0.0085\n \n"},
        {"potential", limits(NODATA, NODATA, -0.5, -0.01), 0.1572682509756042, -0.5, 0.45, -0.01,
         0.024227503252014043, 1.0,
         "Limitation values of SWC (m3/m3) and PSI (MPa) in top soil layer\n"
         "SWC (limit1 and limit2):         0.157        0.450\n"
         "PSI (limit1 and limit2):       -0.5000      -0.0100\n \n"},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.name);
        const limit_run run = run_limits(r.epc);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.console, "");
        EXPECT_EQ(run.log, r.log);
        for (int layer = 0; layer < N_SOILLAYERS; ++layer) {
            EXPECT_DOUBLE_EQ(run.epv.vwc_crit1[layer], r.vwc1);
            EXPECT_DOUBLE_EQ(run.epv.psi_crit1[layer], r.psi1);
            EXPECT_DOUBLE_EQ(run.epv.vwc_crit2[layer], r.vwc2);
            EXPECT_DOUBLE_EQ(run.epv.psi_crit2[layer], r.psi2);
            EXPECT_DOUBLE_EQ(run.epv.vwc_ratio_crit1[layer], r.ratio1);
            EXPECT_DOUBLE_EQ(run.epv.vwc_ratio_crit2[layer], r.ratio2);
        }
    }
}

std::string times7(const std::string &line)
{
    std::string s;
    for (int i = 0; i < N_SOILLAYERS; ++i) {
        s += line;
    }
    return s;
}

// Inconsistent limits: every message of every layer is printed and the call fails; the
// crit1 > crit2 check only speaks while nothing has failed yet (so once, in the top layer).
TEST(ConductLimitFactors, InconsistentLimitsFailWithTheirMessages)
{
    const std::string simultaneous = "ERROR: critical relSWC and PSI data are set simultaneously "
                                     "in EPC file, please check it!\n";
    struct row {
        const char *name;
        epconst_struct epc;
        std::string console;
    };
    const row rows[] = {
        {"both limit-1 forms", limits(0.8, NODATA, -0.5, NODATA), simultaneous},
        {"both limit-2 forms", limits(NODATA, 0.9, NODATA, -0.01), simultaneous},
        {"relative limit 1 above saturation", limits(1.6, NODATA, NODATA, NODATA),
         times7("ERROR: VWC_crit1 data (calculated from relVWC_crit1 in EPC file) is greater "
                "than saturation value\n")},
        {"potential limit 1 wetter than saturation", limits(NODATA, NODATA, -0.001, NODATA),
         times7("ERROR: PSI_crit1 data (EPC file) is greater than saturation value\n")},
        {"relative limit 2 above saturation", limits(NODATA, 1.2, NODATA, NODATA),
         times7("ERROR: VWC_crit2 data (calculated from relVWC_crit2 in EPC file) is greater "
                "than saturation value\n")},
        {"potential limit 2 wetter than saturation", limits(NODATA, NODATA, NODATA, -0.004),
         times7("ERROR: PSI_crit2 data (EPC file) is greater than saturation value\n")},
        {"limit 1 wetter than limit 2", limits(0.8, 0.5, NODATA, NODATA),
         "ERROR: VWC_crit1 data is greater then VWC_crit2 data (calculated from relVWC_crit2 in "
         "EPC file)\n"},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.name);
        const limit_run run = run_limits(r.epc);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.console, r.console);
    }
    // The values are stored even so: relative 0.8 wins over the potential for limit 1.
    const limit_run run = run_limits(limits(0.8, NODATA, -0.5, NODATA));
    EXPECT_DOUBLE_EQ(run.epv.vwc_crit1[6], 0.24);
}

TEST(ConductLimitFactors, TransientPhaseWritesNoLogLines)
{
    const limit_run run = run_limits(limits(NODATA, NODATA, NODATA, NODATA), 2);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.log, "");
    EXPECT_DOUBLE_EQ(run.epv.vwc_crit1[0], 0.30);
}

// A day at 20 degC and 101300 Pa (no correction), water at field capacity in the only rooted
// layer, bright light, mild weather: every multiplier 1 except the one a case varies.
struct conductance_day {
    control_struct ctrl;
    metvar_struct metv;
    epconst_struct epc;
    siteconst_struct sitec = loam();
    epvar_struct epv;

    conductance_day()
    {
        metv.tday = 20.0;
        metv.pa = 101300.0;
        metv.tmin = 5.0;
        metv.vpd = 500.0;
        metv.co2 = 360.0;
        metv.ppfd_per_plaisun = 75.0;   // light multiplier 75 / (75 + 75) = 0.5
        metv.ppfd_per_plaishade = 25.0; // 25 / 100 = 0.25
        epc.gl_smax = 0.005;
        epc.gl_c = 0.0001;
        epc.gl_bl = 0.01;
        epc.vpd_open = 600.0;
        epc.vpd_close = 2500.0;
        epv.vwc.fill(0.30);
        epv.rootlength_prop[0] = 1.0;
        epv.vwc_ratio_crit1.fill(0.5); // field capacity, as (0.30 - 0.15) / 0.30
        epv.vwc_ratio_crit2.fill(1.0); // saturation
        epv.proj_lai = 3.0;
    }
    int run(int simyr = 0) { return conduct_calc(ctrl, metv, epc, sitec, simyr, epv); }
};

TEST(ConductCalc, MinimumTemperatureMultiplierAtItsLimits)
{
    struct row {
        double tmin, m;
    };
    for (const row &r :
         {row{5.0, 1.0}, row{0.0, 1.0}, row{-4.0, 0.5}, row{-8.0, 0.0}, row{-9.0, 0.0}}) {
        SCOPED_TRACE(r.tmin);
        conductance_day d;
        d.metv.tmin = r.tmin;
        ASSERT_EQ(d.run(), 0);
        EXPECT_DOUBLE_EQ(d.epv.m_tmin, r.m);
        EXPECT_DOUBLE_EQ(d.epv.m_final_sun, 0.5 * r.m);
    }
}

// Linear between vpd_open 600 and vpd_close 2500 Pa: (2500 - vpd) / 1900.
TEST(ConductCalc, VapourPressureDeficitMultiplierAtItsLimits)
{
    struct row {
        double vpd, m;
    };
    for (const row &r :
         {row{500.0, 1.0}, row{600.0, 1.0}, row{1550.0, 0.5}, row{2500.0, 0.0}, row{3000.0, 0.0}}) {
        SCOPED_TRACE(r.vpd);
        conductance_day d;
        d.metv.vpd = r.vpd;
        ASSERT_EQ(d.run(), 0);
        EXPECT_DOUBLE_EQ(d.epv.m_vpd, r.m);
    }
}

// One layer per case of the soil-water multiplier (ratio = (vwc - 0.15) / 0.30, limits 0.5
// and 1): drier than wilting point 0; ratio 0.25 gives 0.25 / 0.5; field capacity and
// saturation 1; ratio 1.005 gives (1.01 - 1.005) / 0.01 = 0.5; ratio 1.02 would give -1 and
// is held at 0; exactly wilting point 0. Root weights 0.1 0.2 0.3 0.2 0.1 0.05 0.05 make the
// root-zone multiplier 0.5 * 0.2 + 0.3 + 0.2 + 0.5 * 0.1 = 0.65.
TEST(ConductCalc, SoilWaterMultiplierByLayerAndRootWeighted)
{
    conductance_day d;
    d.epv.vwc = {0.10, 0.225, 0.30, 0.45, 0.4515, 0.456, 0.15};
    d.epv.rootlength_prop = {0.1, 0.2, 0.3, 0.2, 0.1, 0.05, 0.05};
    ASSERT_EQ(d.run(), 0);
    const double expected[N_SOILLAYERS] = {0.0, 0.5, 1.0, 1.0, 0.5, 0.0, 0.0};
    for (int layer = 0; layer < N_SOILLAYERS; ++layer) {
        EXPECT_NEAR(d.epv.m_soilstress_layer[layer], expected[layer], 1e-12) << layer;
    }
    EXPECT_NEAR(d.epv.m_soilstress, 0.65, 1e-12);
}

// tday 30 degC, pa 90000 Pa: gcorr = (303.15 / 293.15)^1.75 * 101300 / 90000
// = 1.1936042747609243. Stomatal conductance gl_smax * m_final * gcorr; total leaf
// conductance gl_bl (gl_s + gl_c) / (gl_bl + gl_s + gl_c); canopy values times proj_lai 3.
TEST(ConductCalc, ConductancesCorrectedForTemperatureAndPressure)
{
    conductance_day d;
    d.metv.tday = 30.0;
    d.metv.pa = 90000.0;
    ASSERT_EQ(d.run(), 0);
    const double gcorr = 1.1936042747609243;
    const double gl_bl = 0.01 * gcorr;
    const double gl_c = 0.0001 * gcorr;
    const double gl_s_sun = 0.005 * 0.5 * gcorr;
    const double gl_s_shade = 0.005 * 0.25 * gcorr;
    EXPECT_DOUBLE_EQ(d.epv.gl_bl, gl_bl);
    EXPECT_DOUBLE_EQ(d.epv.gl_c, gl_c);
    EXPECT_DOUBLE_EQ(d.epv.m_ppfd_sun, 0.5);
    EXPECT_DOUBLE_EQ(d.epv.m_ppfd_shade, 0.25);
    EXPECT_DOUBLE_EQ(d.epv.max_conduct, 0.005);
    EXPECT_DOUBLE_EQ(d.epv.gl_s_sun, gl_s_sun);
    EXPECT_DOUBLE_EQ(d.epv.gl_s_shade, gl_s_shade);
    EXPECT_DOUBLE_EQ(d.epv.gl_t_wv_sun, gl_bl * (gl_s_sun + gl_c) / (gl_bl + gl_s_sun + gl_c));
    EXPECT_DOUBLE_EQ(d.epv.gl_t_wv_shade,
                     gl_bl * (gl_s_shade + gl_c) / (gl_bl + gl_s_shade + gl_c));
    EXPECT_DOUBLE_EQ(d.epv.gl_e_wv, gl_bl);
    EXPECT_DOUBLE_EQ(d.epv.gl_sh, gl_bl);
    EXPECT_DOUBLE_EQ(d.epv.gc_e_wv, 3.0 * gl_bl);
    EXPECT_DOUBLE_EQ(d.epv.gc_sh, 3.0 * gl_bl);
}

// CO2 effect 39.43 co2^-0.64 / (39.43 * 360^-0.64): 1 at 360 ppm, 2^-0.64 =
// 0.6417129487814521 at 720 ppm. Annual conductances (0.004, 0.006) serve the normal run and
// the transient phase, never the spin-up phase.
TEST(ConductCalc, MaximumConductanceFromCo2AndAnnualValues)
{
    struct row {
        const char *name;
        int co2_flag;
        double co2;
        int msc_flag, spinup, simyr;
        double max_conduct;
    };
    const row rows[] = {
        {"co2 effect at 360 ppm", 1, 360.0, 0, 0, 0, 0.005},
        {"co2 effect at 720 ppm", 1, 720.0, 0, 0, 0, 0.005 * 0.6417129487814521},
        {"no co2 effect", 0, 720.0, 0, 0, 0, 0.005},
        {"annual value, normal run", 0, 360.0, 1, 0, 1, 0.006},
        {"annual value, transient", 1, 720.0, 1, 2, 0, 0.004 * 0.6417129487814521},
        {"spin-up uses the EPC value", 0, 360.0, 1, 1, 1, 0.005},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.name);
        conductance_day d;
        d.epc.CO2conduct_flag = r.co2_flag;
        d.metv.co2 = r.co2;
        d.ctrl.varMSC_flag = r.msc_flag;
        d.ctrl.spinup = r.spinup;
        d.epc.msc_array = {0.004, 0.006};
        ASSERT_EQ(d.run(r.simyr), 0);
        EXPECT_NEAR(d.epv.max_conduct, r.max_conduct, 1e-17);
    }
}

TEST(ConductCalc, MissingAnnualConductanceFails)
{
    conductance_day d;
    d.ctrl.varMSC_flag = 1;
    d.epc.msc_array = {0.004, 0.006};
    std::string out;
    {
        console_capture cap(out);
        EXPECT_EQ(d.run(2), 1);
    }
    EXPECT_EQ(out, "ERROR: no annual maximum stomatal conductance for simulation year 2 "
                   "(conduct_calc)\n");
}

// Growing season strictly between onday 100 and offday 200 of the phenological year;
// critical multiplier 0.5.
TEST(WaterstressDays, CountsConsecutiveStressDaysInsideTheSeason)
{
    struct row {
        const char *name;
        int pday; // day of the phenological year
        double m_soilstress;
        double dsws, dsws_FULL; // expected, from 3 and 2 the day before
    };
    const row rows[] = {
        {"stressed", 150, 0.3, 4.0, 0.0},
        {"fully stressed", 150, 0.0, 4.0, 3.0},
        {"at the critical value", 150, 0.5, 0.0, 0.0},
        {"on the onset day", 100, 0.0, 0.0, 0.0},
        {"on the offset day", 200, 0.0, 0.0, 0.0},
        {"day after onset", 101, 0.0, 4.0, 3.0},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.name);
        phenology_struct phen;
        phen.onday = 100;
        phen.offday = 200;
        phen.pday = r.pday;
        epconst_struct epc;
        epc.m_soilstress_crit = 0.5;
        epvar_struct epv;
        epv.m_soilstress = r.m_soilstress;
        epv.dsws = 3.0;
        epv.dsws_FULL = 2.0;
        ASSERT_EQ(waterstress_days(phen, epc, epv), 0);
        EXPECT_EQ(epv.dsws, r.dsws);
        EXPECT_EQ(epv.dsws_FULL, r.dsws_FULL);
    }
}

} // namespace
} // namespace zan
