// The ecophysiological constants reader: the fixture file read end to end with every
// conversion and derived litter fraction, the message of every unreadable line, the
// consistency checks, the optional annual files and the bundled example files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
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

// The tolerance is absolute. Near 9999 neighbouring doubles lie about 1.8e-12 apart, so the C:N
// entries of that size must match to the last bit, while a fraction such as 0.24 may carry the
// rounding of the few operations behind it.
constexpr double EXACT = 1e-12; // tolerance of hand-computed decimal values

// Runs a block with the working directory set to `dir`, where the annual files are looked for.
class working_dir {
public:
    // previous_ is filled in the initializer list, before the body changes the directory; in the
    // other order the destructor would go back to dir instead of the place the caller started
    // from. The working directory belongs to the whole process, so no other thread may depend on
    // it while an object of this type lives.
    explicit working_dir(const std::filesystem::path &dir)
        : previous_(std::filesystem::current_path())
    {
        // This overload throws when dir cannot be entered. The destructor does not run then, and
        // nothing needs restoring because the directory has not changed.
        std::filesystem::current_path(dir);
    }
    // Restoring in the destructor also covers the case where the guarded block is left by an
    // exception, so one failing test does not move the working directory of the tests after it.
    ~working_dir() { std::filesystem::current_path(previous_); }
    // A copy would restore the directory a second time, at a moment its owner does not expect, so
    // copying is ruled out.
    working_dir(const working_dir &) = delete;
    working_dir &operator=(const working_dir &) = delete;

private:
    // current_path() returns an absolute path, so going back works from whatever directory the
    // block ends in.
    std::filesystem::path previous_;
};

// Cuts text at each '\n' and drops that character. Blank lines stay as empty strings, so that an
// index still counts lines of the file, but a final newline adds no empty element: "a\n\nb\n"
// gives "a", "", "b". Empty text gives an empty vector.
std::vector<std::string> split_lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // On a last line without a newline, end is npos and the length becomes a huge number;
        // substr cuts it down to the rest of the text.
        lines.push_back(text.substr(start, end - start));
        // The npos case has to be handled apart: npos + 1 wraps round to 0 and the loop would
        // start over without end.
        start = (end == std::string::npos) ? text.size() : end + 1;
    }
    return lines;
}

// Joins the first count lines, or all of them when count is larger than the vector. Each line gets
// a newline, the last one too, so a file whose final line had none comes back with one.
std::string join_lines(const std::vector<std::string> &lines, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) {
        text += lines[i] + "\n";
    }
    return text;
}

// The fixture's text lines: the ECOPHYS line, then value line n at index n.
std::vector<std::string> fixture_lines()
{
    // The file is read again on each call, so callers may change the lines they get. Value line n
    // sits at index n only as long as the keyword takes exactly one line and no blank or extra
    // line stands before or between the values.
    return split_lines(read_text(std::string(ZAN_TEST_DATA_DIR) + "/epc/fixture.epc"));
}

using line_changes = std::vector<std::pair<int, std::string>>;

// The fixture with the value (first token) of some value lines replaced.
std::string fixture_with(const line_changes &changes)
{
    // Works on a fresh copy of the fixture, so cases do not affect each other. An empty list of
    // changes gives the fixture as it is, apart from a newline ensured at its end.
    std::vector<std::string> lines = fixture_lines();
    for (const auto &[n, value] : changes) {
        // at() throws for a number past the end of the fixture, and a negative number turns into a
        // huge index and throws as well, so a mistyped line number stops the test instead of
        // changing some other memory.
        std::string &line = lines.at(static_cast<std::size_t>(n));
        // Keeps all from the first space on, so "0.3 text" with the new value "1" becomes "1
        // text". The line has to begin with its value and have a space after it: with a leading
        // space the old value would stay behind the new one, and with no space at all substr would
        // throw.
        line = value + line.substr(line.find(' '));
    }
    return join_lines(lines, lines.size());
}

// The fixture cut after its first n value lines.
std::string fixture_upto(int n)
{
    // The extra 1 counts the ECOPHYS line at index 0. With n = 0 the text holds the keyword and no
    // value.
    return join_lines(fixture_lines(), static_cast<std::size_t>(n) + 1);
}

// All that one call of epc_init leaves behind. The status starts at -1, which differs from both
// the 0 and the 1 the tests expect, and the structs are value-initialized so that a constant that
// was not read can be told by its zero.
struct epc_result {
    int status = -1;
    std::string out;
    epconst_struct epc{};
    control_struct ctrl{};
};

// Runs epc_init on the given initialization text with dir as the working directory, which makes
// dir the place where a test puts annual files. Since the file is opened after the directory
// change, the path of dir has to be absolute.
epc_result run_ini(const scratch_dir &dir, const std::string &ini_text, int spinup = 0,
                   int simyears = 3)
{
    epc_result r;
    // Both control values must be in place before the call: spinup decides between the transient
    // and the normal annual files, and simyears is the number of yearly values wanted from them.
    r.ctrl.spinup = spinup;
    r.ctrl.simyears = simyears;
    working_dir cwd(dir.path());
    file ini = open_text(dir / "test.ini", ini_text);
    {
        // The capture is given r.out and lives only in this block, so it has ended before r is
        // returned, and output the test itself makes later is not mixed in.
        console_capture capture(r.out);
        r.status = epc_init(ini, r.epc, r.ctrl);
    }
    return r;
}

// Writes the constants text to dir and runs an initialization section that points to it. The
// optional arguments go straight to run_ini; the default of three years matters only when an
// annual file is present.
epc_result run_epc(const scratch_dir &dir, const std::string &epc_text, int spinup = 0,
                   int simyears = 3)
{
    write_text(dir / "test.epc", epc_text);
    // The words after EPC_FILE check in passing that text behind the keyword on its line is
    // ignored; the file name is taken from the next line. The section tests use the bare keyword.
    return run_ini(dir, "EPC_FILE   the constants file\n" + (dir / "test.epc") + "\n", spinup,
                   simyears);
}

