// Daily allocation: the three nitrogen-limitation states, denitrification of surplus mineral
// nitrogen, the cut of photosynthesis, new growth by compartment, the actual decomposition
// scaled under limited immobilization, the negative-GPP failure, and the spin-up variant's
// nitrogen addition.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "zan/cn_cycle.h"
#include "zan/console.h"

namespace zan {
namespace {

constexpr double TIGHT = 1e-15;

// Non-woody plant, no flowering. Allometry per unit new leaf carbon (g1 = 0.25, fine root 1,
// soft stem 1): carbon (1.25)(1 + 1 + 1) = 3.75; nitrogen 1/25 + 1/50 + 1/50 = 0.08.
// Photosynthesis 0.006 + 0.002, maintenance respiration 0.0005: available carbon 0.0075, new
// leaf carbon 0.002, plant demand 0.0075 x 0.08 / 3.75 = 0.00016. Decomposition: litter 1
// (C:N 50) asks 0.00004 of mineral nitrogen, litter 2 (C:N 20) releases 0.00002; total demand
// 0.0002.
struct allocation_fixture {
    epconst_struct epc{};
    siteconst_struct sitec{};
    cflux_struct cf{};
    cstate_struct cs{};
    nflux_struct nf{};
    nstate_struct ns{};
    epvar_struct epv{};
    ntemp_struct nt{};

    allocation_fixture()
    {
        epc.alloc_frootc_leafc = 1.0;
        epc.alloc_fruitc_leafc = 0.5;
        epc.alloc_softstemc_leafc = 1.0;
        epc.GR_ratio = 0.25;
        epc.leaf_cn = 25.0;
        epc.froot_cn = 50.0;
        epc.fruit_cn = 50.0;
        epc.softstem_cn = 50.0;
        epc.livewood_cn = 100.0;
        epc.deadwood_cn = 500.0;
        epc.alloc_prop_curgrowth = 0.75;
        epc.bulkN_denitrif_prop_WET = 0.5;
        epc.bulkN_denitrif_prop_DRY = 0.01;
        sitec.vwc_sat[0] = 0.5;
        epv.vwc[0] = 0.3;

        cf.psnsun_to_cpool = 0.006;
        cf.psnshade_to_cpool = 0.002;
        cf.leaf_day_mr = 0.0002;
        cf.leaf_night_mr = 0.0001;
        cf.froot_mr = 0.0001;
        cf.softstem_mr = 0.0001;
        cf.livestem_mr = 0.5; // a woody compartment: not charged to a non-woody plant

        cs.litr1c = 1.0;
        ns.litr1n = 0.02;
        cs.litr2c = 1.0;
        ns.litr2n = 0.05;
        nt.plitr1c_loss = 0.01;
        nt.pmnf_l1s1 = 0.00004;
        nt.plitr2c_loss = 0.01;
        nt.pmnf_l2s2 = -0.00002;
        nt.potential_immob = 0.00004;
        nt.mineralized = 0.00002;
    }

    int run() { return daily_allocation(epc, sitec, cf, cs, nf, ns, epv, nt); }

