// Replays every file of the fuzz corpus (fuzz/corpus/<target>/) through its fuzz target, so
// that the normal and the sanitizer builds read every input the fuzzers were seeded with or
// found. A file's name states its outcome: "ok-..." must be read in whole by the readers,
// "bad-..." must be rejected (and the target aborts on a rejection that printed no message).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "test_util.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

using target_function = int (*)(const std::uint8_t *, std::size_t);

struct fuzz_target {
    const char *corpus; // directory under fuzz/corpus
    target_function run;
};

const fuzz_target TARGETS[] = {
    {"ini", fuzz_ini},
    {"epc", fuzz_epc},
    {"weather", fuzz_weather},
    {"restart", fuzz_restart},
};

void PrintTo(const fuzz_target &target, std::ostream *os)
{
    *os << target.corpus;
}

int run_target(target_function run, const std::string &input)
{
    return run(reinterpret_cast<const std::uint8_t *>(input.data()), input.size());
}

std::vector<fs::path> corpus_files(const std::string &corpus)
{
    std::vector<fs::path> files;
    for (const auto &entry : fs::directory_iterator(fs::path(ZAN_FUZZ_CORPUS_DIR) / corpus)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool starts_with(const std::string &text, const char *prefix)
{
    return text.rfind(prefix, 0) == 0;
}

class FuzzCorpus : public ::testing::TestWithParam<fuzz_target> {};

TEST_P(FuzzCorpus, EveryFileHasTheOutcomeItsNameStates)
{
    const fuzz_target &target = GetParam();
    int accepted = 0;
    int rejected = 0;
    for (const fs::path &path : corpus_files(target.corpus)) {
        const std::string name = path.filename().string();
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(fs::is_regular_file(path));
        ASSERT_TRUE(starts_with(name, "ok-") || starts_with(name, "bad-"))
            << "a corpus file is named ok-... or bad-...";
        const int expected = starts_with(name, "ok-") ? 0 : 1;
        EXPECT_EQ(run_target(target.run, test::read_text(path.string())), expected);
        (expected == 0 ? accepted : rejected) += 1;
    }
    // Without an accepted seed the fuzzer starts outside the readers' happy path.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(rejected, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(TARGETS),
                         [](const ::testing::TestParamInfo<fuzz_target> &param) {
                             return std::string(param.param.corpus);
                         });

TEST(FuzzCorpusLayout, HoldsOneDirectoryPerTarget)
{
    for (const auto &entry : fs::directory_iterator(ZAN_FUZZ_CORPUS_DIR)) {
        const std::string name = entry.path().filename().string();
        const bool known = std::any_of(std::begin(TARGETS), std::end(TARGETS),
                                       [&](const fuzz_target &t) { return name == t.corpus; });
        EXPECT_TRUE(entry.is_directory() && known) << entry.path();
    }
}

// The INI target keeps every file the readers open or create inside its scratch directory: an
// INI text that could name a file elsewhere is no input of it, whatever follows.
TEST(FuzzIniTarget, RefusesNamesThatCouldLeaveItsDirectory)
{
    struct name_case {
        const char *ini;
        int expected;
    };
    const name_case cases[] = {
        {"MET_INPUT\n/etc/hostname\n", fuzz::NOT_AN_INPUT},   // absolute name
        {"MET_INPUT\n  ../site.met\n", fuzz::NOT_AN_INPUT},   // parent directory
        {"MET_INPUT\n12/etc/hostname\n", fuzz::NOT_AN_INPUT}, // name behind a number read
        {"/\n", fuzz::NOT_AN_INPUT},                          // at the start of the file
        {"x\n#FILE ../escape\ntext\n", fuzz::NOT_AN_INPUT},   // extra file outside
        {"x\n#FILE a\n1\n#FILE a\n2\n", fuzz::NOT_AN_INPUT},  // the same extra file twice
        {"x\n#FILE fuzz.ini\n1\n", fuzz::NOT_AN_INPUT},       // the INI file as an extra file
        {"header (kgC/m2)\nMET_INPUT\nnone.met\n", 1},        // '/' inside a comment word
    };
    for (const name_case &c : cases) {
        SCOPED_TRACE(c.ini);
        EXPECT_EQ(run_target(fuzz_ini, c.ini), c.expected);
    }
}

} // namespace
} // namespace zan