TEST(EpcInit, ReadsTheFixtureEndToEnd)
{
    // A new scratch directory holds no annual files, which is what the flag and array checks at
    // the end of this test rely on.
    scratch_dir dir;
    const epc_result r = run_epc(dir, fixture_with({}));
    // A failed reading leaves later constants unset, so the test stops here with the captured
    // message instead of reporting a long row of wrong fields.
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    const epconst_struct &e = r.epc;
    // Expected values: the fixture's lines as written, except where a comment names the
    // conversion (hand-computed).
    const std::vector<std::pair<double, double>> fields = {
        {e.woody, 1},
        {e.evergreen, 0},
        {e.c3_flag, 1},
        {e.phenology_flag, 0},
        {e.q10depend_flag, 1},
        {e.acclimation_flag, 3},
        {e.CO2conduct_flag, 1},
        {e.SHCM_flag, 2},
        {e.discretlevel_Richards, 4},
        {e.STCM_flag, 1},
        {e.onday, 110},
        {e.offday, 290},
        {e.transfer_pdays, 0.3},
        {e.litfall_pdays, 0.2},
        {e.base_temp, 5},
        {e.GDD_fruitalloc, 900},
        {e.GDD_maturity, 1700},
        {e.leaf_turnover, 1.0}, // 0.3 read; deciduous leaves all fall every year
        {e.froot_turnover, 1.0},
        {e.fruit_turnover, 1.0},
        {e.softstem_turnover, 1.0},
        {e.livewood_turnover, 0.7},
        {e.daily_mortality_turnover, 0.0001}, // 0.0365 / 365
        {e.daily_fire_turnover, 0.0002},      // 0.073 / 365
        {e.alloc_frootc_leafc, 1.1},
        {e.alloc_fruitc_leafc, 0.0},
        {e.alloc_softstemc_leafc, 0.0},
        {e.alloc_newstemc_newleafc, 2.2},
        {e.alloc_newlivewoodc_newwoodc, 0.16},
        {e.alloc_crootc_stemc, 0.29},
        {e.alloc_prop_curgrowth, 0.55},
        {e.leaf_cn, 24.0},
        {e.leaflitr_cn, 48.0},
        {e.froot_cn, 42.0},
        {e.fruit_cn, 9999.0},    // 0 read (below leaf C:N, accepted without fruit growth)
        {e.softstem_cn, 9999.0}, // 0 read
        {e.livewood_cn, 50.0},
        {e.deadwood_cn, 442.0},
        // Leaf litter: labile 0.2, cellulose 0.5, lignin 0.3; ratio 0.6 gives a shielded
        // share 3.2 * (0.6 - 0.45) = 0.48 of the cellulose.
        {e.leaflitr_flab, 0.2},
        {e.leaflitr_fucel, 0.26},
        {e.leaflitr_fscel, 0.24},
        {e.leaflitr_flig, 0.3},
        // Fine roots: labile 0.3, cellulose 0.5, lignin 0.2; ratio 0.4 shields nothing.
        {e.frootlitr_flab, 0.3},
        {e.frootlitr_fucel, 0.5},
        {e.frootlitr_fscel, 0.0},
        {e.frootlitr_flig, 0.2},
        // Fruit: labile 0.4, cellulose 0.3, lignin 0.3; ratio 1 shields 0.8 of it.
        {e.fruitlitr_flab, 0.4},
        {e.fruitlitr_fucel, 0.06},
        {e.fruitlitr_fscel, 0.24},
        {e.fruitlitr_flig, 0.3},
        // Soft stems: labile 0.6, no cellulose, lignin 0.4.
        {e.softstemlitr_flab, 0.6},
        {e.softstemlitr_fucel, 0.0},
        {e.softstemlitr_fscel, 0.0},
        {e.softstemlitr_flig, 0.4},
        // Dead wood: cellulose 0.6, lignin 0.4; ratio 2/3 shields 3.2 * (2/3 - 0.45) = 0.69333.
        {e.deadwood_fucel, 0.184},
        {e.deadwood_fscel, 0.416},
        {e.deadwood_flig, 0.4},
        {e.int_coef, 0.021},
        {e.ext_coef, 0.55},
        {e.lai_ratio, 2.6},
        {e.avg_proj_sla, 31.0},
        {e.sla_ratio, 1.7},
        {e.flnr, 0.085},
        {e.flnp, 0.03},
        {e.gl_smax, 0.006},
        {e.gl_c, 0.00005},
        {e.gl_bl, 0.02},
        {e.relVWC_crit1, 0.72},
        {e.relVWC_crit2, 0.96},
        {e.PSI_crit1, -9999.0},
        {e.PSI_crit2, -9999.0},
        {e.vpd_open, 800.0},
        {e.vpd_close, 3700.0},
        {e.mort_SNSC_abovebiom, 0.011},
        {e.mort_SNSC_belowbiom, 0.006},
        {e.mort_SNSC_leafphen, 0.07},
        {e.mort_SNSC_to_litter, 0.012},
        {e.mort_CnW_to_litter, 0.025},
        {e.denitrif_prop, 0.015},
        {e.bulkN_denitrif_prop_WET, 0.06},
        {e.bulkN_denitrif_prop_DRY, 0.002},
        {e.mobilen_prop, 0.45},
        {e.nfix, 0.0003},
        {e.storage_MGMmort, 0.9},
        {e.m_soilstress_crit, 0.4},
        {e.n_stressdays_crit, 27},
        {e.max_rootzone_depth, 1.6},
        {e.rootdistrib_param, 3.67},
        {e.maturity_coeff, 0.8},
        {e.GR_ratio, 0.31},
        {e.c_param_tsoil, 1.1},
        {e.mrpern, 0.218},
        {e.rfl1s1, 0.39},
        {e.rfl2s2, 0.55},
        {e.rfl4s3, 0.29},
        {e.rfs1s2, 0.28},
        {e.rfs2s3, 0.46},
        {e.rfs3s4, 0.55},
        {e.kl1_base, 0.051},
        {e.kl2_base, 0.0082},
        {e.kl4_base, 0.0031},
        {e.ks1_base, 0.016},
        {e.ks2_base, 0.0026},
        {e.ks3_base, 0.00051},
        {e.ks4_base, 0.00011},
        {e.kfrag_base, 0.0007},
        {e.N_pCNR1, 25.0},
        {e.N_pCNR2, 0.15},
        {e.N_pVWC1, 0.0012},
        {e.N_pVWC2, 0.61},
        {e.N_pVWC3, 1.27},
        {e.N_pVWC4, 2.84},
        {e.N_pTS, 0.08},
        {e.C_pBD1, -400.0},
        {e.C_pBD2, 2.0},
        {e.C_pVWC1, 0.01},
        {e.C_pVWC2, 0.3},
        {e.C_pVWC3, 1.2},
        {e.C_pVWC4, 1.5},
        {e.C_pTS, 0.03},
    };
    // The pairs hold the value read first and the expected one second, with integer flags turned
    // into doubles so that one loop can compare all. The number in a failure message counts table
    // rows from 0: field 0 is woody and field 17 is leaf_turnover.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_NEAR(fields[i].first, fields[i].second, EXACT) << "field " << i << " of the table";
    }
    // No annual file in the working directory: none is used.
    EXPECT_EQ(r.ctrl.varSGS_flag, 0);
    EXPECT_EQ(r.ctrl.varEGS_flag, 0);
    EXPECT_EQ(r.ctrl.varWPM_flag, 0);
    EXPECT_EQ(r.ctrl.varMSC_flag, 0);
    EXPECT_TRUE(e.sgs_array.empty() && e.egs_array.empty() && e.wpm_array.empty() &&
                e.msc_array.empty());
}

