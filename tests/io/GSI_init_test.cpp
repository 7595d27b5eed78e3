// The GROWING_SEASON section: every line into its field, the message of each line that
// cannot be read, and the moving window that the index needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"
#include "zan/console.h"
#include "zan/io.h"

namespace zan {
namespace {

using test::open_text;
using test::scratch_dir;

// The section's lines in order; line 0 is the keyword.
std::vector<std::string> gsi_lines(const std::string &flag, const std::string &window)
{
    // An entry's position here is the line index that the failure cases below use, so adding or
    // moving a line means renumbering them. The numbers all differ when the flag is 1 and the
    // window 21, so a value stored in the wrong field shows up. The words after the first token
    // are only description.
    return {"GROWING_SEASON",      "0.5  snowcover_limit", flag + "  GSI_flag",
            "10  heatsum_limit1",  "50  heatsum_limit2",   "-2  tmin_limit1",
            "5  tmin_limit2",      "4100  vpd_limit1",     "900  vpd_limit2",
            "36000  dayl_limit1",  "39600  dayl_limit2",   window + "  n_moving_avg",
            "0.15  GSI_limit_SGS", "0.05  GSI_limit_EGS",  "site_gsi.txt  diagnostic file"};
}

// Ends every line with a newline, the last one too, so text appended to the result starts a line
// of its own.
std::string join(const std::vector<std::string> &lines)
{
    std::string t;
    for (const auto &l : lines) {
        t += l + "\n";
    }
    return t;
}

// Success has to be silent as well as correct: status 0, nothing printed, and the file left at the
// start of whatever follows the section.
TEST(GSIInit, EveryLineFillsItsField)
{
    scratch_dir dir;
    file ini = open_text(dir / "g.ini", join(gsi_lines("1", "21")) + "NEXT\n");
    GSI_struct GSI;
    std::string out;
    console_capture cap(out);
    ASSERT_EQ(GSI_init(ini, GSI), 0);
    EXPECT_EQ(out, "");
    // The comparisons of doubles are exact, with no tolerance: the number read from the text must
    // equal the literal written here.
    EXPECT_EQ(GSI.snowcover_limit, 0.5);
    EXPECT_EQ(GSI.GSI_flag, 1);
    EXPECT_EQ(GSI.heatsum_limit1, 10.0);
    EXPECT_EQ(GSI.heatsum_limit2, 50.0);
    EXPECT_EQ(GSI.tmin_limit1, -2.0);
    EXPECT_EQ(GSI.tmin_limit2, 5.0);
    EXPECT_EQ(GSI.vpd_limit1, 4100.0);
    EXPECT_EQ(GSI.vpd_limit2, 900.0);
    EXPECT_EQ(GSI.dayl_limit1, 36000.0);
    EXPECT_EQ(GSI.dayl_limit2, 39600.0);
    EXPECT_EQ(GSI.n_moving_avg, 21);
    EXPECT_EQ(GSI.GSI_limit_SGS, 0.15);
    EXPECT_EQ(GSI.GSI_limit_EGS, 0.05);
    EXPECT_EQ(GSI.GSI_file.name, "site_gsi.txt");
    EXPECT_FALSE(GSI.GSI_file.ptr); // opened by the entry point with on-screen output only
    std::string next;
    // Reading NEXT shows that the words after the file name were skipped too; otherwise this scan
    // would return "diagnostic".
    ASSERT_EQ(scan_value(ini, next), 0);
    EXPECT_EQ(next, "NEXT");
}

// Each case spoils one line of a valid section, so reading gets as far as that line and stops
// there. Two messages must come out in order, first the reading layer's and then the section's.
TEST(GSIInit, UnreadableLinePrintsItsMessage)
{
    // Line index in the section, the reading layer's type, and the section's own message.
    struct line_case {
        // Starts at 1 because index 0 is the keyword. Index 14, the file name, is not in the table
        // since any word can be read as a string; its failures are among the texts further down.
        std::size_t line;
        const char *type;
        const char *message;
    };
    const line_case cases[] = {
        {1, "double", "Error reading snowcover_limit parameter: GSI_init()"},
        {2, "int", "Error reading flag indicating usage of GSI file: GSI_init()"},
        {3, "double", "Error reading heatsum_limit1 parameter: GSI_init()"},
        {4, "double", "Error reading heatsum_limit2 parameter: GSI_init()"},
        {5, "double", "Error reading tmin_limit1 parameter: GSI_init()"},
        {6, "double", "Error reading tmin_limit2 parameter: GSI_init()"},
        {7, "double", "Error reading vpd_limit1 parameter: GSI_init()"},
        {8, "double", "Error reading vpd_limit2 parameter: GSI_init()"},
        {9, "double", "Error reading dayl_limit1 parameter: GSI_init()"},
        {10, "double", "Error reading dayl_limit2 parameter: GSI_init()"},
        {11, "int", "Error reading n_moving_avg parameter: GSI_init()"},
        {12, "double", "Error reading GSI_limit_SGS parameter: GSI_init()"},
        {13, "double", "Error reading GSI_limit_EGS parameter: GSI_init()"},
    };
    scratch_dir dir;
    for (const auto &c : cases) {
        // Built anew for each case, so the line spoiled in the previous one is valid again.
        auto lines = gsi_lines("1", "21");
        lines[c.line] = "none  a line without a number";
        file ini = open_text(dir / "g.ini", join(lines));
        GSI_struct GSI;
        std::string out;
        console_capture cap(out);
        EXPECT_EQ(GSI_init(ini, GSI), 1) << c.message;
        // The int message has a space before its newline and the double message has none; the
        // output is compared exactly, so the difference matters.
        const std::string layer = std::string(c.type) == "int"
                                      ? "Error reading int value from " + ini.name + " \n"
                                      : "Error reading double value from " + ini.name + "\n";
        EXPECT_EQ(out, layer + c.message + "\n");
    }
    struct text_case {
        std::string text;
        std::string expected; // "%F" stands for the INI file name
    };
    auto no_file = gsi_lines("1", "21");
    // Dropping the last entry ends the file right after GSI_limit_EGS, so the name is looked for
    // at the end of the file.
    no_file.pop_back();
    auto long_name = gsi_lines("1", "21");
    // A name of 128 characters must be refused with the same messages as a missing one, not cut
    // short.
    long_name.back() = std::string(128, 'g');
    const text_case texts[] = {
        {"GROWING\n", "Expecting keyword --> GROWING_SEASON in file %F\n"},
        {"", "Error reading string value from %F\nError reading keyword for GSI file: "
             "GSI_init()\n"},
        {join(no_file), "Error reading string value from %F\nError reading GSI filename: "
                        "GSI_init()\n"},
        {join(long_name), "Error reading string value from %F\nError reading GSI filename: "
                          "GSI_init()\n"},
    };
    for (const auto &c : texts) {
        file ini = open_text(dir / "g.ini", c.text);
        GSI_struct GSI;
        std::string out;
        console_capture cap(out);
        EXPECT_EQ(GSI_init(ini, GSI), 1);
        std::string expected = c.expected;
        // Each search starts again from the front, so the loop ends only if the file name itself
        // does not contain "%F".
        for (auto p = expected.find("%F"); p != std::string::npos; p = expected.find("%F")) {
            expected.replace(p, 2, ini.name);
        }
        EXPECT_EQ(out, expected);
    }
}

// Tries both edges of the range, 1 and 365 accepted, 0 and 366 refused, and shows that the check
// depends on the flag: a window of 0 passes when the flag is 0.
TEST(GSIInit, MovingWindowMustFitOneYearWhenTheIndexIsUsed)
{
    struct window_case {
        const char *flag;
        const char *window;
        int status;
    };
    // An index averaged over no day has no value; a window longer than a year is never full.
    const window_case cases[] = {
        {"1", "1", 0},  {"1", "365", 0}, {"1", "0", 1},
        {"1", "-5", 1}, {"1", "366", 1}, {"0", "0", 0}, // unused when the method is off
    };
    scratch_dir dir;
    for (const auto &c : cases) {
        file ini = open_text(dir / "g.ini", join(gsi_lines(c.flag, c.window)));
        GSI_struct GSI;
        std::string out;
        console_capture cap(out);
        EXPECT_EQ(GSI_init(ini, GSI), c.status) << c.flag << " " << c.window;
        // The message repeats the number found, so the window "-5" must give "found -5:
        // GSI_init()".
        EXPECT_EQ(out, c.status == 0 ? ""
                                     : "Error: n_moving_avg must be 1 to 365 days, found " +
                                           std::string(c.window) + ": GSI_init()\n");
    }
}

} // namespace
} // namespace zan
