// The output sections: the files each combination of output flags opens (names from the
// prefix), the annual text file header, the variable codes, and the exact failure messages
// with the lines a failure leaves in the log file.
#include <gtest/gtest.h>

#include <filesystem>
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

// The annual text file header as documented for users of the file.
std::string expected_anntext_header()
{
    // The rule of 189 dashes is used twice, above and below the line of column names. The whole
    // text is compared byte for byte with the file, so spacing and punctuation count as much as
    // the words.
    const std::string rule(189, '-');
    return "Annual summary output from Qarn Xelu v4\n"
           "COLUMN1: simulation year\n"
           "COLUMN2: ann_PRCP = annual total precipitation (mm/yr)\n"
           "COLUMN3: ann_Tavg = annual average air temperature (deg C)\n"
           "COLUMN4: max_LAI = annual maximum value of projected leaf area index (m2/m2)\n"
           "COLUMN5: ann_ET = annual total evapotranspiration (mm/yr)\n"
           "COLUMN6: ann_DP = annual total deep percolation (mm/yr)\n"
           "COLUMN7: ann_NEE = annual net ecosystem exchange (positive: net source to the "
           "atmosphere; gC/m2/yr)\n"
           "COLUMN8: ann_NBP = annual net biome production (positive: net gain; gC/m2/yr)\n"
           "COLUMN9: ann_Cchg_SNSC = annual net change of ecosystem's carbon content caused by "
           "senescence (positive: net gain; gC/m2/yr)\n"
           "COLUMN10: ann_Cchg_PLT = annual net change of ecosystem's carbon content caused by "
           "planting (positive: net gain; gC/m2/yr)\n"
           "COLUMN11: ann_Cchg_THN = annual net change of ecosystem's carbon content caused by "
           "thinning (positive: net gain; gC/m2/yr)\n"
           "COLUMN12: ann_Cchg_MOW = annual net change of ecosystem's carbon content caused by "
           "mowing (positive: net gain; gC/m2/yr)\n"
           "COLUMN13: ann_Cchg_GRZ = annual net change of ecosystem's carbon content caused by "
           "grazing(positive: net gain; gC/m2/yr)\n"
           "COLUMN14: ann_Cchg_HRV = annual net change of ecosystem's carbon content caused by "
           "harvesting (positive: net gain; gC/m2/yr)\n"
           "COLUMN15: ann_Cchg_FRZ = annual net change of ecosystem's carbon content caused by "
           "fertilization (positive: net gain; gC/m2/yr)\n"
           "COLUMN16: ann_N_plus_GRZ = annual total N input from grazing (gN/m2/yr)\n"
           "COLUMN17: ann_N_plus_FRZ = annual total N input from fertilizing (gN/m2/yr)\n" +
           rule +
           "\n"
           "COLUMN1  COLUMN2    COLUMN3    COLUMN4    COLUMN5    COLUMN6    COLUMN7    COLUMN8    "
           "COLUMN9    COLUMN10    COLUMN11    COLUMN12    COLUMN13    COLUMN14    COLUMN15   "
           "COLUMN16    COLUMN17\n" +
           rule + "\n";
}

// What output_init leaves in the log when it fails after opening it. The text is the same for each
// such failure; the specific cause goes to the console only.
const std::string FAILURE_LOG = "ERROR in reading output section of INI file\n"
                                "SIMULATION STATUS [0 - failure; 1 - success]\n"
                                "0\n";

// Builds the section in the order in which output_init reads it: keyword, prefix, control file
// name, then the five flags. The words after each value are dropped by the reader. The prefix must
// not contain blanks, since a string read ends at white space, and must stay under 100 characters,
// the length at which output_init refuses it; the scratch directory's path counts towards that.
std::string control_section(const std::string &prefix, int d, int m, int aa, int a, int screen)
{
    return "OUTPUT_CONTROL\n" + prefix + "   prefix of the output files\n" +
           "site.control   control file\n" + std::to_string(d) + "  daily\n" + std::to_string(m) +
           "  monthly average\n" + std::to_string(aa) + "  annual average\n" + std::to_string(a) +
           "  annual\n" + std::to_string(screen) + "  on-screen\n";
}