// Values that lie just on the permitted side of a check, or that take a special branch of a
// conversion. Each case must load without a message; the matching values just beyond the bounds
// are in InconsistentValuesStopTheReading.
TEST(EpcInit, AcceptedEdgeValues)
{
    struct edge_case {
        const char *what;
        line_changes changes;
        // Looks only at the constants that the changed lines affect; the rest is covered by the
        // end-to-end test.
        std::function<void(const epconst_struct &)> expect;
    };
    // Expected values hand-computed from the changed lines.
    const std::vector<edge_case> cases = {
        {"evergreen keeps its turnover for all four compartments",
         {{2, "1"}},
         [](const epconst_struct &e) {
             EXPECT_DOUBLE_EQ(e.leaf_turnover, 0.3);
             EXPECT_DOUBLE_EQ(e.froot_turnover, 0.3);
             EXPECT_DOUBLE_EQ(e.fruit_turnover, 0.3);
             EXPECT_DOUBLE_EQ(e.softstem_turnover, 0.3);
         }},
        {"lignin 0.35 to cellulose 0.5 is a ratio of 0.7: 0.8 shielded",
         {{36, "0.15"}},
         [](const epconst_struct &e) {
             // Labile 0.15 and cellulose 0.5 leave 1 - 0.5 - 0.15 = 0.35 lignin. The ratio 0.35 /
             // 0.5 = 0.7 gives a shielded share of 3.2 * (0.7 - 0.45) = 0.8, so 0.4 of the
             // cellulose is shielded and 0.1 is not.
             EXPECT_NEAR(e.leaflitr_fscel, 0.4, EXACT);
             EXPECT_NEAR(e.leaflitr_fucel, 0.1, EXACT);
             EXPECT_NEAR(e.leaflitr_flig, 0.35, EXACT);
         }},
        {"lignin 0.18 to cellulose 0.4 is a ratio of 0.45: nothing shielded",
         {{36, "0.42"}, {37, "0.4"}},
         [](const epconst_struct &e) {
             // The ratio lies right at the threshold, where 3.2 * (0.45 - 0.45) is 0. A tolerance
             // is needed because 1 - 0.4 - 0.42 is not exactly 0.18 in binary, so the result may
             // fall a hair to either side.
             EXPECT_NEAR(e.leaflitr_fscel, 0.0, EXACT);
             EXPECT_NEAR(e.leaflitr_fucel, 0.4, EXACT);
         }},
        {"labile and cellulose filling the litter leave no lignin",
         {{36, "0.5"}, {37, "0.5"}},
         [](const epconst_struct &e) {
             // 0.5 has an exact binary form, so the lignin left over is a true 0 and not a tiny
             // negative number that the check for negative shares could refuse.
             EXPECT_DOUBLE_EQ(e.leaflitr_flig, 0.0);
             EXPECT_DOUBLE_EQ(e.leaflitr_fucel, 0.5);
             EXPECT_DOUBLE_EQ(e.leaflitr_fscel, 0.0);
         }},
        {"dead wood of pure cellulose",
         {{44, "1"}},
         [](const epconst_struct &e) {
             // Dead wood has no labile part, so its lignin is 1 - cellulose. With 1 read for
             // cellulose the lignin ratio is 0 and nothing is shielded.
             EXPECT_DOUBLE_EQ(e.deadwood_flig, 0.0);
             EXPECT_DOUBLE_EQ(e.deadwood_fucel, 1.0);
             EXPECT_DOUBLE_EQ(e.deadwood_fscel, 0.0);
         }},
        {"dead wood without cellulose",
         {{44, "0"}},
         [](const epconst_struct &e) {
             // Without cellulose the ratio of lignin to cellulose has a zero divisor. The expected
             // zeros make sure that no infinity or NaN reaches the two cellulose fractions.
             EXPECT_DOUBLE_EQ(e.deadwood_flig, 1.0);
             EXPECT_DOUBLE_EQ(e.deadwood_fucel, 0.0);
             EXPECT_DOUBLE_EQ(e.deadwood_fscel, 0.0);
         }},
        {"a leaf C:N of 0 passes the checks and becomes 9999",
         {{29, "0"}},
         [](const epconst_struct &e) {
             // The order counts here: the litter C:N of 48 has to be compared with the 0 as read.
             // Were the 0 turned into 9999 first, 48 would be below it and the file would be
             // refused.
             EXPECT_DOUBLE_EQ(e.leaf_cn, 9999.0);
             EXPECT_DOUBLE_EQ(e.leaflitr_cn, 48.0);
         }},
        {"non-woody vegetation needs no live wood turnover",
         {{1, "0"}, {19, "0"}},
         [](const epconst_struct &e) { EXPECT_DOUBLE_EQ(e.livewood_turnover, 0.0); }},
        {"senescence fractions at their bounds",
         {{61, "0"}, {62, "1"}, {63, "1"}, {64, "0"}},
         [](const epconst_struct &e) {
             // Both ends of the range from 0 to 1 belong to it, and the four lines are spread over
             // the two ends so that each end is tried twice.
             EXPECT_DOUBLE_EQ(e.mort_SNSC_abovebiom, 0.0);
             EXPECT_DOUBLE_EQ(e.mort_SNSC_belowbiom, 1.0);
             EXPECT_DOUBLE_EQ(e.mort_SNSC_leafphen, 1.0);
             EXPECT_DOUBLE_EQ(e.mort_SNSC_to_litter, 0.0);
         }},
        {"roots down to the bottom of the soil profile",
         {{74, "10"}},
         [](const epconst_struct &e) { EXPECT_DOUBLE_EQ(e.max_rootzone_depth, 10.0); }},
    };
    // Each case gets its own directory and its own run, so nothing carries over. The ASSERT ends
    // the whole test at the first case that does not load, as its constants would mean nothing to
    // the checks that follow.
    for (const edge_case &c : cases) {
        SCOPED_TRACE(c.what);
        scratch_dir dir;
        const epc_result r = run_epc(dir, fixture_with(c.changes));
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out, "");
        c.expect(r.epc);
    }
}

