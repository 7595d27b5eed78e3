// Annual litterfall and live-wood turnover rates from the year's maxima of the plant pools.
#include <gtest/gtest.h>

#include "zan/cn.h"

namespace zan {
namespace {

epvar_struct year_maxima()
{
    epvar_struct epv;
    epv.annmax_leafc = 0.365;
    epv.annmax_frootc = 0.73;
    epv.annmax_fruitc = 0.0365;
    epv.annmax_softstemc = 0.146;
    epv.annmax_livestemc = 3.65;
    epv.annmax_livecrootc = 1.825;
    epv.day_leafc_litfall_increment = 9.0; // last year's rates
    epv.day_frootc_litfall_increment = 9.0;
    epv.day_fruitc_litfall_increment = 9.0;
    epv.day_softstemc_litfall_increment = 9.0;
    epv.day_livestemc_turnover_increment = 9.0;
    epv.day_livecrootc_turnover_increment = 9.0;
    return epv;
}

epconst_struct turnover(int evergreen, int woody)
{
    epconst_struct epc;
    epc.evergreen = evergreen;
    epc.woody = woody;
    epc.leaf_turnover = epc.froot_turnover = epc.fruit_turnover = epc.softstem_turnover = 0.5;
    epc.livewood_turnover = 0.7;
    return epc;
}

// Rate = maximum * turnover / 365: leaf 0.365 * 0.5 / 365 = 0.0005, fine root 0.001, fruit
// 0.00005, soft stem 0.0002 (overwritten with 0 for a non-woody plant); live stem
// 3.65 * 0.7 / 365 = 0.007, live coarse root 0.0035. Used maxima are reset.
TEST(AnnualRates, EvergreenNonWoodyPlant)
{
    epvar_struct epv = year_maxima();
    ASSERT_EQ(annual_rates(turnover(1, 0), epv), 0);
    EXPECT_DOUBLE_EQ(epv.day_leafc_litfall_increment, 0.0005);
    EXPECT_DOUBLE_EQ(epv.day_frootc_litfall_increment, 0.001);
    EXPECT_DOUBLE_EQ(epv.day_fruitc_litfall_increment, 0.00005);
    EXPECT_EQ(epv.day_softstemc_litfall_increment,
              0.0); // the non-woody reset wins over the evergreen rate
    EXPECT_EQ(epv.day_livestemc_turnover_increment, 9.0);
    EXPECT_EQ(epv.day_livecrootc_turnover_increment, 9.0);
    EXPECT_EQ(epv.annmax_leafc, 0.0);
    EXPECT_EQ(epv.annmax_frootc, 0.0);
    EXPECT_EQ(epv.annmax_fruitc, 0.0);
    EXPECT_EQ(epv.annmax_softstemc, 0.0);
    EXPECT_EQ(epv.annmax_livestemc, 3.65);
}

TEST(AnnualRates, EvergreenWoodyPlant)
{
    epvar_struct epv = year_maxima();
    ASSERT_EQ(annual_rates(turnover(1, 1), epv), 0);
    EXPECT_DOUBLE_EQ(epv.day_leafc_litfall_increment, 0.0005);
    EXPECT_DOUBLE_EQ(epv.day_softstemc_litfall_increment, 0.0002);
    EXPECT_DOUBLE_EQ(epv.day_livestemc_turnover_increment, 0.007);
    EXPECT_DOUBLE_EQ(epv.day_livecrootc_turnover_increment, 0.0035);
    EXPECT_EQ(epv.annmax_livestemc, 0.0);
    EXPECT_EQ(epv.annmax_livecrootc, 0.0);
}

// Deciduous woody: only the live-wood rates are non-zero; leaf maxima are kept, and the soft
// stem rate is left as it was (neither step touches it).
TEST(AnnualRates, DeciduousWoodyPlant)
{
    epvar_struct epv = year_maxima();
    ASSERT_EQ(annual_rates(turnover(0, 1), epv), 0);
    EXPECT_EQ(epv.day_leafc_litfall_increment, 0.0);
    EXPECT_EQ(epv.day_frootc_litfall_increment, 0.0);
    EXPECT_EQ(epv.day_fruitc_litfall_increment, 0.0);
    EXPECT_EQ(epv.day_softstemc_litfall_increment, 9.0);
    EXPECT_DOUBLE_EQ(epv.day_livestemc_turnover_increment, 0.007);
    EXPECT_DOUBLE_EQ(epv.day_livecrootc_turnover_increment, 0.0035);
    EXPECT_EQ(epv.annmax_leafc, 0.365);
    EXPECT_EQ(epv.annmax_softstemc, 0.146);
}

} // namespace
} // namespace zan