// Starts with an empty line to show that blank lines between sections are passed over. Code 0
// comes twice and the annual codes are not in ascending order, so a list that was sorted or
// stripped of duplicates would be noticed.
const std::string CODE_SECTIONS = "\nDAILY_OUTPUT\n3  number of daily outputs\n0  prcp\n"
                                  "509  proj_lai\n0  prcp again\n"
                                  "ANNUAL_OUTPUT\n2\n623  daily_gpp\n50  leafc\n";

// Each row first checks the structure that output_init fills, then closes the files and checks
// what is on disk. The log and the annual text file are expected in every row, the four binary
// files only where their flag is not zero.
TEST(OutputInit, EachFlagOpensItsOwnFile)
{
    struct flag_case {
        int d, m, aa, a, screen;
    };
    const flag_case cases[] = {
        {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 1},  {0, 0, 1, 0, 0},
        {0, 0, 0, 1, 0}, {1, 1, 1, 1, 1}, {2, 0, -1, 0, 0}, // any non-zero value switches on
    };
    for (const auto &c : cases) {
        // A new directory for each row keeps files of an earlier row out of the existence checks
        // and the count of entries.
        scratch_dir dir;
        const std::string prefix = dir / "site";
        file ini = open_text(dir / "o.ini", control_section(prefix, c.d, c.m, c.aa, c.a, c.screen) +
                                                CODE_SECTIONS + "NEXT\n");
        output_struct out;
        std::string console;
        console_capture cap(console);
        ASSERT_EQ(output_init(ini, out), 0) << console;
        EXPECT_EQ(console, "");
        // Names the row in failure messages; the flags 2, 0, -1, 0 give "20-10".
        const std::string label =
            std::to_string(c.d) + std::to_string(c.m) + std::to_string(c.aa) + std::to_string(c.a);
        // The flags are stored as read and not reduced to 0 or 1: the last row must give back 2
        // and -1.
        EXPECT_EQ(out.dodaily, c.d);
        EXPECT_EQ(out.domonavg, c.m);
        EXPECT_EQ(out.doannavg, c.aa);
        EXPECT_EQ(out.doannual, c.a);
        EXPECT_EQ(out.onscreen, c.screen);
        EXPECT_EQ(out.outprefix, prefix);
        EXPECT_EQ(out.control_file.name, "site.control");
        EXPECT_FALSE(out.control_file.ptr); // opened by the entry point, not here
        EXPECT_EQ(static_cast<bool>(out.dayout.ptr), c.d != 0) << label;
        EXPECT_EQ(static_cast<bool>(out.monavgout.ptr), c.m != 0) << label;
        EXPECT_EQ(static_cast<bool>(out.annavgout.ptr), c.aa != 0) << label;
        EXPECT_EQ(static_cast<bool>(out.annout.ptr), c.a != 0) << label;
        // Both files are written and closed further down, so the test stops here if either is not
        // open.
        ASSERT_TRUE(out.log_file.ptr);
        ASSERT_TRUE(out.anntext.ptr);
        EXPECT_EQ(out.ndayout, 3);
        // The codes keep the order of the file, and the repeated 0 stays, so the length of the
        // list equals the count read before it.
        EXPECT_EQ(out.daycodes, (std::vector<int>{0, 509, 0}));
        EXPECT_EQ(out.nannout, 2);
        EXPECT_EQ(out.anncodes, (std::vector<int>{623, 50}));
        std::string next;
        // Finding NEXT shows that output_init read exactly up to the end of the last code line and
        // left the position ready for the section that follows.
        ASSERT_EQ(scan_value(ini, next), 0);
        EXPECT_EQ(next, "NEXT");

        // These two are closed by hand so that a failed flush shows up as a status. All files must
        // be closed before the disk is examined, because text still held in a buffer would be
        // missing from it.
        ASSERT_EQ(file_close(out.anntext), 0);
        ASSERT_EQ(file_close(out.log_file), 0);
        out = output_struct{}; // closes the binary files
        // Each suffix is added directly to the prefix, so ".log" gives "site.log" and "_ann.txt"
        // gives "site_ann.txt".
        const struct {
            const char *suffix;
            bool present;
        } files[] = {{".log", true},           {"_ann.txt", true},        {".dayout", c.d != 0},
                     {".monavgout", c.m != 0}, {".annavgout", c.aa != 0}, {".annout", c.a != 0}};
        for (const auto &f : files) {
            EXPECT_EQ(std::filesystem::exists(prefix + f.suffix), f.present) << label << f.suffix;
        }
        EXPECT_EQ(read_text(prefix + "_ann.txt"), expected_anntext_header());
        // A successful output_init creates the log but writes nothing to it.
        EXPECT_EQ(read_text(prefix + ".log"), "");
        std::size_t entries = 0;
        // The loop only counts, so the entry itself is not used; the attribute keeps the compiler
        // from warning about it.
        for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir.path())) {
            ++entries;
        }
        // The INI file, the log and annual text files and the requested binary files only.
        EXPECT_EQ(entries, 3U + (c.d != 0) + (c.m != 0) + (c.aa != 0) + (c.a != 0)) << label;
    }
}

