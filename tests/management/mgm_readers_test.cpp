// The eight management section readers: flag lines (0, 1 or a management file), the order in
// which INI lines and file blocks fill the event tables, and the exact failure messages.
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "test_util.h"
#include "zan/console.h"
#include "zan/io.h"
#include "zan/management.h"

namespace zan {
namespace {

using test::open_text;
using test::scratch_dir;

// Holds one record per section so that all readers can share the single signature of
// section_def::read. A test that declares it inside its loop starts from a fresh record for each
// read, while CarriedStateStartsEmpty passes one instance through the eight readers on purpose.
struct records {
    planting_struct PLT;
    thinning_struct THN;
    mowing_struct MOW;
    grazing_struct GRZ;
    harvesting_struct HRV;
    ploughing_struct PLG;
    fertilizing_struct FRZ;
    irrigation_struct IRG;
};

// One section: its keyword, its words in the messages, its event tables in the order of the
// INI lines with the message printed when each cannot be read. Messages and orders are
// copied from the documented section layouts.
struct section_def {
    // The keyword serves twice: section_text writes it as the first word of the section, and the
    // helpers compare it to pick out the special cases PLANTING (banner) and GRAZING (two day
    // lines).
    const char *keyword;
    const char *word;
    const char *open_error;
    bool mowing_params; // the three LAI-mode lines before the tables
    // Entry k belongs to table line k and to element k of the list that tables() returns. The size
    // of this vector also decides how many lines section_text and blocks mgm_file_text write, so a
    // new table needs an entry in both lists at the same position.
    std::vector<const char *> table_errors;
    // These four are plain function pointers, so the lambdas in the list below must not capture
    // anything. Whatever they need has to come in through the parameters.
    int (*read)(file &, const control_struct &, records &);
    // The pointers refer into the records object passed in, so the returned vector may be used
    // just as long as that object lives and stays in place.
    std::vector<const mgm_table *> (*tables)(const records &);
    int (*flag)(const records &);
    int (*mgmd)(const records &);
};

// The list is built on the first call and then shared by reference. Its order matters to
// CarriedStateStartsEmpty, which writes the sections into one text and reads them back in the same
// sequence, and PLANTING has to stay first there because the banner belongs to it.
const std::vector<section_def> &sections()
{
    static const std::vector<section_def> defs = {
        {"PLANTING",
         "planting",
         "Error opening PLT_file, planting_int",
         false,
         {"Error reading PLTdays_array", "Error reading seed_quantity_array",
          "Error reading seed_carbon_array", "Error reading utiliz_coeff_array"},
         [](file &f, const control_struct &c, records &r) { return planting_init(f, c, r.PLT); },
         [](const records &r) -> std::vector<const mgm_table *> {
             return {&r.PLT.PLTdays_array, &r.PLT.seed_quantity_array, &r.PLT.seed_carbon_array,
                     &r.PLT.utiliz_coeff_array};
         },
         [](const records &r) { return r.PLT.PLT_flag; },
         [](const records &r) { return r.PLT.mgmd; }},
        {"THINNING",
         "thinning",
         "Error opening THN_file, thinning_int",
         false,
         {"Error reading first day of thinning", "Error reading thinninng rate",
          "Error reading transpcoeff_woody", "Error reading transpcoeff_nwoody"},
         [](file &f, const control_struct &c, records &r) { return thinning_init(f, c, r.THN); },
         [](const records &r) -> std::vector<const mgm_table *> {
             return {&r.THN.THNdays_array, &r.THN.thinning_rate_array,
                     &r.THN.transpcoeff_woody_array, &r.THN.transpcoeff_nwoody_array};
         },
         [](const records &r) { return r.THN.THN_flag; },
         [](const records &r) { return r.THN.mgmd; }},
        {"MOWING",
         "mowing",
         "Error opening MOW_file, mowing_int",
         true,
         {"Error reading MOWdays_array", "Error reading LAI_limit_array",
          "Error reading transport_coeff_array"},
         [](file &f, const control_struct &c, records &r) { return mowing_init(f, c, r.MOW); },
         [](const records &r) -> std::vector<const mgm_table *> {
             return {&r.MOW.MOWdays_array, &r.MOW.LAI_limit_array, &r.MOW.transport_coeff_array};
         },
         [](const records &r) { return r.MOW.MOW_flag; },
         [](const records &r) { return r.MOW.mgmd; }},
        {"GRAZING",
         "grazing",
         "Error opening GRZ_file, grazing_int",
         false,
         {"Error reading first day of grazing", "Error reading last day of grazing",
          "Error reading livestock unit", "Error reading animal stocking rate",
          "Error reading dry matter intake", "Error reading trampling_effect",
          "Error reading prop. of the dry matter intake formed excrement",
          "Error reading prop. of excrement return to litter",
          "Error reading carbon content of dry matter", "Error reading EXCR_Ncontent_array",
          "Error reading EXCR_Ccontent_array", "Error reading manure emission factor of N2O",
          "Error reading Nexrate", "Error reading manure emission factor of CH4",
          "Error reading fermentation emission factor of CH4"},
         [](file &f, const control_struct &c, records &r) { return grazing_init(f, c, r.GRZ); },
         // INI line order, which differs from the record's field order.
         [](const records &r) -> std::vector<const mgm_table *> {
             // GRAZING has fifteen tables, the longest list here. Its last line, k = 14, sets the
             // upper bound for the generated fractions: 15/16 + 6/1024 is about 0.943 and so still
             // below 1.
             return {&r.GRZ.GRZ_start_array,
                     &r.GRZ.GRZ_end_array,
                     &r.GRZ.weight_LSU,
                     &r.GRZ.stocking_rate_array,
                     &r.GRZ.DMintake_array,
                     &r.GRZ.trampling_effect,
                     &r.GRZ.prop_DMintake2excr_array,
                     &r.GRZ.prop_excr2litter_array,
                     &r.GRZ.DM_Ccontent_array,
                     &r.GRZ.EXCR_Ncontent_array,
                     &r.GRZ.EXCR_Ccontent_array,
                     &r.GRZ.EFman_N2O,
                     &r.GRZ.Nexrate,
                     &r.GRZ.EFman_CH4,
                     &r.GRZ.EFfer_CH4};
         },
         [](const records &r) { return r.GRZ.GRZ_flag; },
         [](const records &r) { return r.GRZ.mgmd; }},
        {"HARVESTING",
         "harvesting",
         "Error opening HRV_file  (harvesting_init)",
         false,
         {"Error reading first day of harvesting", "Error reading LAI_snag",
          "Error reading transport_coef"},
         [](file &f, const control_struct &c, records &r) { return harvesting_init(f, c, r.HRV); },
         [](const records &r) -> std::vector<const mgm_table *> {
             return {&r.HRV.HRVdays_array, &r.HRV.snag_array, &r.HRV.transport_coeff_array};
         },
         [](const records &r) { return r.HRV.HRV_flag; },
         [](const records &r) { return r.HRV.mgmd; }},
        {"PLOUGHING",
         "ploughing",
         "Error opening PLG_file, ploughing_int",
         false,
         {"Error reading first day of ploughing", "Error reading depth of ploughing",
          "Error reading dissolv_coeff_array"},
         [](file &f, const control_struct &c, records &r) { return ploughing_init(f, c, r.PLG); },
         [](const records &r) -> std::vector<const mgm_table *> {
             return {&r.PLG.PLGdays_array, &r.PLG.PLGdepths_array, &r.PLG.dissolv_coeff_array};
         },
         [](const records &r) { return r.PLG.PLG_flag; },
         [](const records &r) { return r.PLG.mgmd; }},
        {"FERTILIZING",
         "fertilizing",
         "Error opening FRZ_file, fertilizing_int",
         false,
         {"Error reading FRZdays", "Error reading fertilizer",
          "Error reading prop. of the nitrate_content", "Error reading ammonium_content",
          "Error reading carbon_content", "Error reading litr_flab", "Error reading litr_fucel",
          "Error reading litr_fscel", "Error reading litr_flig", "Error reading dissolv_coeff",
          "Error reading utilization_coeff", "Error reading fertilization emission factor of N2O"},
         [](file &f, const control_struct &c, records &r) { return fertilizing_init(f, c, r.FRZ); },
         [](const records &r) -> std::vector<const mgm_table *> {
             return {&r.FRZ.FRZdays_array,       &r.FRZ.fertilizer_array,   &r.FRZ.Ncontent_array,
                     &r.FRZ.NH3content_array,    &r.FRZ.Ccontent_array,     &r.FRZ.litr_flab_array,
                     &r.FRZ.litr_fucel_array,    &r.FRZ.litr_fscel_array,   &r.FRZ.litr_flig_array,
                     &r.FRZ.dissolv_coeff_array, &r.FRZ.utiliz_coeff_array, &r.FRZ.EFfert_N2O};
         },
         [](const records &r) { return r.FRZ.FRZ_flag; },
         [](const records &r) { return r.FRZ.mgmd; }},
        {"IRRIGATION",
         "irrigation",
         "Error opening IRG_file, irrigation_int",
         false,
         {"Error reading IRGdays_array", "Error reading H2Oquantity_array"},
         [](file &f, const control_struct &c, records &r) { return irrigation_init(f, c, r.IRG); },
         [](const records &r) -> std::vector<const mgm_table *> {
             return {&r.IRG.IRGdays_array, &r.IRG.IRGquantity_array};
         },
         [](const records &r) { return r.IRG.IRG_flag; },
         [](const records &r) { return r.IRG.mgmd; }},
    };
    return defs;
}

// The planting reader consumes this banner before its own keyword, so texts for the other sections
// must not carry it. The hyphen lines are compared as whole words, as the 18-hyphen case of
// ManagementBannerPrecedesPlanting shows.
const std::string BANNER = "-------------------\nMANAGEMENT_SECTION\n-------------------\n";

// The first table lines of a section hold event days (grazing: first and last days).
int day_lines(const section_def &s)
{
    return std::string(s.keyword) == "GRAZING" ? 2 : 1;
}

// Every cell unique and every value one the section accepts: days 100 * (k + 1) + md on the
// day lines k, fractions below 1 (sums of powers of two, exact in text) on the others. In
// the management file the days are 50 later and the fractions larger by (ny + 1) / 128.
double ini_value(const section_def &s, int k, int md)
{
    // For example, line k = 1 of PLANTING at md = 3 gives 2/16 + 3/1024 = 0.1279296875, while the
    // same position in GRAZING is a day line and gives 203. Staying below 1 satisfies the percent
    // limits and the stricter fraction limits alike, so one formula serves the non-day tables of
    // every section.
    return k < day_lines(s) ? 100.0 * (k + 1) + md : (k + 1) / 16.0 + md / 1024.0;
}

double file_value(const section_def &s, int k, int ny, int md)
{
    // One year adds 8/1024 and one event 1/1024, so with seven events the years cannot overlap;
    // one table adds 64/1024, which keeps blocks apart for up to seven years. Line k = 1 of
    // PLANTING, year 2, event 3 gives 0.125 + 3/128 + 3/1024 = 0.1513671875. On a day line, k = 0
    // with the same year and event gives 100 + 50 + 20 + 3 = 173.
    return k < day_lines(s) ? 100.0 * (k + 1) + 50.0 + 10.0 * ny + md
                            : (k + 1) / 16.0 + (ny + 1) / 128.0 + md / 1024.0;
}

std::string number_text(double value)
{
    std::ostringstream text;
    // Multiples of 1/1024 below 1 need at most ten significant digits, so twelve write them
    // exactly and the tests can compare doubles with EXPECT_EQ. The default precision of six would
    // turn 0.1279296875 into 0.12793.
    text << std::setprecision(12) << value;
    return text.str();
}

// The section's INI text with the given flag line; table line `broken` holds no number.
std::string section_text(const section_def &s, const std::string &flag_line, int broken = -1)
{
    std::string t = std::string(s.keyword) == "PLANTING" ? BANNER : "";
    t += std::string(s.keyword) + "  section\n" + flag_line + "\n";
    if (s.mowing_params) {
        // Mode 0 with two non-negative limits keeps these lines valid, so a failure in a test that
        // uses this text comes from the part the test has changed.
        t += "0    fixday_or_fixLAI_flag\n3.5  fixLAI_befMOW\n1.5  fixLAI_aftMOW\n";
    }
    for (int k = 0; k < static_cast<int>(s.table_errors.size()); ++k) {
        if (k == broken) {
            // The line starts with a word, so the very first number of the table fails to parse.
            // The broken line replaces the valid one, which keeps the numbering of the following
            // lines unchanged.
            t += "x  a line without numbers\n";
            continue;
        }
        for (int md = 0; md < N_MGMDAYS; ++md) {
            t += number_text(ini_value(s, k, md)) + " ";
        }
        // The words after the seventh value check that the reader skips the rest of a table line.
        // The line number in them is not parsed.
        t += " comment of line " + std::to_string(k) + "\n";
    }
    return t;
}

// A management file of `years` rows in every block.
std::string mgm_file_text(const section_def &s, int years)
{
    std::string t;
    for (int k = 0; k < static_cast<int>(s.table_errors.size()); ++k) {
        // Blocks follow the order of the INI table lines, and each starts with one header line
        // that the reader has to step over before the rows.
        t += "BLOCK_" + std::to_string(k) + " header words\n";
        for (int ny = 0; ny < years; ++ny) {
            for (int md = 0; md < N_MGMDAYS; ++md) {
                t += number_text(file_value(s, k, ny, md)) + " ";
            }
            t += "\n";
        }
    }
    return t;
}

std::string int_error(const file &f)
{
    // The space before the line break is part of the message. The matching message for doubles has
    // none, so the two cannot be built by the same helper. A flag line that names a file produces
    // this text even when the read succeeds, because the flag is tried as an integer first.
    return "Error reading int value from " + f.name + " \n";
}

// Runs every section with flag 1 and flag 0 and compares each cell with the value that was written
// for it. Since the cells of a section differ from one another, two swapped lines or columns would
// show up as a mismatch.
TEST(MgmReaders, IniLinesFillTheTablesInLineOrder)
{
    scratch_dir dir;
    control_struct ctrl;
    // A value other than 1 is needed here: with four simulation years, a table that wrongly took
    // its row count from simyears would have four rows instead of one.
    ctrl.simyears = 4;
    // With flag 0 the table lines are still present and still read into the tables, so both flags
    // must leave the file at the same place.
    for (const char *flag_line : {"1", "0"}) {
        for (const auto &s : sections()) {
            file ini = open_text(dir / "m.ini", section_text(s, flag_line) + "NEXT\n");
            records r;
            std::string out;
            // The capture is declared after the string it fills, so it is destroyed first and does
            // not outlive its target. The string can be compared while the capture is still
            // active.
            console_capture cap(out);
            ASSERT_EQ(s.read(ini, ctrl, r), 0) << s.keyword << out;
            EXPECT_EQ(out, "");
            EXPECT_EQ(s.flag(r), flag_line[0] - '0') << s.keyword;
            EXPECT_EQ(s.mgmd(r), -1) << s.keyword;
            const auto tables = s.tables(r);
            ASSERT_EQ(tables.size(), s.table_errors.size());
            for (int k = 0; k < static_cast<int>(tables.size()); ++k) {
                for (int md = 0; md < N_MGMDAYS; ++md) {
                    // Tables are indexed by event column first and by row second, so a column is
                    // the list of values one event takes over the rows.
                    const auto &column = (*tables[static_cast<std::size_t>(k)])[md];
                    // This has to be an ASSERT, since the next line reads element 0 and an empty
                    // column would be read out of bounds.
                    ASSERT_EQ(column.size(), 1U) << s.keyword; // one row, whatever simyears
                    EXPECT_EQ(column[0], ini_value(s, k, md)) << s.keyword << " line " << k;
                }
            }
            std::string next;
            ASSERT_EQ(scan_value(ini, next), 0); // the section ends after its last line
            EXPECT_EQ(next, "NEXT") << s.keyword;
        }
    }
}

// The INI text still contains its own table lines with different values, so a table filled from
// the wrong source is caught: the first day of a section is 100 in the INI file and 150 in the
// management file for year 0.
TEST(MgmReaders, ManagementFileGivesOneRowPerSimulationYear)
{
    scratch_dir dir;
    control_struct ctrl;
    ctrl.simyears = 3;
    // On-screen output adds the two explanatory lines to the expected text. Without it a
    // successful read from a management file prints just the integer reader's message, as
    // MalformedManagementFilesAreRejected relies on.
    ctrl.onscreen = 1;
    for (const auto &s : sections()) {
        const std::string mgm = dir / (std::string(s.word) + ".mgm");
        test::write_text(mgm, mgm_file_text(s, ctrl.simyears));
        // The words after the file name check that the flag line ends at its first word and that
        // the remainder is skipped.
        file ini = open_text(dir / "m.ini", section_text(s, mgm + "  management file") + "NEXT\n");
        records r;
        std::string out;
        console_capture cap(out);
        ASSERT_EQ(s.read(ini, ctrl, r), 0) << s.keyword << out;
        EXPECT_EQ(out, int_error(ini) +
                           "But it is not a problem (it is only due to the reading of " + s.word +
                           " file)\nINFORMATION: " + s.word + " information from file\n");
        EXPECT_EQ(s.flag(r), 2);
        EXPECT_EQ(s.mgmd(r), -1);
        const auto tables = s.tables(r);
        for (int k = 0; k < static_cast<int>(tables.size()); ++k) {
            for (int md = 0; md < N_MGMDAYS; ++md) {
                const auto &column = (*tables[static_cast<std::size_t>(k)])[md];
                // The three rows correspond to ctrl.simyears above, and the inner loop runs to the
                // same number. Change them together.
                ASSERT_EQ(column.size(), 3U);
                for (int ny = 0; ny < 3; ++ny) {
                    EXPECT_EQ(column[static_cast<std::size_t>(ny)], file_value(s, k, ny, md))
                        << s.keyword << " block " << k << " year " << ny;
                }
            }
        }
        std::string next;
        ASSERT_EQ(scan_value(ini, next), 0); // the INI lines of the tables were still read
        EXPECT_EQ(next, "NEXT") << s.keyword;
    }
}

TEST(MgmReaders, UnreadableTableLinePrintsItsMessage)
{
    scratch_dir dir;
    control_struct ctrl;
    ctrl.simyears = 2;
    for (const auto &s : sections()) {
        for (int k = 0; k < static_cast<int>(s.table_errors.size()); ++k) {
            file ini = open_text(dir / "m.ini", section_text(s, "1", k));
            records r;
            std::string out;
            console_capture cap(out);
            EXPECT_EQ(s.read(ini, ctrl, r), 1);
            // Three layers report in turn: the number reader, the table reader and the section
            // reader. The text is compared as a whole, so the order and the line breaks count too.
            EXPECT_EQ(out, "Error reading double value from " + ini.name +
                               "\nError reading management data (read_mgmarray)\n" +
                               s.table_errors[static_cast<std::size_t>(k)] + "\n")
                << s.keyword << " line " << k;
        }
    }
}

// Walks through the ways a section can fail before its tables are reached: a number other than 0
// or 1, a flag line that is absent, a file that cannot be opened, a wrong keyword and no keyword
// at all.
TEST(MgmReaders, FlagLineFailures)
{
    scratch_dir dir;
    control_struct ctrl;
    ctrl.simyears = 2;
    for (const auto &s : sections()) {
        const std::string kw = s.keyword;
        // The planting reader would stop at the banner without this, and its keyword and flag
        // would never be tested. In the last case the head is the whole text, so for the other
        // sections the INI file is empty.
        const std::string head = kw == "PLANTING" ? BANNER : "";
        struct flag_case {
            std::string text;
            int onscreen;
            std::string expected; // "%F" stands for the INI file name
        };
        // This file is deliberately never created, so the name is accepted as a file name and the
        // failure comes from opening it.
        const std::string missing = dir / "missing.mgm";
        const flag_case cases[] = {
            {head + kw + "\n2\n", 0,
             "Error: the flag of the " + kw +
                 " section must be 0, 1 or the name of a management file, found 2\n"},
            {head + kw + "\n-1\n", 0,
             "Error: the flag of the " + kw +
                 " section must be 0, 1 or the name of a management file, found -1\n"},
            {head + kw + "\n", 0,
             "Error reading int value from %F \nError reading string value from %F\nError "
             "reading " +
                 std::string(s.word) + " calculating file\n"},
            // A file name with on-screen output off prints only the integer reader's message.
            {section_text(s, missing), 0,
             "Error reading int value from %F \nCan't open " + missing + " for ascii read\n" +
                 s.open_error + "\n"},
            {head + "WRONG\n", 0, "Expecting keyword --> " + kw + " in file %F\n"},
            {head, 0,
             "Error reading string value from %F\nError reading keyword for control data\n"},
        };
        for (const auto &c : cases) {
            file ini = open_text(dir / "m.ini", c.text);
            ctrl.onscreen = c.onscreen;
            records r;
            std::string out;
            console_capture cap(out);
            EXPECT_EQ(s.read(ini, ctrl, r), 1) << kw;
            std::string expected = c.expected;
            // Each round searches from the start again, so messages that mention the file twice
            // are filled completely. The loop ends as long as the file name itself does not
            // contain the placeholder.
            for (auto p = expected.find("%F"); p != std::string::npos; p = expected.find("%F")) {
                expected.replace(p, 2, ini.name);
            }
            EXPECT_EQ(out, expected) << kw << ": " << c.text;
        }
    }
}

// The section's valid INI text (flag 1) with the value of event `md` on table line `k`
// replaced by `value`.
std::string section_with(const section_def &s, int k, int md, const std::string &value)
{
    std::string t = section_text(s, "1");
    std::string line;
    for (int m = 0; m < N_MGMDAYS; ++m) {
        line += number_text(ini_value(s, k, m)) + " ";
    }
    // The first match is the right one because the values of one table line do not occur on
    // another line of the section.
    const auto at = t.find(line);
    std::string changed;
    for (int m = 0; m < N_MGMDAYS; ++m) {
        changed += (m == md ? value : number_text(ini_value(s, k, m))) + " ";
    }
    return t.replace(at, line.size(), changed);
}

const section_def &section(const char *keyword)
{
    for (const auto &s : sections()) {
        if (std::string(s.keyword) == keyword) {
            return s;
        }
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so a valid reference
    // must still be returned. The first section serves as that fallback.
    ADD_FAILURE() << keyword;
    return sections().front();
}

// Line and column count from 0, and the row in the message is 0 because INI lines give a single
// row. The generated days are all non-negative, so every column holds an event and its values are
// checked.
TEST(MgmReaders, OutOfRangeEventValuesAreRefusedByTableColumnAndRow)
{
    struct range_case {
        const char *keyword;
        int line, column;
        const char *value;
        const char *message_tail; // after "Error in the <KEYWORD> section, table "
    };
    // One case per kind of limit; values of the other events as section_text writes them.
    const range_case cases[] = {
        {"PLANTING", 2, 3, "101",
         "\"carbon content of the seed (%)\", column 3, row 0: 101 is not within 0 and 100"},
        {"PLANTING", 1, 0, "-200", "\"seed quantity\", column 0, row 0: -200 is below 0"},
        {"THINNING", 1, 0, "1.5",
         "\"thinning rate (fraction)\", column 0, row 0: 1.5 is not within 0 and 1"},
        {"MOWING", 1, 6, "-0.5", "\"LAI left after the cut\", column 6, row 0: -0.5 is below 0"},
        {"GRAZING", 8, 2, "0",
         "\"carbon content of dry matter (%)\", column 2, row 0: 0 is not above 0 and at most "
         "100"},
        {"GRAZING", 3, 5, "-2", "\"stocking rate\", column 5, row 0: -2 is below 0"},
        {"GRAZING", 1, 4, "99",
         "\"last days of grazing\", column 4, row 0: 99 is not a day of the year from the "
         "first day 104 to 364"},
        {"HARVESTING", 2, 1, "150",
         "\"carried-off share of the harvest (%)\", column 1, row 0: 150 is not within 0 and "
         "100"},
        {"PLOUGHING", 2, 0, "2",
         "\"dissolution fraction of ploughed litter\", column 0, row 0: 2 is not within 0 and "
         "1"},
        {"FERTILIZING", 1, 0, "-100", "\"amount of fertilizer\", column 0, row 0: -100 is below 0"},
        {"FERTILIZING", 10, 6, "180",
         "\"utilized share of the fertilizer (%)\", column 6, row 0: 180 is not within 0 and "
         "100"},
        {"IRRIGATION", 0, 5, "365",
         "\"irrigation days\", column 5, row 0: 365 is not a day of the year (0 to 364, or "
         "negative for no event)"},
        {"IRRIGATION", 0, 2, "120.5",
         "\"irrigation days\", column 2, row 0: 120.5 is not a day of the year (0 to 364, or "
         "negative for no event)"},
    };
    scratch_dir dir;
    // The default simyears of 0 is enough here, since with flag 1 the row count does not depend on
    // it.
    control_struct ctrl;
    for (const auto &c : cases) {
        const section_def &s = section(c.keyword);
        file ini = open_text(dir / "m.ini", section_with(s, c.line, c.column, c.value));
        records r;
        std::string out;
        console_capture cap(out);
        EXPECT_EQ(s.read(ini, ctrl, r), 1) << c.keyword << " " << c.value;
        EXPECT_EQ(out, "Error in the " + std::string(c.keyword) + " section, table " +
                           c.message_tail + "\n");
    }
}

TEST(MgmReaders, ValuesOfColumnsWithoutAnEventAreNotChecked)
{
    scratch_dir dir;
    control_struct ctrl;
    // A negative day marks a column without event; with flag 0 no table is used.
    const std::string no_event = "IRRIGATION\n1\n120 -1 -1 -1 -1 -1 -1\n20 -5 0 0 0 0 0\n";
    // Day 400 and quantity -20 would both be refused with flag 1. They sit in column 0, so it is
    // the flag and not a negative day that lets them through.
    const std::string off = "IRRIGATION\n0\n400 -1 -1 -1 -1 -1 -1\n-20 0 0 0 0 0 0\n";
    for (const std::string &text : {no_event, off}) {
        file ini = open_text(dir / "m.ini", text);
        irrigation_struct IRG;
        std::string out;
        console_capture cap(out);
        EXPECT_EQ(irrigation_init(ini, ctrl, IRG), 0) << text;
        EXPECT_EQ(out, "");
    }
    // In a management file the row is the simulation year.
    const std::string mgm = dir / "irg.mgm";
    // Both years have an event in column 0, and the quantity is valid in year 0 and negative in
    // year 1. The expected message must therefore name row 1, which shows that rows count
    // simulation years from 0.
    test::write_text(mgm, "DAYS\n120 -1 -1 -1 -1 -1 -1\n130 -1 -1 -1 -1 -1 -1\n"
                          "WATER\n20 0 0 0 0 0 0\n-20 0 0 0 0 0 0\n");
    file ini = open_text(dir / "m.ini", "IRRIGATION\n" + mgm + "\n-1\n0\n");
    ctrl.simyears = 2;
    irrigation_struct IRG;
    std::string out;
    console_capture cap(out);
    EXPECT_EQ(irrigation_init(ini, ctrl, IRG), 1);
    EXPECT_EQ(out, int_error(ini) + "Error in the IRRIGATION section, table \"water applied\", "
                                    "column 0, row 1: -20 is below 0\n");
}

TEST(MgmReaders, MowingLaiLimitsMustNotBeNegativeInTheLaiMode)
{
    scratch_dir dir;
    control_struct ctrl;
    // The tables are valid, with one event on day 120, so the negative limit in the lines above
    // them is the sole reason for the refusal.
    const std::string tables = "120 -1 -1 -1 -1 -1 -1\n1.5 0 0 0 0 0 0\n80 0 0 0 0 0 0\n";
    file ini = open_text(dir / "m.ini", "MOWING\n1\n1\n3.0\n-1.5\n" + tables);
    mowing_struct MOW;
    std::string out;
    console_capture cap(out);
    EXPECT_EQ(mowing_init(ini, ctrl, MOW), 1);
    EXPECT_EQ(out, "Error in the MOWING section: the LAI limits of the LAI mode (3, -1.5) must "
                   "not be negative\n");
}

// "0_mow.txt" begins with a number but is a file name.
TEST(MgmReaders, FlagTokenThatIsNotAWholeNumberNamesAFile)
{
    scratch_dir dir;
    control_struct ctrl;
    ctrl.simyears = 2;
    for (const auto &s : sections()) {
        // Two sections suffice to cover both layouts: MOWING has parameter lines between the flag
        // and the tables, IRRIGATION has none.
        if (std::string(s.keyword) != "MOWING" && std::string(s.keyword) != "IRRIGATION") {
            continue;
        }
        // A parser that stopped at the first non-digit would take these as flags 0 and 1 and read
        // the section without an error. The names are opened exactly as written, without the
        // scratch directory, so the working directory must not contain files with these names.
        for (const char *token : {"0_mow.txt", "1.5"}) {
            file ini = open_text(dir / "m.ini", section_text(s, token));
            records r;
            std::string out;
            console_capture cap(out);
            EXPECT_EQ(s.read(ini, ctrl, r), 1);
            EXPECT_EQ(out, int_error(ini) + "Can't open " + token + " for ascii read\n" +
                               s.open_error + "\n")
                << s.keyword << " " << token;
        }
    }
}

TEST(MgmReaders, FertilizerWithoutNitrateIsWarnedAbout)
{
    // An application on day 90 (column 0) of 100 kg/ha with the given contents (%).
    const auto section = [](const char *nitrate, const char *ammonium, const char *carbon) {
        const std::string zeros = " 0 0 0 0 0 0\n";
        return "FERTILIZING\n1\n90 -1 -1 -1 -1 -1 -1\n100" + zeros + nitrate + zeros + ammonium +
               zeros + carbon + zeros + "25" + zeros + "25" + zeros + "25" + zeros + "25" + zeros +
               "0.5" + zeros + "80" + zeros + "0.01" + zeros;
    };
    const std::string warning = "WARNING: the fertilizer of column 0, row 0 holds no nitrate: its "
                                "ammonium and carbon do not reach the soil (fertilizing_init)\n";
    struct warn_case {
        std::string text;
        std::string expected;
    };
    const warn_case cases[] = {
        {section("0", "10", "0"), warning},
        {section("0", "0", "20"), warning},
        {section("0", "0", "0"), ""},    // nothing that could be lost
        {section("30", "10", "20"), ""}, // with nitrate everything reaches the soil
    };
    scratch_dir dir;
    control_struct ctrl;
    for (const auto &c : cases) {
        file ini = open_text(dir / "m.ini", c.text);
        fertilizing_struct FRZ;
        std::string out;
        console_capture cap(out);
        // The warning does not stop the run: the reader returns 0 in all four cases, and just the
        // printed text differs.
        EXPECT_EQ(fertilizing_init(ini, ctrl, FRZ), 0) << out;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(MgmReaders, ManagementBannerPrecedesPlanting)
{
    struct banner_case {
        const char *text;
        std::string expected; // "%F" stands for the INI file name
    };
    // The cases fail at successive points of the banner: its first line, its second line, a third
    // line that is one hyphen short, and a third line that is absent. The last has its own
    // message, unlike a file that ends after the banner, which is reported as a missing keyword
    // for control data.
    const banner_case cases[] = {
        {"PLANTING\n0\n", "Expecting keyword --> ------------------- in file %F\n"},
        {"-------------------\nMANAGEMENT\n",
         "Expecting keyword --> MANAGEMENT_SECTION in file %F\n"},
        {"-------------------\nMANAGEMENT_SECTION\n------------------\n",
         "Expecting keyword --> ------------------- in file %F\n"}, // 18 hyphens
        {"-------------------\nMANAGEMENT_SECTION\n",
         "Error reading string value from %F\nError reading keyword for management section\n"},
    };
    scratch_dir dir;
    control_struct ctrl;
    for (const auto &c : cases) {
        file ini = open_text(dir / "m.ini", c.text);
        planting_struct PLT;
        std::string out;
        console_capture cap(out);
        EXPECT_EQ(planting_init(ini, ctrl, PLT), 1);
        std::string expected = c.expected;
        for (auto p = expected.find("%F"); p != std::string::npos; p = expected.find("%F")) {
            expected.replace(p, 2, ini.name);
        }
        EXPECT_EQ(out, expected) << c.text;
    }
}

TEST(MgmReaders, MowingLaiModeLines)
{
    const std::string tables = "120 -1 -1 -1 -1 -1 -1\n1.5 -1 -1 -1 -1 -1 -1\n80 0 0 0 0 0 0\n";
    struct mow_case {
        std::string params;
        int status;
        // The part before the colon selects which number reader reports first, "int" or "double";
        // the part after it is the section's own message. For a successful case the string is
        // empty.
        std::string message;
    };
    const mow_case cases[] = {
        {"1  fixday_or_fixLAI_flag\n3.0\n1.25\n", 0, ""},
        {"one\n3.0\n1.25\n", 1, "int:Error reading fixday_or_fixLAI_flag\n"},
        {"1\nthree\n1.25\n", 1, "double:Error reading fixLAI_befMOW\n"},
        {"1\n3.0\nlow\n", 1, "double:Error reading fixLAI_aftMOW\n"},
    };
    scratch_dir dir;
    control_struct ctrl;
    for (const auto &c : cases) {
        file ini = open_text(dir / "m.ini", "MOWING\n1\n" + c.params + tables);
        mowing_struct MOW;
        std::string out;
        console_capture cap(out);
        EXPECT_EQ(mowing_init(ini, ctrl, MOW), c.status);
        if (c.status == 0) {
            EXPECT_EQ(out, "");
            EXPECT_EQ(MOW.fixday_or_fixLAI_flag, 1);
            EXPECT_EQ(MOW.fixLAI_befMOW, 3.0);
            EXPECT_EQ(MOW.fixLAI_aftMOW, 1.25);
            EXPECT_EQ(MOW.MOWdays_array[0][0], 120.0);
            EXPECT_EQ(MOW.transport_coeff_array[0][0], 80.0);
            // A successful case has no message to split, and the comparison below would demand a
            // number reader's error for it.
            continue;
        }
        const auto colon = c.message.find(':');
        const std::string type = c.message.substr(0, colon);
        // For "int:Error reading fixday_or_fixLAI_flag" the colon is at position 3, so the type is
        // "int" and the text from position 4 on follows the integer reader's line. The two
        // alternatives differ in the space before the line break.
        const std::string layer = type == "int"
                                      ? "Error reading int value from " + ini.name + " \n"
                                      : "Error reading double value from " + ini.name + "\n";
        EXPECT_EQ(out, layer + c.message.substr(colon + 1)) << c.params;
    }
}

TEST(MgmReaders, MalformedManagementFilesAreRejected)
{
    const std::string row = "120 -1 -1 -1 -1 -1 -1\n";
    const std::string block = "HEADER\n" + row + row; // two simulation years
    struct file_case {
        const char *what;
        std::string text;
        std::string expected; // "%M" stands for the management file name
    };
    // Words after the seventh value are a comment, while a further number is an eighth event and
    // an error. The year in that message counts from 0, so the second row is year 1. A surplus row
    // is reported for the block it follows, hence MOWdays_array, whereas a file that ends after
    // the first block fails at the next table, LAI_limit_array.
    const file_case cases[] = {
        {"comment after the seventh event",
         block + "LAI\n" + row + row + "T  transport\n" + "80 0 0 0 0 0 0 carried off\n" +
             "60 0 0 0 0 0 0\n",
         ""},
        {"eight events on a line", "HEADER\n" + row + "120 -1 -1 -1 -1 -1 -1 200\n",
         "Error: more than 7 events in the line of simulation year 1 of management file %M "
         "(read_mgmarray)\nError reading MOWdays_array\n"},
        {"three years in a block of two", block + row + "LAI\n",
         "Error: a block of management file %M holds more than 2 lines of events, one per "
         "simulation year (read_mgmarray)\nError reading MOWdays_array\n"},
        {"one year in a block of two", "HEADER\n" + row + "LAI\n" + row + row,
         "Error reading double value from %M\nError reading management data "
         "(read_mgmarray)\nError reading MOWdays_array\n"},
        {"six events on a line", "HEADER\n" + row + "120 -1 -1 -1 -1 -1\n" + row,
         "Error: fewer than 7 values in an event line of %M (read_mgmarray)\nError reading "
         "MOWdays_array\n"},
        {"empty file", "",
         "Error reading string value from %M\nError reading block header line of management "
         "file %M (read_mgmarray)\nError reading MOWdays_array\n"},
        {"file ends after the first block", block,
         "Error reading string value from %M\nError reading block header line of management "
         "file %M (read_mgmarray)\nError reading LAI_limit_array\n"},
    };
    scratch_dir dir;
    control_struct ctrl;
    ctrl.simyears = 2;
    const std::string mgm = dir / "mow.mgm";
    // The three mode lines are followed by one line per table. When the flag names a file, a
    // single number on each of these lines is enough, unlike with flag 1, where seven are
    // required.
    const std::string ini_text = "MOWING\n" + mgm + "\n0\n0\n0\n-1\n-1\n-1\n";
    for (const auto &c : cases) {
        test::write_text(mgm, c.text);
        file ini = open_text(dir / "m.ini", ini_text);
        mowing_struct MOW;
        std::string out;
        console_capture cap(out);
        const int status = mowing_init(ini, ctrl, MOW);
        // An empty expected text stands for success, so a new failing case must state its message
        // or it would be tested for status 0.
        EXPECT_EQ(status, c.expected.empty() ? 0 : 1) << c.what;
        // The flag line names a file, so the integer reader's message always comes first.
        std::string expected = "Error reading int value from " + ini.name + " \n" + c.expected;
        for (auto p = expected.find("%M"); p != std::string::npos; p = expected.find("%M")) {
            expected.replace(p, 2, mgm);
        }
        EXPECT_EQ(out, expected) << c.what;
        if (status == 0) {
            EXPECT_EQ(MOW.transport_coeff_array[0][0], 80.0);
            // The second index is the row, so this is the 60 of the second line in the transport
            // block, that is simulation year 1.
            EXPECT_EQ(MOW.transport_coeff_array[0][1], 60.0);
        }
    }
}

TEST(MgmReaders, ShortIniLineDoesNotBorrowFromTheNextLine)
{
    scratch_dir dir;
    // The first line holds six values; the seventh must not come from the line below.
    file ini = open_text(dir / "m.ini", "IRRIGATION\n1\n100 -1 -1 -1 -1 -1\n"
                                        "20 0 0 0 0 0 0\n20 0 0 0 0 0 0\n");
    control_struct ctrl;
    irrigation_struct IRG;
    std::string out;
    console_capture cap(out);
    EXPECT_EQ(irrigation_init(ini, ctrl, IRG), 1);
    EXPECT_EQ(out, "Error: fewer than 7 values in an event line of " + ini.name +
                       " (read_mgmarray)\nError reading IRGdays_array\n");
}

TEST(MgmReaders, FlagTwoNeedsSimulationYears)
{
    scratch_dir dir;
    const std::string mgm = dir / "irg.mgm";
    // The file exists and is well formed for one year, so the refusal comes from the row count of
    // 0 and not from opening or parsing it.
    test::write_text(mgm, "DAYS\n100 -1 -1 -1 -1 -1 -1\nQ\n20 0 0 0 0 0 0\n");
    file ini = open_text(dir / "m.ini", "IRRIGATION\n" + mgm + "\n-1\n0\n");
    control_struct ctrl; // simyears 0
    irrigation_struct IRG;
    std::string out;
    console_capture cap(out);
    EXPECT_EQ(irrigation_init(ini, ctrl, IRG), 1);
    EXPECT_EQ(out, "Error reading int value from " + ini.name +
                       " \nError: an event table needs at least one row, 0 requested "
                       "(read_mgmarray)\nError reading IRGdays_array\n");
}

// Fills some of the fields that carry state between simulation days with values other than their
// start values, and then expects each reader to have reset them. A default-constructed record
// could not show this, since it might hold the start values already.
TEST(MgmReaders, CarriedStateStartsEmpty)
{
    scratch_dir dir;
    control_struct ctrl;
    records r;
    r.PLT.afterPLT = 1;
    r.PLT.mgmd = 3;
    r.HRV.afterHRV = 1;
    r.PLG.PLG_pool_litr2n = 0.5;
    r.PLG.DC_act = 0.1;
    r.FRZ.FRZ_pool_act = 0.3;
    r.FRZ.UC_act = 0.8;
    r.GRZ.trampleff_act = 0.4;
    std::string text;
    for (const auto &s : sections()) {
        // All sections go into one text, with the banner in front of PLANTING. Each reader must
        // stop right after its last line, or the next one would not find its keyword.
        text += section_text(s, "1");
    }
    file ini = open_text(dir / "m.ini", text);
    for (const auto &s : sections()) {
        ASSERT_EQ(s.read(ini, ctrl, r), 0) << s.keyword;
    }
    EXPECT_EQ(r.PLT.afterPLT, 0);
    // The start value of mgmd is -1 and not 0, in contrast to the other fields checked here.
    EXPECT_EQ(r.PLT.mgmd, -1);
    EXPECT_EQ(r.HRV.afterHRV, 0);
    EXPECT_EQ(r.PLG.PLG_pool_litr2n, 0.0);
    EXPECT_EQ(r.PLG.DC_act, 0.0);
    EXPECT_EQ(r.FRZ.FRZ_pool_act, 0.0);
    EXPECT_EQ(r.FRZ.UC_act, 0.0);
    EXPECT_EQ(r.GRZ.trampleff_act, 0.0);
}

} // namespace
} // namespace zan
