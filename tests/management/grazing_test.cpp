// Grazing on one day: the eaten fraction from the intake and the leaf carbon, applied to
// fruit, soft stem, reserves and standing dead biomass; excrement into the litter; the
// emissions; the shortage of grass; and the bookkeeping that keeps every balance.
#include <gtest/gtest.h>

#include <string>

#include "mgm_test_util.h"
#include "zan/console.h"
#include "zan/management.h"

namespace zan {
namespace {

struct pasture {
    control_struct ctrl;
    epconst_struct epc;
    grazing_struct GRZ;
    cflux_struct cf;
    nflux_struct nf;
    wflux_struct wf;
    cstate_struct cs;
    nstate_struct ns;
    wstate_struct ws;

    pasture()
    {
        ctrl.yday = 180;
        ctrl.onscreen = 1;
        epc.storage_MGMmort = 0.5;
        epc.leaflitr_flab = 0.25;
        epc.leaflitr_fucel = 0.5;
        epc.leaflitr_fscel = 0.125;
        epc.leaflitr_flig = 0.125;
        GRZ.GRZ_flag = 1;
        GRZ.mgmd = 2;
        GRZ.trampling_effect = test::one_event(2, 0.7);
        GRZ.weight_LSU = test::one_event(2, 500.0);        // kg
        GRZ.stocking_rate_array = test::one_event(2, 2.0); // animals/ha
        GRZ.DMintake_array = test::one_event(2, 10.0);     // kg/animal/d
        GRZ.prop_DMintake2excr_array = test::one_event(2, 40.0);
        GRZ.prop_excr2litter_array = test::one_event(2, 50.0);
        GRZ.DM_Ccontent_array = test::one_event(2, 45.0);
        GRZ.EXCR_Ncontent_array = test::one_event(2, 4.0);
        GRZ.EXCR_Ccontent_array = test::one_event(2, 30.0);
        GRZ.Nexrate = test::one_event(2, 0.3);
        GRZ.EFman_N2O = test::one_event(2, 0.02);
        GRZ.EFman_CH4 = test::one_event(2, 36.5);
        GRZ.EFfer_CH4 = test::one_event(2, 73.0);
        cs.leafc = 0.2;
        cs.leafc_storage = 0.02;
        cs.leafc_transfer = 0.04;
        cs.fruitc = 0.1;
        cs.fruitc_storage = 0.01;
        cs.fruitc_transfer = 0.03;
        cs.softstemc = 0.3;
        cs.softstemc_storage = 0.06;
        cs.softstemc_transfer = 0.08;
        cs.gresp_storage = 0.002;
        cs.gresp_transfer = 0.004;
        cs.STDB_litr1c = 0.01;
        cs.STDB_litr2c = 0.02;
        cs.STDB_litr3c = 0.03;
        cs.STDB_litr4c = 0.04;
        cs.STDBc = 0.1;
        cs.litr1c = 0.05;
        ns.leafn = 0.008;
        ns.leafn_storage = 0.001;
        ns.fruitn = 0.004;
        ns.softstemn = 0.006;
        ns.softstemn_transfer = 0.002;
        ns.retransn = 0.003;
        ns.STDB_litr2n = 0.0004;
        ns.STDBn = 0.0004;
        ws.canopyw = 0.8;
    }