// The decomposition respires fixed fractions: a file's respiration fraction other than the
// fixed one is kept as read and warned of in one line; the same number written otherwise and
// the fixed values pass silently, and the smallest difference is printed as it is.
TEST(EpcInit, RespirationFractionsOtherThanTheFixedOnesAreWarnedOf)
{
    // The common start of the warnings; only the step, the line number and the two numbers differ
    // between them.
    const std::string warning = "WARNING: the respiration fraction of the decomposition step ";
    scratch_dir dir;
    const epc_result r = run_epc(dir, fixture_with({{80, "0.4"},
                                                    {81, "5.5e-1"},
                                                    {82, "0"},
                                                    {83, "0.28"},
                                                    {84, "0.5"},
                                                    {85, "0.5500000000000002"}}));
    ASSERT_EQ(r.status, 0) << r.out;
    // The whole output is compared, so a missing, surplus or reordered warning fails the test. The
    // warnings come in the order of the lines: 80, 82, 84, 85.
    EXPECT_EQ(r.out, warning +
                         "labile litter to soil1 (EPC line 80) is 0.4; the decomposition "
                         "uses 0.39 (epc_init)\n" +
                         warning +
                         "lignin litter to soil3 (EPC line 82) is 0; the decomposition uses "
                         "0.29 (epc_init)\n" +
                         warning +
                         "soil2 to soil3 (EPC line 84) is 0.5; the decomposition uses 0.46 "
                         "(epc_init)\n" +
                         warning +
                         "soil3 to soil4 (EPC line 85) is 0.5500000000000002; the "
                         "decomposition uses 0.55 (epc_init)\n");
    // A warning changes nothing in the constants: the file's 0.4 stays and is not replaced by the
    // fixed 0.39.
    EXPECT_DOUBLE_EQ(r.epc.rfl1s1, 0.4);
    EXPECT_DOUBLE_EQ(r.epc.rfl2s2, 0.55);
    EXPECT_DOUBLE_EQ(r.epc.rfl4s3, 0.0);
    EXPECT_DOUBLE_EQ(r.epc.rfs1s2, 0.28);
    EXPECT_DOUBLE_EQ(r.epc.rfs2s3, 0.5);
    // EXPECT_DOUBLE_EQ accepts a distance of up to 4 representable steps, and this value is only
    // about two steps above 0.55. A strict comparison is what shows that the small difference was
    // kept.
    EXPECT_GT(r.epc.rfs3s4, 0.55);
}

