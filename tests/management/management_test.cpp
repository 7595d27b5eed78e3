// The daily management calendar: which event of which operation is marked on a day, which
// row of the event tables a year uses, and which event lines are printed.
#include <gtest/gtest.h>

#include <string>

#include "zan/console.h"
#include "zan/management.h"

namespace zan {
namespace {

// A table of `rows` rows whose events fall on the given days every year.
mgm_table days_table(std::array<double, N_MGMDAYS> days, int rows = 1)
{
    // The first index is the event column and the second the year row, so each column gets its one
    // day repeated over the rows. Callers spell out the empty columns as NONE, because a shorter
    // initializer list would fill the rest with 0, which is a different day value.
    mgm_table t;
    for (std::size_t md = 0; md < t.size(); ++md) {
        t[md].assign(static_cast<std::size_t>(rows), days[md]);
    }
    return t;
}

// Marks a column without an event. It lies below the day numbers used here, so it matches none of
// them, not even day 0.
constexpr double NONE = -1.0;

// The daily call takes the eight records together, so a test fills in the ones it is about and
// leaves the others as constructed. The records live across calls, which lets a test step through
// several days and see mgmd set anew each time.
struct all_records {
    fertilizing_struct FRZ;
    grazing_struct GRZ;
    harvesting_struct HRV;
    mowing_struct MOW;
    planting_struct PLT;
    ploughing_struct PLG;
    thinning_struct THN;
    irrigation_struct IRG;

