// Canopy radiation: leaf areas, the albedo correction, absorbed and transmitted radiation
// and its split between sunlit and shaded leaves, small canopies and the fatal checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "zan/canopy.h"
#include "zan/console.h"

namespace zan {
namespace {

epconst_struct canopy_epc(double ext_coef)
{
    epconst_struct epc;
    epc.avg_proj_sla = 20.0; // m2/kgC
    epc.lai_ratio = 2.0;
    epc.sla_ratio = 2.0;
    epc.ext_coef = ext_coef;
    return epc;
}

metvar_struct sunny_day()
{
    metvar_struct metv;
    metv.swavgfd = 400.0; // W/m2
    metv.par = 180.0;     // W/m2
    return metv;
}

// leafc 0.1 kgC/m2, SLA 20, extinction 0.5, site albedo 0.2. Expected values by hand:
// proj_lai = 2, all_lai = 4, plaisun = 1 - e^-2 = 0.8646647167633873, plaishade = 2 - plaisun;
// sun SLA = (plaisun + plaishade / 2) / 0.1; albedo_sw = 0.23 - e^-1.5 * 0.03 = 0.2233060952;
// sw = 400 (1 - albedo_sw) = 310.6775619; swabs = sw (1 - e^-1); per sunlit area k sw;
// PAR albedo 0.2 / 3, so per sunlit area ppfd = 4.55 * 0.5 * 180 * (1 - 0.2 / 3) = 382.2.
TEST(Radtrans, ClosedCanopySplitsRadiationBetweenSunlitAndShadedLeaves)
{
    cstate_struct cs;
    cs.leafc = 0.1;
    const epconst_struct epc = canopy_epc(0.5);
    metvar_struct metv = sunny_day();
    epvar_struct epv;
    ASSERT_EQ(radtrans(cs, epc, 0.2, metv, epv), 0);

    EXPECT_DOUBLE_EQ(epv.proj_lai, 2.0);
    EXPECT_DOUBLE_EQ(epv.all_lai, 4.0);
    EXPECT_DOUBLE_EQ(epv.plaisun, 0.8646647167633873);
    EXPECT_DOUBLE_EQ(epv.plaishade, 1.1353352832366128);
    EXPECT_DOUBLE_EQ(epv.sun_proj_sla, 14.323323583816938);
    EXPECT_DOUBLE_EQ(epv.shade_proj_sla, 28.646647167633876);

    EXPECT_DOUBLE_EQ(metv.swabs, 196.38567405749012);
    EXPECT_DOUBLE_EQ(metv.swtrans, 114.29188786429103);
    EXPECT_DOUBLE_EQ(metv.swabs_per_plaisun, 155.33878096089057);
    EXPECT_DOUBLE_EQ(metv.swabs_per_plaishade, 54.670820093447226);
    EXPECT_DOUBLE_EQ(metv.ppfd_per_plaisun, 382.2);
    EXPECT_DOUBLE_EQ(metv.ppfd_per_plaishade, 134.51365660566293);
    EXPECT_DOUBLE_EQ(metv.parabs, 106.19625388319768);
    EXPECT_DOUBLE_EQ(metv.par, 180.0); // incident PAR unchanged

    // Energy closes: canopy plus ground take all shortwave, leaves take what the canopy took.
    EXPECT_NEAR(metv.swabs + metv.swtrans, 400.0 * (1.0 - 0.22330609519554712), 1e-12);
    EXPECT_NEAR(metv.swabs_per_plaisun * epv.plaisun + metv.swabs_per_plaishade * epv.plaishade,
                metv.swabs, 1e-12);
}

// A site albedo of 0.23 or more is used unchanged for shortwave; PAR albedo is a third of it.
// Hand values for albedo 0.3: sw = 280, swabs = 280 (1 - e^-1), parabs = 162 (1 - e^-1).
TEST(Radtrans, HighAlbedoIsNotCorrected)
{
    cstate_struct cs;
    cs.leafc = 0.1;
    metvar_struct metv = sunny_day();
    epvar_struct epv;
    ASSERT_EQ(radtrans(cs, canopy_epc(0.5), 0.3, metv, epv), 0);
    EXPECT_DOUBLE_EQ(metv.swabs, 176.99375647199614);
    EXPECT_DOUBLE_EQ(metv.swtrans, 103.00624352800386);
    EXPECT_DOUBLE_EQ(metv.parabs, 102.40353053022635);
}

TEST(Radtrans, NoLeavesTransmitEverything)
{
    cstate_struct cs; // leafc = 0
    metvar_struct metv = sunny_day();
    epvar_struct epv;
    epv.proj_lai = epv.all_lai = epv.plaisun = epv.plaishade = 9.0; // yesterday's canopy
    epv.sun_proj_sla = epv.shade_proj_sla = 9.0;
    ASSERT_EQ(radtrans(cs, canopy_epc(0.5), 0.2, metv, epv), 0);
    EXPECT_EQ(epv.proj_lai, 0.0);
    EXPECT_EQ(epv.all_lai, 0.0);
    EXPECT_EQ(epv.plaisun, 0.0);
    EXPECT_EQ(epv.plaishade, 0.0);
    EXPECT_EQ(epv.sun_proj_sla, 0.0);
    EXPECT_EQ(epv.shade_proj_sla, 0.0);
    EXPECT_EQ(metv.swabs, 0.0);
    EXPECT_DOUBLE_EQ(metv.swtrans, 320.0); // no correction at LAI 0: 400 * (1 - 0.2)
    EXPECT_EQ(metv.swabs_per_plaisun, 0.0);
    EXPECT_EQ(metv.swabs_per_plaishade, 0.0);
    EXPECT_EQ(metv.ppfd_per_plaisun, 0.0);
    EXPECT_EQ(metv.ppfd_per_plaishade, 0.0);
    EXPECT_EQ(metv.parabs, 0.0);
}

// Small canopies: the shaded area must not go negative by cancellation, and its per-area
// radiation tends to sw k (1 - k) (the x^2 terms of the canopy and sunlit shares), here
// 280 * 0.5 * 0.5 = 70, while the sunlit per-area value is k sw = 140. At leafc 1e-300 the
// shaded area underflows to zero: per-shaded-area values are 0 and nothing fails.
TEST(Radtrans, TinyCanopiesGiveNonNegativeShadeWithoutErrors)
{
    struct row {
        double leafc;
        double shade_per_area; // expected swabs_per_plaishade
    };
    for (const row &r : {row{1e-12, 70.0}, row{1e-7, 70.0}, row{1e-300, 0.0}}) {
        SCOPED_TRACE(r.leafc);
        cstate_struct cs;
        cs.leafc = r.leafc;
        metvar_struct metv = sunny_day();
        epvar_struct epv;
        std::string out;
        {
            console_capture cap(out);
            ASSERT_EQ(radtrans(cs, canopy_epc(0.5), 0.3, metv, epv), 0);
        }
        EXPECT_EQ(out, "");
        EXPECT_GE(epv.plaishade, 0.0);
        EXPECT_NEAR(metv.swabs_per_plaisun, 140.0, 1e-6);
        EXPECT_NEAR(metv.swabs_per_plaishade, r.shade_per_area, 1e-4);
        EXPECT_TRUE(std::isfinite(metv.ppfd_per_plaishade));
    }
    // x = 2e-11: plaishade = x^2/2 - x^3/6 to full precision.
    cstate_struct cs;
    cs.leafc = 1e-12;
    metvar_struct metv = sunny_day();
    epvar_struct epv;
    ASSERT_EQ(radtrans(cs, canopy_epc(0.5), 0.3, metv, epv), 0);
    EXPECT_DOUBLE_EQ(epv.plaishade, 1.9999999999866665e-22);
}

TEST(Radtrans, NegativeLeafCarbonFailsAndKeepsLeafArea)
{
    cstate_struct cs;
    cs.leafc = -0.001;
    metvar_struct metv = sunny_day();
    epvar_struct epv;
    epv.proj_lai = 1.5;
    epv.plaisun = 0.7;
    std::string out;
    {
        console_capture cap(out);
        EXPECT_EQ(radtrans(cs, canopy_epc(0.5), 0.2, metv, epv), 1);
    }
    EXPECT_EQ(out, "FATAL ERROR: Negative leaf carbon pool\nleafc = -1.0000000e-03\n");
    EXPECT_EQ(epv.proj_lai, 1.5);
    EXPECT_EQ(epv.plaisun, 0.7);
}

// An extinction coefficient of 2 gives the sunlit leaves more than the canopy absorbs.
// Hand values: swabs - 2 sw plaisun = 310.6776 (1 - e^-4) - 2 * 310.6776 * 0.8646647 and the
// same for PAR 168: both messages, printed with six decimals.
TEST(Radtrans, NegativeShadedAbsorptionFailsWithBothMessages)
{
    cstate_struct cs;
    cs.leafc = 0.1;
    metvar_struct metv = sunny_day();
    epvar_struct epv;
    std::string out;
    {
        console_capture cap(out);
        EXPECT_EQ(radtrans(cs, canopy_epc(2.0), 0.2, metv, epv), 1);
    }
    EXPECT_EQ(out, "FATAL ERROR: negative swabs_plaishade (-232.276548)\n"
                   "FATAL ERROR: negative parabs_plaishade (-125.604372)\n");
}

} // namespace
} // namespace zan
