// The INI reading layer: one value per line with the rest as comment, typed reads, partial
// reads that leave a token for a re-read, file modes and the closing keyword.
#include <gtest/gtest.h>

#include <string>

#include "test_util.h"
#include "zan/console.h"
#include "zan/ini.h"

namespace zan {
namespace {

using test::open_text;
using test::scratch_dir;

// A successful scan_value drops the rest of its line, so the words after a value never reach the
// next read, and the empty lines after the 12 are passed over as leading white space. The reads
// must follow the order of the lines in the file, each with a target of the matching type.
TEST(IniReader, ValueLinesSkipCommentsAndBlankLines)
{
    scratch_dir dir;
    file f = open_text(dir / "a.ini", "  12   integer with a comment\n\n\n"
                                      "3.5e-1 a double\n"
                                      "name.txt   a file name\n"
                                      "7.9 integer read of a decimal\n"
                                      "-4\n");
    int i = 0;
    double d = 0.0;
    std::string s;
    std::string out;
    {
        // The capture spans the failing read at the end as well as the five good ones, so the
        // exact comparison after the block also proves that the good reads print nothing.
        console_capture capture(out);
        ASSERT_EQ(scan_value(f, i), 0);
        EXPECT_EQ(i, 12);
        ASSERT_EQ(scan_value(f, d), 0);
        EXPECT_DOUBLE_EQ(d, 0.35);
        ASSERT_EQ(scan_value(f, s), 0);
        EXPECT_EQ(s, "name.txt");
        ASSERT_EQ(scan_value(f, i), 0); // stops at the decimal point, rest of line skipped
        EXPECT_EQ(i, 7);
        ASSERT_EQ(scan_value(f, i), 0);
        EXPECT_EQ(i, -4);
        EXPECT_EQ(scan_value(f, i), 1); // end of file
    }
    // The int message has a blank before its line end, while the double and string messages have
    // none. The comparison is exact, so that difference must be kept.
    EXPECT_EQ(out, "Error reading int value from " + f.name + " \n");
}

// The reader has no notion of a comment line: a comment is whatever follows a value on its line. A
// line of plain words is therefore taken as the next value, and an int read of it returns 1 at
// "this". The string read then takes "this" and drops the rest of that line, which lets the last
// read find 2.
TEST(IniReader, CommentOnlyLineIsReadAsTheNextValue)
{
    scratch_dir dir;
    file f = open_text(dir / "a.ini", "1\nthis line is a comment\n2\n");
    int i = 0;
    std::string out;
    {
        console_capture capture(out);
        ASSERT_EQ(scan_value(f, i), 0);
        EXPECT_EQ(scan_value(f, i), 1);
        // The capture is still active here, so the text must arrive in the string while the call
        // runs and not only when the capture ends.
        EXPECT_EQ(out, "Error reading int value from " + f.name + " \n");
    }
    // The failed token was not consumed: it can be read again as a string.
    std::string s;
    ASSERT_EQ(scan_value(f, s), 0);
    EXPECT_EQ(s, "this");
    ASSERT_EQ(scan_value(f, i), 0);
    EXPECT_EQ(i, 2);
}

// A caller can try a field as a number and fall back to a file name, because a failed number read
// leaves its token in place. Each failed try still prints its own message, so two of them are
// expected at the end.
TEST(IniReader, FailedNumberLeavesTokenForAStringReRead)
{
    scratch_dir dir;
    file f = open_text(dir / "a.ini", "mgm_file.txt  comment\n5 6 7\n");
    std::string out;
    console_capture capture(out);
    int flag = 0;
    double d = 0.0;
    EXPECT_EQ(scan_array(f, flag, 0), 1);
    EXPECT_EQ(scan_array(f, d, 0), 1);
    std::string name;
    ASSERT_EQ(scan_value(f, name), 0);
    EXPECT_EQ(name, "mgm_file.txt");
    // nl = 0 keeps the position on the line.
    int a = 0;
    int b = 0;
    int c = 0;
    ASSERT_EQ(scan_array(f, a, 0), 0);
    ASSERT_EQ(scan_array(f, b, 0), 0);
    // The 1 makes this read finish the line, where the two reads before it stay on it. With 5, 6
    // and 7 each read once the sum is 18.
    ASSERT_EQ(scan_array(f, c, 1), 0);
    EXPECT_EQ(a + b + c, 18);
    EXPECT_EQ(out, "Error reading int value from " + f.name +
                       " \nError reading double value from " + f.name + "\n");
}

TEST(IniReader, NumberPrefixLeavesTheRestOfItsTokenForTheNextRead)
{
    struct prefix_case {
        const char *text; // file content, with or without a final line end
        bool as_int;      // read the number as int (else as double)
        // Held as a double for int rows too, so that one comparison serves both kinds. The numbers
        // in the table are exactly representable, which makes plain equality valid.
        double number;    // the value of the number prefix (by the C conversion rules)
        const char *rest; // the token the next read finds
    };
    const prefix_case cases[] = {
        {"12abc 7\n", true, 12.0, "abc"},     {"2.5e x\n", false, 2.5, "e"},
        {"-3;\n", false, -3.0, ";"},          {"12x", true, 12.0, "x"}, // the token ends the file
        {"4 \t next", true, 4.0, "next"},     // a whole token: the blanks stay
        {"1e2e", false, 100.0, "e"},          // the rest ends the file
        {"5\n\n  last\n", true, 5.0, "last"}, // the next read crosses lines
    };
    scratch_dir dir;
    for (const prefix_case &c : cases) {
        file f = open_text(dir / "p.txt", c.text);
        double number = 0.0;
        if (c.as_int) {
            int i = 0;
            // A failed assertion leaves the whole test, so later rows are not run; the streamed
            // text tells which row it was.
            ASSERT_EQ(scan_array(f, i, 0), 0) << c.text;
            number = i;
        } else {
            ASSERT_EQ(scan_array(f, number, 0), 0) << c.text;
        }
        EXPECT_EQ(number, c.number) << c.text;
        std::string rest;
        // The string read skips blanks and line ends before its token, which is how "5\n\n
        // last\n" yields "last".
        ASSERT_EQ(scan_array(f, rest, 0), 0) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}

// Each text is read from two separate files, once per type, so the outcome of one read cannot move
// the position of the other. The types differ on purpose: "1e3" is 1 as an int, which stops at the
// e, but 1000 as a double, and ".5" has no leading integer digits and fails only as an int.
TEST(IniReader, NumbersAreParsedIndependentlyOfLocaleAndRange)
{
    struct number_case {
        const char *text;
        // The two ok fields hold the status expected from scan_value, so 0 means the read succeeds
        // and 1 that it fails.
        int int_ok;
        int int_value;
        int double_ok;
        double double_value;
    };
    // Expected values follow the usual C conversion rules (hand-checked).
    const number_case cases[] = {
        {"+5", 0, 5, 0, 5.0},
        {"-0.25", 0, 0, 0, -0.25},
        {"1e3", 0, 1, 0, 1000.0},
        {".5", 1, 0, 0, 0.5},
        {"abc", 1, 0, 1, 0.0},
        {"99999999999", 1, 0, 0, 99999999999.0}, // too large for a 32-bit integer
        {"+-3", 1, 0, 1, 0.0},
        {"nan", 1, 0, 1, 0.0}, // not a value any input can take
        {"inf", 1, 0, 1, 0.0},
        {"-infinity", 1, 0, 1, 0.0},
        {"1e400", 0, 1, 1, 0.0}, // out of the range of a double
    };
    scratch_dir dir;
    std::string out;
    // Collects the messages of the failing rows; this test compares statuses and values, not text.
    console_capture capture(out);
    for (const auto &c : cases) {
        file fi = open_text(dir / "i.txt", std::string(c.text) + "\n");
        int iv = 0;
        EXPECT_EQ(scan_value(fi, iv), c.int_ok) << c.text;
        // The value is compared only after a successful read; the value given in a failing row is
        // a filler.
        if (c.int_ok == 0) {
            EXPECT_EQ(iv, c.int_value) << c.text;
        }
        file fd = open_text(dir / "d.txt", std::string(c.text) + "\n");
        double dv = 0.0;
        EXPECT_EQ(scan_value(fd, dv), c.double_ok) << c.text;
        if (c.double_ok == 0) {
            EXPECT_DOUBLE_EQ(dv, c.double_value) << c.text;
        }
    }
}

// With the default limit a token of 127 characters is accepted and one of 128 refused. The third
// argument of scan_value raises the limit for one call, which is how the refused name is read back
// whole.
TEST(IniReader, OverlongStringsAreRejectedNotCut)
{
    scratch_dir dir;
    const std::string name128(128, 'x');
    const std::string name127(127, 'y');
    file f = open_text(dir / "a.ini", name128 + "\n" + name127 + "\n");
    std::string out;
    console_capture capture(out);
    std::string s;
    EXPECT_EQ(scan_value(f, s), 1);
    EXPECT_EQ(out, "Error reading string value from " + f.name + "\n");
    // No shortened part of the name may end up in the target.
    EXPECT_TRUE(s.empty());
    // The rejected token is still there; it is a valid keyword-free read only when shorter.
    ASSERT_EQ(scan_value(f, s, 200), 0);
    EXPECT_EQ(s, name128);
    ASSERT_EQ(scan_value(f, s), 0);
    EXPECT_EQ(s, name127);
}

// Any failed open returns 1 and leaves the handle empty; only the message tells the cases apart.
// Mode 'j' reports a missing file by status alone, while 'i' prints a message for the same file.
TEST(IniReader, FileModesAndTheirMessages)
{
    scratch_dir dir;
    const std::string missing = dir / "missing.txt";
    struct mode_case {
        char mode;
        std::string expected;
    };
    const mode_case cases[] = {
        {'i', "Can't open " + missing + " for ascii read\n"},
        {'j', ""},
        {'r', "Can't open " + missing + " for binary read\n"},
        {'x', "Invalid file mode for file_open ... Exiting\n"},
    };
    for (const auto &c : cases) {
        std::string out;
        console_capture capture(out);
        file f;
        // file_open takes the path from the name field, so it must be set before the call.
        f.name = missing;
        EXPECT_EQ(file_open(f, c.mode), 1);
        EXPECT_FALSE(f.ptr);
        EXPECT_EQ(out, c.expected) << c.mode;
    }
    // Write modes create a missing file, so the failure has to come from parent directories that
    // do not exist.
    const std::string unwritable = dir / "no/such/dir/out.txt";
    for (char mode : {'o', 'w'}) {
        std::string out;
        console_capture capture(out);
        file f;
        f.name = unwritable;
        EXPECT_EQ(file_open(f, mode), 1);
        EXPECT_EQ(out, "Can't open " + unwritable +
                           (mode == 'o' ? " for ascii write\n" : " for binary write\n"));
    }
}

// The three calls cover a good name, a name without a file and no name at all. In the second, only
// the message of the open appears; in the third, the string read reports first and scan_open adds
// its own line.
TEST(IniReader, ScanOpenReadsNameAndOpens)
{
    scratch_dir dir;
    test::write_text(dir / "data.txt", "x\n");
    file ini = open_text(dir / "a.ini",
                         dir / "data.txt" + "  the data file\n" + dir / "nothere.txt" + "\n");
    file target;
    ASSERT_EQ(scan_open(ini, target, 'i'), 0);
    EXPECT_TRUE(target.ptr);
    std::string out;
    console_capture capture(out);
    file second;
    EXPECT_EQ(scan_open(ini, second, 'i'), 1);
    EXPECT_EQ(out, "Can't open " + dir / "nothere.txt" + " for ascii read\n");
    // Captured text accumulates over calls, so it is emptied to compare the third call alone.
    out.clear();
    EXPECT_EQ(scan_open(ini, second, 'i'), 1);
    EXPECT_EQ(out, "Error reading string value from " + ini.name +
                       "\nError reading filename from " + ini.name + "... Exiting\n");
}

// The last argument is a format that receives the keyword and then the file name, whereas the
// message for a failed read is printed as it stands with a line end added.
TEST(IniReader, KeywordCheckIsExactAndCaseSensitive)
{
    scratch_dir dir;
    file ini = open_text(dir / "a.ini", "SITE comment\nsite\n");
    ASSERT_EQ(
        scan_keyword(ini, "SITE", "Error reading keyword", "Expecting keyword --> %s in %s\n"), 0);
    std::string out;
    console_capture capture(out);
    EXPECT_EQ(
        scan_keyword(ini, "SITE", "Error reading keyword", "Expecting keyword --> %s in %s\n"), 1);
    EXPECT_EQ(out, "Expecting keyword --> SITE in " + ini.name + "\n");
    // Unlike a failed number, the mismatched word is consumed, so the next call meets the end of
    // the file.
    out.clear();
    EXPECT_EQ(
        scan_keyword(ini, "SITE", "Error reading keyword", "Expecting keyword --> %s in %s\n"), 1);
    EXPECT_EQ(out, "Error reading string value from " + ini.name + "\nError reading keyword\n");
}

// The layers are read from one line and the words after the seventh number are dropped, so the
// next value is 8. The last line holds three numbers, and the fourth read runs into the end of the
// file and gives a single message.
TEST(IniReader, SevenLayerLine)
{
    scratch_dir dir;
    file ini = open_text(dir / "a.ini", "1 2 3 4 5 6 7 comment\n8\n1 2 3\n");
    std::array<double, N_SOILLAYERS> v{};
    ASSERT_EQ(scan_layers(ini, v), 0);
    EXPECT_EQ(v[6], 7.0);
    int next = 0;
    ASSERT_EQ(scan_value(ini, next), 0);
    EXPECT_EQ(next, 8);
    std::string out;
    console_capture capture(out);
    EXPECT_EQ(scan_layers(ini, v), 1);
    EXPECT_EQ(out, "Error reading double value from " + ini.name + "\n");
}

// end_init looks at one token and does not search ahead, so an extra line before END_INIT is a
// failure even though the keyword follows.
TEST(IniReader, EndInitAcceptsOnlyTheClosingKeyword)
{
    const std::string five_lines = "Error reading keyword for end of initialization file\n"
                                   "Expecting keyword --> END_INIT in file %s\n"
                                   "This indicates that you have the wrong number of lines\n"
                                   "of information in your initialization file.\n"
                                   "Refer to documentation to determine proper format.\n";
    struct end_case {
        const char *text;
        int status;
        // Set where there is no token to read: the string read then prints its message before the
        // five lines.
        bool string_error;
    };
    const end_case cases[] = {
        {"END_INIT\n", 0, false},
        {"\n\nEND_INIT  trailing comment\n", 0, false},
        {"1  an extra line\nEND_INIT\n", 1, false},
        {"", 1, true},
        {"end_init\n", 1, false},
    };
    scratch_dir dir;
    for (const auto &c : cases) {
        file ini = open_text(dir / "end.ini", c.text);
        std::string out;
        console_capture capture(out);
        EXPECT_EQ(end_init(ini), c.status) << c.text;
        std::string expected;
        if (c.status != 0) {
            if (c.string_error) {
                expected = "Error reading string value from " + ini.name + "\n";
            }
            std::string body = five_lines;
            body.replace(body.find("%s"), 2, ini.name);
            expected += body;
        }
        EXPECT_EQ(out, expected) << c.text;
    }
}

TEST(IniReader, FilePrintfReportsAFullDevice)
{
    file f;
    // On Linux this device opens normally but refuses data with a "no space left" error, which
    // gives a write failure without filling a disk.
    f.name = "/dev/full";
    ASSERT_EQ(file_open(f, 'o'), 0);
    // Buffered writes succeed until the buffer is flushed; the close reports the loss.
    (void)file_printf(f, "%s\n", "some text");
    EXPECT_EQ(file_close(f), 1);
}

} // namespace
} // namespace zan