// Each case changes as few fixture lines as it takes to break one rule, then expects status 1, the
// exact message and an end to the reading.
TEST(EpcInit, InconsistentValuesStopTheReading)
{
    // Closes the messages of the C:N comparisons. Those cases lean on other fixture values: leaf
    // C:N is 24, so a litter or root value of 20 is too low, and a live wood value of 500 is above
    // the dead wood's 442.
    const std::string advice = "change the values in ECOPHYS block of initialization file\n";
    // Lignin is computed as the rest, so the printed sum is 1.000 in all of these cases and the
    // refusal comes from a negative share. Labile -0.1 with cellulose 0.5 gives lignin 1 - 0.5 +
    // 0.1 = 0.6; labile 0.3 with cellulose 0.8 gives lignin -0.1.
    const std::string fractions = "must sum to 1.0. Check initialization file and try again.\n";
    const std::string epc_data = "Error in epc data in EPC file: ";
    struct bad_case {
        line_changes changes;
        // The complete console output, not just a part of it, so a second message after the first
        // error would fail the case.
        std::string expected;
    };
    // Printed numbers: labile, cellulose, lignin = 1 - cellulose - labile, and their sum.
    const std::vector<bad_case> cases = {
        {{{30, "20"}}, "Error: leaf litter C:N must be >= leaf C:N\n" + advice},
        {{{31, "20"}}, "Error: fine root C:N must be >= leaf C:N\n" + advice},
        {{{23, "0.5"}}, "Error: fruit C:N must be >= leaf C:N\n" + advice},
        {{{1, "0"}, {24, "0.5"}, {33, "20"}}, "Error: softstem C:N must be >= leaf C:N\n" + advice},
        {{{34, "500"}}, advice},
        {{{36, "-0.1"}},
         "Error in fractions: -0.10 0.50 0.60 1.000\n"
         "leaf litter proportions of labile, cellulose, and lignin\n" +
             fractions},
        {{{39, "0.8"}},
         "Error in fractions: 0.30 0.80 -0.10 1.000\n"
         "froot proportions of labile, cellulose, and lignin\n" +
             fractions},
        {{{41, "-0.2"}},
         "Error in fractions: 0.40 -0.20 0.80 1.000\n"
         "fruit proportions of labile, cellulose, and lignin\n" +
             fractions},
        {{{42, "1.2"}},
         "Error in fractions: 1.20 0.00 -0.20 1.000\n"
         "soft stem proportions of labile, cellulose, and lignin\n" +
             fractions},
        {{{44, "1.2"}},
         "Error in fractions: 1.20 -0.20 1.000\n"
         "leaf litter proportions of cellulose, and lignin\n" +
             fractions},
        {{{44, "-0.1"}},
         "Error in fractions: -0.10 1.10 1.000\n"
         "leaf litter proportions of cellulose, and lignin\n" +
             fractions},
        {{{74, "0"}}, epc_data + "negative or zero rootzone_depth, epc_init()\n"},
        {{{74, "10.5"}},
         epc_data + "rootzone_depth deeper than the 10 m soil profile, epc_init()\n"},
        {{{9, "-1"}}, epc_data + "negative discretlevel_Richards, epc_init()\n"},
        {{{19, "0"}},
         epc_data + "negative or zero livewood_turnover of woody vegetation, epc_init()\n"},
        {{{48, "-31"}}, epc_data + "negative or zero avg_proj_sla, epc_init()\n"},
        {{{49, "0"}}, epc_data + "negative or zero sla_ratio, epc_init()\n"},
        {{{53, "-1e-5"}}, epc_data + "negative gl_c, epc_init()\n"},
        {{{54, "0"}}, epc_data + "negative or zero gl_bl, epc_init()\n"},
        {{{60, "800"}}, epc_data + "vpd_close must be greater than vpd_open, epc_init()\n"},
        // Daily senescence fractions of a pool: each bound just crossed.
        {{{61, "-0.01"}},
         epc_data + "mort_SNSC_abovebiom (line 61) must be between 0 and 1, epc_init()\n"},
        {{{62, "1.5"}},
         epc_data + "mort_SNSC_belowbiom (line 62) must be between 0 and 1, epc_init()\n"},
        {{{63, "1.0001"}},
         epc_data + "mort_SNSC_leafphen (line 63) must be between 0 and 1, epc_init()\n"},
        {{{64, "-1"}},
         epc_data + "mort_SNSC_to_litter (line 64) must be between 0 and 1, epc_init()\n"},
        // Negative C:N ratios would give negative nitrogen (0 marks a compartment without).
        {{{29, "-24"}}, epc_data + "negative leaf C:N, epc_init()\n"},
        {{{32, "-5"}}, epc_data + "negative fruit C:N, epc_init()\n"},
        {{{35, "-1"}}, epc_data + "negative deadwood C:N, epc_init()\n"},
        // Shares of a pool lost with management and falling from cut-down biomass.
        {{{65, "1.5"}},
         epc_data + "mort_CnW_to_litter (line 65) must be between 0 and 1, epc_init()\n"},
        {{{71, "-0.1"}},
         epc_data + "storage_MGMmort (line 71) must be between 0 and 1, epc_init()\n"},
        // Annual mortality rates: above 365 per year a day would take more than the plant.
        {{{20, "366"}},
         epc_data + "whole-plant mortality (line 20) must be between 0 and 365 per year, "
                    "epc_init()\n"},
        {{{21, "-0.01"}},
         epc_data + "fire mortality (line 21) must be between 0 and 365 per year, epc_init()\n"},
        // Denitrified shares and decomposition rates: a negative value creates nitrogen or
        // organic matter out of nothing, growing exponentially over the run.
        {{{66, "1.5"}}, epc_data + "denitrif_prop (line 66) must be between 0 and 1, epc_init()\n"},
        {{{67, "-0.05"}},
         epc_data + "bulkN_denitrif_prop_WET (line 67) must be between 0 and 1, epc_init()\n"},
        {{{68, "-1"}},
         epc_data + "bulkN_denitrif_prop_DRY (line 68) must be between 0 and 1, epc_init()\n"},
        {{{86, "-0.5"}}, epc_data + "negative kl1_base (line 86), epc_init()\n"},
        {{{92, "-1"}}, epc_data + "negative ks4_base (line 92), epc_init()\n"},
        {{{93, "-1e-4"}}, epc_data + "negative kfrag_base (line 93), epc_init()\n"},
        // A value that is no finite number is unreadable (the reading layer's message first,
        // "@" standing for the file name).
        {{{52, "nan"}}, "Error reading double value from @\nError reading gl_smax, epc_init()\n"},
        {{{75, "-inf"}},
         "Error reading double value from @\nError reading rootdistrib_param: epc_init()\n"},
    };
    for (const bad_case &c : cases) {
        SCOPED_TRACE(c.expected);
        scratch_dir dir;
        const epc_result r = run_epc(dir, fixture_with(c.changes));
        EXPECT_EQ(r.status, 1);
        // A copy, because the case is const and the path of the scratch directory is known only
        // now.
        std::string expected = c.expected;
        // Only the first '@' is replaced, which is enough as long as a message names the file
        // once. Messages without the mark are used as they stand.
        if (const std::size_t at = expected.find('@'); at != std::string::npos) {
            expected.replace(at, 1, dir / "test.epc");
        }
        EXPECT_EQ(r.out, expected);
        // Nothing after the failing line was read.
        EXPECT_EQ(r.epc.C_pTS, 0.0);
    }
}

