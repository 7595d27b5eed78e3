// The run definition sections: restart settings and files, the years of the run, and the
// constant or annual CO2 concentration and nitrogen deposition, with their exact messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "test_util.h"
#include "zan/console.h"
#include "zan/io.h"

namespace zan {
namespace {

using test::open_text;
using test::read_text;
using test::scratch_dir;
using test::write_text;

// Replaces every "{dir}" by the scratch directory and "{ini}" by the INI file's path.
std::string expand(std::string text, const scratch_dir &dir)
{
    const std::string ini = dir / "run.ini";
    const std::string root = dir.path().string();
    // Both keys are handled by the same loop, {ini} first and then {dir}. Text without either key
    // comes back unchanged, so the tables can pass their section texts and expected messages
    // through here without checking first.
    for (const auto &[key, value] : {std::pair<std::string, std::string>{"{ini}", ini},
                                     std::pair<std::string, std::string>{"{dir}", root}}) {
        for (auto pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos)) {
            text.replace(pos, key.size(), value);
            // The search goes on behind the inserted path, so a path that itself contained the key
            // could not make the loop run forever. With the root /tmp/x, "{dir}/a {dir}/b" is
            // replaced at 0, the search resumes at 6 and the second key is found at 9.
            pos += value.size();
        }
    }
    return text;
}

// What one reader call leaves behind for the checks. The status starts at -1, which no case
// expects (they expect 0 or 1), so a status that was never set cannot pass for a result.
struct read_result {
    int status = -1;
    std::string out;
};

// Writes the section text to the INI file and runs one reader on it with the console captured.
read_result read_section(const scratch_dir &dir, const std::string &text,
                         const std::function<int(file &)> &reader)
{
    // The INI file is written and opened before the capture begins, so the captured text starts
    // with what the reader itself prints. The handle is local and is gone when the function
    // returns; whatever a test needs later must be in the structure that its reader fills.
    file ini = open_text(dir / "run.ini", expand(text, dir));
    read_result r;
    // Declared after r because it is given r.out to fill: locals are destroyed in reverse order,
    // so the capture ends while the string still exists.
    console_capture capture(r.out);
    r.status = reader(ini);
    return r;
}

// One row of the RESTART and TIME_DEFINE tables. The console text is compared as a whole, so
// spacing counts: the message for a failed int has a space between the path and the line end, the
// one for a failed string has none. Rows that expect status 0 may still expect text, as the
// warning for spin-up flag 2 does.
struct message_case {
    const char *what;
    std::string text;     // section text ({dir}, {ini} expanded)
    int status;           // expected return value
    std::string expected; // exact console text ({dir}, {ini} expanded)
};

// ---------------------------------------------------------------------------------------------
// RESTART

TEST(RunDefinition, RestartSectionMessages)
{
    // Used once as the input name with both flags 0 and once as the output name with the write
    // flag 1. The length limit therefore holds for a name that is not going to be opened too, and
    // the two rows differ in their messages: the opened one adds a line about reading the
    // filename.
    const std::string long_name(128, 'r'); // one character more than a file name may hold
    // Expected texts: the reading layer's message (if any), then the section's own line.
    const message_case cases[] = {
        {"flags off, names of missing files are not opened",
         "RESTART\n0 read\n0 write\n0 keep\n{dir}/no_in.rst\n{dir}/no_out.rst\n", 0, ""},
        {"keyword in lower case", "restart\n", 1, "Expecting keyword --> RESTART in file {ini}\n"},
        {"no keyword", "", 1,
         "Error reading string value from {ini}\nError reading keyword for restart data\n"},
        {"input flag", "RESTART\nyes\n", 1,
         "Error reading int value from {ini} \nError reading input restart flag\n"},
        {"output flag", "RESTART\n0\n-\n", 1,
         "Error reading int value from {ini} \nError reading output restart flag\n"},
        {"keep_metyr flag", "RESTART\n0\n0\n", 1,
         "Error reading int value from {ini} \nError reading keep_metyr flag\n"},
        {"input file missing", "RESTART\n1\n0\n0\n{dir}/no_in.rst\nout.rst\n", 1,
         "Can't open {dir}/no_in.rst for binary read\nError opening input restart file\n"},
        {"output directory missing", "RESTART\n0\n1\n0\nin.rst\n{dir}/no/out.rst\n", 1,
         "Can't open {dir}/no/out.rst for binary write\nError opening output restart file\n"},
        {"unused input name too long", "RESTART\n0\n0\n0\n" + long_name + "\nout.rst\n", 1,
         "Error reading string value from {ini}\nError scanning input restart filename\n"},
        {"output name too long", "RESTART\n0\n1\n0\nin.rst\n" + long_name + "\n", 1,
         "Error reading string value from {ini}\nError reading filename from {ini}... "
         "Exiting\nError opening output restart file\n"},
        {"output name line missing", "RESTART\n0\n0\n0\nin.rst\n", 1,
         "Error reading string value from {ini}\nError scanning output restart filename\n"},
    };
    for (const auto &c : cases) {
        // A new directory and a new structure for each row, so neither a file nor a field left by
        // one case can decide the next.
        scratch_dir dir;
        restart_ctrl_struct restart;
        // The lambda fits restart_init to the one-argument reader that read_section calls. It
        // holds restart by reference, so the fields filled inside the call are those of this row's
        // structure.
        const read_result r =
            read_section(dir, c.text, [&](file &ini) { return restart_init(ini, restart); });
        // EXPECT lets the loop go on after a failing row, and the label tells which row it was.
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.out, expand(c.expected, dir)) << c.what;
        // Only the first row names this file, with the write flag 0; it shows that a switched-off
        // output is not even created for a probe. For the other rows the check holds without
        // saying anything about them.
        EXPECT_FALSE(std::filesystem::exists(dir / "no_out.rst")) << c.what;
    }
}

