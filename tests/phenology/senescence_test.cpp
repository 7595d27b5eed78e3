// Senescence: the drought and maturity fractions of the plant pools, standing dead biomass
// formed by litter class and falling to the litter (faster when trampled), fine roots going to
// the litter directly, the nitrogen that follows, the clean-up of a vanishing standing dead
// stock, and the carbon and nitrogen balances of every such day.
#include <gtest/gtest.h>

#include <string>

#include "zan/console.h"
#include "zan/phenology.h"
#include "zan/run.h"

namespace zan {
namespace {

constexpr double TIGHT = 1e-15;

// Base fractions a = 0.2 (above ground), b = 0.1 (below ground), leaf senescence after
// maturity 0.5, fall 0.5 a day; a day is stressed below a multiplier of 0.5, the drought acts
// fully after 10 stress days. Litter fractions (labile, unshielded and shielded cellulose,
// lignin): leaf 0.2 0.5 0.1 0.2, fine root 0.3 0.4 0.1 0.2, fruit 0.4 0.3 0.1 0.2, soft stem
// 0.5 0.2 0.1 0.2. Plant nitrogen at the C:N ratios 25 (leaf) and 50 (fine root, soft stem).
struct senescence_fixture {
    epconst_struct epc{};
    grazing_struct GRZ{};
    cstate_struct cs{};
    cflux_struct cf{};
    nstate_struct ns{};
    nflux_struct nf{};
    epvar_struct epv{};

    senescence_fixture()
    {
        epc.mort_SNSC_abovebiom = 0.2;
        epc.mort_SNSC_belowbiom = 0.1;
        epc.mort_SNSC_leafphen = 0.5;
        epc.mort_SNSC_to_litter = 0.5;
        epc.m_soilstress_crit = 0.5;
        epc.n_stressdays_crit = 10;
        set4(epc.leaflitr_flab, epc.leaflitr_fucel, epc.leaflitr_fscel, epc.leaflitr_flig, 0.2,
             0.5);
        set4(epc.frootlitr_flab, epc.frootlitr_fucel, epc.frootlitr_fscel, epc.frootlitr_flig, 0.3,
             0.4);
        set4(epc.fruitlitr_flab, epc.fruitlitr_fucel, epc.fruitlitr_fscel, epc.fruitlitr_flig, 0.4,
             0.3);
        set4(epc.softstemlitr_flab, epc.softstemlitr_fucel, epc.softstemlitr_fscel,
             epc.softstemlitr_flig, 0.5, 0.2);
        epc.leaf_cn = 25.0;
        epc.froot_cn = 50.0;
        epc.softstem_cn = 50.0;

        cs.leafc = 0.1;
        cs.leafc_storage = 0.02;
        cs.leafc_transfer = 0.01;
        cs.frootc = 0.2;
        cs.frootc_storage = 0.04;
        cs.frootc_transfer = 0.02;
        cs.fruitc = 0.05;
        cs.softstemc = 0.1;
        cs.softstemc_storage = 0.01;
        cs.softstemc_transfer = 0.005;
        cs.gresp_storage = 0.003;
        cs.gresp_transfer = 0.001;
        cs.litr1c = cs.litr2c = cs.litr3c = cs.litr4c = 1.0;
        cs.STDB_litr1c = cs.STDB_litr2c = cs.STDB_litr3c = cs.STDB_litr4c = 0.02;
        ns.leafn = cs.leafc / 25.0;
        ns.leafn_storage = cs.leafc_storage / 25.0;
        ns.leafn_transfer = cs.leafc_transfer / 25.0;
        ns.frootn = cs.frootc / 50.0;
        ns.frootn_storage = cs.frootc_storage / 50.0;
        ns.frootn_transfer = cs.frootc_transfer / 50.0;
        ns.fruitn = cs.fruitc / 50.0;
        ns.softstemn = cs.softstemc / 50.0;
        ns.softstemn_storage = cs.softstemc_storage / 50.0;
        ns.softstemn_transfer = cs.softstemc_transfer / 50.0;
        ns.retransn = 0.001;
        ns.litr1n = ns.litr2n = ns.litr3n = ns.litr4n = 0.02;
        ns.STDB_litr1n = ns.STDB_litr2n = ns.STDB_litr3n = ns.STDB_litr4n = 0.0004;
    }

