// Steady state of the linear litter and soil cascade: a hand-solved three-pool cascade, the
// steady state a long daily simulation of the cascade alone settles at (from a tally of its
// first years and from a tally of one settled year), inactive pools, and the cascades that have
// no steady state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "zan/cascade_equilibrium.h"
#include "zan/console.h"

namespace zan {
namespace {

constexpr double PI = 3.14159265358979323846;

// Litter -> fast soil -> slow soil. Hand-solved: litter 0.002 / 0.01 = 0.2; fast soil
// (0.0005 + 0.6 x 0.002) / 0.001 = 1.7; slow soil 0.5 x 0.0017 / 0.0001 = 8.5.
cascade_struct three_pools()
{
    cascade_struct c;
    c.npools = 3;
    c.input = {0.002, 0.0005, 0.0};
    c.loss_rate = {0.01, 0.001, 0.0001};
    c.transfer[1][0] = 0.6;
    c.transfer[2][1] = 0.5;
    return c;
}

TEST(CascadeEquilibrium, HandSolvedThreePoolCascade)
{
    cascade_pools pools{};
    ASSERT_EQ(cascade_equilibrium(three_pools(), pools), 0);
    EXPECT_NEAR(pools[0], 0.2, 1e-15);
    EXPECT_NEAR(pools[1], 1.7, 1e-14);
    EXPECT_NEAR(pools[2], 8.5, 1e-13);
}

TEST(CascadeEquilibrium, InactivePoolKeepsItsValueAndTakesNoPart)
{
    // A fourth pool without loss and without input (woody debris of a grass) stays as it is.
    cascade_struct c = three_pools();
    c.npools = 4;
    cascade_pools pools{};
    pools[3] = 0.3;
    ASSERT_EQ(cascade_equilibrium(c, pools), 0);
    EXPECT_NEAR(pools[2], 8.5, 1e-13);
    EXPECT_EQ(pools[3], 0.3);
}

TEST(CascadeEquilibrium, CascadesWithoutSteadyStateAreRefusedAndPoolsKept)
{
    struct refused {
        const char *name;
        void (*spoil)(cascade_struct &);
        const char *message;
    };
    const refused cases[] = {
        {"input into a pool that loses nothing", [](cascade_struct &c) { c.loss_rate[2] = 0.0; },
         "Error in cascade_equilibrium: pool 2 receives matter but loses none, so it has no steady "
         "state\n"},
        {"more than the whole loss passed on", [](cascade_struct &c) { c.transfer[2][0] = 0.5; },
         "Error in cascade_equilibrium: pool 0 passes on 1.1 of its loss\n"},
        {"negative input", [](cascade_struct &c) { c.input[1] = -1e-6; },
         "Error in cascade_equilibrium: pool 1 has loss rate 0.001 and input -1e-06\n"},
        {"loss rate not a number", [](cascade_struct &c) { c.loss_rate[0] = std::nan(""); },
         "Error in cascade_equilibrium: pool 0 has loss rate nan and input 0.002\n"},
        {"closed loop without respiration",
         [](cascade_struct &c) {
             c.transfer[1][0] = 1.0;
             c.transfer[0][1] = 1.0;
             c.transfer[2][1] = 0.0;
         },
         "Error in cascade_equilibrium: the cascade never respires, so it has no steady state\n"},
        {"too many pools", [](cascade_struct &c) { c.npools = CASCADE_MAX_POOLS + 1; },
         "Error in cascade_equilibrium: 14 pools (1 to 13 allowed)\n"},
    };
    for (const refused &r : cases) {
        cascade_struct c = three_pools();
        r.spoil(c);
        cascade_pools pools{1.0, 2.0, 3.0};
        std::string out;
        {
            console_capture cap(out);
            EXPECT_EQ(cascade_equilibrium(c, pools), 1) << r.name;
        }
        EXPECT_EQ(out, r.message) << r.name;
        EXPECT_EQ(pools[0], 1.0) << r.name;
        EXPECT_EQ(pools[2], 3.0) << r.name;
    }
}

// A daily simulation of the three-pool cascade alone: the rate scalar follows the seasons
// (0.1 in winter to 1 in summer) and the litter input falls in autumn, as a deciduous stand's.
struct seasonal_cascade {
    static constexpr double base_rate[3] = {0.02, 0.002, 0.0002}; // 1/d
    static constexpr double respired[3] = {0.4, 0.5, 1.0};        // share of the loss

    static double rate_scalar(int yday)
    {
        return 0.55 - 0.45 * std::cos(2.0 * PI * (yday - 15) / 365.0);
    }
    static double litter_input(int yday) { return (yday >= 280 && yday < 310) ? 0.01 : 0.0; }

    cascade_pools pools{0.05, 0.2, 1.0};