// Cuts the fixture short before each value line in turn. All lines before the cut are valid, so
// the read of the missing line is what fails, and the position in the list below ties each message
// to its line: a line added to the format needs an entry at the same place.
TEST(EpcInit, UnreadableLineNamesItsValue)
{
    // The message of each value line, in file order; 'i' marks integer lines.
    const std::vector<std::pair<char, std::string>> lines = {
        {'i', "Error reading woody/non-woody flag, epc_init()"},
        {'i', "Error reading evergreen/deciduous flag, epc_init()"},
        {'i', "Error reading C3/C4 flag, epc_init()"},
        {'i', "Error reading phenology flag, epc_init()"},
        {'i', "Error reading q10depend_flag, epc_init()"},
        {'i', "Error reading acclimation_flag, epc_init()"},
        {'i', "Error reading CO2conduct_flag, epc_init()"},
        {'i', "Error reading soil hydrological calculation method flag: epc_init()"},
        {'i', "Error reading discretitaion level of SWC calculation: epc_init"},
        {'i', "Error reading soil temperature calculation flag: epc_init()"},
        {'i', "Error reading onday, epc_init()"},
        {'i', "Error reading offday, epc_init()"},
        {'d', "Error reading transfer_pdays, epc_init()"},
        {'d', "Error reading litfall_pdays, epc_init()"},
        {'i', "Error reading base_temp parameter: epc_init()"},
        {'i', "Error reading GDD_fruitalloc, epc_init()"},
        {'i', "Error reading GDD_maturity, epc_init()"},
        {'d', "Error reading leaf turnover, epc_init()"},
        {'d', "Error reading livewood turnover, epc_init()"},
        {'d', "Error reading whole-plant mortality, epc_init()"},
        {'d', "Error reading fire mortality, epc_init()"},
        {'d', "Error reading froot C:leaf C, epc_init()"},
        {'d', "Error reading fruit C: leaf c, epc_init()"},
        {'d', "Error reading sofstem C: leaf c, epc_init()"},
        {'d', "Error reading new stemC:new leaf C, epc_init()"},
        {'d', "Error reading new livewood C:new wood C, epc_init()"},
        {'d', "Error reading croot C:stem C, epc_init()"},
        {'d', "Error reading new growth:storage growth, epc_init()"},
        {'d', "Error reading average leaf C:N, epc_init()"},
        {'d', "Error reading leaf litter C:N, epc_init()"},
        {'d', "Error reading initial fine root C:N, epc_init()"},
        {'d', "Error reading initial fruit C:N, epc_init()"},
        {'d', "Error reading initial softstem C:N, epc_init()"},
        {'d', "Error reading initial livewood C:N, epc_init()"},
        {'d', "Error reading initial deadwood C:N, epc_init()"},
        {'d', "Error reading leaf litter labile proportion, epc_init()"},
        {'d', "Error reading leaf litter cellulose proportion, epc_init()"},
        {'d', "Error reading froot litter labile proportion, epc_init()"},
        {'d', "Error reading froot litter cellulose proportion, epc_init()"},
        {'d', "Error reading fruit litter labile proportion, epc_init()"},
        {'d', "Error reading fruit litter cellulose proportion, epc_init()"},
        {'d', "Error reading soft stem litter labile proportion, epc_init()"},
        {'d', "Error reading soft stem  litter cellulose proportion, epc_init()"},
        {'d', "Error reading dead wood % cellulose, epc_init()"},
        {'d', "Error reading canopy water int coef, epc_init()"},
        {'d', "Error reading canopy light ext.coef, epc_init()"},
        {'d', "Error reading all to projected LAI ratio, epc_init()"},
        {'d', "Error reading canopy average projected specific leaf area, epc_init()"},
        {'d', "Error reading shaded to sunlit SLA ratio, epc_init()"},
        {'d', "Error reading Rubisco N fraction, epc_init()"},
        {'d', "Error reading PeP N fraction, epc_init()"},
        {'d', "Error reading gl_smax, epc_init()"},
        {'d', "Error reading gl_c, epc_init()"},
        {'d', "Error reading gl_bl, epc_init()"},
        {'d', "Error reading relVWC_crit1, epc_init()"},
        {'d', "Error reading relVWC_crit2, epc_init()"},
        {'d', "Error reading PSI_crit1, epc_init()"},
        {'d', "Error reading PSI_crit2, epc_init()"},
        {'d', "Error reading vpd_max, epc_init()"},
        {'d', "Error reading vpd_min, epc_init()"},
        {'d', "Error reading senescence mortality parameter of aboveground biomass: epc_init()"},
        {'d', "Error reading senescence mortality parameter of belowground biomass: epc_init()"},
        {'d', "Error reading leaf phenology mortality parameter: epc_init()"},
        {'d', "Error reading turnover rate of wilted standing biomass to litter parameter: "
              "epc_init()"},
        {'d', "Error reading turnover rate of cut-down non-woody biomass to litter parameter: "
              "epc_init()"},
        {'d', "Error reading denitrif_prop: epc_init()"},
        {'d', "Error reading denitrif_prop: epc_init()"},
        {'d', "Error reading bulkN_denitrif_prop: epc_init()"},
        {'d', "Error reading mobilen_prop: epc_init()"},
        {'d', "Error reading N fixation, epc_init()"},
        {'d', "Error reading storage_MGMmort: epc_init()"},
        {'d', "Error reading m_soilstress_crit: epc_init()"},
        {'i', "Error reading n_stressdays_crit: epc_init()"},
        {'d', "Error reading number of max_rootzone_depth"},
        {'d', "Error reading rootdistrib_param: epc_init()"},
        {'d', "Error reading maturity_coeff: epc_init()"},
        {'d', "Error reading growth resp.ratio: epc_init()"},
        {'d', "Error reading c_param_tsoil: epc_init()"},
        {'d', "Error reading mrpern: epc_init()"},
        {'d', "Error reading rfl1s1: epc_init()"},
        {'d', "Error reading rfl2s2: epc_init()"},
        {'d', "Error reading rfl4s3: epc_init()"},
        {'d', "Error reading rfs1s2: epc_init()"},
        {'d', "Error reading rfs2s3: epc_init()"},
        {'d', "Error reading rfs3s4: epc_init()"},
        {'d', "Error reading kl1_base: epc_init()"},
        {'d', "Error reading kl2_base: epc_init()"},
        {'d', "Error reading kl4_base: epc_init()"},
        {'d', "Error reading ks1_base: epc_init()"},
        {'d', "Error reading ks2_base: epc_init()"},
        {'d', "Error reading ks3_base: epc_init()"},
        {'d', "Error reading ks4_base: epc_init()"},
        {'d', "Error reading kfrag_base: epc_init()"},
        {'d', "Error reading N_pCNR1: epc_init()"},
        {'d', "Error reading N_pCNR2: epc_init()"},
        {'d', "Error reading N_pVWC1: epc_init()"},
        {'d', "Error reading N_pVWC2: epc_init()"},
        {'d', "Error reading N_pVWC3: epc_init()"},
        {'d', "Error reading N_pVWC4: epc_init()"},
        {'d', "Error reading N_pTS: epc_init()"},
        {'d', "Error reading C_pBD1: epc_init()"},
        {'d', "Error reading C_pBD2: epc_init()"},
        {'d', "Error reading C_pVWC1: epc_init()"},
        {'d', "Error reading C_pVWC2: epc_init()"},
        {'d', "Error reading C_pVWC3: epc_init()"},
        {'d', "Error reading C_pVWC4: epc_init()"},
        {'d', "Error reading C_pTS: epc_init()"},
    };
    // Guards the pairing of messages and lines. An entry lost or doubled would otherwise shift the
    // ones after it and show up as many unrelated failures.
    ASSERT_EQ(lines.size(), 107U);
    scratch_dir dir;
    const std::string epc_name = dir / "test.epc";
    // n counts value lines from 1. In the first round the file holds just the ECOPHYS line, and in
    // the last one the first 106 values.
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        // The file ends just before value line n.
        const epc_result r = run_epc(dir, fixture_upto(static_cast<int>(n) - 1));
        const auto &[type, message] = lines[n - 1];
        // The reading layer reports first and epc_init adds its own line. The integer message has
        // a space before its newline and the double message has none; both are matched exactly.
        const std::string layer = (type == 'i')
                                      ? "Error reading int value from " + epc_name + " \n"
                                      : "Error reading double value from " + epc_name + "\n";
        // EXPECT and not ASSERT, with the line number attached, so that one run lists all lines
        // whose message is wrong.
        EXPECT_EQ(r.status, 1) << "line " << n;
        EXPECT_EQ(r.out, layer + message + "\n") << "line " << n;
    }
}