// A chained run reads and writes the same restart file: reading the INI file must neither
// create, empty nor truncate the output file; the record is written only after the run.
TEST(RunDefinition, OutputRestartFileIsCheckedButNeverEmptied)
{
    scratch_dir dir;
    const std::string chained = dir / "chain.rst";
    // These 15 characters are far from a full restart record, yet the section is expected to
    // succeed. Reading the section opens the input file but does not judge its length; that is
    // left to restart_read.
    write_text(chained, "previous record");
    restart_ctrl_struct restart;
    // The three flags are all 1 and both name lines give the same path, so the input handle is
    // open while the output side is checked. Probing the output must cope with a file that is
    // already in use for reading.
    const read_result r = read_section(dir, "RESTART\n1\n1\n1\n{dir}/chain.rst\n{dir}/chain.rst\n",
                                       [&](file &ini) { return restart_init(ini, restart); });
    // A failed read ends the test here, because the checks below look at fields that a reader
    // stopping early may not have reached. The captured messages are printed to show where it
    // stopped.
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(restart.read_restart, 1);
    EXPECT_EQ(restart.write_restart, 1);
    EXPECT_EQ(restart.keep_metyr, 1);
    EXPECT_TRUE(restart.in_restart.ptr); // stays open for the entry point
    EXPECT_EQ(restart.in_restart.name, chained);
    // After a successful read the output side holds a name but no open file. Later writing has to
    // go by this name, as restart_write does, which takes a path and not a handle.
    EXPECT_FALSE(restart.out_restart.ptr);
    EXPECT_EQ(restart.out_restart.name, chained);
    // Opening the output in a truncating write mode would leave an empty string here, and the
    // record to start from would be lost before the run had read it.
    EXPECT_EQ(read_text(chained), "previous record");

    // A new output file is only probed: it does not exist after the section was read.
    restart_ctrl_struct fresh;
    // The opposite setting: input flag 0, output flag 1. The name "unused" belongs to no file, and
    // the read still succeeds because the flag keeps it from being opened.
    const read_result f = read_section(dir, "RESTART\n0\n1\n0\nunused\n{dir}/new.rst\n",
                                       [&](file &ini) { return restart_init(ini, fresh); });
    ASSERT_EQ(f.status, 0) << f.out;
    EXPECT_EQ(fresh.out_restart.name, dir / "new.rst");
    // The path could be written to, or the status would be 1 as in the row with the missing
    // directory, but whatever the probe may have created must be gone again.
    EXPECT_FALSE(std::filesystem::exists(dir / "new.rst"));
    EXPECT_FALSE(fresh.in_restart.ptr);
}

// ---------------------------------------------------------------------------------------------
// TIME_DEFINE

