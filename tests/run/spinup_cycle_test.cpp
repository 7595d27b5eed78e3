// The spin-up's test cycle without the daily processes: the block length of every weather
// record length, the number of spin-up years for a given course of the soil carbon, the
// limits of the steady-state test, and the years in which nitrogen is added.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "zan/constants.h"
#include "zan/output_records.h"
#include "zan/run_phase.h"

namespace zan {
namespace {

// Soil carbon (kgC/m2) of every day of a block, given the index of the block in the spin-up.
using soil_course = std::function<double(int block)>;

struct spinup_outcome {
    int status = 0;
    int years = 0;
    spinup_cycle_struct cyc;
    std::vector<bool> adds_nitrogen; // by spin-up year
    std::vector<double> naddfrac;    // by spin-up year
};

// Runs the block loop with years whose daily soil and total carbon follow `soil`.
spinup_outcome run_cycle(int metyears, int maxspinyears, const soil_course &soil)
{
    spinup_outcome o;
    o.cyc = spinup_cycle_start(metyears);
    o.status = spinup_blocks(o.cyc, maxspinyears, [&](int simyr) {
        spinup_cycle_struct &cyc = o.cyc;
        spinup_year_start(cyc);
        o.adds_nitrogen.push_back(spinup_adds_nitrogen(cyc));
        o.naddfrac.push_back(spinup_naddfrac(cyc, simyr));
        summary_struct summary;
        summary.soilc = soil(cyc.spinyears / cyc.nblock);
        summary.totalc = 2.0 * summary.soilc;
        for (int day = 0; day < NDAYS_OF_YEAR; ++day) {
            spinup_tally_day(summary, cyc);
        }
        spinup_year_end(cyc);
        return 0;
    });
    o.years = o.cyc.spinyears;
    return o;
}

TEST(SpinupCycle, BlockLengthRepeatsShortRecordsToAboutACentury)
{
    struct row {
        int metyears, nblock;
    };
    // metyears x (100 / metyears) up to 49 years, the record itself beyond.
    const row rows[] = {{1, 100}, {3, 99}, {7, 98}, {30, 90}, {49, 98}, {50, 50}, {120, 120}};
    for (const row &r : rows) {
        EXPECT_EQ(spinup_block_years(r.metyears), r.nblock) << r.metyears << " met years";
    }
}

TEST(SpinupCycle, YearsSimulatedEndAfterWholeCycles)
{
    const soil_course steady = [](int) { return 10.0; };
    const soil_course falling = [](int block) { return 10.0 - 1.0 * block; };
    struct row {
        const char *name;
        int metyears, maxspinyears;
        soil_course soil;
        int years; // 3 blocks per cycle
    };
    const row rows[] = {
        // No steady soil: one cycle at the least, and only whole cycles.
        {"30 met years, limit 0", 30, 0, falling, 270},
        {"50 met years, limit 0", 50, 0, falling, 150},
        {"49 met years, limit 100", 49, 100, falling, 294},
        {"30 met years, limit 1000", 30, 1000, falling, 1080},
        // Steady soil: two tests, the earliest end, whatever the limit.
        {"steady, 1 met year", 1, 5000, steady, 600},
        {"steady, limit 0", 1, 0, steady, 300},
    };
    for (const row &r : rows) {
        const spinup_outcome o = run_cycle(r.metyears, r.maxspinyears, r.soil);
        EXPECT_EQ(o.status, 0) << r.name;
        EXPECT_EQ(o.years, r.years) << r.name;
        EXPECT_EQ(o.cyc.metcycle, 0) << r.name;
    }
}

// With 50 met years a block is 50 years; soil carbon stepping by `step` from one block to the
// next makes the trend step / 50 per year. 0.25 kgC/m2 per block, exactly representable, gives
// exactly the limit 0.005, which is not steady.
TEST(SpinupCycle, SteadyOnlyBelowTheTrendLimit)
{
    struct row {
        const char *name;
        double step; // kgC/m2 per block
        bool steady;
    };
    const row rows[] = {
        {"rising at the limit", 0.25, false},
        {"falling at the limit", -0.25, false},
        {"falling just within", -0.2, true},
        {"rising just within", 0.2, true},
    };
    for (const row &r : rows) {
        const double step = r.step;
        const spinup_outcome o = run_cycle(50, 1000, [step](int b) { return 10.0 + step * b; });
        EXPECT_NEAR(o.cyc.t1, step / 50.0, 1e-12) << r.name;
        EXPECT_EQ(o.years, r.steady ? 300 : 1050) << r.name;
        EXPECT_EQ(o.cyc.steady1 == 1 && o.cyc.steady2 == 1, r.steady) << r.name;
    }
}

// A soil steady at the first test but rising beyond the limit at the second starts over: two
// further tests are needed, and nitrogen is added again in the next unmeasured block.
TEST(SpinupCycle, RenewedRiseStartsTheTestOver)
{
    // Blocks 0-2: steady; 3-5: block 5 rises by 1 kgC/m2 over block 4 (trend 0.02); then steady.
    const soil_course soil = [](int block) { return block >= 5 ? 11.0 : 10.0; };
    const spinup_outcome o = run_cycle(1, 5000, soil);
    EXPECT_EQ(o.years, 1200);
    EXPECT_EQ(o.status, 0);
    for (int year = 0; year < o.years; ++year) {
        const int block = year / 100;
        // Nitrogen in the unmeasured blocks before the first steady test and after the rise.
        const bool expected = block == 0 || block == 6;
        EXPECT_EQ(o.adds_nitrogen[static_cast<std::size_t>(year)], expected) << "year " << year;
    }
}

TEST(SpinupCycle, NitrogenOnlyWhileRisingAndItsShareFallsOverTheBlock)
{
    // Falling soil carbon: nitrogen only in the very first block, before any test.
    const spinup_outcome o = run_cycle(50, 300, [](int b) { return 10.0 - b; });
    ASSERT_EQ(o.years, 300);
    for (int year = 0; year < 300; ++year) {
        EXPECT_EQ(o.adds_nitrogen[static_cast<std::size_t>(year)], year < 50) << "year " << year;
    }
    // 1 - simyr / nblock, hand-computed for a 50-year block.
    EXPECT_EQ(o.naddfrac[0], 1.0);
    EXPECT_EQ(o.naddfrac[25], 0.5);
    EXPECT_NEAR(o.naddfrac[49], 0.02, 1e-15);
    EXPECT_EQ(o.naddfrac[50], 1.0);
}

TEST(SpinupCycle, ResidualTrendOfTotalCarbonOverTheLastCycle)
{
    // Total carbon is twice the soil carbon: steps of 0.2 per block give 0.4 / 50 per year.
    spinup_outcome o = run_cycle(50, 0, [](int b) { return 10.0 + 0.2 * b; });
    EXPECT_NEAR(spinup_resid_trend(o.cyc), 0.008, 1e-12);
}

TEST(SpinupCycle, FailedYearEndsTheBlocksAtOnce)
{
    spinup_cycle_struct cyc = spinup_cycle_start(1);
    int years = 0;
    const int status = spinup_blocks(cyc, 0, [&](int simyr) {
        ++years;
        spinup_year_end(cyc);
        return simyr == 41 ? 1 : 0;
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(years, 42);
    EXPECT_EQ(cyc.metcycle, 0); // no end-of-block test
}

} // namespace
} // namespace zan