    int run() { return grazing(ctrl, epc, GRZ, cf, nf, wf, cs, ns, ws); }
};

// Carbon of the plant pools that grazing reaches, with their reserves.
double grazed_plant_c(const cstate_struct &cs)
{
    return cs.leafc + cs.leafc_storage + cs.leafc_transfer + cs.fruitc + cs.fruitc_storage +
           cs.fruitc_transfer + cs.softstemc + cs.softstemc_storage + cs.softstemc_transfer +
           cs.gresp_storage + cs.gresp_transfer;
}

double litter_c(const cstate_struct &cs)
{
    return cs.litr1c + cs.litr2c + cs.litr3c + cs.litr4c;
}

TEST(Grazing, IntakeSetsTheEatenFractionOfEveryAbovegroundPool)
{
    pasture p;
    const cstate_struct before = p.cs;
    const nstate_struct nbefore = p.ns;
    std::string out;
    console_capture cap(out);
    ASSERT_EQ(p.run(), 0);
    EXPECT_EQ(out, "");

    // Hand-computed: intake 10 kg x 45 % C x 2 animals/ha = 0.0009 kgC/m2 of 0.2 leaf carbon.
    const double coeff = 0.0045;
    EXPECT_NEAR(p.cf.leafc_to_GRZ, 0.2 * coeff, 1e-15);
    EXPECT_NEAR(p.cf.fruitc_to_GRZ, 0.1 * coeff, 1e-15);
    EXPECT_NEAR(p.cf.softstemc_to_GRZ, 0.3 * coeff, 1e-15);
    EXPECT_NEAR(p.cf.softstemc_transfer_to_GRZ, 0.08 * coeff * 0.5, 1e-15);
    EXPECT_NEAR(p.cf.gresp_storage_to_GRZ, 0.002 * coeff * 0.5, 1e-15);
    EXPECT_NEAR(p.cf.STDBc_to_GRZ, 0.1 * coeff, 1e-15);
    EXPECT_NEAR(p.cs.STDB_litr4c, 0.04 * (1.0 - coeff), 1e-15);
    EXPECT_NEAR(p.nf.leafn_to_GRZ, 0.008 * coeff, 1e-15);
    EXPECT_NEAR(p.nf.retransn_to_GRZ, 0.003 * coeff * 0.5, 1e-15);
    EXPECT_NEAR(p.nf.STDBn_to_GRZ, 0.0004 * coeff, 1e-15);
    EXPECT_NEAR(p.wf.canopyw_to_GRZ, 0.8 * coeff, 1e-15);
    EXPECT_EQ(p.GRZ.trampleff_act, 0.7);

    // Excrement: 0.0009 / 0.45 x 40 % = 0.0008 kg, of which 50 % reaches the litter with 30 %
    // carbon and 4 % nitrogen, split like leaf litter.
    EXPECT_NEAR(p.cf.GRZ_to_litr1c, 0.0008 * 0.3 * 0.5 * 0.25, 1e-15);
    EXPECT_NEAR(p.cf.GRZ_to_litr2c, 0.0008 * 0.3 * 0.5 * 0.5, 1e-15);
    EXPECT_NEAR(p.nf.GRZ_to_litr3n, 0.0008 * 0.04 * 0.5 * 0.125, 1e-15);

    // Emissions (mg/m2 per day): 2e-4 animals/m2 x 0.3 x 500 / 1000 x 0.02 x 0.015 x 1e6 N2O;
    // 36.5 and 73 per year are 0.1 and 0.2 per day, x 2e-4 x 12 / 16 x 1e6 CH4.
    EXPECT_NEAR(p.nf.N2O_flux_GRZ, 0.009, 1e-12);
    EXPECT_NEAR(p.cf.CH4_flux_MANURE, 15.0, 1e-9);
    EXPECT_NEAR(p.cf.CH4_flux_FERMENT, 30.0, 1e-9);

    // What left the plant and the standing dead biomass is in GRZsnk; what the litter gained
    // in GRZsrc; standing dead biomass leaves through SNSCsrc; canopy water into its sink.
    EXPECT_NEAR(p.cs.GRZsnk,
                grazed_plant_c(before) - grazed_plant_c(p.cs) + before.STDBc - p.cs.STDBc, 1e-15);
    EXPECT_NEAR(p.cs.GRZsrc, litter_c(p.cs) - litter_c(before), 1e-15);
    EXPECT_NEAR(p.cs.SNSCsrc, p.cf.STDBc_to_GRZ, 1e-15);
    EXPECT_NEAR(p.ns.GRZsnk,
                (nbefore.leafn + nbefore.leafn_storage + nbefore.fruitn + nbefore.softstemn +
                 nbefore.softstemn_transfer + nbefore.retransn + nbefore.STDBn) -
                    (p.ns.leafn + p.ns.leafn_storage + p.ns.fruitn + p.ns.softstemn +
                     p.ns.softstemn_transfer + p.ns.retransn + p.ns.STDBn),
                1e-15);
    EXPECT_NEAR(p.ws.canopyw + p.ws.canopyw_GRZsnk, 0.8, 1e-15);
}

TEST(Grazing, IntakeAboveTheLeafCarbonSuspendsEatingButNotTheEmissions)
{
    for (double leafc : {0.0009, 0.0005, 0.0}) {
        pasture p;
        p.cs.leafc = leafc; // the day's intake is 0.0009 kgC/m2
        const cstate_struct before = p.cs;
        std::string out;
        console_capture cap(out);
        ASSERT_EQ(p.run(), 0);
        EXPECT_EQ(out, "not enough grass for grazing on yday: 180\n") << leafc;
        EXPECT_EQ(p.cs.leafc, leafc);
        EXPECT_EQ(p.cs.STDBc, before.STDBc);
        EXPECT_EQ(p.cs.GRZsnk, 0.0);
        EXPECT_EQ(p.cs.GRZsrc, 0.0);
        EXPECT_NEAR(p.nf.N2O_flux_GRZ, 0.009, 1e-12);
        EXPECT_NEAR(p.cf.CH4_flux_FERMENT, 30.0, 1e-9);
    }
    pasture quiet; // without on-screen output the shortage is not reported
    quiet.ctrl.onscreen = 0;
    quiet.cs.leafc = 0.0;
    std::string out;
    console_capture cap(out);
    ASSERT_EQ(quiet.run(), 0);
    EXPECT_EQ(out, "");
}

TEST(Grazing, OutsideAPeriodNothingIsEatenOrEmitted)
{
    pasture p;
    p.GRZ.mgmd = -1;
    p.GRZ.trampleff_act = 0.3; // from the last period
    const cstate_struct before = p.cs;
    ASSERT_EQ(p.run(), 0);
    EXPECT_EQ(p.cs.leafc, before.leafc);
    EXPECT_EQ(p.cs.softstemc, before.softstemc);
    EXPECT_EQ(p.cs.STDBc, before.STDBc);
    EXPECT_EQ(p.cf.GRZ_to_litr1c, 0.0);
    EXPECT_EQ(p.nf.N2O_flux_GRZ, 0.0);
    EXPECT_EQ(p.cf.CH4_flux_MANURE, 0.0);
    EXPECT_EQ(p.ws.canopyw, 0.8);
    EXPECT_EQ(p.GRZ.trampleff_act, 0.3);
}

} // namespace
} // namespace zan
