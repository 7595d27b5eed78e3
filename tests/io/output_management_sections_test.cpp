// The tail of an INI file, from the output sections to the closing keyword, read by the same
// sequence of readers as the program runs, and the management calendar on the tables read.
// Fixtures: tests/data/ini_tail (calendar.ini: every operation from its INI lines;
// mgm_files.ini: mowing and irrigation from management files of three simulation years).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_util.h"
#include "zan/bundles.h"
#include "zan/console.h"
#include "zan/io.h"
#include "zan/management.h"

namespace zan {
namespace {

using test::read_text;
using test::scratch_dir;

struct read_tail {
    output_struct output;
    zanin_struct in;
};

// In the program's order, stopping at the first failure.
int read_sections(file &ini, read_tail &r)
{
    zanin_struct &in = r.in;
    const bool failed =
        output_init(ini, r.output) != 0 || planting_init(ini, in.ctrl, in.PLT) != 0 ||
        thinning_init(ini, in.ctrl, in.THN) != 0 || mowing_init(ini, in.ctrl, in.MOW) != 0 ||
        grazing_init(ini, in.ctrl, in.GRZ) != 0 || harvesting_init(ini, in.ctrl, in.HRV) != 0 ||
        ploughing_init(ini, in.ctrl, in.PLG) != 0 || fertilizing_init(ini, in.ctrl, in.FRZ) != 0 ||
        irrigation_init(ini, in.ctrl, in.IRG) != 0 || end_init(ini) != 0;
    return failed ? 1 : 0;
}

// Today's event of one operation after the calendar has run.
struct marked_day {
    int simyr;
    int yday;
    char operation; // P planting, T thinning, M mowing, G grazing, H harvesting, L ploughing,
                    // F fertilizing, I irrigation
    int mgmd;       // expected event column, read off the fixture's day lines
};

int mgmd_of(const zanin_struct &in, char operation)
{
    switch (operation) {
    case 'P':
        return in.PLT.mgmd;
    case 'T':
        return in.THN.mgmd;
    case 'M':
        return in.MOW.mgmd;
    case 'G':
        return in.GRZ.mgmd;
    case 'H':
        return in.HRV.mgmd;
    case 'L':
        return in.PLG.mgmd;
    case 'F':
        return in.FRZ.mgmd;
    default:
        return in.IRG.mgmd;
    }
}

struct tail_case {
    const char *fixture;
    std::vector<int> flags; // PLT, THN, MOW, GRZ, HRV, PLG, FRZ, IRG
    bool daily_file;
    std::string console; // "%F" stands for the INI file name
    std::vector<marked_day> days;
};

TEST(IniTail, OutputAndManagementSectionsOfFixtures)
{
    const tail_case cases[] = {
        {"calendar.ini",
         {1, 0, 1, 1, 1, 1, 1, 1},
         true,
         "",
         {{0, 100, 'P', 0},
          {2, 100, 'P', 0},
          {0, 150, 'M', 0},
          {1, 210, 'M', 1},
          {0, 120, 'M', -1},
          {0, 159, 'G', -1},
          {1, 165, 'G', 0},
          {1, 171, 'G', -1},
          {0, 280, 'H', 0},
          {0, 300, 'L', 0},
          {0, 90, 'F', 0},
          {0, 190, 'I', 1},
          {0, 100, 'T', -1}}},
        {"mgm_files.ini",
         {1, 0, 2, 1, 1, 1, 1, 2},
         false,
         "Error reading int value from %F \nError reading int value from %F \n",
         {{0, 150, 'M', 0},
          {1, 150, 'M', -1},
          {1, 120, 'M', 1}, // two events on day 120 of year 1: the higher column
          {2, 150, 'M', -1},
          {0, 180, 'I', 0},
          {2, 180, 'I', -1},
          {2, 182, 'I', 0}}},
    };
    for (const auto &c : cases) {
        scratch_dir dir;
        for (const char *mgm : {"mowing.mgm", "irrigation.mgm"}) {
            std::filesystem::copy_file(std::string(ZAN_TEST_DATA_DIR) + "/ini_tail/" + mgm,
                                       dir / mgm);
        }
        std::string text = read_text(std::string(ZAN_TEST_DATA_DIR) + "/ini_tail/" + c.fixture);
        for (auto p = text.find("@OUT@"); p != std::string::npos; p = text.find("@OUT@")) {
            text.replace(p, 5, dir.path().string());
        }
        file ini = test::open_text(dir / "site.ini", text);
        read_tail r;
        r.in.ctrl.simyears = 3;
        std::string out;
        {
            console_capture cap(out);
            ASSERT_EQ(read_sections(ini, r), 0) << c.fixture << "\n" << out;
        }
        std::string expected = c.console;
        for (auto p = expected.find("%F"); p != std::string::npos; p = expected.find("%F")) {
            expected.replace(p, 2, ini.name);
        }
        EXPECT_EQ(out, expected) << c.fixture;

        const zanin_struct &in = r.in;
        EXPECT_EQ(
            (std::vector<int>{in.PLT.PLT_flag, in.THN.THN_flag, in.MOW.MOW_flag, in.GRZ.GRZ_flag,
                              in.HRV.HRV_flag, in.PLG.PLG_flag, in.FRZ.FRZ_flag, in.IRG.IRG_flag}),
            c.flags)
            << c.fixture;
        EXPECT_EQ(r.output.daycodes, (std::vector<int>{0, 509})) << c.fixture;
        EXPECT_EQ(r.output.anncodes, (std::vector<int>{638})) << c.fixture;
        EXPECT_EQ(r.output.control_file.name, dir / "site.control") << c.fixture;
        EXPECT_EQ(static_cast<bool>(r.output.dayout.ptr), c.daily_file) << c.fixture;
        EXPECT_FALSE(r.output.monavgout.ptr) << c.fixture;
        EXPECT_TRUE(r.output.annavgout.ptr) << c.fixture;
        EXPECT_TRUE(r.output.annout.ptr) << c.fixture;

        for (const auto &d : c.days) {
            control_struct ctrl = in.ctrl;
            ctrl.simyr = d.simyr;
            ctrl.yday = d.yday;
            ASSERT_EQ(management(ctrl, r.in.FRZ, r.in.GRZ, r.in.HRV, r.in.MOW, r.in.PLT, r.in.PLG,
                                 r.in.THN, r.in.IRG),
                      0);
            EXPECT_EQ(mgmd_of(in, d.operation), d.mgmd)
                << c.fixture << " " << d.operation << " year " << d.simyr << " day " << d.yday;
        }
    }
}

} // namespace
} // namespace zan
