// Daily summary variables, hand-computed from small flux and pool sets.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "zan/run.h"

namespace zan {
namespace {

constexpr double TOL = 1e-15; // round-off of sums of a few values below 13

struct day {
    cflux_struct cf;
    nstate_struct ns;
    nflux_struct nf;
    wflux_struct wf;
    epvar_struct epv;
    cstate_struct cs;
};

// gpp 0.006 + 0.002 = 0.008; mr 0.0005 + 0.0003 + 0.0004 + 0.0001 + 0.0002 = 0.0015;
// gr 0.0006 + 0.0002 + 0.0001 + 0.0001 = 0.001; npp = 0.0055; hr 0.001 + 0.0005 = 0.0015;
// nep = 0.004; fire 0.0002 + 0.0001 = 0.0003 (standing and cut-down biomass fires excluded).
day productive_day()
{
    day d;
    cflux_struct &cf = d.cf;
    cf.psnsun_to_cpool = 0.006;
    cf.psnshade_to_cpool = 0.002;
    cf.leaf_day_mr = 0.0005;
    cf.leaf_night_mr = 0.0003;
    cf.froot_mr = 0.0004;
    cf.fruit_mr = 0.0001;
    cf.softstem_mr = 0.0002;
    cf.cpool_leaf_gr = 0.0006;
    cf.cpool_froot_storage_gr = 0.0002;
    cf.transfer_deadcroot_gr = 0.0001;
    cf.transfer_softstem_gr = 0.0001;
    cf.litr1_hr = 0.001;
    cf.soil4_hr = 0.0005;
    cf.m_leafc_to_fire = 0.0002;
    cf.m_cwdc_to_fire = 0.0001;
    cf.m_STDBc_to_fire = 0.5;
    cf.m_CTDBc_to_fire = 0.5;
    return d;
}

TEST(Summary, CarbonFluxesOfAProductiveDay)
{
    day d = productive_day();
    summary_struct s;
    ASSERT_EQ(cnw_summary(100, d.cf, d.ns, d.nf, d.wf, d.epv, d.cs, s), 0);
    EXPECT_NEAR(s.daily_gpp, 0.008, TOL);
    EXPECT_NEAR(s.daily_mr, 0.0015, TOL);
    EXPECT_NEAR(s.daily_gr, 0.001, TOL);
    EXPECT_NEAR(s.daily_npp, 0.0055, TOL);
    EXPECT_NEAR(s.daily_hr, 0.0015, TOL);
    EXPECT_NEAR(s.daily_nep, 0.004, TOL);
    EXPECT_NEAR(s.daily_fire, 0.0003, TOL);
    EXPECT_NEAR(s.daily_nee, 0.0003 - 0.004, TOL);
    // soil respiration: hr + fine root mr 0.0004 + root growth resp. 0.0002 + 0.0001
    EXPECT_NEAR(s.daily_sr, 0.0022, TOL);
    EXPECT_NEAR(s.daily_tr, s.daily_gpp - s.daily_nep, TOL);
    // no management: the biome gains what the ecosystem gains
    EXPECT_NEAR(s.daily_nbp, 0.004, TOL);

    // Without fire, NEE is the negative of NEP.
    d.cf.m_leafc_to_fire = d.cf.m_cwdc_to_fire = 0.0;
    ASSERT_EQ(cnw_summary(101, d.cf, d.ns, d.nf, d.wf, d.epv, d.cs, s), 0);
    EXPECT_EQ(s.daily_nee, -s.daily_nep);
}

// Mowing removes leaf 0.002 and standing biomass 0.001 and returns 0.0005 to litter; fertilizer
// carbon 0.0004 and seed 0.0003 are gains; thinning (0.01 returned, 0.02 removed) changes the
// carbon but not the biome production: nbp = 0.004 + 0.0012 - 0.003 = 0.0022.
TEST(Summary, ManagementChangesAndBiomeProduction)
{
    day d = productive_day();
    d.cf.leafc_to_MOW = 0.002;
    d.cf.STDBc_to_MOW = 0.001;
    d.cf.MOW_to_litr1c = 0.0005;
    d.cf.FRZ_to_litr2c = 0.0004;
    d.cf.leafc_transfer_from_PLT = 0.0003;
    d.cf.THN_to_litr1c = 0.01;
    d.cf.leafc_to_THN = 0.02;
    d.cf.m_leafc_to_SNSC = 0.0007;
    d.cf.SNSC_to_litr3c = 0.0002;
    summary_struct s;
    ASSERT_EQ(cnw_summary(100, d.cf, d.ns, d.nf, d.wf, d.epv, d.cs, s), 0);
    EXPECT_NEAR(s.Cchange_MOW, 0.0005 - 0.003, TOL);
    EXPECT_NEAR(s.Cchange_THN, 0.01 - 0.02, TOL);
    EXPECT_NEAR(s.Cchange_FRZ, 0.0004, TOL);
    EXPECT_NEAR(s.Cchange_PLT, 0.0003, TOL);
    EXPECT_NEAR(s.Cchange_SNSC, 0.0002 - 0.0007, TOL);
    EXPECT_EQ(s.Cchange_HRV, 0.0);
    EXPECT_NEAR(s.daily_nbp, 0.0022, TOL);
    // litter inputs: above ground the mowing, thinning and senescence returns, below ground none
    EXPECT_NEAR(s.daily_litfallc_above, 0.0005 + 0.01 + 0.0002, TOL);
    EXPECT_EQ(s.daily_litfallc_below, 0.0);
}

// Ploughing turns under leaf 0.05, fine root 0.02 and standing biomass 0.01 and releases 0.003
// from its pool into the litter: the carbon stays on the site, so what returns to the litter
// offsets what was turned under, as for cut material: nbp = 0.004 + 0.003 - 0.08.
TEST(Summary, PloughedCarbonReturnsToTheBiomeWithThePool)
{
    day d = productive_day();
    d.cf.leafc_to_PLG = 0.05;
    d.cf.frootc_to_PLG = 0.02;
    d.cf.STDBc_to_PLG = 0.01;
    d.cf.CTDBc_to_PLG = 0.007; // cut material, counted when it was cut
    d.cf.PLG_to_litr1c = 0.001;
    d.cf.PLG_to_litr3c = 0.002;
    summary_struct s;
    ASSERT_EQ(cnw_summary(100, d.cf, d.ns, d.nf, d.wf, d.epv, d.cs, s), 0);
    EXPECT_NEAR(s.Cchange_PLG, 0.003 - 0.08, TOL);
    EXPECT_NEAR(s.daily_nbp, 0.004 + 0.003 - 0.08, TOL);
}

// Pools: azan 0.3 + 0.05 + 0.02; vegc adds 0.1 + 0.01 + 1.0; litter and debris 1.0; soil 10;
// mineral nitrogen of the top six layers 6 x 0.001 (the deepest layer's 5 is not counted).
TEST(Summary, PoolTotalsNitrogenAndRunLongSums)
{
    day d = productive_day();
    d.cs.leafc = 0.3;
    d.cs.fruitc = 0.05;
    d.cs.softstemc = 0.02;
    d.cs.frootc_storage = 0.1;
    d.cs.gresp_transfer = 0.01;
    d.cs.livestemc = 1.0;
    d.cs.cpool = 7.0; // not vegetation carbon
    d.cs.cwdc = 0.5;
    d.cs.litr1c = 0.1;
    d.cs.litr2c = 0.2;
    d.cs.litr3c = 0.05;
    d.cs.litr4c = 0.15;
    d.cs.soil1c = 1.0;
    d.cs.soil2c = 2.0;
    d.cs.soil3c = 3.0;
    d.cs.soil4c = 4.0;
    d.ns.soil1n = 0.1;
    d.ns.soil2n = 0.2;
    d.ns.soil3n = 0.3;
    d.ns.soil4n = 0.4;
    d.ns.sminn = {0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 5.0};
    d.nf.GRZ_to_litr1n = 0.0001;
    d.nf.GRZ_to_litr4n = 0.0002;
    d.nf.FRZ_to_sminn = 0.001;
    d.nf.FRZ_to_litr3n = 0.0005;
    d.nf.N2O_flux_soil = 2.0; // mg/m2/d
    d.nf.N2O_flux_GRZ = 3.0;
    d.nf.N2O_flux_FRZ = 5.0;
    d.nf.nplus = 0.0001;
    d.wf.evapotransp = 2.5;
    d.epv.vwc_avg = 0.3;

    summary_struct s;
    s.cum_npp = 1.0;     // from the earlier years of the run
    s.cum_npp_ann = 7.0; // last year's sum, restarted on day 0
    ASSERT_EQ(cnw_summary(0, d.cf, d.ns, d.nf, d.wf, d.epv, d.cs, s), 0);
    EXPECT_NEAR(s.azan, 0.37, TOL);
    EXPECT_NEAR(s.vegc, 1.48, TOL);
    EXPECT_NEAR(s.litrc, 1.0, TOL);
    EXPECT_NEAR(s.soilc, 10.0, TOL);
    EXPECT_NEAR(s.totalc, 12.48, 2 * TOL);
    EXPECT_NEAR(s.soiln, 1.0, TOL);
    EXPECT_NEAR(s.sminn, 0.006, TOL);
    EXPECT_NEAR(s.daily_litter, 0.5, TOL);
    EXPECT_NEAR(s.Nplus_GRZ, 0.0003, TOL);
    EXPECT_NEAR(s.Nplus_FRZ, 0.0015, TOL);
    EXPECT_NEAR(s.daily_N2O, 1e-5, TOL);
    EXPECT_NEAR(s.cum_npp_ann, 0.0055, TOL);

    ASSERT_EQ(cnw_summary(1, d.cf, d.ns, d.nf, d.wf, d.epv, d.cs, s), 0);
    EXPECT_NEAR(s.cum_npp_ann, 0.011, TOL);
    EXPECT_NEAR(s.cum_npp, 1.011, TOL);
    EXPECT_NEAR(s.cum_gpp, 0.016, TOL);
    EXPECT_NEAR(s.cum_nep, 0.008, TOL);
    EXPECT_NEAR(s.cum_fire, 0.0006, TOL);
    EXPECT_NEAR(s.cum_nplus, 0.0002, TOL);
    EXPECT_NEAR(s.cum_ET, 5.0, TOL);
    EXPECT_NEAR(s.vwc_annavg, 0.6, TOL);
}

TEST(Summary, LitterSplitFollowsTheLitterPool)
{
    const struct {
        const char *what;
        double above, below; // parts before the day
        double litter;       // litr1c + ... + litr4c after the day
        std::function<void(cflux_struct &)> fluxes;
        double expect_above, expect_below;
    } cases[] = {
        // change 0.1 shared as the inputs 0.03 above and 0.01 below: 0.075 and 0.025
        {"a gain is shared as the inputs were", 0.3, 0.2, 0.6,
         [](cflux_struct &cf) {
             cf.leafc_to_litr1c = 0.03;
             cf.frootc_to_litr1c = 0.01;
         },
         0.375, 0.225},
        // ratio 0.4 / 0.5 = 0.8
        {"a loss scales both parts", 0.3, 0.2, 0.4, [](cflux_struct &) {}, 0.24, 0.16},
        // (part / prev x change would leave -1.4e-17 above ground here)
        {"litter that disappears leaves both parts at exactly zero", 0.1, 0.7, 0.0,
         [](cflux_struct &) {}, 0.0, 0.0},
        // 3e-16 x 0.5 = 1.5e-16 is round-off
        {"a part shrunk to round-off is cleared", 3e-16, 0.3, 0.15, [](cflux_struct &) {}, 0.0,
         0.15},
        {"a gain without inputs scales both parts", 0.3, 0.1, 0.8, [](cflux_struct &) {}, 0.6, 0.2},
        {"a gain on empty litter without inputs is halved", 0.0, 0.0, 0.04, [](cflux_struct &) {},
         0.02, 0.02},
        {"a loss on empty parts is halved", 0.0, 0.0, -0.02, [](cflux_struct &) {}, -0.01, -0.01},
        // 0.1 x -0.01 / 0.02 = -0.05 takes the above-ground share 0.01 to -0.04, which moves below:
        // 0.2 + 0.1 x 0.03 / 0.02 - 0.04
        {"a negative above-ground part moves below", 0.01, 0.2, 0.31,
         [](cflux_struct &cf) {
             cf.leafc_to_litr1c = -0.01;
             cf.frootc_to_litr1c = 0.03;
         },
         0.0, 0.31},
        {"ploughing turns all litter under", 0.3, 0.2, 0.5,
         [](cflux_struct &cf) { cf.leafc_to_PLG = 0.01; }, 0.0, 0.5},
        // A bare field after harvest: only roots and cut-down residues to turn under.
        {"ploughing a field without leaves turns all litter under", 0.3, 0.2, 0.5,
         [](cflux_struct &cf) { cf.frootc_to_PLG = 0.01; }, 0.0, 0.5},
        {"ploughing only residues turns all litter under", 0.3, 0.2, 0.5,
         [](cflux_struct &cf) { cf.CTDBc_to_PLG = 0.01; }, 0.0, 0.5},
        // The pool's release on later days is no ploughing.
        {"dissolving ploughed litter keeps the parts", 0.3, 0.2, 0.5,
         [](cflux_struct &cf) { cf.PLG_to_litr1c = 0.01; }, 0.3, 0.2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        day d;
        c.fluxes(d.cf);
        d.cs.litr_aboveground = c.above;
        d.cs.litr_belowground = c.below;
        d.cs.litr2c = c.litter;
        summary_struct s;
        ASSERT_EQ(cnw_summary(10, d.cf, d.ns, d.nf, d.wf, d.epv, d.cs, s), 0);
        EXPECT_NEAR(d.cs.litr_aboveground, c.expect_above, TOL);
        EXPECT_NEAR(d.cs.litr_belowground, c.expect_below, TOL);
        if (c.expect_above == 0.0) {
            EXPECT_FALSE(std::signbit(d.cs.litr_aboveground)) << d.cs.litr_aboveground;
        }
    }
}

} // namespace
} // namespace zan