// Follows the two steps before the first value: the keyword and file name in the initialization
// file, then opening the constants file and reading its keyword. Keywords must match in case and
// in full: EPC_file is refused, and so is ECOPHYSICS although it begins with ECOPHYS.
TEST(EpcInit, SectionKeywordsAndFileNames)
{
    // One directory serves all cases here because the expected messages contain its paths and are
    // built before the loop.
    scratch_dir dir;
    const std::string ini = dir / "test.ini";
    const std::string epc = dir / "test.epc";
    // This file is not created by any case, so opening it has to fail.
    const std::string missing = dir / "missing.epc";
    struct section_case {
        std::string ini_text;
        std::string epc_text;
        std::string expected;
    };
    const std::vector<section_case> cases = {
        {"", "",
         "Error reading string value from " + ini + "\nError reading keyword for control data\n"},
        {"EPC_file\n" + epc + "\n", "", "Expecting keyword --> EPC_FILE in file " + ini + "\n"},
        {"EPC_FILE\n" + missing + "\n", "",
         "Can't open " + missing + " for binary read\nError opening epconst file, epc_init()\n"},
        {"EPC_FILE\n" + epc + "\n", "",
         "Error reading string value from " + epc + "\nError reading keyword, epc_init()\n"},
        {"EPC_FILE\n" + epc + "\n", "ECOPHYSICS\n1\n",
         "Expecting keyword --> ECOPHYS in " + epc + "\n"},
    };
    for (const section_case &c : cases) {
        SCOPED_TRACE(c.expected);
        // Rewritten for each case so that no earlier text is left over. It is written even when
        // empty: the fourth case needs a file that opens but has no keyword, which is a different
        // error from a file that does not exist.
        write_text(epc, c.epc_text);
        const epc_result r = run_ini(dir, c.ini_text);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, c.expected);
    }
}

// The four annual files, each with the accessors of its flag and array.
struct annual_kind {
    const char *stem; // file name before "_normal.txt" / "_transient.txt"
    const char *tag;  // upper-case name in the messages
    const char *name; // lower-case name in the messages
    std::function<int(const epc_result &)> flag;
    // Gives a reference into the result passed in, so it may be used only while that epc_result
    // lives.
    std::function<const std::vector<double> &(const epc_result &)> values;
};

std::vector<annual_kind> annual_kinds()
{
    // The second lambda of each row spells out its return type. Without it the lambda would return
    // a copy of the vector, and the reference handed on by std::function would point to a
    // temporary that is already gone.
    return {
        {"onday", "SGS", "sgs", [](const epc_result &r) { return r.ctrl.varSGS_flag; },
         [](const epc_result &r) -> const std::vector<double> & { return r.epc.sgs_array; }},
        {"offday", "EGS", "egs", [](const epc_result &r) { return r.ctrl.varEGS_flag; },
         [](const epc_result &r) -> const std::vector<double> & { return r.epc.egs_array; }},
        {"mortality", "WPM", "wpm", [](const epc_result &r) { return r.ctrl.varWPM_flag; },
         [](const epc_result &r) -> const std::vector<double> & { return r.epc.wpm_array; }},
        {"conductance", "MSC", "msc", [](const epc_result &r) { return r.ctrl.varMSC_flag; },
         [](const epc_result &r) -> const std::vector<double> & { return r.epc.msc_array; }},
    };
}

TEST(EpcAnnualFiles, OneValuePerSimulationYear)
{
    // The two kinds of failure have different messages. Too few lines, text in place of a number
    // and a missing number all count as too_short, while a number below zero is negative.
    enum class outcome { read, too_short, negative };
    struct content_case {
        const char *what;
        // The default run has three years, so the first text must give three values: the blank
        // line is skipped, words after a value are ignored, a tab separates as well as a space,
        // and the 999 of the fourth year is not used.
        std::string text;
        outcome result;
        // Stays empty for the refused texts. The line "2002" without a value is one of them: the
        // 2003 that opens the next line must not be taken as its value.
        std::vector<double> values; // expected when the file is read
    };
    // Three simulation years; the year column is ignored.
    const std::vector<content_case> cases = {
        {"valid, with a blank line, a comment and a surplus year",
         "2001 120\n\n2002 0   zero is accepted\n2003\t135.5\n2004 999\n",
         outcome::read,
         {120.0, 0.0, 135.5}},
        {"short", "2001 120\n2002 130\n", outcome::too_short, {}},
        {"value that is not a number", "2001 120\n2002 x\n2003 130\n", outcome::too_short, {}},
        {"value missing on its line", "2001 120\n2002\n2003 130\n", outcome::too_short, {}},
        {"negative value", "2001 120\n2002 -1\n2003 130\n", outcome::negative, {}},
    };
    // Tries each text with each of the four files, 20 runs in all, since they share one format and
    // differ in the names used in their messages.
    for (const annual_kind &kind : annual_kinds()) {
        for (const content_case &c : cases) {
            SCOPED_TRACE(std::string(kind.stem) + ": " + c.what);
            // A new directory for each run; a file left from the run before would be found too and
            // could set a second flag or raise another error.
            scratch_dir dir;
            write_text(dir / (std::string(kind.stem) + "_normal.txt"), c.text);
            const epc_result r = run_epc(dir, fixture_with({}));
            EXPECT_EQ(r.status, c.result == outcome::read ? 0 : 1);
            // The flag is 1 for the refused texts as well, so it tells that the file was found and
            // not that its values were accepted.
            EXPECT_EQ(kind.flag(r), 1);
            if (c.result == outcome::read) {
                EXPECT_EQ(r.out, "");
                // Exact comparison works because the numbers, 135.5 included, have an exact binary
                // form. It also checks the length: three values, with no room for the surplus
                // year.
                EXPECT_EQ(kind.values(r), c.values);
            } else if (c.result == outcome::negative) {
                EXPECT_EQ(r.out,
                          "Error in epc_init(): " + std::string(kind.name) + " must be positive\n");
            } else {
                // This message uses the upper-case tag, twice, while the one for negative values
                // uses the lower-case name; that is why annual_kind carries both.
                EXPECT_EQ(r.out, "Error reading annual " + std::string(kind.tag) +
                                     " array, epc_init()\n"
                                     "Note: file must contain a pair of values for each\n"
                                     "simyear: year and " +
                                     kind.tag + ".\n");
            }
        }
    }
}

