// Reading the daily groundwater depths from the optional file of the working directory:
// absent file, a normal-run file, the one-year spin-up file, and the messages of a short file
// and of a negative depth.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "test_util.h"
#include "zan/console.h"
#include "zan/io.h"

namespace zan {
namespace {

using test::scratch_dir;
using test::write_text;

// Runs a test inside the scratch directory, where the routine looks for its files.
class in_directory {
public:
    // Saves the current directory before switching, so the destructor can return to it. The
    // working directory belongs to the whole process, so two of these objects must be nested
    // rather than used from parallel threads.
    explicit in_directory(const std::filesystem::path &dir)
        : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    // Runs even when an ASSERT leaves the test early. The tests declare this object after their
    // scratch_dir, so it is destroyed first and the process has left the directory before the
    // scratch_dir goes.
    ~in_directory() { std::filesystem::current_path(previous_); }
    // A copy would restore the directory a second time, possibly in the middle of another test.
    in_directory(const in_directory &) = delete;
    in_directory &operator=(const in_directory &) = delete;

private:
    std::filesystem::path previous_;
};

// `days` pairs of year and depth, the depth of day d being d / 100 m.
std::string depth_file(int days)
{
    std::string text;
    for (int d = 0; d < days; ++d) {
        // The year steps up every 365 days, and std::to_string writes six decimals, enough for
        // depths in whole hundredths: d = 729 gives "2001 7.290000", which reads back as exactly
        // 7.29.
        text += std::to_string(2000 + d / 365) + " " + std::to_string(d / 100.0) + "\n";
    }
    return text;
}

TEST(GroundwaterInit, WithoutAFileNoGroundwaterIsUsed)
{
    scratch_dir dir;
    in_directory here(dir.path());
    siteconst_struct sitec;
    control_struct ctrl;
    ctrl.simyears = 2;
    // Set beforehand so that the 0 expected below can only come from the call.
    ctrl.GWD_flag = 1;
    std::string out;
    {
        console_capture cap(out);
        EXPECT_EQ(groundwater_init(sitec, ctrl), 0);
    }
    EXPECT_EQ(out, "");
    EXPECT_EQ(ctrl.GWD_flag, 0);
    EXPECT_TRUE(sitec.gwd_array.empty());
}

TEST(GroundwaterInit, NormalRunReadsEverySimulatedDay)
{
    scratch_dir dir;
    in_directory here(dir.path());
    write_text(dir / "groundwater_normal.txt", depth_file(2 * 365));
    // Holds no numbers, so reading it by mistake could not yield the expected depths.
    write_text(dir / "groundwater_spinup.txt", "not read in a normal run\n");
    siteconst_struct sitec;
    control_struct ctrl;
    ctrl.simyears = 2;
    ASSERT_EQ(groundwater_init(sitec, ctrl), 0);
    EXPECT_EQ(ctrl.GWD_flag, 1);
    ASSERT_EQ(sitec.gwd_array.size(), 730u);
    EXPECT_EQ(sitec.gwd_array[0], 0.0);
    EXPECT_EQ(sitec.gwd_array[729], 7.29);
}

TEST(GroundwaterInit, SpinUpReadsOneYearOfPairsOnAnyLayout)
{
    scratch_dir dir;
    in_directory here(dir.path());
    std::string text;
    for (int d = 0; d < 365; ++d) {
        // Even days end in a space and odd days in a newline, which puts two pairs on a line and
        // leaves the last one, day 364, without a newline. Depth is 0.5 on multiples of 7: days 7
        // and 364 give 0.5, day 363 gives 1.5.
        text += "2000.0 " + std::to_string(d % 7 == 0 ? 0.5 : 1.5) + ((d % 2) ? "\n" : " ");
    }
    write_text(dir / "groundwater_spinup.txt", text);
    siteconst_struct sitec;
    control_struct ctrl;
    ctrl.spinup = 1;
    // Three simulated years still expect 365 depths, since the spin-up file's length does not
    // follow simyears.
    ctrl.simyears = 3;
    ASSERT_EQ(groundwater_init(sitec, ctrl), 0);
    EXPECT_EQ(ctrl.GWD_flag, 1);
    ASSERT_EQ(sitec.gwd_array.size(), 365u);
    EXPECT_EQ(sitec.gwd_array[7], 0.5);
    EXPECT_EQ(sitec.gwd_array[363], 1.5);
    EXPECT_EQ(sitec.gwd_array[364], 0.5);
}

// The message is the complete console output and is compared exactly.
struct bad_file_case {
    const char *name;
    std::string text;
    std::string message;
};

// Names the case in test listings.
void PrintTo(const bad_file_case &c, std::ostream *os)
{
    *os << c.name;
}

class GroundwaterInitFailure : public ::testing::TestWithParam<bad_file_case> {};

TEST_P(GroundwaterInitFailure, PrintsItsMessageAndFails)
{
    const bad_file_case c = GetParam();
    scratch_dir dir;
    in_directory here(dir.path());
    write_text(dir / "groundwater_normal.txt", c.text);
    siteconst_struct sitec;
    control_struct ctrl;
    // One year makes 365 pairs the required count for every case.
    ctrl.simyears = 1;
    std::string out;
    {
        console_capture cap(out);
        EXPECT_EQ(groundwater_init(sitec, ctrl), 1);
    }
    EXPECT_EQ(out, c.message);
}

const std::string SHORT_FILE_MESSAGE = "Error reading annual gwd array, groundwater_init()\n"
                                       "Note: file must contain a pair of values for each simday\n"
                                       "simyear: year and gwd.\n";

// The first two cases run out of values: 364 pairs, then a 365th year with no depth. The other two
// hold a full 365 pairs (2 + 363 and 1 + 364), so only the bad value can cause the failure; nan
// counts as an unreadable number, not as a depth. The case names become part of the test names, so
// they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroundwaterInitFailure,
    ::testing::Values(bad_file_case{"one_day_short", depth_file(364),
                                    "Error reading double value from groundwater_normal.txt\n" +
                                        SHORT_FILE_MESSAGE},
                      bad_file_case{"depth_missing", depth_file(364) + "2000\n",
                                    "Error reading double value from groundwater_normal.txt\n" +
                                        SHORT_FILE_MESSAGE},
                      bad_file_case{
                          "negative_depth", "2000 1.0\n2000 -0.5\n" + depth_file(363),
                          "Error in groundwater_init(): gound water depth must be positive\n"},
                      bad_file_case{"not_a_number", "2000 nan\n" + depth_file(364),
                                    "Error reading double value from groundwater_normal.txt\n" +
                                        SHORT_FILE_MESSAGE}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
} // namespace zan
