// The daily water, carbon and nitrogen balance checks: sign and finiteness of the stocks, and
// the largest day-to-day change of the balance in - out - store.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "zan/console.h"
#include "zan/run.h"

namespace zan {
namespace {

// A NaN compares false with everything, so a sign test alone lets it pass; these cases need the
// separate finiteness test. Minus infinity fails both tests.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// The stocks start at zero, so a test sets just the members it is about; the checks also write
// back into them (balanceERR and the dead biomass totals).
struct states {
    wstate_struct ws;
    cstate_struct cs;
    nstate_struct ns;
};

struct outcome {
    int water = 0;
    int carbon = 0;
    int nitrogen = 0;
    std::string messages;
};

// All three checks run even after one has failed, so a case can show that a bad stock fails its
// own check and leaves the other two at 0. The messages collect in the order water, carbon,
// nitrogen.
outcome check_all(states &s, int first_balance, balance_state_struct &balance)
{
    outcome o;
    console_capture cap(o.messages);
    o.water = check_water_balance(s.ws, first_balance, balance);
    o.carbon = check_carbon_balance(s.cs, first_balance, balance);
    o.nitrogen = check_nitrogen_balance(s.ns, first_balance, balance);
    return o;
}

TEST(BalanceCheck, StocksMustBeNonNegativeAndFinite)
{
    const std::string neg_w = "ERROR: negative water storage\n";
    const std::string neg_c = "ERROR: negative carbon stock\n";
    const std::string neg_n = "ERROR: negative nitrogen stock\n";
    const std::string nan_w = "ERROR: non-finite water storage\n";
    const std::string nan_c = "ERROR: non-finite carbon stock\n";
    const std::string nan_n = "ERROR: non-finite nitrogen stock\n";
    // A return value is 1 for a failed check, not a count of messages: minus infinity gives two
    // messages but still 1.
    const struct {
        const char *what;
        std::function<void(states &)> set;
        int water, carbon, nitrogen;
        std::string messages;
    } cases[] = {
        {"all stocks zero pass", [](states &) {}, 0, 0, 0, ""},
        {"negative pond water", [](states &s) { s.ws.pond_water = -1e-20; }, 1, 0, 0, neg_w},
        {"negative summed soil water", [](states &s) { s.ws.soilw_SUM = -1.0; }, 1, 0, 0, neg_w},
        {"negative leaf carbon", [](states &s) { s.cs.leafc = -1e-20; }, 0, 1, 0, neg_c},
        {"negative wilted standing biomass (not part of the store)",
         [](states &s) { s.cs.STDB_litr3c = -0.1; }, 0, 1, 0, neg_c},
        {"negative above-ground litter", [](states &s) { s.cs.litr_aboveground = -1e-18; }, 0, 1, 0,
         neg_c},
        {"negative cut-down woody debris nitrogen", [](states &s) { s.ns.CTDB_cwdn = -0.1; }, 0, 0,
         1, neg_n},
        {"negative mineral nitrogen of the deepest layer", [](states &s) { s.ns.sminn[6] = -1.0; },
         0, 0, 1, neg_n},
        {"negative values outside the tested stocks pass",
         [](states &s) {
             // cpool is part of the carbon store, yet its sign is not tested: -1 raises the
             // balance by 1 and the check still returns 0.
             s.cs.cpool = -1.0;
             s.ns.npool = -1.0;
             // For soil water the sign test looks at the sum over the layers, not at a single
             // layer.
             s.ws.soilw[2] = -1.0;
         },
         0, 0, 0, ""},
        {"NaN in a carbon pool", [](states &s) { s.cs.leafc = NaN; }, 0, 1, 0, nan_c},
        {"NaN in a carbon sink makes the balance NaN", [](states &s) { s.cs.fire_snk = NaN; }, 0, 1,
         0, nan_c},
        {"NaN in a stock outside the store", [](states &s) { s.cs.CTDB_cwdc = NaN; }, 0, 1, 0,
         nan_c},
        {"infinite snow", [](states &s) { s.ws.snoww = INF; }, 1, 0, 0, nan_w},
        {"minus infinity is also negative", [](states &s) { s.ws.canopyw = -INF; }, 1, 0, 0,
         neg_w + nan_w},
        {"NaN in mineral nitrogen", [](states &s) { s.ns.sminn[3] = NaN; }, 0, 0, 1, nan_n},
        {"NaN in a nitrogen source", [](states &s) { s.ns.ndep_src = NaN; }, 0, 0, 1, nan_n},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        states s;
        c.set(s);
        // A fresh balance record for each case, so no case is compared with the balance of the one
        // before.
        balance_state_struct balance;
        const outcome o = check_all(s, 0, balance);
        EXPECT_EQ(o.water, c.water);
        EXPECT_EQ(o.carbon, c.carbon);
        EXPECT_EQ(o.nitrogen, c.nitrogen);
        // The whole text is compared, so an extra message fails the case as much as a missing one.
        EXPECT_EQ(o.messages, c.messages);
    }
}

// Hand-computed balances: water in - out - store = (10 + 2 + 1) - (3 + 0.5) - (8 + 0.25) = 1.25;
// carbon (1 + 0.5) - 0.25 - (0.75 + 0.125) = 0.375; nitrogen 0.01 - 0.002 - (0.003 + 0.0001 x 7).
TEST(BalanceCheck, BalanceIsStoredAndItsLargestChangeKept)
{
    // The water and carbon values are exact in binary, which allows EXPECT_EQ on their balances;
    // the nitrogen values are not and need EXPECT_DOUBLE_EQ.
    states s;
    s.ws.prcp_src = 10.0;
    s.ws.groundwater_src = 2.0;
    s.ws.IRGsrc = 1.0;
    s.ws.trans_snk = 3.0;
    s.ws.deepdiffusion_snk = 0.5;
    s.ws.soilw_SUM = 8.0;
    s.ws.canopyw = 0.25;
    s.cs.psnsun_src = 1.0;
    s.cs.FRZsrc = 0.5;
    s.cs.PLGsnk = 0.25;
    s.cs.soil4c = 0.75;
    s.cs.cpool = 0.125;
    s.ns.BNDRYsrc = 0.01;
    s.ns.PLGsnk = 0.002;
    s.ns.retransn = 0.003;
    s.ns.sminn.fill(0.0001);
    s.ns.nleached_snk = 5.0; // takes no part in the nitrogen balance
    // Counted in the store, it would turn the carbon balance from 0.375 into -0.625.
    s.cs.STDB_litr1c = 1.0;  // tested for sign only
    balance_state_struct balance;

    // The first day only stores its balance, whatever it is.
    ASSERT_EQ(check_all(s, 1, balance).messages, "");
    EXPECT_EQ(balance.old_water_balance, 1.25);
    EXPECT_EQ(balance.old_carbon_balance, 0.375);
    EXPECT_DOUBLE_EQ(balance.old_nitrogen_balance, 0.01 - 0.002 - 0.003 - 0.0007);
    EXPECT_EQ(s.ws.balanceERR, 0.0);
    EXPECT_EQ(s.cs.balanceERR, 0.0);
    EXPECT_EQ(s.ns.balanceERR, 0.0);

    // An unchanged balance leaves the error at 0.
    ASSERT_EQ(check_all(s, 0, balance).messages, "");
    EXPECT_EQ(s.ws.balanceERR, 0.0);
    EXPECT_EQ(s.cs.balanceERR, 0.0);

    // A change of 0.5 kg/m2 is kept; a later, smaller change of 0.25 does not replace it.
    s.ws.snoww = 0.5;
    // The balance falls from 1.25 to 0.75; the error keeps the size of the change without its
    // sign, and a change alone gives no message.
    ASSERT_EQ(check_all(s, 0, balance).messages, "");
    EXPECT_EQ(s.ws.balanceERR, 0.5);
    s.ws.snoww = 0.25;
    ASSERT_EQ(check_all(s, 0, balance).messages, "");
    EXPECT_EQ(s.ws.balanceERR, 0.5);
    // The stored balance moves on every day, even when the error does not: 0.25 is the step from
    // 0.75 to 1.0, not the distance from the first day's 1.25.
    EXPECT_EQ(balance.old_water_balance, 1.0);

    // A new first day (the transient phase after a spin-up) compares with nothing.
    s.cs.soil4c = 10.0;
    // The carbon balance drops from 0.375 to -8.875; with first_balance 0 this would be kept as an
    // error of 9.25.
    ASSERT_EQ(check_all(s, 1, balance).messages, "");
    EXPECT_EQ(s.cs.balanceERR, 0.0);
    EXPECT_EQ(balance.old_carbon_balance, 1.5 - 0.25 - 10.125);
}

TEST(BalanceCheck, DeadBiomassTotalsAreRecomputed)
{
    states s;
    s.cs.STDB_litr1c = 1.0;
    s.cs.STDB_litr4c = 2.0;
    s.cs.CTDB_litr2c = 4.0;
    s.cs.CTDB_cwdc = 8.0;
    s.ns.STDB_litr3n = 0.5;
    s.ns.CTDB_litr1n = 0.25;
    s.ns.CTDB_cwdn = 0.125;
    balance_state_struct balance;
    // The totals are filled in on a first day too, before there is a balance to compare with.
    ASSERT_EQ(check_all(s, 1, balance).messages, "");
    EXPECT_EQ(s.cs.STDBc, 3.0);
    // Cut-down biomass includes the coarse woody debris: 4 of litter + 8 of debris = 12. The
    // standing dead total above is litter classes alone, 1 + 2 = 3.
    EXPECT_EQ(s.cs.CTDBc, 12.0);
    EXPECT_EQ(s.ns.STDBn, 0.5);
    EXPECT_EQ(s.ns.CTDBn, 0.375);
}

} // namespace
} // namespace zan