// Opening for write must empty an existing file at once. Nothing is written to the daily file
// here, so its old bytes would survive if it were emptied only by the first write.
TEST(OutputInit, ExistingFilesAreOverwritten)
{
    scratch_dir dir;
    const std::string prefix = dir / "run";
    test::write_text(prefix + "_ann.txt", "old contents\n");
    test::write_text(prefix + ".dayout", "old binary");
    file ini = open_text(dir / "o.ini", control_section(prefix, 1, 0, 0, 0, 0) + CODE_SECTIONS);
    output_struct out;
    ASSERT_EQ(output_init(ini, out), 0);
    // Closes the files, so that the header is complete on disk before it is read.
    out = output_struct{};
    EXPECT_EQ(read_text(prefix + "_ann.txt"), expected_anntext_header());
    EXPECT_EQ(read_text(prefix + ".dayout"), "");
}

// Each log line is on disk as soon as it is written, without closing the file: a run killed
// in its thousandth year leaves a log that shows how far it got.
TEST(OutputInit, LogLinesReachTheFileAsTheyAreWritten)
{
    scratch_dir dir;
    const std::string prefix = dir / "run";
    file ini = open_text(dir / "o.ini", control_section(prefix, 0, 0, 0, 0, 0) + CODE_SECTIONS);
    output_struct out;
    ASSERT_EQ(output_init(ini, out), 0);
    ASSERT_EQ(file_printf(out.log_file, "NORMAL RUN\n"), 0);
    // read_text goes to the file by its path while the log is still open, so it sees only what has
    // already left the buffer.
    EXPECT_EQ(read_text(prefix + ".log"), "NORMAL RUN\n");
    // A second line shows that the flush happens on each write and not just on the first.
    ASSERT_EQ(file_printf(out.log_file, "spinyears = %d \n", 900), 0);
    EXPECT_EQ(read_text(prefix + ".log"), "NORMAL RUN\nspinyears = 900 \n");
}

