// The built program run end to end on the fixture site of tests/data/e2e (site.ini, its
// constants file site.epc and two synthetic weather years site.met written by
// make_weather.py). Each case copies the fixture into a fresh directory, changes the INI
// file or adds files, runs the program there and compares the exit status, the console
// output, the log file and the set of files the run created with their sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e_util.h"
#include "test_util.h"

namespace zan {
namespace {

using test::e2e::ANNTEXT_HEADER_BYTES;
using test::e2e::ANNTEXT_LINE_BYTES;
using test::e2e::ANY_SIZE;
using test::e2e::DOUBLE_BYTES;
using test::e2e::file_sizes;
using test::e2e::file_sizes_in;
using test::e2e::STATUS_FAILED;
using test::e2e::STATUS_OK;

// The fixture's binary outputs: 3 daily codes, 2 annual codes, 2 years.
constexpr long N_YEARS = 2;
constexpr long N_DAYCODES = 3;
constexpr long N_ANNCODES = 2;
// The daily control file of the two years: its 160-byte header line, then one line per day
// of "%i %i" (year counter, day of year), eighteen " %14.8f" and the line end: 1 + 18 * 15 + 1
// = 272 bytes plus the digits of the counters, one for the year and, over a year's days,
// 10 * 1 + 90 * 2 + 265 * 3 = 985 for the day: 365 * 273 + 985 = 100630 bytes a year.
constexpr long CONTROL_FILE_BYTES = 160 + N_YEARS * 100630;

// A change to the fixture INI file.
using ini_edit = std::function<void(std::string &)>;

// Replaces the one occurrence of `from`.
ini_edit replace(std::string from, std::string to)
{
    return [from = std::move(from), to = std::move(to)](std::string &ini) {
        const auto at = ini.find(from);
        ASSERT_NE(at, std::string::npos) << "not in the fixture: " << from;
        ASSERT_EQ(ini.find(from, at + 1), std::string::npos) << "twice in the fixture: " << from;
        ini.replace(at, from.size(), to);
    };
}

// The lines of one section, from its keyword line to the blank line after it.
std::string section_text(const std::string &ini, const std::string &keyword)
{
    const auto begin = ini.find("\n" + keyword + "\n");
    const auto end = ini.find("\n\n", begin + 1);
    if (begin == std::string::npos || end == std::string::npos) {
        ADD_FAILURE() << "no section " << keyword;
        return {};
    }
    return ini.substr(begin + 1, end - begin);
}

// Moves the section `keyword` (with its blank line) in front of the section `before`.
ini_edit move_section_before(std::string keyword, std::string before)
{
    return [keyword = std::move(keyword), before = std::move(before)](std::string &ini) {
        const std::string block = section_text(ini, keyword) + "\n";
        ini.erase(ini.find(block), block.size());
        ini.insert(ini.find("\n" + before + "\n") + 1, block);
    };
}

// Removes the section `keyword` with its blank line.
ini_edit remove_section(std::string keyword)
{
    return [keyword = std::move(keyword)](std::string &ini) {
        const std::string block = section_text(ini, keyword) + "\n";
        ini.erase(ini.find(block), block.size());
    };
}

struct text_expectation {
    std::string text;
    bool tail = false; // true: the text must end with `text`; false: equal to it
};

text_expectation exactly(std::string text)
{
    return {std::move(text), false};
}
text_expectation ending(std::string text)
{
    return {std::move(text), true};
}

struct e2e_case {
    const char *name = "";
    std::vector<ini_edit> edits{};
    std::map<std::string, std::string> extra_files{}; // written after the fixture
    std::string args = "site.ini";
    int exit_code = 1;
    text_expectation console{};
    std::optional<text_expectation> log{}; // none: the log file must not exist
    file_sizes created{};                  // every file the run creates, with its size
};

// The files that the output reader opens for the fixture (log, four binary files and the
// annual text file with its header), before anything is simulated.
file_sizes reading_outputs()
{
    return {{"site.log", ANY_SIZE}, {"site.dayout", 0}, {"site.monavgout", 0},
            {"site.annavgout", 0},  {"site.annout", 0}, {"site_ann.txt", ANNTEXT_HEADER_BYTES}};
}

// The same files after a whole normal run of the two fixture years: 730 daily records, 24
// monthly records and 2 annual-average records of the daily codes, 2 annual records of the
// annual codes, and one annual text line per year.
file_sizes normal_run_outputs()
{
    return {{"site.log", ANY_SIZE},
            {"site.dayout", N_YEARS * 365 * N_DAYCODES * DOUBLE_BYTES},
            {"site.monavgout", N_YEARS * 12 * N_DAYCODES * DOUBLE_BYTES},
            {"site.annavgout", N_YEARS * N_DAYCODES * DOUBLE_BYTES},
            {"site.annout", N_YEARS * N_ANNCODES * DOUBLE_BYTES},
            {"site_ann.txt", ANNTEXT_HEADER_BYTES + N_YEARS * ANNTEXT_LINE_BYTES}};
}

file_sizes with(file_sizes files, const file_sizes &more)
{
    files.insert(more.begin(), more.end());
    return files;
}

// A failure of a reader before the output section: its messages, then the entry point's.
e2e_case reader_failure(const char *name, std::vector<ini_edit> edits, const char *routine,
                        const std::string &messages,
                        std::map<std::string, std::string> extra_files = {})
{
    return {.name = name,
            .edits = std::move(edits),
            .extra_files = std::move(extra_files),
            .console =
                exactly(messages + "Error in call to " + routine + "() from pointzan... Exiting\n"),
            .log = std::nullopt,
            .created = {}};
}

// A failure after the output section: the reader's messages, the entry point's line, and
// the log file holding only the entry point's failure line and the status lines.
e2e_case logged_failure(const char *name, std::vector<ini_edit> edits, const std::string &console,
                        const std::string &log_line,
                        std::map<std::string, std::string> extra_files = {})
{
    return {.name = name,
            .edits = std::move(edits),
            .extra_files = std::move(extra_files),
            .console = exactly(console),
            .log = exactly(log_line + STATUS_FAILED),
            .created = reading_outputs()};
}

e2e_case management_failure(const char *name, std::vector<ini_edit> edits, const char *routine,
                            const std::string &messages, const char *section,
                            std::map<std::string, std::string> extra_files = {})
{
    return logged_failure(name, std::move(edits),
                          messages + "Error in call to " + routine +
                              "() from pointzan... Exiting\n",
                          std::string("ERROR in reading ") + section + " section of INI file\n",
                          std::move(extra_files));
}

// The valid fixture as a normal run: everything read, both years simulated, every output
// complete, the files `more_files` created besides, and `console` printed (its progress
// lines, if any).
e2e_case normal_run(const char *name, std::vector<ini_edit> edits, const file_sizes &more_files,
                    const std::string &console)
{
    return {.name = name,
            .edits = std::move(edits),
            .exit_code = 0,
            .console = exactly(console),
            .log = ending(STATUS_OK),
            .created = with(normal_run_outputs(), more_files)};
}

// The fixture as a spin-up run limited to one test cycle: three blocks of 100 years (the
// two weather years repeated 50 times), each year's binary records, no annual text line.
e2e_case spinup_run()
{
    constexpr long SPINUP_YEARS = 300;
    return {.name = "spin-up run",
            .edits = {replace("0                      normal run (no spin-up)",
                              "1                      spin-up run"),
                      replace("3000                   most spin-up years",
                              "0                      most spin-up years")},
            .exit_code = 0,
            .console = exactly(""),
            .log = ending("spinyears = 300 \n \n" + std::string(STATUS_OK)),
            .created = {{"site.log", ANY_SIZE},
                        {"site.dayout", SPINUP_YEARS * 365 * N_DAYCODES * DOUBLE_BYTES},
                        {"site.monavgout", SPINUP_YEARS * 12 * N_DAYCODES * DOUBLE_BYTES},
                        {"site.annavgout", SPINUP_YEARS * N_DAYCODES * DOUBLE_BYTES},
                        {"site.annout", SPINUP_YEARS * N_ANNCODES * DOUBLE_BYTES},
                        {"site_ann.txt", ANNTEXT_HEADER_BYTES}}};
}

// The fixture's EPC file with one line replaced.
std::string fixture_epc_with(const std::string &from, const std::string &to)
{
    std::string epc = test::read_text(std::string(ZAN_TEST_DATA_DIR) + "/e2e/site.epc");
    const auto at = epc.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << "not in the fixture's EPC file: " << from;
        return epc;
    }
    epc.replace(at, from.size(), to);
    return epc;
}

// The fixture's EPC file with a NUL byte at byte `offset` (replacing the character there).
std::string epc_with_nul_at(std::size_t offset)
{
    std::string epc = test::read_text(std::string(ZAN_TEST_DATA_DIR) + "/e2e/site.epc");
    epc.at(offset) = '\0';
    return epc;
}

const ini_edit onscreen_on =
    replace("0                      on-screen output", "1                      on-screen output");

std::vector<e2e_case> cases()
{
    const std::string exe = ZAN_POINTZAN_EXE;
    const std::string header99 = "End-to-end fixture site, a first line of exactly 99 characters: "
                                 "woody deciduous test plant on loam.";
    const std::string end_init_lines = "Error reading keyword for end of initialization file\n"
                                       "Expecting keyword --> END_INIT in file site.ini\n"
                                       "This indicates that you have the wrong number of lines\n"
                                       "of information in your initialization file.\n"
                                       "Refer to documentation to determine proper format.\n";
    return {
        // Command line and INI file (messages of the entry point and the reading layer).
        {.name = "no argument",
         .args = "",
         .console = exactly("usage: " + exe + "  <initialization file name>\n")},
        {.name = "two arguments",
         .args = "site.ini site.ini",
         .console = exactly("usage: " + exe + "  <initialization file name>\n")},
        {.name = "missing INI file",
         .args = "missing.ini",
         .console = exactly("Can't open missing.ini for ascii read\n"
                            "Error opening init file, pointzan\n")},
        // A name longer than a file name may be is refused, never cut to another name.
        {.name = "INI file name of 128 characters",
         .args = std::string(128, 'n'),
         .console = exactly("Error: the INI file name is longer than 127 characters\n"
                            "Error opening init file, pointzan\n")},
        {.name = "empty INI file",
         .extra_files = {{"site.ini", ""}},
         .console = exactly("Error reading header string: pointzan\n")},
        // The first line keeps at most 99 characters; the 100th starts the weather section.
        reader_failure("first line of 100 characters", {replace(header99, header99 + "X")},
                       "met_init", "Expecting keyword --> MET_INPUT in file site.ini\n"),

        // The readers before the output section, in program order: nothing is logged.
        // Inputs that are no text files: a device delivering zeros without end is refused
        // when it is opened, a NUL byte ends the text where it stands.
        reader_failure("weather file on an endless device",
                       {replace("site.met               weather file", "/dev/zero")}, "met_init",
                       "Error: /dev/zero is not a regular file and cannot be read as an input\n"
                       "Can't open /dev/zero for ascii read\n"
                       "Error opening met data file: met_init()\n"),
        reader_failure("EPC file holding a NUL byte", {}, "epc_init",
                       "Error: site.epc holds a NUL byte (at byte 308) and is not a text file\n"
                       "Error reading int value from site.epc \n"
                       "Error reading q10depend_flag, epc_init()\n",
                       {{"site.epc", epc_with_nul_at(308)}}),
        reader_failure("weather file missing",
                       {replace("site.met               weather file", "nosuch.met")}, "met_init",
                       "Can't open nosuch.met for ascii read\n"
                       "Error opening met data file: met_init()\n"),
        reader_failure("restart input file missing",
                       {replace("0                      read restart file", "1")}, "restart_init",
                       "Can't open restart_in.rst for binary read\n"
                       "Error opening input restart file\n"),
        reader_failure("simulation years not a number",
                       {replace("2                      simulation years", "two")}, "time_init",
                       "Error reading int value from site.ini \n"
                       "Error reading simyears: time_init(), time_init\n"),
        reader_failure("negative precipitation multiplier",
                       {replace("1.0                    precipitation multiplier", "-1.0")},
                       "scc_init", "Error in scc_init(): prcp scalar must be positive\n"),
        reader_failure("annual CO2 file shorter than the run",
                       {replace("0                      constant CO2", "1")}, "co2_init",
                       "Error reading string value from co2_annual.txt\n"
                       "Error reading annual CO2 array, ctrl_init()\n"
                       "Note: file must contain a pair of values for each\n"
                       "simyear: year and CO2.\n",
                       {{"co2_annual.txt", "2001 380.0\n"}}),
        // Out of order: the CO2 reader finds the N deposition keyword; nothing after it is
        // read, so no output file is opened.
        reader_failure("N deposition section before the CO2 section",
                       {move_section_before("NDEP_CONTROL", "CO2_CONTROL")}, "co2_init",
                       "Expecting keyword --> CO2_CONTROL in site.ini\n"),
        reader_failure("N deposition keyword in lower case",
                       {replace("NDEP_CONTROL\n", "ndep_control\n")}, "ndep_init",
                       "Expecting keyword --> NDEP_CONTROL in site.ini\n"),
        reader_failure("elevation not a number",
                       {replace("500.0                  elevation (m)", "high")}, "sitec_init",
                       "Error reading double value from site.ini\n"
                       "Error reading elevation, sitec_init()\n"),
        reader_failure("constants file missing",
                       {replace("site.epc               ecophysiological constants", "nosuch.epc")},
                       "epc_init",
                       "Can't open nosuch.epc for binary read\n"
                       "Error opening epconst file, epc_init()\n"),
        reader_failure("initial soil water proportion 1.5",
                       {replace("1.0                    initial soil water proportion", "1.5")},
                       "wstate_init",
                       "Error: initial soil water proportion must be >= 0.0 and <= 1.0\n"),
        // The carbon and nitrogen reader is reported under its carbon name.
        reader_failure("nitrogen keyword misspelt", {replace("N_STATE\n", "NSTATE\n")},
                       "cstate_init", "Expecting keyword --> N_STATE in site.ini\n"),
        reader_failure("growing-season index on with an empty window",
                       {replace("0                      growing-season index off", "1"),
                        replace("21                     moving window (days)", "0")},
                       "GSI_init",
                       "Error: n_moving_avg must be 1 to 365 days, found 0: GSI_init()\n"),

        // The output reader: before the log file is open nothing can be logged; afterwards
        // it records its own failure.
        reader_failure("log file in a missing directory",
                       {replace("site                   prefix of the output files", "nodir/site")},
                       "output_init",
                       "Can't open nodir/site.log for ascii write\n"
                       "Error opening log_file (nodir/site.log) in output_init()\n"),
        {.name = "daily output code beyond the last variable",
         .edits = {replace("509                    projected LAI", "700")},
         .console = exactly("Error reading daily output #1: output_init()\n"
                            "700 is not a valid output variable code\n"
                            "Error in call to output_init() from pointzan... Exiting\n"),
         .log =
             exactly(std::string("ERROR in reading output section of INI file\n") + STATUS_FAILED),
         .created = reading_outputs()},

        // The on-screen files: opened only with on-screen output; their failures are not
        // logged.
        {.name = "control file in a missing directory",
         .edits = {onscreen_on,
                   replace("site.control           daily control file", "nodir/site.control")},
         .console = exactly("Can't open nodir/site.control for ascii write\n"
                            "Error opening control_file (nodir/site.control) in poinzan()\n"),
         .log = exactly(""),
         .created = reading_outputs()},
        {.name = "growing-season-index file in a missing directory",
         .edits = {onscreen_on,
                   replace("site.gsi               growing-season-index diagnostic file",
                           "nodir/site.gsi")},
         .console = exactly("Can't open nodir/site.gsi for ascii write\n"
                            "Error opening GSI_file (nodir/site.gsi) in poinzan()\n"),
         .log = exactly(""),
         .created = with(reading_outputs(), {{"site.control", 0}})},

        // The management sections and the closing keyword: each failure is logged.
        management_failure("management banner misspelt",
                           {replace("MANAGEMENT_SECTION\n", "MANAGEMENT\n")}, "planting_init",
                           "Expecting keyword --> MANAGEMENT_SECTION in file site.ini\n",
                           "planting"),
        management_failure("thinning flag 3", {replace("0                      thinning off", "3")},
                           "thinning_init",
                           "Error: the flag of the THINNING section must be 0, 1 or the name of "
                           "a management file, found 3\n",
                           "thinning"),
        management_failure("mowing mode not a number",
                           {replace("0                      mow on the event days", "days")},
                           "mowing_init",
                           "Error reading int value from site.ini \n"
                           "Error reading fixday_or_fixLAI_flag\n",
                           "mowing"),
        management_failure("grazing file missing",
                           {replace("0                      grazing off", "nosuch.mgm")},
                           "grazing_init",
                           "Error reading int value from site.ini \n"
                           "Can't open nosuch.mgm for ascii read\n"
                           "Error opening GRZ_file, grazing_int\n",
                           "grazing"),
        management_failure("harvest days with six values",
                           {replace("-1 -1 -1 -1 -1 -1 -1   harvest days", "-1 -1 -1 -1 -1 -1")},
                           "harvesting_init",
                           "Error: fewer than 7 values in an event line of site.ini "
                           "(read_mgmarray)\n"
                           "Error reading first day of harvesting\n",
                           "harvesting"),
        management_failure("ploughing section missing", {remove_section("PLOUGHING")},
                           "ploughing_init", "Expecting keyword --> PLOUGHING in file site.ini\n",
                           "ploughing"),
        management_failure(
            "fertilizer amount not a number",
            {replace("0 0 0 0 0 0 0          amount of fertilizer", "0 0 0 none 0 0 0")},
            "fertilizing_init",
            "Error reading double value from site.ini\n"
            "Error reading management data (read_mgmarray)\n"
            "Error reading fertilizer\n",
            "fertilizing"),
        // Event values are checked when the section is read.
        management_failure(
            "grazing day with no carbon in the dry matter",
            {replace("0                      grazing off", "1"),
             replace("-1 -1 -1 -1 -1 -1 -1   first days of grazing",
                     "-1 -1 150 -1 -1 -1 -1   first days of grazing"),
             replace("-1 -1 -1 -1 -1 -1 -1   last days of grazing",
                     "-1 -1 160 -1 -1 -1 -1   last days of grazing")},
            "grazing_init",
            "Error in the GRAZING section, table \"carbon content of dry matter (%)\", column 2, "
            "row 0: 0 is not above 0 and at most 100\n",
            "grazing"),
        // An irrigation file of one simulation year for a run of two.
        management_failure(
            "irrigation file shorter than the run",
            {replace("0                      irrigation off", "irrigation.mgm")}, "irrigation_init",
            "Error reading int value from site.ini \n"
            "Error reading double value from irrigation.mgm\n"
            "Error reading management data (read_mgmarray)\n"
            "Error reading IRGdays_array\n",
            "irrigation", {{"irrigation.mgm", "IRRIGATION_DAYS\n180 -1 -1 -1 -1 -1 -1\n"}}),
        logged_failure("extra line before END_INIT", {replace("END_INIT\n", "1\nEND_INIT\n")},
                       end_init_lines + "Error in call to end_init() from pointzan... exiting\n",
                       "ERROR in reading final line of INI file\n"),

        // After the INI file: the weather record, the groundwater depths, the restart record.
        logged_failure("weather file shorter than its years",
                       {replace("2                      years of the weather file", "3")},
                       "Error reading double value from site.met\n"
                       "Error reading year field: metarr_init()\n"
                       "Error in call to metarr_init() from pointzan... Exiting\n",
                       "ERROR in reading meteorological file\n"),
        // A groundwater file of one day for a run of 730: no day is simulated.
        logged_failure("groundwater file shorter than the run", {},
                       "Error reading double value from groundwater_normal.txt\n"
                       "Error reading annual gwd array, groundwater_init()\n"
                       "Note: file must contain a pair of values for each simday\n"
                       "simyear: year and gwd.\n"
                       "Error in call to groundwater_init() from pointzan... Exiting\n",
                       "ERROR in reading groundwater file\n",
                       {{"groundwater_normal.txt", "2001 1.5\n"}}),
        logged_failure("restart input file of 10 bytes",
                       {replace("0                      read restart file", "1")},
                       "Error reading restart file restart_in.rst: the file does not hold a "
                       "whole restart record\n",
                       "ERROR in reading restart file\n", {{"restart_in.rst", "0123456789"}}),
        logged_failure("empty restart input file",
                       {replace("0                      read restart file", "1")},
                       "Error reading restart file restart_in.rst: the file does not hold a "
                       "whole restart record\n",
                       "ERROR in reading restart file\n", {{"restart_in.rst", ""}}),

        // The whole fixture read, then the run itself. With on-screen output 0 neither
        // on-screen file is created although both are named, and the run is silent; with it
        // the run announces each simulation year and writes the control file (the
        // growing-season-index file stays empty: the index is off).
        normal_run("normal run", {}, {}, ""),
        normal_run("normal run with on-screen output", {onscreen_on},
                   {{"site.control", CONTROL_FILE_BYTES}, {"site.gsi", 0}},
                   "-------------------\nYear: 2001\t\n-------------------\nYear: 2002\t\n"),
        // The end state kept for the next run: one restart record of 968 bytes and its
        // companion state of 32 + 145 x 8 bytes.
        normal_run("normal run writing a restart record",
                   {replace("0                      write restart file", "1")},
                   {{"restart_out.rst", 968}, {"restart_out.rst.state", 1192}}, ""),
        // An annual parameter file in use is announced whatever the on-screen flag.
        [] {
            e2e_case c = normal_run("normal run with annual whole-plant mortality", {}, {},
                                    "INFORMATION: reading mortality_normal.txt - annual "
                                    "varying WPM data\n");
            c.extra_files = {{"mortality_normal.txt", "2001 0.02\n2002 0.03\n"}};
            return c;
        }(),
        // An absurd but finite EPC value (an all-sided to projected leaf area ratio of 1e308)
        // makes the all-sided LAI infinite once leaves grow: the run stops on that day and
        // writes nothing not finite (126 daily records of the four codes, four months).
        {.name = "output that is not finite",
         .edits = {replace("3                      number of daily outputs", "4"),
                   replace("623                    gross primary production",
                           "623\n510                    all-sided LAI")},
         .extra_files = {{"site.epc", fixture_epc_with("2.6          ( 47) lai_ratio",
                                                       "1e308        ( 47) lai_ratio")}},
         .console = exactly("ERROR: output code 510 (all_lai) is not finite on simyear 0, yday "
                            "126\nERROR at year 0\nERROR at yday 126\nError in call to zan()\n"),
         .log = ending(std::string(" \nERROR in normal run\n") + STATUS_FAILED),
         .created = {{"site.log", ANY_SIZE},
                     {"site.dayout", 126 * 4 * DOUBLE_BYTES},
                     {"site.monavgout", 4 * 4 * DOUBLE_BYTES},
                     {"site.annavgout", 0},
                     {"site.annout", 0},
                     {"site_ann.txt", ANNTEXT_HEADER_BYTES + ANNTEXT_LINE_BYTES}}},
        spinup_run(),
    };
}

void expect_text(const std::string &what, const std::string &actual,
                 const text_expectation &expected, const char *name)
{
    if (expected.tail) {
        EXPECT_TRUE(test::e2e::ends_with(actual, expected.text))
            << name << ": " << what << " does not end with\n"
            << expected.text << "\nbut is\n"
            << actual;
    } else {
        EXPECT_EQ(actual, expected.text) << name << ": " << what;
    }
}

TEST(PointzanEndToEnd, FixtureSiteAndItsFailures)
{
    for (const e2e_case &c : cases()) {
        test::scratch_dir dir;
        std::string ini = test::read_text(std::string(ZAN_TEST_DATA_DIR) + "/e2e/site.ini");
        for (const ini_edit &edit : c.edits) {
            edit(ini);
        }
        test::write_text(dir / "site.ini", ini);
        for (const char *leaf : {"site.epc", "site.met"}) {
            std::filesystem::copy_file(std::string(ZAN_TEST_DATA_DIR) + "/e2e/" + leaf, dir / leaf);
        }
        for (const auto &[leaf, text] : c.extra_files) {
            test::write_text(dir / leaf, text);
        }
        const file_sizes before = file_sizes_in(dir.path());

        const test::run_result r = test::run_pointzan(dir.path().string(), c.args);

        EXPECT_EQ(r.exit_code, c.exit_code) << c.name << "\n" << r.output;
        expect_text("console", r.output, c.console, c.name);
        const std::string log = dir / "site.log";
        if (c.log) {
            ASSERT_TRUE(std::filesystem::exists(log)) << c.name;
            expect_text("log", test::read_text(log), *c.log, c.name);
        }
        test::e2e::expect_created(before, file_sizes_in(dir.path()), c.created, c.name);
    }
}

} // namespace
} // namespace zan
