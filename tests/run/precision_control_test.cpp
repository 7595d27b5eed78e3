// Precision control: noise is removed from the states without losing mass.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "zan/console.h"
#include "zan/run.h"

namespace zan {
namespace {

// Checks that precision_control empties pools holding only numerical noise and hands their content
// to another pool or to a sink. The water, carbon and nitrogen records travel together because a
// carbon pool and its nitrogen partner are cleared as a pair, whichever of the two is noise. The
// table test builds a fresh healthy state for each case, applies the case's change, copies the
// state, runs the function and compares the two. The second test puts many kinds of noise into one
// state and compares the balances from before and after the call.
struct states {
    wstate_struct ws;
    cstate_struct cs;
    nstate_struct ns;
};

// A state in which no pool is noise: every test below changes one thing.
states healthy()
{
    states s;
    cstate_struct &cs = s.cs;
    nstate_struct &ns = s.ns;
    cs.leafc = 0.2;
    ns.leafn = 0.008;
    cs.litr1c = 0.05;
    ns.litr1n = 0.002;
    // Litter and soil pools need both elements well above noise, since a pool with zero nitrogen
    // loses all its carbon and would disturb every case.
    cs.litr2c = cs.litr3c = cs.litr4c = 0.1;
    ns.litr2n = ns.litr3n = ns.litr4n = 0.002;
    cs.soil1c = cs.soil2c = cs.soil3c = cs.soil4c = 2.0;
    ns.soil1n = ns.soil2n = ns.soil3n = ns.soil4n = 0.2;
    for (int l = 0; l < N_SOILLAYERS; ++l) {
        s.ws.soilw[static_cast<std::size_t>(l)] = 30.0;
    }
    // The sum is a separate field and has to be set to match the layers: 7 layers of 30 give 210.
    s.ws.soilw_SUM = 210.0;
    return s;
}

// Expected values follow from the removal rules: plant pools to labile litter, soil and
// litter carbon to its respiration sink and nitrogen to volatilization, water to evaporation.
TEST(PrecisionControl, NoiseIsMovedWhereItBelongs)
{
    const struct {
        const char *what;
        std::function<void(states &)> set;
        std::function<void(const states &before, const states &after)> check;
    } cases[] = {
        {"tiny leaf carbon takes its nitrogen along",
         [](states &s) {
             s.cs.leafc = 5e-08;
             // This nitrogen is far from noise and moves only because its carbon partner is, so
             // litr1n rises from 0.002 to 0.012.
             s.ns.leafn = 0.01;
         },
         [](const states &b, const states &a) {
             EXPECT_EQ(a.cs.leafc, 0.0);
             EXPECT_EQ(a.ns.leafn, 0.0);
             EXPECT_EQ(a.cs.litr1c, b.cs.litr1c + 5e-08);
             EXPECT_EQ(a.ns.litr1n, b.ns.litr1n + 0.01);
         }},
        {"tiny fine-root nitrogen takes its carbon along",
         [](states &s) {
             s.cs.frootc = 0.3;
             s.ns.frootn = 5e-09;
         },
         [](const states &b, const states &a) {
             EXPECT_EQ(a.cs.frootc, 0.0);
             EXPECT_EQ(a.ns.frootn, 0.0);
             EXPECT_EQ(a.cs.litr1c, b.cs.litr1c + 0.3);
         }},
        {"a small positive storage reserve is real", [](states &s) { s.cs.leafc_storage = 5e-08; },
         [](const states &, const states &a) { EXPECT_EQ(a.cs.leafc_storage, 5e-08); }},
        {"a tiny negative storage reserve is removed",
         [](states &s) { s.cs.leafc_storage = -5e-08; },
         [](const states &b, const states &a) {
             EXPECT_EQ(a.cs.leafc_storage, 0.0);
             // The removed amount keeps its sign, so clearing a negative pool lowers litter carbon
             // by 5e-08 and the total stays the same.
             EXPECT_EQ(a.cs.litr1c, b.cs.litr1c - 5e-08);
         }},
        {"a tiny negative transfer nitrogen removes the dead coarse root transfer pair",
         [](states &s) {
             s.cs.deadcrootc_transfer = 0.4;
             s.ns.deadcrootn_transfer = -5e-09;
         },
         [](const states &b, const states &a) {
             EXPECT_EQ(a.cs.deadcrootc_transfer, 0.0);
             EXPECT_EQ(a.ns.deadcrootn_transfer, 0.0);
             EXPECT_EQ(a.cs.litr1c, b.cs.litr1c + 0.4);
             EXPECT_EQ(a.ns.litr1n, b.ns.litr1n - 5e-09);
         }},
        {"growth respiration transfer noise goes to labile litter",
         [](states &s) { s.cs.gresp_transfer = -5e-11; },
         [](const states &b, const states &a) {
             EXPECT_EQ(a.cs.gresp_transfer, 0.0);
             EXPECT_EQ(a.cs.litr1c, b.cs.litr1c - 5e-11);
         }},
        {"soil pool without nitrogen is respired whole", [](states &s) { s.ns.soil1n = 0.0; },
         [](const states &, const states &a) {
             // Zero nitrogen alone condemns the pool, so the full 2.0 of carbon is respired
             // although it is no noise, and nothing is left to volatilize.
             EXPECT_EQ(a.cs.soil1c, 0.0);
             EXPECT_EQ(a.cs.soil1_hr_snk, 2.0);
             EXPECT_EQ(a.ns.nvol_snk, 0.0);
         }},
        {"shielded cellulose litter remainder goes to the lignin litter sink",
         [](states &s) { s.cs.litr3c = 5e-11; },
         [](const states &, const states &a) {
             EXPECT_EQ(a.cs.litr3c, 0.0);
             EXPECT_EQ(a.ns.litr3n, 0.0);
             EXPECT_EQ(a.cs.litr4_hr_snk, 5e-11);
             EXPECT_EQ(a.ns.nvol_snk, 0.002);
         }},
        {"labile litter is tested after receiving the plant remainders",
         [](states &s) {
             // Order matters here: the leaf remainder first raises litr1c from 0 to 5e-11, which
             // is itself noise and goes on to the respiration sink. Were litter tested before the
             // plant pools, 5e-11 would be left in litr1c.
             s.cs.litr1c = 0.0;
             s.cs.leafc = 5e-11;
             s.ns.leafn = 0.0;
         },
         [](const states &, const states &a) {
             EXPECT_EQ(a.cs.litr1c, 0.0);
             EXPECT_EQ(a.cs.litr1_hr_snk, 5e-11);
             EXPECT_EQ(a.ns.nvol_snk, 0.002);
         }},
        {"retranslocated and mineral nitrogen noise is volatilized",
         [](states &s) {
             s.ns.retransn = 5e-11;
             s.ns.sminn[2] = -3e-11;
             s.ns.sminn[3] = 0.001;
         },
         [](const states &, const states &a) {
             EXPECT_EQ(a.ns.retransn, 0.0);
             EXPECT_EQ(a.ns.sminn[2], 0.0);
             EXPECT_EQ(a.ns.sminn[3], 0.001);
             // The sink collects signed amounts, 5e-11 - 3e-11 = 2e-11; the sum is rounded, hence
             // the comparison with a tolerance.
             EXPECT_DOUBLE_EQ(a.ns.nvol_snk, 2e-11);
         }},
        {"soil layer water noise evaporates, an exact zero stays",
         [](states &s) {
             s.ws.soilw[3] = 5e-11;
             s.ws.soilw[4] = 0.0;
             s.ws.soilw_SUM = 180.0 + 5e-11;
         },
         [](const states &, const states &a) {
             EXPECT_EQ(a.ws.soilw[3], 0.0);
             EXPECT_EQ(a.ws.soilw[4], 0.0);
             EXPECT_EQ(a.ws.soilevap_snk, 5e-11);
             EXPECT_EQ(a.ws.soilw_SUM, 180.0);
         }},
        {"snow, canopy and pond water noise go to their evaporation sinks",
         [](states &s) {
             s.ws.snoww = 4e-11;
             s.ws.canopyw = -3e-11;
             s.ws.pond_water = 2e-11;
         },
         [](const states &, const states &a) {
             EXPECT_EQ(a.ws.snoww, 0.0);
             EXPECT_EQ(a.ws.canopyw, 0.0);
             EXPECT_EQ(a.ws.pond_water, 0.0);
             EXPECT_EQ(a.ws.snowsubl_snk, 4e-11);
             // A negative remainder makes the sink negative, which keeps the water balance closed.
             EXPECT_EQ(a.ws.canopyevap_snk, -3e-11);
             EXPECT_EQ(a.ws.pondwevap_snk, 2e-11);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        states s = healthy();
        c.set(s);
        // Copied after the change and before the call, so the checks see exactly what
        // precision_control received.
        const states before = s;
        ASSERT_EQ(precision_control(s.ws, s.cs, s.ns), 0);
        c.check(before, s);
    }
}

// Removing noise moves mass between pools and sinks only: the balances in - out - store of the
// three checks do not change beyond round-off.
TEST(PrecisionControl, BalancesStayClosed)
{
    states s = healthy();
    s.cs.leafc = 5e-08;
    s.ns.leafn = 0.01;
    s.cs.frootc_storage = -5e-08;
    // Nitrogen is the noise here and drags the 0.7 of live stem carbon set below into litter, so
    // the carbon balance is tested with a large transfer too.
    s.ns.livestemn = 5e-09;
    s.cs.livestemc = 0.7;
    s.cs.gresp_transfer = 5e-11;
    s.ns.soil2n = 0.0;
    s.cs.litr3c = 5e-11;
    s.ns.retransn = 5e-11;
    s.ns.sminn[0] = 5e-11;
    s.ws.soilw[0] = 5e-11;
    // Six layers still hold 30 each, so the matching sum is 180 plus the remainder in layer 0.
    s.ws.soilw_SUM = 180.0 + 5e-11;
    s.ws.snoww = 5e-11;

    // Before: only the balances are stored (the tiny negative reserve fails the sign test).
    balance_state_struct balance;
    std::string out;
    {
        // Catches the messages of the checks in this block only; the asserts below run with the
        // capture ended.
        console_capture cap(out);
        (void)check_water_balance(s.ws, 1, balance);
        (void)check_carbon_balance(s.cs, 1, balance);
        (void)check_nitrogen_balance(s.ns, 1, balance);
    }
    ASSERT_EQ(precision_control(s.ws, s.cs, s.ns), 0);
    // The flag 0 compares with the values that the calls with flag 1 stored, so the same balance
    // object must serve both rounds.
    ASSERT_EQ(check_water_balance(s.ws, 0, balance), 0);
    ASSERT_EQ(check_carbon_balance(s.cs, 0, balance), 0);
    ASSERT_EQ(check_nitrogen_balance(s.ns, 0, balance), 0);
    // All three bounds are at least 500 times smaller than the 5e-11 remainders, so losing even
    // one of them would show.
    EXPECT_LT(s.ws.balanceERR, 1e-13);
    EXPECT_LT(s.cs.balanceERR, 1e-15);
    EXPECT_LT(s.ns.balanceERR, 1e-16);
    // A call that removed nothing would also keep the balances closed; these two pools prove that
    // mass really moved.
    EXPECT_EQ(s.cs.soil2c, 0.0);
    EXPECT_EQ(s.ns.livestemn, 0.0);
}

} // namespace
} // namespace zan