    // One day; its losses act on the pools at its start. Optionally tallied.
    void day(int yday, cascade_tally_struct *tally)
    {
        cascade_pools loss{};
        for (std::size_t i = 0; i < 3; ++i) {
            loss[i] = base_rate[i] * rate_scalar(yday) * pools[i];
        }
        const double to_fast = (1.0 - respired[0]) * loss[0];
        const double to_slow = (1.0 - respired[1]) * loss[1];
        pools[0] += litter_input(yday) - loss[0];
        pools[1] += to_fast - loss[1];
        pools[2] += to_slow - loss[2];
        if (tally != nullptr) {
            tally->transfer_sum[1][0] += to_fast;
            tally->transfer_sum[2][1] += to_slow;
            cascade_tally_day(pools, loss, *tally);
        }
    }
};

// Mean start-of-day pools of one year of the simulation, which is then one year further on.
cascade_pools year_mean(seasonal_cascade &s)
{
    cascade_pools mean{};
    for (int yday = 0; yday < 365; ++yday) {
        for (std::size_t i = 0; i < 3; ++i) {
            mean[i] += s.pools[i] / 365.0;
        }
        s.day(yday, nullptr);
    }
    return mean;
}

TEST(CascadeEquilibrium, SteadyStateOfALongDailyRunOfTheCascadeAlone)
{
    // Tally the first 5 years of a run started far below its steady state (slow soil 1 of
    // about 33), and solve.
    seasonal_cascade early;
    cascade_tally_struct tally;
    cascade_tally_start(3, early.pools, tally);
    for (int year = 0; year < 5; ++year) {
        for (int yday = 0; yday < 365; ++yday) {
            early.day(yday, &tally);
        }
    }
    cascade_struct c;
    ASSERT_EQ(cascade_from_tally(tally, c), 0);
    EXPECT_NEAR(c.input[0], 0.3 / 365.0, 1e-15); // 30 days of 0.01 a year
    EXPECT_NEAR(c.transfer[1][0], 0.6, 1e-12);
    cascade_pools solved = early.pools;
    ASSERT_EQ(cascade_equilibrium(c, solved), 0);

    // The ordinary way: 3000 years of the daily cascade (60 times the slowest time constant),
    // then the mean of one more year.
    seasonal_cascade settled;
    for (int year = 0; year < 3000; ++year) {
        (void)year_mean(settled);
    }
    const cascade_pools before = settled.pools;
    const cascade_pools mean = year_mean(settled);
    ASSERT_NEAR(settled.pools[2], before[2], 1e-12 * before[2]) << "not settled";
    // The early tally weighs the litter's rate by a first year in which the litter has not yet
    // taken up its seasonal cycle (1 % off); the fast soil comes out within 0.5 %, the slow
    // soil within 0.1 %.
    EXPECT_NEAR(solved[0], mean[0], 2e-2 * mean[0]);
    EXPECT_NEAR(solved[1], mean[1], 5e-3 * mean[1]);
    EXPECT_NEAR(solved[2], mean[2], 1e-3 * mean[2]);

    // A tally of one settled year gives back that year's mean pools to round-off.
    cascade_tally_start(3, settled.pools, tally);
    cascade_pools settled_mean{};
    for (int yday = 0; yday < 365; ++yday) {
        for (std::size_t i = 0; i < 3; ++i) {
            settled_mean[i] += settled.pools[i] / 365.0;
        }
        settled.day(yday, &tally);
    }
    ASSERT_EQ(cascade_from_tally(tally, c), 0);
    cascade_pools again = settled.pools;
    ASSERT_EQ(cascade_equilibrium(c, again), 0);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(again[i], settled_mean[i], 1e-9 * settled_mean[i]) << "pool " << i;
    }
}

TEST(CascadeEquilibrium, PoolThatOnlyReceivedRoundOffStaysEmpty)
{
    // Pool 0 passes a share of its loss to pool 1, whose tiny receipts the day's precision
    // control removed: pool 1 was empty on every day and lost nothing.
    cascade_tally_struct tally;
    cascade_pools pools{};
    pools[0] = 1.0;
    pools[1] = 9e-18; // a remainder of round-off at the start, removed on the first day
    cascade_tally_start(2, pools, tally);
    pools[1] = 0.0;
    for (int day = 0; day < 100; ++day) {
        cascade_pools loss{};
        loss[0] = 0.01;
        tally.transfer_sum[1][0] += 1e-12;
        cascade_tally_day(pools, loss, tally);
    }
    cascade_struct c;
    ASSERT_EQ(cascade_from_tally(tally, c), 0);
    cascade_pools steady = pools;
    ASSERT_EQ(cascade_equilibrium(c, steady), 0);
    EXPECT_NEAR(steady[0], 1.0, 1e-12);
    EXPECT_EQ(steady[1], 0.0);
}

TEST(CascadeEquilibrium, TallyWithoutDaysIsRefused)
{
    cascade_tally_struct tally;
    cascade_tally_start(3, cascade_pools{}, tally);
    cascade_struct c;
    std::string out;
    {
        console_capture cap(out);
        EXPECT_EQ(cascade_from_tally(tally, c), 1);
    }
    EXPECT_EQ(out, "Error in cascade_equilibrium: no simulated days in the tally\n");
}

} // namespace
} // namespace zan