// The rows follow the order in which output_init reads its input, and each text breaks one item so
// that the call stops there. All flags are read before the log file is opened, so failures up to
// that point leave no log, while those in the code sections do.
TEST(OutputInit, ReadFailuresAndTheirMessages)
{
    scratch_dir dir;
    const std::string prefix = dir / "p";
    // A complete control section, so rows that begin with it get past the opening of the files and
    // fail among the codes.
    const std::string good = control_section(prefix, 1, 1, 1, 1, 0);
    const std::string daily_head = "DAILY_OUTPUT\n";
    const std::string annual_ok = "ANNUAL_OUTPUT\n1\n50\n";
    struct fail_case {
        const char *what;
        std::string text;
        std::string expected; // "%F" stands for the INI file name, "%P" for the prefix
        bool log;             // the failure lines reach the log file
    };
    // Where a token cannot be read, the reader's message comes first and output_init adds its own.
    // A value that reads well but is refused, such as the count -1 or the code 700, gives two
    // lines from output_init instead. Codes are numbered from 0, so "#1" is the second: in the row
    // with a missing code that read meets the word ANNUAL_OUTPUT. The prefix has a tighter limit
    // than the control file name, failing at 100 characters where the latter is tried at 128.
    const fail_case cases[] = {
        {"wrong keyword", "OUTPUT\n", "Expecting keyword --> OUTPUT_CONTROL in file %F\n", false},
        {"no keyword", "",
         "Error reading string value from %F\nError reading keyword for output file data\n", false},
        {"prefix of 100 characters", "OUTPUT_CONTROL\n" + std::string(100, 'p') + "\n",
         "Error reading string value from %F\nError reading outfile prefix: output_init(), "
         "output_init\n",
         false},
        {"control file name of 128 characters",
         "OUTPUT_CONTROL\n" + prefix + "\n" + std::string(128, 'c') + "\n",
         "Error reading string value from %F\nError reading control_file filename: "
         "output_init()\n",
         false},
        {"daily flag", "OUTPUT_CONTROL\n" + prefix + "\nc.txt\nyes\n",
         "Error reading int value from %F \nError reading daily output flag: output_init()\n",
         false},
        {"monthly flag", "OUTPUT_CONTROL\n" + prefix + "\nc.txt\n1\nyes\n",
         "Error reading int value from %F \nError reading monthly average output flag: "
         "output_init()\n",
         false},
        {"annual average flag", "OUTPUT_CONTROL\n" + prefix + "\nc.txt\n1\n1\n",
         "Error reading int value from %F \nError reading annual average output flag: "
         "output_init()\n",
         false},
        {"annual flag", "OUTPUT_CONTROL\n" + prefix + "\nc.txt\n1\n1\n1\nno\n",
         "Error reading int value from %F \nError reading annual output flag: output_init()\n",
         false},
        {"on-screen flag", "OUTPUT_CONTROL\n" + prefix + "\nc.txt\n1\n1\n1\n1\n",
         "Error reading int value from %F \nError reading on-screen indicator flag: "
         "output_init()\n",
         false},
        {"log file in a missing directory",
         control_section(dir / "nodir/p", 0, 0, 0, 0, 0) + CODE_SECTIONS,
         "Can't open " + dir / "nodir/p" + ".log for ascii write\nError opening log_file (" +
             dir / "nodir/p" + ".log) in output_init()\n",
         false},
        {"daily keyword", good + "DAILY\n", "Expecting keyword --> DAILY_OUTPUT in file %F\n",
         true},
        {"daily count", good + daily_head + "three\n",
         "Error reading int value from %F \nError reading number of daily outputs: "
         "output_init()\n",
         true},
        {"negative daily count", good + daily_head + "-1\n",
         "Error reading number of daily outputs: output_init()\nThe number of outputs must not "
         "be negative (found -1)\n",
         true},
        {"missing daily code", good + daily_head + "2\n0\n" + annual_ok,
         "Error reading int value from %F \nError reading daily output #1: output_init()\n", true},
        {"daily code 700", good + daily_head + "2\n0\n700\n",
         "Error reading daily output #1: output_init()\n700 is not a valid output variable "
         "code\n",
         true},
        {"daily code -1", good + daily_head + "1\n-1\n",
         "Error reading daily output #0: output_init()\n-1 is not a valid output variable "
         "code\n",
         true},
        {"annual keyword", good + daily_head + "0\nANNUAL\n",
         "Expecting keyword --> ANNUAL_OUTPUT in file %F\n", true},
        {"annual count", good + daily_head + "0\nANNUAL_OUTPUT\n\n",
         "Error reading int value from %F \nError reading number of annual outputs: "
         "output_init()\n",
         true},
        {"negative annual count", good + daily_head + "0\nANNUAL_OUTPUT\n-3\n",
         "Error reading number of annual outputs: output_init()\nThe number of outputs must not "
         "be negative (found -3)\n",
         true},
        {"annual code", good + daily_head + "0\nANNUAL_OUTPUT\n2\n1\nx\n",
         "Error reading int value from %F \nError reading annual output #1: output_init()\n", true},
        {"annual code 999", good + daily_head + "0\nANNUAL_OUTPUT\n1\n999\n",
         "Error reading annual output #0: output_init()\n999 is not a valid output variable "
         "code\n",
         true},
    };
    for (const auto &c : cases) {
        // The rows share one directory, so a log left by the previous row would make the existence
        // check pass or fail wrongly. Removing a file that is not there is no error.
        std::filesystem::remove(prefix + ".log");
        file ini = open_text(dir / "o.ini", c.text);
        output_struct out;
        std::string console;
        {
            console_capture cap(console);
            EXPECT_EQ(output_init(ini, out), 1) << c.what;
        }
        std::string expected = c.expected;
        // The search starts again from the front after each replacement, so the loop ends only
        // because the INI path itself does not contain the marker.
        for (auto p = expected.find("%F"); p != std::string::npos; p = expected.find("%F")) {
            expected.replace(p, 2, ini.name);
        }
        EXPECT_EQ(console, expected) << c.what;
        out = output_struct{}; // flushes and closes whatever was opened
        EXPECT_EQ(std::filesystem::exists(prefix + ".log"), c.log) << c.what;
        if (c.log) {
            EXPECT_EQ(read_text(prefix + ".log"), FAILURE_LOG) << c.what;
        }
    }
}