    // Labile and cellulose proportions split as the EPC reader does: lignin the rest, the
    // cellulose four fifths unshielded.
    static void set4(double &lab, double &ucel, double &scel, double &lig, double labile,
                     double cellulose)
    {
        lab = labile;
        ucel = cellulose * 0.8;
        scel = cellulose * 0.2;
        lig = 1.0 - labile - cellulose;
    }

    // Runs senescence between two balance checks; the day's change of each balance must be
    // round-off.
    void run()
    {
        balance_state_struct balance;
        ASSERT_EQ(check_carbon_balance(cs, 1, balance), 0);
        ASSERT_EQ(check_nitrogen_balance(ns, 1, balance), 0);
        std::string out;
        {
            console_capture capture(out);
            ASSERT_EQ(senescence(epc, GRZ, cs, cf, ns, nf, epv), 0);
            ASSERT_EQ(check_carbon_balance(cs, 0, balance), 0) << out;
            ASSERT_EQ(check_nitrogen_balance(ns, 0, balance), 0) << out;
        }
        EXPECT_EQ(out, "");
        EXPECT_LE(cs.balanceERR, TIGHT);
        EXPECT_LE(ns.balanceERR, TIGHT);
    }
};

// Fractions of the plant pools dying today, hand-computed from a + (1 - a) x smsi x dsws
// (above ground) and b + (1 - b) x smsi x min(dsws, 0.1) (below ground) with
// smsi = 1 - m_soilstress / 0.5 and dsws = stress days / 10.
TEST(Senescence, DroughtAndMaturityFractions)
{
    struct fraction_case {
        const char *what;
        double dsws, m_soilstress;
        int maturity;
        double a; // base fraction above ground
        double leaf, softstem, below;
    };
    const fraction_case cases[] = {
        {"no drought, not mature", 0, 0.0, 0, 0.2, 0.0, 0.0, 0.0},
        {"no drought, mature: leaves only", 0, 0.0, 1, 0.2, 0.5, 0.0, 0.0},
        {"5 of 10 stress days, full stress", 5, 0.0, 0, 0.2, 0.6, 0.6, 0.19},
        {"5 of 10 stress days, half stress", 5, 0.25, 0, 0.2, 0.4, 0.4, 0.145},
        {"long drought: all above ground dies", 30, 0.0, 0, 0.2, 1.0, 1.0, 0.19},
        {"no base mortality above ground", 30, 0.0, 0, 0.0, 0.0, 0.0, 0.19},
        // smsi x dsws = 0.625: drought 0.7 above ground; with 0.5 of age the leaves would
        // lose 1.2, so age takes the remaining 0.3 and exactly all leaves die.
        {"drought 0.7 and maturity 0.5", 10, 0.1875, 1, 0.2, 1.0, 0.7, 0.15625},
    };
    for (const fraction_case &c : cases) {
        SCOPED_TRACE(c.what);
        senescence_fixture f;
        f.epv.dsws = c.dsws;
        f.epv.m_soilstress = c.m_soilstress;
        f.epv.maturity = c.maturity;
        f.epc.mort_SNSC_abovebiom = c.a;
        const senescence_fixture before;
        f.run();
        EXPECT_NEAR(f.cf.m_leafc_to_SNSC, c.leaf * before.cs.leafc, TIGHT);
        EXPECT_NEAR(f.cf.m_softstemc_to_SNSC, c.softstem * before.cs.softstemc, TIGHT);
        EXPECT_NEAR(f.cf.m_frootc_to_SNSC, c.below * before.cs.frootc, TIGHT);
        EXPECT_NEAR(f.cf.m_leafc_storage_to_SNSC, c.below * before.cs.leafc_storage, TIGHT);
        EXPECT_NEAR(f.cf.m_gresp_transfer_to_SNSC, c.below * before.cs.gresp_transfer, TIGHT);
        EXPECT_NEAR(f.nf.m_retransn_to_SNSC, c.below * before.ns.retransn, TIGHT);
        EXPECT_NEAR(f.nf.m_leafn_to_SNSC, f.cf.m_leafc_to_SNSC / 25.0, TIGHT);
        EXPECT_EQ(f.cf.m_fruitc_to_SNSC, 0.0);
        EXPECT_EQ(f.cs.fruitc, before.cs.fruitc);
        if (c.leaf == 1.0) {
            EXPECT_EQ(f.cs.leafc, 0.0);
            EXPECT_EQ(f.ns.leafn, 0.0);
        }
        EXPECT_GE(f.cs.leafc, 0.0);
        EXPECT_GE(f.ns.leafn, 0.0);
    }
}

// One drought day, hand-computed (above 0.6, below 0.19, fall 0.5). Standing dead labile
// carbon: 0.02 + leaf 0.06 x 0.2 + soft stem 0.06 x 0.5 + the reserves of leaf, soft stem and
// growth respiration 0.0038 + 0.0019 + 0.0019 + 0.00095 + 0.00057 + 0.00019 = 0.07131, of which
// half falls; the labile litter also receives the dead fine roots 0.038 x 0.3 and their
// reserves 0.0076 + 0.0038. Cellulose class: 0.02 + 0.06 x 0.4 + 0.06 x 0.16 = 0.0536, half
// falls, plus roots 0.038 x 0.32.
TEST(Senescence, StandingDeadFormsAndFallsWithTheRootsGoingStraightToTheLitter)
{
    senescence_fixture f;
    f.epv.dsws = 5;
    f.run();
    EXPECT_NEAR(f.cf.m_vegc_to_SNSC,
                0.06 + 0.06 + 0.038 + 0.0038 + 0.0019 + 0.0076 + 0.0038 + 0.0019 + 0.00095 +
                    0.00057 + 0.00019,
                TIGHT);
    EXPECT_NEAR(f.cs.SNSCsnk, f.cf.m_vegc_to_SNSC, TIGHT);
    EXPECT_NEAR(f.cs.STDB_litr1c, 0.035655, TIGHT);
    EXPECT_NEAR(f.cf.SNSC_to_litr1c, 0.035655 + 0.0114 + 0.0114, TIGHT);
    EXPECT_NEAR(f.cs.litr1c, 1.0 + 0.058455, TIGHT);
    EXPECT_NEAR(f.cs.STDB_litr2c, 0.0268, TIGHT);
    EXPECT_NEAR(f.cf.SNSC_to_litr2c, 0.0268 + 0.01216, TIGHT);
    EXPECT_NEAR(f.cs.STDBc,
                f.cs.STDB_litr1c + f.cs.STDB_litr2c + f.cs.STDB_litr3c + f.cs.STDB_litr4c, TIGHT);
    EXPECT_NEAR(f.cf.m_STDBc_to_SNSC, f.cs.STDBc, TIGHT); // half fell, half stands
    EXPECT_NEAR(f.cs.SNSCsrc,
                f.cf.SNSC_to_litr1c + f.cf.SNSC_to_litr2c + f.cf.SNSC_to_litr3c +
                    f.cf.SNSC_to_litr4c,
                TIGHT);
    // Nitrogen: the retranslocated nitrogen joins the labile standing dead class.
    EXPECT_NEAR(f.ns.STDB_litr1n,
                (0.0004 + 0.06 / 25 * 0.2 + 0.06 / 50 * 0.5 + 0.19 * (0.0008 + 0.0004) +
                 0.19 * (0.0002 + 0.0001) + 0.19 * 0.001) *
                    0.5,
                TIGHT);
    EXPECT_NEAR(f.ns.STDBn,
                f.ns.STDB_litr1n + f.ns.STDB_litr2n + f.ns.STDB_litr3n + f.ns.STDB_litr4n, TIGHT);

    // Dead fine roots alone (no above-ground mortality): the standing dead biomass receives
    // only the reserves of leaf, soft stem and growth respiration.
    senescence_fixture r;
    r.epv.dsws = 5;
    r.epc.mort_SNSC_abovebiom = 0.0;
    r.run();
    EXPECT_NEAR(r.cs.STDB_litr2c, 0.01, TIGHT);
    EXPECT_NEAR(r.cs.STDB_litr1c, (0.02 + 0.00931) * 0.5, TIGHT);
}

// The fall fraction: the constant rate, times the trampling effect on a grazing day, never
// above 1.
TEST(Senescence, StandingDeadFallsFasterWhenTrampled)
{
    struct fall_case {
        const char *what;
        double leafc_to_GRZ, trampleff, to_litter;
        double coeff;
    };
    const fall_case cases[] = {
        {"no grazing", 0.0, 3.0, 0.5, 0.5},
        {"grazing, trampling 1.5", 0.001, 1.5, 0.5, 0.75},
        {"grazing, trampling 3: all falls", 0.001, 3.0, 0.5, 1.0},
        {"no fall at all", 0.001, 3.0, 0.0, 0.0},
    };
    for (const fall_case &c : cases) {
        SCOPED_TRACE(c.what);
        senescence_fixture f;
        f.cf.leafc_to_GRZ = c.leafc_to_GRZ;
        f.GRZ.trampleff_act = c.trampleff;
        f.epc.mort_SNSC_to_litter = c.to_litter;
        EXPECT_DOUBLE_EQ(STDB_fall_coeff(f.epc, f.GRZ, f.cf), c.coeff);
        f.run();
        EXPECT_NEAR(f.cs.STDB_litr3c, 0.02 * (1.0 - c.coeff), TIGHT);
        EXPECT_NEAR(f.cf.SNSC_to_litr3c, 0.02 * c.coeff, TIGHT);
        EXPECT_NEAR(f.ns.STDB_litr4n, 0.0004 * (1.0 - c.coeff), TIGHT);
    }
}

// A standing dead stock whose labile class has shrunk below 1e-10 kgC/m2 goes to the litter
// whole: every class of carbon and nitrogen, through the senescence fluxes and accounts, with
// the balances unchanged by the day.
TEST(Senescence, VanishingStandingDeadGoesToTheLitter)
{
    senescence_fixture f;
    f.cs.STDB_litr1c = 1.2e-10; // half falls today, 6e-11 would remain
    f.cs.STDB_litr2c = 3e-9;
    f.cs.STDB_litr3c = f.cs.STDB_litr4c = 0.0;
    f.ns.STDB_litr1n = 2e-12;
    f.ns.STDB_litr3n = 5e-11;
    f.ns.STDB_litr2n = f.ns.STDB_litr4n = 0.0;
    f.epc.mort_SNSC_abovebiom = 0.0;
    f.epc.mort_SNSC_belowbiom = 0.0;
    const senescence_fixture before = f;
    f.run();
    for (double stdb :
         {f.cs.STDB_litr1c, f.cs.STDB_litr2c, f.cs.STDB_litr3c, f.cs.STDB_litr4c, f.ns.STDB_litr1n,
          f.ns.STDB_litr2n, f.ns.STDB_litr3n, f.ns.STDB_litr4n, f.cs.STDBc, f.ns.STDBn}) {
        EXPECT_EQ(stdb, 0.0);
    }
    EXPECT_NEAR(f.cs.litr1c, before.cs.litr1c + 1.2e-10, TIGHT);
    EXPECT_NEAR(f.cs.litr2c, before.cs.litr2c + 3e-9, TIGHT);
    EXPECT_NEAR(f.ns.litr3n, before.ns.litr3n + 5e-11, TIGHT);
    EXPECT_NEAR(f.cf.SNSC_to_litr2c, 3e-9, 1e-24);
    EXPECT_NEAR(f.cf.m_STDBc_to_SNSC, 1.2e-10 + 3e-9, 1e-24);
    EXPECT_NEAR(f.cs.SNSCsrc, 1.2e-10 + 3e-9, 1e-24);
    EXPECT_NEAR(f.ns.SNSCsrc, 2e-12 + 5e-11, 1e-26);
}

} // namespace
} // namespace zan
