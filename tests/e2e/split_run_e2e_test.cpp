// A run split in two equals the unbroken run: N years writing the restart record and its
// companion state, then M years from them, give the same daily outputs byte for byte as N + M
// years in one run, for each soil temperature and soil water method on an example site.
// Without the companion (or with one of another record) the restarted run starts its
// day-to-day variables afresh, as it always did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"
#include "test_util.h"
#include "zan/output_map.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

constexpr int DAYS = 365;
constexpr int FIRST_YEARS = 2; // N: years of the first part
constexpr int LATER_YEARS = 1; // M: years continued from the restart record

// Every output code whose value a continued run can reproduce: all variables except the
// run-long sums (sources, sinks and cumulative totals start again in every run) and the
// inputs of the photosynthesis routine, which keep the values of the last day with
// photosynthesis only for display.
std::vector<int> comparable_codes()
{
    std::vector<int> codes;
    std::istringstream csv(output_codes_csv());
    std::string line;
    std::getline(csv, line); // header
    while (std::getline(csv, line)) {
        const auto c1 = line.find(',');
        const auto c2 = line.find(',', c1 + 1);
        const auto c3 = line.find(',', c2 + 1);
        const std::string record = line.substr(c1 + 1, c2 - c1 - 1);
        const std::string field = line.substr(c2 + 1, c3 - c2 - 1);
        const bool run_sum = field.find("src") != std::string::npos ||
                             field.find("snk") != std::string::npos || field.rfind("cum_", 0) == 0;
        if (run_sum || record.rfind("psn_struct", 0) == 0) {
            continue;
        }
        codes.push_back(std::stoi(line.substr(0, c1)));
    }
    return codes;
}

// Replaces the first token of the line that follows `keyword` by `offset` lines.
void set_after(std::string &text, const std::string &keyword, int offset, const std::string &value)
{
    std::size_t at = text.find("\n" + keyword + "\n");
    ASSERT_NE(at, std::string::npos) << keyword;
    at += 1;
    for (int i = 0; i < offset; ++i) {
        at = text.find('\n', at) + 1;
    }
    const std::size_t end = text.find_first_of(" \n", at);
    text.replace(at, end - at, value);
}

// Replaces the first token of line `line` (counted from 1) of `text`.
void set_line(std::string &text, int line, const std::string &value)
{
    std::size_t at = 0;
    for (int i = 1; i < line; ++i) {
        at = text.find('\n', at) + 1;
    }
    const std::size_t end = text.find_first_of(" \n", at);
    text.replace(at, end - at, value);
}

struct part {
    std::string name; // output prefix and INI name
    int years = 0;
    int read_restart = 0;
    int write_restart = 0;
    std::string restart_out = "first.rst";
};

// The example site CH-Lae with the given soil methods and the comparable daily codes, no other
// binary output, the record's weather year kept.
std::string site_ini(const std::string &base, const part &p, const std::vector<int> &codes)
{
    std::string ini = base;
    set_after(ini, "RESTART", 1, std::to_string(p.read_restart));
    set_after(ini, "RESTART", 2, std::to_string(p.write_restart));
    set_after(ini, "RESTART", 3, "1");
    set_after(ini, "RESTART", 4, "first.rst");
    set_after(ini, "RESTART", 5, p.restart_out);
    set_after(ini, "TIME_DEFINE", 2, std::to_string(p.years));
    set_after(ini, "EPC_FILE", 1, "site.epc");
    set_after(ini, "OUTPUT_CONTROL", 1, p.name);
    for (int k = 4; k <= 6; ++k) {
        set_after(ini, "OUTPUT_CONTROL", k, "0");
    }
    const std::size_t from = ini.find("\nDAILY_OUTPUT\n");
    const std::size_t to = ini.find("\nANNUAL_OUTPUT\n");
    std::string daily = "\nDAILY_OUTPUT\n" + std::to_string(codes.size()) + "\n";
    for (int code : codes) {
        daily += std::to_string(code) + "\n";
    }
    ini.replace(from, to - from, daily);
    return ini;
}

struct methods {
    int stcm; // soil temperature: 0 empirical profile, 1 damped annual wave
    int shcm; // soil water: 0 Richards, 1 tipping bucket with diffusion, 2 without
};