// With all four flags on, every file in the sequence is due to be opened, and each row blocks one
// of them. The log comes first and is not blocked, so the failure lines can be expected in it for
// each row.
TEST(OutputInit, BinaryFileThatCannotBeOpenedStopsTheOpeningSequence)
{
    // A directory in the way of a file makes its opening fail; the files after it in the
    // order log, daily, monthly average, annual average, annual, annual text stay unopened.
    struct open_case {
        const char *suffix;
        std::string message; // "%N" stands for the file name
        // The file next in the order after the blocked one; null for the annual text file, which
        // is the last.
        const char *never_created;
    };
    const open_case cases[] = {
        {".dayout", "Error opening daily outfile (%N) in output_init()\n", ".monavgout"},
        {".monavgout", "Error opening monthly average outfile (%N) in output_init()\n",
         ".annavgout"},
        {".annavgout", "Error opening annual average outfile (%N) in output_init()\n", ".annout"},
        {".annout", "Error opening annual outfile (%N) in output_init()\n", "_ann.txt"},
        {"_ann.txt", "Error opening annual text file (%N) in output_init()\n", nullptr},
    };
    for (const auto &c : cases) {
        scratch_dir dir;
        const std::string prefix = dir / "p";
        const std::string blocked = prefix + c.suffix;
        // The directory takes the exact name of the output file and must exist before output_init
        // runs.
        std::filesystem::create_directory(blocked);
        file ini = open_text(dir / "o.ini", control_section(prefix, 1, 1, 1, 1, 0) + CODE_SECTIONS);
        output_struct out;
        std::string console;
        {
            console_capture cap(console);
            EXPECT_EQ(output_init(ini, out), 1) << c.suffix;
        }
        // The annual text file is the only one here opened in text mode, so its message says
        // "ascii". The suffix is turned into a string because comparing two character pointers
        // would compare addresses, not text.
        const std::string ascii = std::string(c.suffix) == "_ann.txt" ? "ascii" : "binary";
        // Two lines are expected, first from the failed open and then from output_init, which
        // names the same path in brackets.
        std::string expected = "Can't open " + blocked + " for " + ascii + " write\n" + c.message;
        // Each message holds the marker once, so a single replacement is enough.
        expected.replace(expected.find("%N"), 2, blocked);
        EXPECT_EQ(console, expected) << c.suffix;
        // Releases the files opened before the blocked one, so the log is complete when it is
        // read.
        out = output_struct{};
        EXPECT_EQ(read_text(prefix + ".log"), FAILURE_LOG) << c.suffix;
        if (c.never_created != nullptr) {
            EXPECT_FALSE(std::filesystem::exists(prefix + c.never_created)) << c.suffix;
        }
    }
}

// A count of 0 means that no code lines follow: the next line is already the next keyword, or the
// end of the file after the annual count. The lists must then be empty and the call still
// succeeds.
TEST(OutputInit, EmptyCodeListsAreAllowed)
{
    scratch_dir dir;
    file ini = open_text(dir / "o.ini", control_section(dir / "p", 0, 0, 0, 0, 0) +
                                            "DAILY_OUTPUT\n0\nANNUAL_OUTPUT\n0\n");
    output_struct out;
    ASSERT_EQ(output_init(ini, out), 0);
    EXPECT_EQ(out.ndayout, 0);
    EXPECT_TRUE(out.daycodes.empty());
    EXPECT_EQ(out.nannout, 0);
    EXPECT_TRUE(out.anncodes.empty());
}

} // namespace
} // namespace zan