TEST(RunDefinition, TimeDefineMessagesAndRanges)
{
    // 5883516 = the most years whose day index (years x 365) still fits a 32-bit int
    // (2147483647 / 365 = 5883516.8).
    const message_case cases[] = {
        {"valid", "TIME_DEFINE\n2\n3\n1990\n0\n500\n", 0, ""},
        {"no simulation years", "TIME_DEFINE\n1\n0\n1990\n0\n0\n", 0, ""},
        {"largest record", "TIME_DEFINE\n5883516\n5883516\n-1000\n1\n0\n", 0, ""},
        {"keyword", "TIME_DEFINE_\n", 1, "Expecting keyword --> TIME_DEFINE in file {ini}\n"},
        {"no keyword", "\n\n", 1,
         "Error reading string value from {ini}\nError reading keyword for control data\n"},
        {"metyears", "TIME_DEFINE\n#\n", 1,
         "Error reading int value from {ini} \nError reading number of met years: time_init()\n"},
        {"simyears", "TIME_DEFINE\n1\n", 1,
         "Error reading int value from {ini} \nError reading simyears: time_init(), time_init\n"},
        {"simstartyear", "TIME_DEFINE\n1\n1\nyear\n", 1,
         "Error reading int value from {ini} \nError reading simstartyear: time_init(), "
         "time_init\n"},
        {"spinup", "TIME_DEFINE\n1\n1\n1990\n", 1,
         "Error reading int value from {ini} \nError reading spinup flag: time_init(), "
         "time_init\n"},
        {"maxspinyears", "TIME_DEFINE\n1\n1\n1990\n1\nmany\n", 1,
         "Error reading int value from {ini} \nError reading max spinup years: time_init(), "
         "time_init\n"},
        {"no met year", "TIME_DEFINE\n0\n1\n1990\n0\n0\n", 1,
         "Error in time_init(): number of met years must be between 1 and 5883516 (read 0)\n"},
        {"met years overflow day index", "TIME_DEFINE\n5883517\n1\n1990\n0\n0\n", 1,
         "Error in time_init(): number of met years must be between 1 and 5883516 (read "
         "5883517)\n"},
        {"negative simyears", "TIME_DEFINE\n1\n-1\n1990\n0\n0\n", 1,
         "Error in time_init(): simyears must be between 0 and 5883516 (read -1)\n"},
        {"last calendar year overflows", "TIME_DEFINE\n1\n2\n2147483646\n0\n0\n", 1,
         "Error in time_init(): simstartyear 2147483646 plus 2 simyears exceeds the range of "
         "calendar years\n"},
        // A spin-up may pass the most spin-up years by up to one cycle of three blocks of
        // 100 years (one met year); the year counter must still fit: 2147483647 - 300.
        {"negative max spinup years", "TIME_DEFINE\n1\n1\n1990\n1\n-1\n", 1,
         "Error in time_init(): max spinup years must be between 0 and 2147483347 (read -1)\n"},
        {"largest max spinup years", "TIME_DEFINE\n1\n1\n1990\n1\n2147483347\n", 0, ""},
        {"spin-up year counter overflows", "TIME_DEFINE\n1\n1\n1990\n1\n2147483348\n", 1,
         "Error in time_init(): max spinup years must be between 0 and 2147483347 (read "
         "2147483348)\n"},
        {"spin-up flag 2", "TIME_DEFINE\n1\n1\n1990\n2\n0\n", 0,
         "WARNING: spinup flag 2 is neither 0 nor 1; it is taken as 1 (spin-up run): "
         "time_init()\n"},
    };
    // The limits are tested on both sides. 5883516 x 365 = 2147483340 fits an int and is accepted,
    // while 5883517 x 365 = 2147483705 does not and is rejected; 2147483347 spin-up years pass and
    // 2147483348 fail. The start year 2147483646 plus 2 years gives 2147483648, one above the
    // largest int, so the sum has to be tested without computing it in a plain int.
    for (const auto &c : cases) {
        scratch_dir dir;
        control_struct ctrl;
        const read_result r =
            read_section(dir, c.text, [&](file &ini) { return time_init(ini, ctrl); });
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.out, expand(c.expected, dir)) << c.what;
    }
}