TEST(EpcAnnualFiles, MortalityOfAYearAtMostTheWholePlant)
{
    // 365 per year takes the whole plant in a day; more would leave negative pools.
    for (const char *value : {"365", "366"}) {
        SCOPED_TRACE(value);
        scratch_dir dir;
        // The first year is harmless, so the limit is shown to be checked for a later year as
        // well. The two lines match the two simulation years asked for in the next call.
        write_text(dir / "mortality_normal.txt", std::string("2001 0.5\n2002 ") + value + "\n");
        const epc_result r = run_epc(dir, fixture_with({}), 0, 2);
        // The conversion to std::string makes this a comparison of the text; two const char
        // pointers would be compared by address.
        if (std::string(value) == "365") {
            EXPECT_EQ(r.status, 0) << r.out;
            EXPECT_EQ(r.epc.wpm_array, (std::vector<double>{0.5, 365.0}));
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "Error in epc_init(): wpm must not exceed 365 per year\n");
        }
    }
}

TEST(EpcAnnualFiles, VariantFollowsTheRunKind)
{
    // A spin-up run uses only the transient files, a normal run only the normal ones.
    struct variant_case {
        int spinup;
        const char *suffix;
        // Expected value of the flag: 1 when the suffix fits the kind of run, 0 when it does not.
        int used;
    };
    const std::vector<variant_case> cases = {
        {0, "_normal.txt", 1},
        {0, "_transient.txt", 0},
        {1, "_transient.txt", 1},
        {1, "_normal.txt", 0},
    };
    for (const annual_kind &kind : annual_kinds()) {
        for (const variant_case &c : cases) {
            SCOPED_TRACE(std::string(kind.stem) + c.suffix + " with spinup " +
                         std::to_string(c.spinup));
            scratch_dir dir;
            write_text(dir / (std::string(kind.stem) + c.suffix), "2001 7\n2002 8\n");
            const epc_result r = run_epc(dir, fixture_with({}), c.spinup, 2);
            // A file of the other variant is no error. The reading succeeds without a message and
            // goes on as if the file were not there.
            ASSERT_EQ(r.status, 0) << r.out;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(kind.flag(r), c.used);
            // An unused file has to leave its array empty as well as its flag at 0, so code that
            // looks at either one sees the same thing.
            const std::vector<double> expected =
                (c.used != 0) ? std::vector<double>{7.0, 8.0} : std::vector<double>{};
            EXPECT_EQ(kind.values(r), expected);
        }
    }
}

TEST(EpcAnnualFiles, ModelPhenologyIgnoresOnsetAndOffsetFiles)
{
    scratch_dir dir;
    // All four files are present, which shows that the phenology flag turns off just the onset and
    // offset files. The values 100 and 200 also have to be valid as mortality rates, so they stay
    // below the limit of 365.
    for (const annual_kind &kind : annual_kinds()) {
        write_text(dir / (std::string(kind.stem) + "_normal.txt"), "2001 100\n2002 200\n");
    }
    const epc_result r = run_epc(dir, fixture_with({{4, "1"}}), 0, 2);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.ctrl.varSGS_flag, 0);
    EXPECT_EQ(r.ctrl.varEGS_flag, 0);
    EXPECT_TRUE(r.epc.sgs_array.empty());
    EXPECT_TRUE(r.epc.egs_array.empty());
    EXPECT_EQ(r.ctrl.varWPM_flag, 1);
    EXPECT_EQ(r.ctrl.varMSC_flag, 1);
}

// Loads each .epc file found one level below the examples directory, so a new example is tested
// without a change here, and then makes sure that three known ones were among them.
TEST(EpcInit, ExampleFilesLoad)
{
    // ZAN_SOURCE_DIR has to be an absolute path: run_ini changes the working directory before the
    // file name is used, and a relative path would then lead elsewhere.
    const std::filesystem::path examples = std::filesystem::path(ZAN_SOURCE_DIR) / "examples";
    std::vector<std::string> found;
    for (const auto &site : std::filesystem::directory_iterator(examples)) {
        if (!site.is_directory()) {
            continue;
        }
        for (const auto &entry : std::filesystem::directory_iterator(site.path())) {
            // The comparison includes the dot and is case-sensitive, so other files of a site are
            // skipped and a name ending in .EPC would be as well.
            if (entry.path().extension() != ".epc") {
                continue;
            }
            SCOPED_TRACE(entry.path().string());
            // Noted as site and file name joined by a plain slash, which does not depend on where
            // the source tree lies or on the path separator of the platform.
            found.push_back(site.path().filename().string() + "/" +
                            entry.path().filename().string());
            scratch_dir dir;
            // Runs from an empty scratch directory, so annual files that lie beside an example are
            // not picked up; the test is about the constants alone.
            const epc_result r = run_ini(dir, "EPC_FILE\n" + entry.path().string() + "\n");
            EXPECT_EQ(r.status, 0);
            // No output also means no respiration warning: the examples have to carry the fixed
            // fractions.
            EXPECT_EQ(r.out, "");
        }
    }
    // Without this check an empty or moved examples directory would let the test pass with nothing
    // loaded. The list is searched and not compared as a whole because directory iteration has no
    // defined order and further examples are welcome.
    for (const char *expected : {"ch_lae/beech.epc", "fr_pue/holm_oak.epc", "solling/beech.epc"}) {
        EXPECT_NE(std::find(found.begin(), found.end(), expected), found.end()) << expected;
    }
}

} // namespace
} // namespace zan