    int run(const control_struct &ctrl)
    {
        return management(ctrl, FRZ, GRZ, HRV, MOW, PLT, PLG, THN, IRG);
    }
};

control_struct day(int simyr, int yday, int onscreen = 0, int spinup = 0)
{
    control_struct c;
    c.simyears = 3;
    c.simyr = simyr;
    c.yday = yday;
    c.onscreen = onscreen;
    c.spinup = spinup;
    return c;
}

TEST(Management, SameDaysEveryYearWithFlagOne)
{
    all_records r;
    r.MOW.MOW_flag = 1;
    r.MOW.MOWdays_array = days_table({120, 200, NONE, NONE, NONE, NONE, NONE});
    struct day_case {
        int simyr;
        int yday;
        int mgmd; // expected event column, from the table above
    };
    // The table has a single row, yet year 2 still finds day 120 in column 0: with flag 1 the year
    // does not select the row. Day 0 must give -1 although five columns are empty.
    const day_case cases[] = {{0, 120, 0}, {2, 120, 0}, {1, 200, 1}, {0, 121, -1}, {0, 0, -1}};
    for (const auto &c : cases) {
        ASSERT_EQ(r.run(day(c.simyr, c.yday)), 0);
        EXPECT_EQ(r.MOW.mgmd, c.mgmd) << c.simyr << " " << c.yday;
    }
}

TEST(Management, ManagementFileRowBelongsToItsYear)
{
    all_records r;
    r.FRZ.FRZ_flag = 2;
    // Three rows, one for each of the years 0 to 2. All start empty, so the three assignments
    // below are the only events.
    r.FRZ.FRZdays_array = days_table({NONE, NONE, NONE, NONE, NONE, NONE, NONE}, 3);
    r.FRZ.FRZdays_array[0][0] = 90;  // year 0: day 90 in column 0
    r.FRZ.FRZdays_array[4][1] = 100; // year 1: day 100 in column 4
    r.FRZ.FRZdays_array[6][2] = 90;  // year 2: day 90 in column 6
    struct day_case {
        int simyr;
        int yday;
        int mgmd;
    };
    // Day 90 is in the table for years 0 and 2 but in different columns, so the expected 0 and 6
    // show which row was read. In year 1 the same day finds nothing.
    const day_case cases[] = {{0, 90, 0}, {1, 90, -1}, {1, 100, 4}, {0, 100, -1}, {2, 90, 6}};
    for (const auto &c : cases) {
        ASSERT_EQ(r.run(day(c.simyr, c.yday)), 0);
        EXPECT_EQ(r.FRZ.mgmd, c.mgmd) << c.simyr << " " << c.yday;
    }
    // A year without a row is an error, not a read past the table.
    std::string out;
    console_capture cap(out);
    // Rows 0 to 2 exist, so year 3 is the first one past the end. The call has to return 1 and
    // name the operation in its message.
    EXPECT_EQ(r.run(day(3, 90)), 1);
    EXPECT_EQ(out, "Error: simulation year 3 has no row in the fertilizing event tables "
                   "(management)\n");
}

TEST(Management, SeveralEventsOnOneDayTheHighestColumnWins)
{
    all_records r;
    r.THN.THN_flag = 1;
    // Columns 0, 1 and 3 match day 150 across the gap in column 2, so the search may not stop at
    // the first match or at an empty column.
    r.THN.THNdays_array = days_table({150, 150, NONE, 150, NONE, NONE, NONE});
    std::string out;
    console_capture cap(out);
    ASSERT_EQ(r.run(day(0, 150, 1)), 0);
    EXPECT_EQ(r.THN.mgmd, 3);
    // One line per matching column.
    EXPECT_EQ(out, "THINNING on yday 150\nTHINNING on yday 150\nTHINNING on yday 150\n");
}

TEST(Management, OperationOffClearsTodaysEvent)
{
    all_records r;
    r.PLT.PLT_flag = 0;
    r.PLT.PLTdays_array = days_table({10, NONE, NONE, NONE, NONE, NONE, NONE});
    // Left over from an earlier day. Planting has an event on the very day being run, so the -1
    // expected below can only come from the flag being 0.
    r.PLT.mgmd = 5;
    r.GRZ.mgmd = 2; // grazing off with no tables at all
    ASSERT_EQ(r.run(day(0, 10)), 0);
    EXPECT_EQ(r.PLT.mgmd, -1);
    EXPECT_EQ(r.GRZ.mgmd, -1);
}

TEST(Management, GrazingPeriodsCoverEveryDayFromFirstToLast)
{
    all_records r;
    r.GRZ.GRZ_flag = 1;
    // Start and end pair up by column: column 0 of both tables gives days 10 to 20. Both ends
    // belong to the period.
    r.GRZ.GRZ_start_array = days_table({10, NONE, 15, 30, NONE, NONE, NONE});
    r.GRZ.GRZ_end_array = days_table({20, NONE, 25, 30, NONE, NONE, NONE});
    struct day_case {
        int yday;
        int mgmd;
        const char *lines; // expected event lines with on-screen output
    };
    // Periods: column 0 days 10-20, column 2 days 15-25 (overlapping), column 3 day 30 only.
    const day_case cases[] = {
        {9, -1, ""},
        {10, 0, "FIRST DAY OF GRAZING on yday 10\n"},
        {12, 0, ""},
        {15, 2, "FIRST DAY OF GRAZING on yday 15\n"},
        {20, 2, "LAST DAY OF GRAZING on yday 20\n"},
        {25, 2, "LAST DAY OF GRAZING on yday 25\n"},
        {26, -1, ""},
        {30, 3, "FIRST DAY OF GRAZING on yday 30\nLAST DAY OF GRAZING on yday 30\n"},
    };
    // Lines follow each column's own first and last day, not the winning column: on day 20 column
    // 2 is marked, but the line printed is the end of column 0.
    for (const auto &c : cases) {
        std::string out;
        console_capture cap(out);
        ASSERT_EQ(r.run(day(1, c.yday, 1)), 0);
        EXPECT_EQ(r.GRZ.mgmd, c.mgmd) << c.yday;
        EXPECT_EQ(out, c.lines) << c.yday;
    }
}

TEST(Management, EventLinesInOperationOrder)
{
    all_records r;
    const auto on_200 = days_table({200, NONE, NONE, NONE, NONE, NONE, NONE});
    r.FRZ.FRZ_flag = r.HRV.HRV_flag = r.MOW.MOW_flag = r.PLT.PLT_flag = 1;
    r.PLG.PLG_flag = r.THN.THN_flag = r.IRG.IRG_flag = r.GRZ.GRZ_flag = 1;
    r.FRZ.FRZdays_array = r.HRV.HRVdays_array = r.MOW.MOWdays_array = on_200;
    r.PLT.PLTdays_array = r.PLG.PLGdays_array = r.THN.THNdays_array = on_200;
    r.IRG.IRGdays_array = r.GRZ.GRZ_start_array = on_200;
    // The end lies after day 200 so that only the first-day line is expected. Ending on day 200
    // too would add a last-day line, as in the one-day period of the grazing test.
    r.GRZ.GRZ_end_array = days_table({210, NONE, NONE, NONE, NONE, NONE, NONE});
    const std::string all_lines = "FERTILIZING on yday 200\n"
                                  "FIRST DAY OF GRAZING on yday 200\n"
                                  "HARVESTING on yday 200\n"
                                  "MOWING on yday 200\n"
                                  "PLANTING on yday 200\n"
                                  "PLOUGHING on yday 200\n"
                                  "THINNING on yday 200\n"
                                  "IRRIGATION on yday 200\n";
    struct print_case {
        control_struct ctrl;
        const char *what;
        std::string lines;
    };
    // Year 2 prints with spinup 0, while with spinup 2 year 1 is already silent, so it takes both
    // the phase and the year to suppress the lines.
    const print_case cases[] = {
        {day(0, 200, 1, 0), "normal run", all_lines},
        {day(2, 200, 1, 0), "normal run, later year", all_lines},
        {day(0, 200, 0, 0), "no on-screen output", ""},
        {day(0, 200, 1, 2), "transient phase, first year", all_lines},
        {day(1, 200, 1, 2), "transient phase, later year", ""},
    };
    for (const auto &c : cases) {
        std::string out;
        console_capture cap(out);
        ASSERT_EQ(r.run(c.ctrl), 0);
        EXPECT_EQ(out, c.lines) << c.what;
        for (int mgmd : {r.FRZ.mgmd, r.GRZ.mgmd, r.HRV.mgmd, r.MOW.mgmd, r.PLT.mgmd, r.PLG.mgmd,
                         r.THN.mgmd, r.IRG.mgmd}) {
            EXPECT_EQ(mgmd, 0) << c.what; // marked whether or not lines are printed
        }
    }
}

TEST(Management, MowingByLeafAreaPrintsNoDayLine)
{
    all_records r;
    r.MOW.MOW_flag = 1;
    r.MOW.fixday_or_fixLAI_flag = 1;
    r.MOW.MOWdays_array = days_table({120, NONE, NONE, NONE, NONE, NONE, NONE});
    std::string out;
    console_capture cap(out);
    // Day 120 is in the table, so the calendar alone would print a line; the flag set to 1 above
    // keeps it quiet.
    ASSERT_EQ(r.run(day(0, 120, 1)), 0);
    EXPECT_EQ(out, "");
    // With a management file the LAI mode does not apply: the calendar rules.
    r.MOW.MOW_flag = 2;
    // The same capture is still active and the text was empty after the first run, so the
    // comparison below sees this run's line alone.
    ASSERT_EQ(r.run(day(0, 120, 1)), 0);
    EXPECT_EQ(out, "MOWING on yday 120\n");
}

} // namespace
} // namespace zan