// Checks the stored values where the test above checks the messages; the console text is not
// compared here. The first row also shows that words after the keyword and after each number are
// ignored, although a keyword with a character attached, such as TIME_DEFINE_, is refused.
TEST(RunDefinition, TimeDefineFillsRunControl)
{
    struct time_case {
        std::string text;
        // Listed in the order of the section's lines, so a row can be read directly against its
        // text.
        int metyears, simyears, simstartyear, spinup, maxspinyears;
    };
    // Expected: the values as written; a spin-up flag other than 0 becomes 1.
    const time_case cases[] = {
        {"TIME_DEFINE  comment\n2 met\n3 sim\n1990 start\n0 normal\n500 max\n", 2, 3, 1990, 0, 500},
        {"TIME_DEFINE\n1\n0\n2000\n-3\n6000\n", 1, 0, 2000, 1, 6000},
        {"TIME_DEFINE\n1\n0\n2000\n1\n6000\n", 1, 0, 2000, 1, 6000},
    };
    for (const auto &c : cases) {
        scratch_dir dir;
        control_struct ctrl;
        const read_result r =
            read_section(dir, c.text, [&](file &ini) { return time_init(ini, ctrl); });
        // Unlike the message tests this one stops at the first failed read, since comparing the
        // fields after it would only add misleading failures.
        ASSERT_EQ(r.status, 0) << c.text;
        EXPECT_EQ(ctrl.metyears, c.metyears);
        EXPECT_EQ(ctrl.simyears, c.simyears);
        EXPECT_EQ(ctrl.simstartyear, c.simstartyear);
        // The flags 0, -3 and 1 of the three rows must arrive as 0, 1 and 1, so later code may
        // compare the flag with 1.
        EXPECT_EQ(ctrl.spinup, c.spinup);
        // Stored whatever the spin-up flag says: the first row has flag 0 and still expects 500.
        EXPECT_EQ(ctrl.maxspinyears, c.maxspinyears);
    }
}

// ---------------------------------------------------------------------------------------------
// CO2_CONTROL and NDEP_CONTROL

struct annual_case {
    // One row for either annual section. The file content is a pointer so that "no file" (nullptr)
    // stays distinct from an empty file. The values tell how far the reader got: an empty vector
    // means that the array was not begun, three zeros that it was sized but the first pair failed.
    const char *what;
    std::string text;           // section text
    const char *annual;         // content of {dir}/annual.txt, or nullptr for no file
    int status;                 // expected return value
    std::string expected;       // exact console text
    double constant;            // expected constant value
    std::vector<double> values; // expected annual array (empty when not read)
};

// Handed to both readers as the number of pairs to read. The expected arrays are written out for 3
// years, so a change here means changing the rows as well. Surplus pairs are not looked at: the
// row with six pairs succeeds although its fourth value is -1 and its fifth is a word.
constexpr int SIMYEARS = 3;

// Closes the output whenever a pair cannot be read, after the reading layer's own line if there is
// one. "300ppm" yields this text alone, whereas a word or nan has a line before it. A negative
// value is readable, so it gets a different message and not this one.
const std::string CO2_END = "Error reading annual CO2 array, ctrl_init()\n"
                            "Note: file must contain a pair of values for each\n"
                            "simyear: year and CO2.\n";

