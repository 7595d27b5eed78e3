// Fertilizing: the field pool filled by applications and dissolving day by day, the share of
// the release reaching mineral nitrogen and litter, the N2O emission, and the fertilizer
// without nitrate.
#include <gtest/gtest.h>

#include "mgm_test_util.h"
#include "zan/management.h"

namespace zan {
namespace {

struct field {
    control_struct ctrl;
    fertilizing_struct FRZ;
    cstate_struct cs;
    nstate_struct ns;
    cflux_struct cf;
    nflux_struct nf;

    // 100 kg/ha, dissolution 0.5 a day, 80 % utilized, 3.65 per year N2O emission factor.
    field(double nitrate, double ammonium, double carbon)
    {
        FRZ.FRZ_flag = 1;
        FRZ.FRZdays_array = test::one_event(1, 90.0);
        FRZ.fertilizer_array = test::one_event(1, 100.0);
        FRZ.Ncontent_array = test::one_event(1, nitrate);
        FRZ.NH3content_array = test::one_event(1, ammonium);
        FRZ.Ccontent_array = test::one_event(1, carbon);
        FRZ.litr_flab_array = test::one_event(1, 50.0);
        FRZ.litr_fucel_array = test::one_event(1, 25.0);
        FRZ.litr_fscel_array = test::one_event(1, 25.0);
        FRZ.litr_flig_array = test::one_event(1, 0.0);
        FRZ.dissolv_coeff_array = test::one_event(1, 0.5);
        FRZ.utiliz_coeff_array = test::one_event(1, 80.0);
        FRZ.EFfert_N2O = test::one_event(1, 3.65);
    }

    int day(bool application)
    {
        FRZ.mgmd = application ? 1 : -1;
        cf = cflux_struct{};
        nf = nflux_struct{};
        return fertilizing(ctrl, FRZ, cs, ns, cf, nf);
    }
};

TEST(Fertilizing, HalfThePoolDissolvesEachDayAndItsUtilizedShareReachesTheSoil)
{
    field f(30.0, 10.0, 20.0);
    ASSERT_EQ(f.day(true), 0);
    // Hand-computed: 0.01 kg/m2 x 0.5 x 30 % x 80 % of nitrate into the top layer.
    EXPECT_NEAR(f.nf.FRZ_to_sminn, 0.0012, 1e-15);
    EXPECT_NEAR(f.ns.sminn[0], 0.0012, 1e-15);
    EXPECT_NEAR(f.nf.FRZ_to_litr1n, 0.01 * 0.5 * 0.1 * 0.8 * 0.5, 1e-15);
    EXPECT_NEAR(f.cf.FRZ_to_litr2c, 0.01 * 0.5 * 0.2 * 0.8 * 0.25, 1e-15);
    EXPECT_EQ(f.cf.FRZ_to_litr4c, 0.0);
    // N2O from what is left on the field: 0.005 kg/m2 x 1e6 x 3.65 / 365.
    EXPECT_NEAR(f.nf.N2O_flux_FRZ, 50.0, 1e-9);
    EXPECT_NEAR(f.FRZ.FRZ_pool_act, 0.005, 1e-15);

    ASSERT_EQ(f.day(false), 0);
    EXPECT_NEAR(f.nf.FRZ_to_sminn, 0.0006, 1e-15);
    EXPECT_NEAR(f.ns.sminn[0], 0.0018, 1e-15);
    // The accounts hold what reached the soil.
    EXPECT_NEAR(f.ns.FRZsrc, f.ns.sminn[0] + f.ns.litr1n + f.ns.litr2n + f.ns.litr3n, 1e-15);
    EXPECT_NEAR(f.cs.FRZsrc, f.cs.litr1c + f.cs.litr2c + f.cs.litr3c, 1e-15);
}

TEST(Fertilizing, SecondApplicationJoinsThePoolAndItsFractionsApplyToAll)
{
    field f(30.0, 0.0, 0.0);
    ASSERT_EQ(f.day(true), 0); // 0.005 kg/m2 left
    f.FRZ.Ncontent_array[1][0] = 10.0;
    f.FRZ.dissolv_coeff_array[1][0] = 0.2;
    ASSERT_EQ(f.day(true), 0); // 0.015 kg/m2 on the field, a fifth of it dissolving
    EXPECT_NEAR(f.nf.FRZ_to_sminn, 0.015 * 0.2 * 0.1 * 0.8, 1e-15);
    EXPECT_NEAR(f.FRZ.FRZ_pool_act, 0.012, 1e-15);
}

TEST(Fertilizing, WithoutNitrateNothingReachesTheSoilButThePoolDissolvesAndEmits)
{
    field f(0.0, 10.0, 20.0);
    ASSERT_EQ(f.day(true), 0);
    EXPECT_EQ(f.nf.FRZ_to_sminn, 0.0);
    EXPECT_EQ(f.nf.FRZ_to_litr1n, 0.0);
    EXPECT_EQ(f.cf.FRZ_to_litr1c, 0.0);
    EXPECT_EQ(f.ns.FRZsrc, 0.0);
    EXPECT_NEAR(f.FRZ.FRZ_pool_act, 0.005, 1e-15);
    EXPECT_NEAR(f.nf.N2O_flux_FRZ, 50.0, 1e-9);
}

} // namespace
} // namespace zan