    double new_carbon() const
    {
        return cf.cpool_to_leafc + cf.cpool_to_leafc_storage + cf.cpool_to_frootc +
               cf.cpool_to_frootc_storage + cf.cpool_to_fruitc + cf.cpool_to_fruitc_storage +
               cf.cpool_to_softstemc + cf.cpool_to_softstemc_storage + cf.cpool_to_livestemc +
               cf.cpool_to_livestemc_storage + cf.cpool_to_deadstemc +
               cf.cpool_to_deadstemc_storage + cf.cpool_to_livecrootc +
               cf.cpool_to_livecrootc_storage + cf.cpool_to_deadcrootc +
               cf.cpool_to_deadcrootc_storage;
    }
    double new_nitrogen() const
    {
        return nf.npool_to_leafn + nf.npool_to_leafn_storage + nf.npool_to_frootn +
               nf.npool_to_frootn_storage + nf.npool_to_fruitn + nf.npool_to_fruitn_storage +
               nf.npool_to_softstemn + nf.npool_to_softstemn_storage + nf.npool_to_livestemn +
               nf.npool_to_livestemn_storage + nf.npool_to_deadstemn +
               nf.npool_to_deadstemn_storage + nf.npool_to_livecrootn +
               nf.npool_to_livecrootn_storage + nf.npool_to_deadcrootn +
               nf.npool_to_deadcrootn_storage;
    }
};

struct limitation_case {
    double sminn_RZ;
    double retransn;
    double vwc0;
    int n_limitation;
    double retransn_to_npool;
    double sminn_to_npool;
    double denitrif;
    double plant_calloc; // allocated carbon, growth respiration included
    double fpi;          // share of the litter 1 immobilization granted
    double psnsun;       // photosynthesis after the cut
    const char *source;
};

TEST(DailyAllocation, NitrogenLimitationStates)
{
    // Hand-computed from the fixture's demands (plant 0.00016, decomposition 0.00004):
    const limitation_case cases[] = {
        // ample: uptake 0.00016 x 0.001 / 0.002 from each supply; surplus 0.0008 x 0.01
        {0.001, 0.001, 0.3, 0, 0.00008, 0.00008, 8e-6, 0.0075, 1.0, 0.006, "ample, dry soil"},
        // the top layer above 0.95 of saturation: surplus 0.0008 x 0.5
        {0.001, 0.001, 0.48, 0, 0.00008, 0.00008, 0.0004, 0.0075, 1.0, 0.006, "ample, wet soil"},
        // supply equal to the demand is sufficient: uptake 0.00016 x 0.0002 / 0.0004
        {0.0002, 0.0002, 0.3, 0, 0.00008, 0.00008, 0.0, 0.0075, 1.0, 0.006, "exactly enough"},
        // 0.0001 shared 1:4 between decomposition and plant; the plant's gap 0.00008 comes
        // from retranslocation
        {0.0001, 0.001, 0.3, 1, 0.00008, 0.00008, 0.0, 0.0075, 0.5, 0.006, "retranslocation"},
        // only 0.0001 of nitrogen: 0.0001 x 3.75 / 0.08 = 0.0046875 of carbon; the excess
        // 0.0028125 is taken off photosynthesis in proportion (sunlit: 0.0028125 x 0.75)
        {0.0001, 0.00002, 0.3, 2, 0.00002, 0.00008, 0.0, 0.0046875, 0.5, 0.003890625,
         "nitrogen-limited growth"},
    };
    for (const limitation_case &c : cases) {
        SCOPED_TRACE(c.source);
        allocation_fixture f;
        f.ns.sminn_RZ = c.sminn_RZ;
        f.ns.retransn = c.retransn;
        f.epv.vwc[0] = c.vwc0;
        std::string out;
        {
            console_capture capture(out);
            ASSERT_EQ(f.run(), 0);
        }
        EXPECT_EQ(out, "");
        EXPECT_EQ(f.epv.n_limitation, c.n_limitation);
        EXPECT_NEAR(f.ns.sum_ndemand, 0.0002, TIGHT);
        EXPECT_NEAR(f.nf.retransn_to_npool, c.retransn_to_npool, TIGHT);
        EXPECT_NEAR(f.nf.sminn_to_npool, c.sminn_to_npool, TIGHT);
        EXPECT_NEAR(f.nf.sminn_to_denitrif, c.denitrif, TIGHT);
        EXPECT_NEAR(f.cf.psnsun_to_cpool, c.psnsun, TIGHT);
        EXPECT_NEAR(f.cf.psnshade_to_cpool, c.psnsun / 3.0, TIGHT);

        // New growth: carbon with its growth respiration is the allocated carbon, the
        // nitrogen allocated is the nitrogen taken up; leaf 0.75 now, 0.25 to storage.
        const double nlc = c.plant_calloc / 3.75;
        EXPECT_NEAR(f.new_carbon() * 1.25, c.plant_calloc, TIGHT);
        EXPECT_NEAR(f.new_nitrogen(), c.retransn_to_npool + c.sminn_to_npool, TIGHT);
        EXPECT_NEAR(f.cf.cpool_to_leafc, 0.75 * nlc, TIGHT);
        EXPECT_NEAR(f.cf.cpool_to_softstemc_storage, 0.25 * nlc, TIGHT);
        EXPECT_NEAR(f.nf.npool_to_frootn, 0.75 * nlc / 50.0, TIGHT);
        EXPECT_EQ(f.cf.cpool_to_fruitc, 0.0);
        EXPECT_EQ(f.cf.cpool_to_livestemc, 0.0);
        EXPECT_EQ(f.cf.cpool_to_gresp_storage, 0.0);

        // Actual decomposition at the fixed respired fractions 0.39 and 0.55; only the
        // immobilizing litter 1 step is scaled under limitation.
        const double loss1 = 0.01 * c.fpi;
        EXPECT_NEAR(f.nt.plitr1c_loss, loss1, TIGHT);
        EXPECT_NEAR(f.cf.litr1_hr, 0.39 * loss1, TIGHT);
        EXPECT_NEAR(f.cf.litr1c_to_soil1c, 0.61 * loss1, TIGHT);
        EXPECT_NEAR(f.nf.litr1n_to_soil1n, loss1 / 50.0, TIGHT);
        EXPECT_NEAR(f.nf.sminn_to_soil1n_l1, 0.00004 * c.fpi, TIGHT);
        EXPECT_NEAR(f.cf.litr2_hr, 0.0055, TIGHT);
        EXPECT_NEAR(f.cf.litr2c_to_soil2c, 0.0045, TIGHT);
        EXPECT_NEAR(f.nf.litr2n_to_soil2n, 0.0005, TIGHT);
        EXPECT_NEAR(f.nf.sminn_to_soil2n_l2, -0.00002, TIGHT);
        EXPECT_NEAR(f.epv.daily_gross_nimmob, 0.00004 * c.fpi, TIGHT);
        EXPECT_NEAR(f.epv.daily_net_nmin, 0.00002 - 0.00004 * c.fpi, TIGHT);
    }
}

TEST(DailyAllocation, SoilCascadeUsesFixedRatesAndRatios)
{
    // soil 1 -> 2 respires 0.28 and passes N at C:N 12; soil 3 -> 4 respires 0.55 at C:N 10;
    // the recalcitrant pool mineralizes all its nitrogen; shielded cellulose moves to litter 2
    // at the lignin rate 0.01.
    allocation_fixture f;
    f.ns.sminn_RZ = 1.0;
    f.cs.soil1c = 1.0;
    f.cs.soil3c = 1.0;
    f.cs.soil4c = 1.0;
    f.cs.litr3c = 2.0;
    f.ns.litr3n = 0.04;
    f.nt.psoil1c_loss = 0.012;
    f.nt.pmnf_s1s2 = -0.0003;
    f.nt.psoil3c_loss = 0.001;
    f.nt.pmnf_s3s4 = -0.00005;
    f.nt.psoil4c_loss = 0.0002;
    f.nt.kl4 = 0.01;
    ASSERT_EQ(f.run(), 0);
    EXPECT_NEAR(f.cf.soil1_hr, 0.28 * 0.012, TIGHT);
    EXPECT_NEAR(f.cf.soil1c_to_soil2c, 0.72 * 0.012, TIGHT);
    EXPECT_NEAR(f.nf.soil1n_to_soil2n, 0.001, TIGHT);
    EXPECT_NEAR(f.nf.sminn_to_soil2n_s1, -0.0003, TIGHT);
    EXPECT_NEAR(f.cf.soil3_hr, 0.00055, TIGHT);
    EXPECT_NEAR(f.nf.soil3n_to_soil4n, 0.0001, TIGHT);
    EXPECT_NEAR(f.cf.soil4_hr, 0.0002, TIGHT);
    EXPECT_NEAR(f.nf.soil4n_to_sminn, 0.00002, TIGHT);
    EXPECT_NEAR(f.cf.litr3c_to_litr2c, 0.02, TIGHT);
    EXPECT_NEAR(f.nf.litr3n_to_litr2n, 0.0004, TIGHT);
    // net: -(0.00004 - 0.00002 - 0.0003 - 0.00005) + 0.00002
    EXPECT_NEAR(f.epv.daily_net_nmin, 0.00035, TIGHT);
}

TEST(DailyAllocation, ShieldedCelluloseFollowsTheLigninLimitation)
{
    // Lignin litter immobilizes and no mineral nitrogen is left: nothing decomposes from it,
    // nor from the shielded cellulose, although the scaled lignin demand has become 0.
    allocation_fixture f;
    f.ns.sminn_RZ = 0.0;
    f.cs.litr4c = 1.0;
    f.cs.litr3c = 1.0;
    f.ns.litr3n = 0.02;
    f.nt.plitr4c_loss = 0.01;
    f.nt.pmnf_l4s3 = 0.0007;
    f.nt.potential_immob += 0.0007;
    f.nt.kl4 = 0.01;
    ASSERT_EQ(f.run(), 0);
    EXPECT_EQ(f.cf.litr4_hr, 0.0);
    EXPECT_EQ(f.cf.litr3c_to_litr2c, 0.0);
    EXPECT_EQ(f.nf.litr3n_to_litr2n, 0.0);
}

struct carbon_case {
    double psn;   // each of the two photosynthesis fluxes
    double cpool; // assimilate pool before the day
    double retransn;
    double avail_c; // expected available carbon, all allocated (ample nitrogen)
    const char *source;
};

TEST(DailyAllocation, AvailableCarbon)
{
    const carbon_case cases[] = {
        {0.00375, 0.0, 0.001, 0.007, "0.0075 photosynthesis - 0.0005 respiration"},
        {0.0, 0.0, 0.001, 0.0, "no photosynthesis: nothing to grow"},
        {0.00375, -0.005, 0.001, 0.002, "a negative assimilate pool is repaid first"},
        {0.00375, -0.01, 0.001, 0.0, "a debt larger than the day's carbon leaves nothing"},
        {0.0, 0.0, -1e-9, 0.0, "no demand with negative retranslocated N is no failure"},
    };
    for (const carbon_case &c : cases) {
        SCOPED_TRACE(c.source);
        allocation_fixture f;
        f.cf.psnsun_to_cpool = f.cf.psnshade_to_cpool = c.psn;
        f.cs.cpool = c.cpool;
        f.ns.retransn = c.retransn;
        f.ns.sminn_RZ = (c.retransn < 0.0) ? 0.0 : 1.0;
        std::string out;
        {
            console_capture capture(out);
            ASSERT_EQ(f.run(), 0);
        }
        EXPECT_EQ(out, "");
        EXPECT_NEAR(f.new_carbon() * 1.25, c.avail_c, TIGHT);
        EXPECT_NEAR(f.cf.litr2_hr, 0.0055, TIGHT); // decomposition goes on
    }
}

// A bare field (ploughed or harvested): no photosynthesis, no retranslocated nitrogen, and
// mineral nitrogen short of what decomposition immobilizes. The plant's share is exactly 0;
// found as a difference it rounded below 0 (2.1e-7 x 4e-5 / 4e-5 is not exactly 2.1e-7:
// -2.6e-23) and stopped the run with the negative-GPP failure. The second case holds the
// values of a harvested field where it happened.
TEST(DailyAllocation, NoPlantDemandWithNitrogenShortOfImmobilizationIsNoFailure)
{
    struct bare_field {
        double potential_immob;
        double sminn_RZ;
    };
    for (const bare_field c : {bare_field{0.00004, 2.1e-7}, bare_field{0.000254785, 6.06848e-05}}) {
        SCOPED_TRACE(c.sminn_RZ);
        allocation_fixture f;
        f.cf.psnsun_to_cpool = f.cf.psnshade_to_cpool = 0.0;
        f.nt.potential_immob = c.potential_immob;
        f.ns.sminn_RZ = c.sminn_RZ;
        f.ns.retransn = 0.0;
        std::string out;
        {
            console_capture capture(out);
            ASSERT_EQ(f.run(), 0);
        }
        EXPECT_EQ(out, "");
        EXPECT_EQ(f.nf.sminn_to_npool, 0.0);
        EXPECT_EQ(f.new_carbon(), 0.0);
    }
}

TEST(DailyAllocation, NegativeGrossPhotosynthesisWithExcessCarbonFails)
{
    // A negative respiration makes carbon available without photosynthesis; nitrogen then
    // cannot support it and there is no photosynthesis to cut.
    allocation_fixture f;
    f.cf.psnsun_to_cpool = f.cf.psnshade_to_cpool = 0.0;
    f.cf.leaf_day_mr = -0.001;
    f.ns.sminn_RZ = 0.0;
    f.ns.retransn = 0.0;
    std::string out;
    {
        console_capture capture(out);
        EXPECT_EQ(f.run(), 1);
    }
    EXPECT_EQ(out, "FATAL ERROR: Negative GPP value (daily_allocation)\n");
}

// A dark day (no photosynthesis, so no plant demand) with mineral nitrogen below the soil's
// potential immobilization and no retranslocated nitrogen: the plant's share of the mineral
// nitrogen is the difference of two nearly equal numbers, and the round-off left of the
// plant demand (about 4e-22 kgN) is no demand that photosynthesis would have to pay for.
// Input taken from a state of a valid run.
TEST(DailyAllocation, RoundOffDemandOnADarkNitrogenLimitedDayIsMet)
{
    allocation_fixture f;
    f.cf.psnsun_to_cpool = f.cf.psnshade_to_cpool = 0.0;
    f.ns.sminn_RZ = 3.643271981219678e-06;
    f.nt.potential_immob = 8.662118929278863e-06;
    f.ns.retransn = 0.0;
    std::string out;
    {
        console_capture capture(out);
        ASSERT_EQ(f.run(), 0);
    }
    EXPECT_EQ(out, "");
    EXPECT_EQ(f.cf.psnsun_to_cpool + f.cf.psnshade_to_cpool, 0.0);
    EXPECT_EQ(f.new_carbon(), 0.0);
    EXPECT_LE(std::abs(f.nf.retransn_to_npool), 1e-20);
}

TEST(DailyAllocation, ImmobilizationNeverExceedsTheMineralNitrogenOnADayWithoutGrowth)
{
    // No photosynthesis and no retranslocated nitrogen: only the litter asks for mineral
    // nitrogen, more than there is. 1.5e-6 x 4e-5 / 4e-5 rounds to above 1.5e-6, which must
    // not leave the plant a negative supply (a day with leaves lost to senescence).
    allocation_fixture f;
    f.cf.psnsun_to_cpool = f.cf.psnshade_to_cpool = 0.0;
    f.cf.leaf_day_mr = f.cf.leaf_night_mr = f.cf.froot_mr = f.cf.softstem_mr = 0.0;
    f.ns.sminn_RZ = 1.5e-6;
    f.ns.retransn = 0.0;
    std::string out;
    {
        console_capture capture(out);
        ASSERT_EQ(f.run(), 0) << out;
    }
    EXPECT_EQ(out, "");
    EXPECT_GE(f.nf.sminn_to_npool, 0.0);
    EXPECT_EQ(f.new_carbon(), 0.0);
}

TEST(DailyAllocation, AllNewGrowthDisplayedAtOnce)
{
    allocation_fixture f;
    f.epc.alloc_prop_curgrowth = 1.0;
    f.ns.sminn_RZ = 1.0;
    ASSERT_EQ(f.run(), 0);
    EXPECT_NEAR(f.cf.cpool_to_leafc, 0.002, TIGHT);
    EXPECT_EQ(f.cf.cpool_to_leafc_storage, 0.0);
    EXPECT_EQ(f.cf.cpool_to_frootc_storage, 0.0);
    EXPECT_EQ(f.cf.cpool_to_softstemc_storage, 0.0);
    EXPECT_EQ(f.nf.npool_to_leafn_storage, 0.0);
}

struct woody_case {
    int flowering;
    double nlc;          // new leaf carbon
    double plant_demand; // plant nitrogen demand = sminn uptake (no retranslocated N)
    const char *source;
};

TEST(DailyAllocation, WoodyGrowthByCompartment)
{
    // Woody: fine root 1, fruit 0.5, coarse root : stem 0.5, stem : leaf 2, live : total wood
    // 0.25, g1 0.25. Carbon per new leaf C: 1.25 (1 + 1 + 2 x 1.5) = 6.25, flowering adds
    // 0.5 x 1.25. Nitrogen: 1/25 + 1/50 + 0.5/50 + 2 x 0.25 x 1.5/100 + 2 x 0.75 x 1.5/500
    // = 0.082, with the fruit term in the base allometry; flowering counts it again (0.092).
    const woody_case cases[] = {
        {0, 0.0075 / 6.25, 0.0075 * 0.082 / 6.25, "no flowering"},
        {1, 0.0075 / 6.875, 0.0075 * 0.092 / 6.875, "flowering"},
    };
    for (const woody_case &c : cases) {
        SCOPED_TRACE(c.source);
        allocation_fixture f;
        f.epc.woody = 1;
        f.epc.alloc_crootc_stemc = 0.5;
        f.epc.alloc_newstemc_newleafc = 2.0;
        f.epc.alloc_newlivewoodc_newwoodc = 0.25;
        f.epv.flowering = c.flowering;
        f.cf.softstem_mr = 0.0;
        f.cf.livestem_mr = 0.0001; // woody: paid instead of the soft stem's
        f.ns.sminn_RZ = 1.0;
        ASSERT_EQ(f.run(), 0);
        EXPECT_NEAR(f.nf.sminn_to_npool, c.plant_demand, TIGHT);
        EXPECT_NEAR(f.cf.cpool_to_livestemc, 0.75 * 0.5 * c.nlc, TIGHT);
        EXPECT_NEAR(f.cf.cpool_to_deadstemc_storage, 0.25 * 1.5 * c.nlc, TIGHT);
        EXPECT_NEAR(f.cf.cpool_to_livecrootc, 0.75 * 0.25 * c.nlc, TIGHT);
        EXPECT_NEAR(f.cf.cpool_to_deadcrootc, 0.75 * 0.75 * c.nlc, TIGHT);
        EXPECT_NEAR(f.nf.npool_to_deadcrootn, 0.75 * 0.75 * c.nlc / 500.0, TIGHT);
        EXPECT_NEAR(f.cf.cpool_to_fruitc, 0.75 * 0.5 * c.nlc * c.flowering, TIGHT);
        EXPECT_NEAR(f.nf.npool_to_fruitn_storage, 0.25 * 0.5 * c.nlc / 50.0 * c.flowering, TIGHT);
        EXPECT_NEAR(f.new_carbon() * 1.25, 0.0075, TIGHT);
        EXPECT_EQ(f.cf.cpool_to_softstemc, 0.0);
        EXPECT_EQ(f.nf.npool_to_softstemn_storage, 0.0);
    }
}

struct spinup_case {
    double naddfrac;
    double sminn0;
    double sminn_RZ;
    double added;
    double nplus;
    const char *source;
};

TEST(SpinupDailyAllocation, AddsTheShareOfTheTopLayerShortfall)
{
    // Demand 0.0002 (fixture). Shortfall of the top layer 0.0002 - 0.00005 = 0.00015; nplus
    // reports what is added, not the shortfall.
    const spinup_case cases[] = {
        {1.0, 0.00005, 0.00008, 0.00015, 0.00015, "the whole gap: top layer ends at the demand"},
        {0.5, 0.00005, 0.00008, 0.000075, 0.000075, "half of it"},
        {1.0, 0.001, 0.001, 0.0, 0.0, "no shortfall, nothing added"},
        {1.0, 0.0004, 0.0001, 0.0, 0.0, "roots reach too little of a rich top layer"},
    };
    for (const spinup_case &c : cases) {
        SCOPED_TRACE(c.source);
        allocation_fixture f;
        f.ns.sminn[0] = c.sminn0;
        f.ns.sminn_RZ = c.sminn_RZ;
        f.ns.ndep_src = 0.01;
        f.ns.retransn = 0.001;
        f.ns.sum_ndemand = -1.0;   // not updated by the spin-up variant
        f.epv.n_limitation = -1.0; // likewise
        ASSERT_EQ(spinup_daily_allocation(f.epc, f.sitec, f.cf, f.cs, f.nf, f.ns, f.epv, f.nt,
                                          c.naddfrac),
                  0);
        EXPECT_NEAR(f.ns.sminn[0], c.sminn0 + c.added, TIGHT);
        EXPECT_NEAR(f.ns.sminn_RZ, c.sminn_RZ + c.added, TIGHT);
        EXPECT_NEAR(f.ns.ndep_src, 0.01 + c.added, TIGHT);
        EXPECT_NEAR(f.nf.nplus, c.nplus, TIGHT);
        EXPECT_EQ(f.ns.sum_ndemand, -1.0);
        EXPECT_EQ(f.epv.n_limitation, -1.0);
    }
}

} // namespace
} // namespace zan