// The year is read as a string and not compared with the simulation years: "1.5e3" passes as a
// year, and pairs may be split over lines. Zero is accepted both as the constant and as an annual
// value, negative numbers are not. The constant is checked even if the annual file cannot be
// opened, so that row expects both messages, the one about the file first.
TEST(RunDefinition, Co2ConstantAndAnnualFile)
{
    // Expected arrays: the first SIMYEARS values of the file, in file order.
    const annual_case cases[] = {
        {"constant", "CO2_CONTROL\n0\n380.5\nnone\n", nullptr, 0, "", 380.5, {}},
        {"constant zero", "CO2_CONTROL\n0\n0\nnone\n", nullptr, 0, "", 0.0, {}},
        {"constant negative",
         "CO2_CONTROL\n0\n-0.1\nnone\n",
         nullptr,
         1,
         "Error in co2_init(): co2 (ppm) must be positive\n",
         -0.1,
         {}},
        {"third line still required",
         "CO2_CONTROL\n0\n380\n",
         nullptr,
         1,
         "Error reading string value from {ini}\nError scanning annual co2 filename\n",
         380.0,
         {}},
        {"keyword", "CO2\n", nullptr, 1, "Expecting keyword --> CO2_CONTROL in {ini}\n", 0.0, {}},
        {"no keyword",
         "",
         nullptr,
         1,
         "Error reading string value from {ini}\nError reading keyword, co2_init()\n",
         0.0,
         {}},
        {"flag",
         "CO2_CONTROL\non\n",
         nullptr,
         1,
         "Error reading int value from {ini} \nError reading variable CO2 flag: co2_init()\n",
         0.0,
         {}},
        {"constant line",
         "CO2_CONTROL\n0\nppm\n",
         nullptr,
         1,
         "Error reading double value from {ini}\nError reading constant CO2 value: co2_init()\n",
         0.0,
         {}},
        {"file missing, constant still checked",
         "CO2_CONTROL\n1\n-5\n{dir}/annual.txt\n",
         nullptr,
         1,
         "Can't open {dir}/annual.txt for binary read\nError opening annual CO2 file\n"
         "Error in co2_init(): co2 (ppm) must be positive\n",
         -5.0,
         {}},
        {"three extra pairs ignored",
         "CO2_CONTROL\n1\n380\n{dir}/annual.txt\n",
         "1990 300\n1991 310\n1992 320\n1993 -1\n1994 x\n1995 340\n",
         0,
         "",
         380.0,
         {300.0, 310.0, 320.0}},
        {"any year, any white space",
         "CO2_CONTROL\n1\n380\n{dir}/annual.txt\n",
         "1066 300 1067\t310\n\n1.5e3\n0\n",
         0,
         "",
         380.0,
         {300.0, 310.0, 0.0}},
        {"one pair short",
         "CO2_CONTROL\n1\n380\n{dir}/annual.txt\n",
         "1990 300\n1991 310\n",
         1,
         "Error reading string value from {dir}/annual.txt\n" + CO2_END,
         380.0,
         {300.0, 310.0, 0.0}},
        {"year without value",
         "CO2_CONTROL\n1\n380\n{dir}/annual.txt\n",
         "1990 300\n1991 310\n1992\n",
         1,
         "Error reading double value from {dir}/annual.txt\n" + CO2_END,
         380.0,
         {300.0, 310.0, 0.0}},
        {"negative value",
         "CO2_CONTROL\n1\n380\n{dir}/annual.txt\n",
         "1990 300\n1991 -0.1\n1992 320\n",
         1,
         "Error in co2_init(): co2 (ppm) must be positive\n",
         380.0,
         {300.0, 0.0, 0.0}},
        {"word as value",
         "CO2_CONTROL\n1\n380\n{dir}/annual.txt\n",
         "1990 300\n1991 abc\n1992 320\n",
         1,
         "Error reading double value from {dir}/annual.txt\n" + CO2_END,
         380.0,
         {300.0, 0.0, 0.0}},
        {"number with trailing text",
         "CO2_CONTROL\n1\n380\n{dir}/annual.txt\n",
         "1990 300ppm\n1991 310\n1992 320\n",
         1,
         CO2_END,
         380.0,
         {0.0, 0.0, 0.0}},
        {"value not a number",
         "CO2_CONTROL\n1\n380\n{dir}/annual.txt\n",
         "1990 300\n1991 310\n1992 nan\n",
         1,
         "Error reading double value from {dir}/annual.txt\n" + CO2_END,
         380.0,
         {300.0, 310.0, 0.0}},
    };
    for (const auto &c : cases) {
        scratch_dir dir;
        // The file has to exist before the section is read, because the reader opens it during the
        // call. Rows without one either have the flag 0, stop before the name line or expect the
        // open to fail.
        if (c.annual != nullptr) {
            write_text(dir / "annual.txt", c.annual);
        }
        co2control_struct co2;
        const read_result r =
            read_section(dir, c.text, [&](file &ini) { return co2_init(ini, co2, SIMYEARS); });
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.out, expand(c.expected, dir)) << c.what;
        // Compared on failing rows too. A constant of -0.1 is rejected but remains in the field,
        // so a caller must go by the status and not by the value; 0.0 is expected where reading
        // stopped at or before the constant line.
        EXPECT_DOUBLE_EQ(co2.co2ppm, c.constant) << c.what;
        // Length and contents must both match. Values before the failing pair are kept and the
        // rest stay 0: for 300, -0.1, 320 the array is 300, 0, 0, since the negative value is
        // refused before it is stored and the third pair is not reached.
        EXPECT_EQ(co2.co2ppm_array, c.values) << c.what;
    }
}

