// The file setting of a run: names under the run directory, INI and EPC value lines replaced in
// memory (as the readers count them, comments kept), and the refusals of lines a file does not
// have; the comma-separated tables of the batch program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_table.h"
#include "test_util.h"
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/run_files.h"

namespace zan {
namespace {

using test::scratch_dir;
using test::write_text;

const std::string INI_TEXT = "a free first line: TIME_DEFINE is no keyword here\n"
                             "\n"
                             "TIME_DEFINE\n"
                             "10      years of the weather file\n"
                             "\n"
                             "10      simulation years\n"
                             "\n"
                             "SITE\n"
                             "40 40 40 40 40 40 40   sand\n"
                             "689.0   elevation\n";

const std::string EPC_TEXT = "\n"
                             "ECOPHYS  title\n"
                             "1       ( 1) woody\n"
                             "\n"
                             "0.6     ( 2) ext_coef\n";

// Opens `name` (relative) in the run directory of `setting`, applies the overrides and returns
// the text the readers then see, or the console output when the overrides are refused.
std::string amended(const scratch_dir &dir, const std::string &name, const run_files &setting,
                    bool epc, int &status)
{
    std::string console;
    const console_capture capture(console);
    const run_files_scope scope(setting);
    file f;
    f.name = name;
    EXPECT_EQ(file_open(f, 'i'), 0) << dir.path();
    status = epc ? apply_epc_overrides(f) : apply_ini_overrides(f);
    if (status != 0) {
        return console;
    }
    std::string text;
    for (int c = std::fgetc(f.ptr.get()); c != EOF; c = std::fgetc(f.ptr.get())) {
        text.push_back(static_cast<char>(c));
    }
    return text;
}

TEST(RunFiles, OverridesReplaceTheValuesOfTheLineAsTheReadersCountIt)
{
    scratch_dir dir;
    write_text(dir / "site.ini", INI_TEXT);
    write_text(dir / "site.epc", EPC_TEXT);
    struct override_case {
        const char *what;
        bool epc;
        line_override o;
        std::string expected; // the amended text, or the message of the refusal
        int status;
    };
    auto ini_with = [](const std::string &from, const std::string &to) {
        std::string t = INI_TEXT;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const override_case cases[] = {
        {"second value line, blank lines skipped",
         false,
         {"TIME_DEFINE", 2, "3"},
         ini_with("10      simulation", "3      simulation"),
         0},
        {"all seven layer values",
         false,
         {"SITE", 1, "20 20 20 20 20 20 20"},
         ini_with("40 40 40 40 40 40 40   sand", "20 20 20 20 20 20 20   sand"),
         0},
        {"a longer value keeps the comment",
         false,
         {"SITE", 2, "1234.5678"},
         ini_with("689.0   elevation", "1234.5678   elevation"),
         0},
        {"past the section's value lines",
         false,
         {"TIME_DEFINE", 3, "1"},
         "Error in override ini:TIME_DEFINE:3: section TIME_DEFINE of site.ini has 2 value "
         "lines\n",
         1},
        {"no such section",
         false,
         {"CO2_CONTROL", 1, "1"},
         "Error in override ini:CO2_CONTROL:1: site.ini has no section CO2_CONTROL\n",
         1},
        {"EPC line after a blank line",
         true,
         {"", 2, "0.55"},
         "\nECOPHYS  title\n1       ( 1) woody\n\n0.55     ( 2) ext_coef\n",
         0},
        {"EPC line past the end",
         true,
         {"", 3, "1"},
         "Error in override epc:3: site.epc has 2 value lines\n",
         1},
    };
    for (const override_case &c : cases) {
        run_files setting;
        setting.run_dir = dir.path().string();
        (c.epc ? setting.epc_overrides : setting.ini_overrides).push_back(c.o);
        int status = -1;
        EXPECT_EQ(amended(dir, c.epc ? "site.epc" : "site.ini", setting, c.epc, status), c.expected)
            << c.what;
        EXPECT_EQ(status, c.status) << c.what;
    }
    // Without a setting relative names are the working directory's.
    EXPECT_EQ(run_path("site.ini"), "site.ini");
}

TEST(RunFiles, RelativeNamesResolveUnderTheRunDirectoryOfTheirThread)
{
    run_files setting;
    setting.run_dir = "/data/site";
    const run_files_scope scope(setting);
    EXPECT_EQ(run_path("out/a.log"), "/data/site/out/a.log");
    EXPECT_EQ(run_path("/abs/a.log"), "/abs/a.log");
    {
        run_files inner;
        inner.run_dir = "rel/";
        const run_files_scope nested(inner);
        EXPECT_EQ(run_path("a.ini"), "rel/a.ini");
    }
    EXPECT_EQ(run_path("a.ini"), "/data/site/a.ini");
}

TEST(CsvTable, QuotedFieldsRoundTrip)
{
    const std::vector<batch::csv_row> rows = {
        {"id", "message"},
        {"a,b", "Error: \"x\" not found"},
        {"multi\nline", " padded "},
        {"", "plain"},
    };
    std::string text;
    for (const auto &r : rows) {
        text += batch::csv_line(r);
    }
    EXPECT_EQ(text, "id,message\n\"a,b\",\"Error: \"\"x\"\" not found\"\n\"multi\nline\","
                    "\" padded \"\n,plain\n");
    std::vector<batch::csv_row> back;
    std::string error;
    ASSERT_EQ(batch::parse_csv(text, back, error), 0) << error;
    EXPECT_EQ(back, rows);
    // Line ends written by spreadsheets on other systems, and blank lines, read the same.
    ASSERT_EQ(batch::parse_csv("id,ini\r\n\r\na, b.ini \r\n", back, error), 0) << error;
    EXPECT_EQ(back, (std::vector<batch::csv_row>{{"id", "ini"}, {"a", "b.ini"}}));
    EXPECT_EQ(batch::parse_csv("id,ini\n\"a,b.ini\n", back, error), 1);
}

} // namespace
} // namespace zan
