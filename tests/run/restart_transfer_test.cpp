// Moving a run's end state into the restart record and starting a run from it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "zan/console.h"
#include "zan/run.h"

namespace zan {
namespace {

constexpr std::size_t METYR_OFFSET = 776; // the only 8-byte slot of the record that is no double

// Gives every 8-byte slot of a record the value first, first + 1, ... so that each field holds
// a distinct non-zero value.
template <class T> void fill_slots(T &record, double first)
{
    static_assert(sizeof(T) % sizeof(double) == 0);
    auto *bytes = reinterpret_cast<unsigned char *>(&record);
    for (std::size_t i = 0; i < sizeof(T) / sizeof(double); ++i) {
        const double v = first + static_cast<double>(i);
        std::memcpy(bytes + i * sizeof(double), &v, sizeof v);
    }
}

double slot(const restart_data_struct &r, std::size_t offset)
{
    double v = 0.0;
    std::memcpy(&v, reinterpret_cast<const unsigned char *>(&r) + offset, sizeof v);
    return v;
}

// Plant nitrogen slots of the record (leaf to dead coarse root, woody debris, fruit, soft stem).
bool plant_nitrogen_slot(std::size_t offset)
{
    return (offset >= 400 && offset <= 544) || (offset >= 864 && offset <= 880) ||
           (offset >= 928 && offset <= 944);
}

TEST(RestartTransfer, OutputStoresEveryField)
{
    wstate_struct ws;
    cstate_struct cs;
    nstate_struct ns;
    epvar_struct epv;
    fill_slots(ws, 1000.0);
    fill_slots(cs, 2000.0);
    fill_slots(ns, 3000.0);
    fill_slots(epv, 4000.0);
    restart_data_struct r;
    ASSERT_EQ(restart_output(ws, cs, ns, epv, 7, r), 0);

    for (std::size_t o = 0; o < sizeof r; o += sizeof(double)) {
        if (o != METYR_OFFSET) {
            EXPECT_NE(slot(r, o), 0.0) << "offset " << o << " not stored";
        }
    }
    EXPECT_EQ(r.metyr, 7);
    EXPECT_EQ(r.soilw[3], ws.soilw[3]);
    EXPECT_EQ(r.canopyw, ws.canopyw);
    EXPECT_EQ(r.litr_belowground, cs.litr_belowground);
    EXPECT_EQ(r.leafn, ns.leafn);
    EXPECT_EQ(r.cwdn, ns.cwdn);
    EXPECT_EQ(r.sminn[6], ns.sminn[6]);
    EXPECT_EQ(r.annmax_softstemc, epv.annmax_softstemc);
}

// C:N ratios chosen so that every tissue has its own; expected nitrogen = carbon / ratio.
TEST(RestartTransfer, InputTakesStateAndRecomputesPlantNitrogen)
{
    restart_data_struct r;
    fill_slots(r, 1.0);
    r.metyr = 2;
    epconst_struct epc;
    epc.leaf_cn = 25.0;
    epc.froot_cn = 50.0;
    epc.fruit_cn = 20.0;
    epc.softstem_cn = 40.0;
    epc.livewood_cn = 60.0;
    epc.deadwood_cn = 400.0;
    control_struct ctrl;
    ctrl.metyears = 4;
    ctrl.keep_metyr = 1;

    wstate_struct ws;
    cstate_struct cs;
    nstate_struct ns;
    epvar_struct epv;
    cs.psnsun_src = 9.0; // accumulators and other variables keep the driver's values
    ns.nfix_src = 8.0;
    epv.proj_lai = 3.0;
    int metyr = -1;
    ASSERT_EQ(restart_input(ctrl, epc, r, ws, cs, ns, epv, metyr), 0);
    EXPECT_EQ(metyr, 2);
    EXPECT_EQ(cs.psnsun_src, 9.0);
    EXPECT_EQ(ns.nfix_src, 8.0);
    EXPECT_EQ(epv.proj_lai, 3.0);
    double sum = 0.0;
    for (double w : r.soilw) {
        sum += w;
    }
    EXPECT_EQ(ws.soilw_SUM, sum);

    const struct {
        const char *pool;
        double nitrogen;
        double expected;
    } plant[] = {
        {"leafn", ns.leafn, r.leafc / 25.0},
        {"leafn_storage", ns.leafn_storage, r.leafc_storage / 25.0},
        {"frootn_transfer", ns.frootn_transfer, r.frootc_transfer / 50.0},
        {"fruitn", ns.fruitn, r.fruitc / 20.0},
        {"softstemn_storage", ns.softstemn_storage, r.softstemc_storage / 40.0},
        {"livestemn", ns.livestemn, r.livestemc / 60.0},
        {"livecrootn_transfer", ns.livecrootn_transfer, r.livecrootc_transfer / 60.0},
        {"deadstemn", ns.deadstemn, r.deadstemc / 400.0},
        {"deadcrootn_storage", ns.deadcrootn_storage, r.deadcrootc_storage / 400.0},
        {"cwdn", ns.cwdn, r.cwdc / 400.0},
    };
    for (const auto &p : plant) {
        EXPECT_DOUBLE_EQ(p.nitrogen, p.expected) << p.pool;
    }

    // Storing the restarted state again gives back the record, except plant nitrogen.
    restart_data_struct again;
    ASSERT_EQ(restart_output(ws, cs, ns, epv, metyr, again), 0);
    for (std::size_t o = 0; o < sizeof r; o += sizeof(double)) {
        if (o != METYR_OFFSET && !plant_nitrogen_slot(o)) {
            EXPECT_EQ(slot(again, o), slot(r, o)) << "offset " << o << " not taken over";
        }
    }
}

TEST(RestartTransfer, RatioThatIsNotPositiveGivesNoPlantNitrogen)
{
    restart_data_struct r;
    fill_slots(r, 1.0);
    epconst_struct epc;
    epc.leaf_cn = -25.0;
    epc.deadwood_cn = 0.0;
    wstate_struct ws;
    cstate_struct cs;
    nstate_struct ns;
    epvar_struct epv;
    int metyr = -1;
    ASSERT_EQ(restart_input(control_struct{}, epc, r, ws, cs, ns, epv, metyr), 0);
    EXPECT_EQ(ns.leafn, 0.0);
    EXPECT_EQ(ns.deadstemn, 0.0);
    EXPECT_EQ(ns.cwdn, 0.0);
}

// The stored position is the next weather year to use; with 5 weather years, 5 means the
// previous run ended at the end of the weather record.
TEST(RestartTransfer, WeatherYearPositionIsKeptOnlyWhenAskedAndInRange)
{
    const std::string bad6 = "Error: the weather year 6 of the restart record is outside 0 to 5, "
                             "the number of weather years (restart_input)\n";
    const std::string bad_neg = "Error: the weather year -1 of the restart record is outside 0 "
                                "to 5, the number of weather years (restart_input)\n";
    const struct {
        int keep_metyr;
        int stored;
        int rc;
        int metyr;
        std::string message;
    } cases[] = {
        // not kept: the weather record starts again
        {0, 3, 0, 0, ""},
        {0, 9, 0, 0, ""},
        // kept
        {1, 0, 0, 0, ""},
        {1, 3, 0, 3, ""},
        {1, 4, 0, 4, ""},
        // wraps to the first weather year
        {1, 5, 0, 0, ""},
        // rejected: metyr and the records are left untouched
        {1, 6, 1, -7, bad6},
        {1, -1, 1, -7, bad_neg},
    };
    for (const auto &c : cases) {
        control_struct ctrl;
        ctrl.metyears = 5;
        ctrl.keep_metyr = c.keep_metyr;
        restart_data_struct r;
        r.metyr = c.stored;
        r.leafc = 0.5;
        wstate_struct ws;
        cstate_struct cs;
        nstate_struct ns;
        epvar_struct epv;
        cs.leafc = 0.1;
        int metyr = -7;
        std::string out;
        {
            zan::console_capture cap(out);
            EXPECT_EQ(restart_input(ctrl, epconst_struct{}, r, ws, cs, ns, epv, metyr), c.rc)
                << c.keep_metyr << " " << c.stored;
        }
        EXPECT_EQ(metyr, c.metyr) << c.keep_metyr << " " << c.stored;
        EXPECT_EQ(out, c.message);
        EXPECT_EQ(cs.leafc, c.rc == 0 ? 0.5 : 0.1);
    }
}

} // namespace
} // namespace zan