// The rules differ from CO2 in one point: a negative constant is accepted, while a negative annual
// value is an error. The row with flag 2 shows that a flag other than 0 and 1 also selects the
// annual file, without a warning.
TEST(RunDefinition, NdepConstantAndAnnualFile)
{
    // The same closing text as for CO2 with the other quantity's name; the two must be kept apart
    // because the comparison is exact.
    const std::string end = "Error reading annual Ndep array, ctrl_init()\n"
                            "Note: file must contain a pair of values for each\n"
                            "simyear: year and Ndep.\n";
    // Expected arrays: the first SIMYEARS values of the file, in file order.
    const annual_case cases[] = {
        {"negative constant accepted",
         "NDEP_CONTROL\n0\n-0.0008\nnone\n",
         nullptr,
         0,
         "",
         -0.0008,
         {}},
        {"annual values",
         "NDEP_CONTROL\n2\n0.001\n{dir}/annual.txt\n",
         "2001 0.0008\n2002 0\n2003 0.0012\n2004 0.5\n",
         0,
         "",
         0.001,
         {0.0008, 0.0, 0.0012}},
        {"negative annual value",
         "NDEP_CONTROL\n1\n0.001\n{dir}/annual.txt\n",
         "2001 0.0008\n2002 -0.0001\n2003 0.0012\n",
         1,
         "Error in ndep_init(): Ndep must be positive\n",
         0.001,
         {0.0008, 0.0, 0.0}},
        {"too few pairs",
         "NDEP_CONTROL\n1\n0.001\n{dir}/annual.txt\n",
         "2001 0.0008\n",
         1,
         "Error reading string value from {dir}/annual.txt\n" + end,
         0.001,
         {0.0008, 0.0, 0.0}},
        {"word as value",
         "NDEP_CONTROL\n1\n0.001\n{dir}/annual.txt\n",
         "2001 none\n",
         1,
         "Error reading double value from {dir}/annual.txt\n" + end,
         0.001,
         {0.0, 0.0, 0.0}},
        {"file missing",
         "NDEP_CONTROL\n1\n0.001\n{dir}/annual.txt\n",
         nullptr,
         1,
         "Can't open {dir}/annual.txt for binary read\nError opening annual Ndep file\n",
         0.001,
         {}},
        {"third line still required",
         "NDEP_CONTROL\n0\n0.001\n",
         nullptr,
         1,
         "Error reading string value from {ini}\nError scanning annual Ndep filename\n",
         0.001,
         {}},
        {"keyword", "NDEP\n", nullptr, 1, "Expecting keyword --> NDEP_CONTROL in {ini}\n", 0.0, {}},
        {"no keyword",
         "",
         nullptr,
         1,
         "Error reading string value from {ini}\nError reading keyword, ndep_init()\n",
         0.0,
         {}},
        {"flag",
         "NDEP_CONTROL\nvaried\n",
         nullptr,
         1,
         "Error reading int value from {ini} \nError reading varied Ndep flag: ndep_init()\n",
         0.0,
         {}},
        {"constant line",
         "NDEP_CONTROL\n0\n\n",
         nullptr,
         1,
         "Error reading double value from {ini}\nError reading N deposition, ndep_init()\n",
         0.0,
         {}},
    };
    for (const auto &c : cases) {
        scratch_dir dir;
        if (c.annual != nullptr) {
            write_text(dir / "annual.txt", c.annual);
        }
        ndep_control_struct ndep;
        // SIMYEARS sets the number of pairs here as well, so the fourth pair of the "annual
        // values" row, 2004 with 0.5, must not appear in the array.
        const read_result r =
            read_section(dir, c.text, [&](file &ini) { return ndep_init(ini, ndep, SIMYEARS); });
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.out, expand(c.expected, dir)) << c.what;
        // With the flag on, the constant is still read and kept beside the array: 0.001 is
        // expected even where the annual file is missing or faulty.
        EXPECT_DOUBLE_EQ(ndep.ndep, c.constant) << c.what;
        // For 0.0008, -0.0001, 0.0012 the expected array is 0.0008, 0, 0: reading ends at the
        // negative value. With the file missing the array stays empty, so its size also tells
        // whether the file was opened.
        EXPECT_EQ(ndep.ndep_array, c.values) << c.what;
    }
}

} // namespace
} // namespace zan