TEST(SplitRun, EqualsTheUnbrokenRunForEverySoilMethod)
{
    const std::string example = std::string(ZAN_SOURCE_DIR) + "/examples/ch_lae/";
    const std::string base_ini = test::read_text(example + "ch_lae.ini");
    const std::string base_epc = test::read_text(example + "beech.epc");
    const std::vector<int> codes = comparable_codes();
    const std::size_t per_day = codes.size();
    const std::size_t first_part = FIRST_YEARS * DAYS * per_day;
    const std::size_t tsoil0 = static_cast<std::size_t>(std::find(codes.begin(), codes.end(), 651) -
                                                        codes.begin()); // top-layer temperature
    ASSERT_LT(tsoil0, per_day);

    const methods cases[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
    for (const methods &m : cases) {
        const std::string name =
            "STCM_flag " + std::to_string(m.stcm) + ", SHCM_flag " + std::to_string(m.shcm);
        SCOPED_TRACE(name);
        test::scratch_dir dir;
        std::string epc = base_epc;
        set_line(epc, 9, std::to_string(m.shcm));
        set_line(epc, 11, std::to_string(m.stcm));
        test::write_text(dir / "site.epc", epc);
        fs::copy_file(example + "ch_lae.met", dir.path() / "ch_lae.met");
        auto run = [&](const part &p) {
            test::write_text(dir / (p.name + ".ini"), site_ini(base_ini, p, codes));
            return test::run_pointzan(dir.path().string(), p.name + ".ini");
        };

        const test::run_result whole = run({"whole", FIRST_YEARS + LATER_YEARS, 0, 0});
        ASSERT_EQ(whole.exit_code, 0) << whole.output;
        const test::run_result first = run({"first", FIRST_YEARS, 0, 1});
        ASSERT_EQ(first.exit_code, 0) << first.output;
        ASSERT_TRUE(fs::exists(dir.path() / "first.rst.state"));
        const test::run_result later = run({"later", LATER_YEARS, 1, 0});
        ASSERT_EQ(later.exit_code, 0) << later.output;
        EXPECT_EQ(later.output, "");

        const std::string unbroken = test::read_text(dir / "whole.dayout");
        const std::string continued = test::read_text(dir / "later.dayout");
        ASSERT_EQ(unbroken.size(), (first_part + LATER_YEARS * DAYS * per_day) * 8);
        ASSERT_EQ(continued.size(), LATER_YEARS * DAYS * per_day * 8);
        const std::string tail = unbroken.substr(first_part * 8);
        if (tail != continued) {
            for (std::size_t i = 0; i < continued.size(); i += 8) {
                if (tail.compare(i, 8, continued, i, 8) != 0) {
                    const std::size_t value = i / 8;
                    ADD_FAILURE() << "first difference: code " << codes[value % per_day]
                                  << " on day " << value / per_day;
                    break;
                }
            }
        }

        // Without the companion the continued run starts its day-to-day variables afresh and
        // departs from the unbroken run (with the empirical soil temperature profile from the
        // first day on, in the top layer's temperature). A companion of another record is
        // ignored with a warning, and the run is the same as without one.
        fs::rename(dir.path() / "first.rst.state", dir.path() / "saved.state");
        const test::run_result fresh = run({"fresh", LATER_YEARS, 1, 0});
        ASSERT_EQ(fresh.exit_code, 0) << fresh.output;
        EXPECT_EQ(fresh.output, "");
        const std::string afresh = test::read_text(dir / "fresh.dayout");
        ASSERT_EQ(afresh.size(), continued.size());
        EXPECT_FALSE(afresh == continued) << "the companion made no difference";
        if (m.stcm == 0) {
            EXPECT_NE(afresh.compare(tsoil0 * 8, 8, continued, tsoil0 * 8, 8), 0);
        }

        const test::run_result another = run({"another", LATER_YEARS, 0, 1, "other.rst"});
        ASSERT_EQ(another.exit_code, 0) << another.output;
        fs::copy_file(dir.path() / "other.rst.state", dir.path() / "first.rst.state");
        const test::run_result ignored = run({"ignored", LATER_YEARS, 1, 0});
        ASSERT_EQ(ignored.exit_code, 0) << ignored.output;
        EXPECT_EQ(ignored.output, "WARNING: the restart state file first.rst.state belongs to "
                                  "another restart record than first.rst and is ignored\n");
        EXPECT_TRUE(test::read_text(dir / "ignored.dayout") == afresh);
    }
}

} // namespace
} // namespace zan
