// The initial-state sections W_STATE, C_STATE and N_STATE: values read, soil water at field
// capacity, the nitrogen pools derived from the carbon pools, and the messages of every line.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "test_util.h"
#include "zan/console.h"
#include "zan/io.h"

namespace zan {
namespace {

using test::open_text;
using test::scratch_dir;

const std::string READ_DOUBLE = "Error reading double value from ";

struct wstate_read {
    int status = -1;
    std::string out;
    std::string name;
    wstate_struct ws;
};

wstate_read read_wstate(const scratch_dir &dir, const std::string &text,
                        const siteconst_struct &sitec)
{
    wstate_read r;
    file ini = open_text(dir / "w.ini", text);
    r.name = ini.name;
    console_capture capture(r.out);
    r.status = wstate_init(ini, sitec, r.ws);
    return r;
}

// Field capacities 0.31 in the upper four layers and 0.2 in the lower three, in the fixed
// layer thicknesses 0.1, 0.2, 0.3, 0.4, 1, 1, 7 m. Hand-computed water (kg/m2, content x
// thickness x 1000): 31, 62, 93, 124, 200, 200, 1400; total 2110.
TEST(WaterStateSection, SoilStartsAtFieldCapacityWhateverTheProportion)
{
    siteconst_struct sitec;
    sitec.vwc_fc = {0.31, 0.31, 0.31, 0.31, 0.2, 0.2, 0.2};
    sitec.soillayer_thickness = {0.1, 0.2, 0.3, 0.4, 1.0, 1.0, 7.0};
    const std::array<double, N_SOILLAYERS> water = {31, 62, 93, 124, 200, 200, 1400};
    for (const char *proportion : {"0", "0.5", "1"}) {
        scratch_dir dir;
        const wstate_read r = read_wstate(dir,
                                          std::string("W_STATE\n12.5  snow (kg/m2)\n") +
                                              proportion + "  soil water proportion\n",
                                          sitec);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.ws.snoww, 12.5);
        for (std::size_t l = 0; l < N_SOILLAYERS; ++l) {
            EXPECT_NEAR(r.ws.soilw[l], water[l], 1e-12) << "layer " << l;
        }
        EXPECT_NEAR(r.ws.soilw_SUM, 2110.0, 1e-9);
    }
}

TEST(WaterStateSection, MessagesOfEveryFailure)
{
    const siteconst_struct sitec;
    const std::string range = "Error: initial soil water proportion must be >= 0.0 and <= 1.0\n";
    struct w_case {
        std::string text;
        std::string out; // "%f" stands for the file name
    };
    const std::vector<w_case> cases = {
        {"", "Error reading string value from %f\nError reading keyword, wstate_init()\n"},
        {"W_STATES\n0\n0\n", "Expexting keyword --> W_STATE in %f\n"},
        {"W_STATE\nnone\n0\n", READ_DOUBLE + "%f\nError reading snowpack, wstate_init()\n"},
        {"W_STATE\n0\n", READ_DOUBLE + "%f\nError reading soilwater, wstate_init()\n"},
        {"W_STATE\n0\n1.5\n", range},
        {"W_STATE\n0\n-0.01\n", range},
        // Not-a-number is not a value: the read itself fails.
        {"W_STATE\n0\nnan\n", READ_DOUBLE + "%f\nError reading soilwater, wstate_init()\n"},
    };
    for (const w_case &c : cases) {
        scratch_dir dir;
        const wstate_read r = read_wstate(dir, c.text, sitec);
        std::string expected = c.out;
        for (std::size_t at = expected.find("%f"); at != std::string::npos;
             at = expected.find("%f")) {
            expected.replace(at, 2, r.name);
        }
        EXPECT_EQ(r.status, 1) << c.text;
        EXPECT_EQ(r.out, expected) << c.text;
        EXPECT_EQ(r.ws.soilw_SUM, 0.0) << c.text;
    }
}

const std::vector<std::string> CN_LINES = {
    "C_STATE",
    "0.1     first-year maximum leaf carbon",
    "2.0     first-year maximum stem carbon",
    "0.5     coarse woody debris carbon",
    "0.02    labile litter carbon",
    "0.08    unshielded cellulose litter carbon",
    "0.04    shielded cellulose litter carbon",
    "0.12    lignin litter carbon",
    "0.06    fast soil carbon",
    "0.24    medium soil carbon",
    "1.5     slow soil carbon",
    "10      recalcitrant soil carbon",
    "N_STATE",
    "0.0005  labile litter nitrogen",
    "0.004   root-zone mineral nitrogen",
};

std::string join(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines) {
        text += line + "\n";
    }
    return text;
}

struct cn_read {
    int status = -1;
    std::string out;
    std::string name;
    cstate_struct cs;
    cinit_struct cinit;
    nstate_struct ns;
};

cn_read read_cn(const scratch_dir &dir, const std::string &text, const epconst_struct &epc)
{
    cn_read r;
    file ini = open_text(dir / "cn.ini", text);
    r.name = ini.name;
    console_capture capture(r.out);
    r.status = cnstate_init(ini, epc, r.cs, r.cinit, r.ns);
    return r;
}

// Dead-wood C:N 50 and leaf-litter C:N 40. Hand-computed nitrogen (kgN/m2): woody debris
// 0.5 / 50 = 0.01; litter 0.08 / 40 = 0.002, 0.04 / 40 = 0.001, 0.12 / 40 = 0.003; soil
// 0.06 / 12 = 0.005, 0.24 / 12 = 0.02, 1.5 / 10 = 0.15, 10 / 10 = 1.
TEST(CarbonNitrogenStateSections, ReadsThePoolsAndDerivesTheirNitrogen)
{
    scratch_dir dir;
    epconst_struct epc;
    epc.deadwood_cn = 50.0;
    epc.leaflitr_cn = 40.0;
    const cn_read r = read_cn(dir, join(CN_LINES), epc);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.cinit.max_leafc, 0.1);
    EXPECT_EQ(r.cinit.max_stemc, 2.0);
    EXPECT_EQ(r.cs.cwdc, 0.5);
    EXPECT_EQ(r.cs.litr1c, 0.02);
    EXPECT_EQ(r.cs.litr4c, 0.12);
    EXPECT_EQ(r.cs.soil4c, 10.0);
    EXPECT_DOUBLE_EQ(r.ns.cwdn, 0.01);
    EXPECT_DOUBLE_EQ(r.ns.litr2n, 0.002);
    EXPECT_DOUBLE_EQ(r.ns.litr3n, 0.001);
    EXPECT_DOUBLE_EQ(r.ns.litr4n, 0.003);
    EXPECT_DOUBLE_EQ(r.ns.soil1n, 0.005);
    EXPECT_DOUBLE_EQ(r.ns.soil2n, 0.02);
    EXPECT_DOUBLE_EQ(r.ns.soil3n, 0.15);
    EXPECT_DOUBLE_EQ(r.ns.soil4n, 1.0);
    EXPECT_EQ(r.ns.litr1n, 0.0005);
    EXPECT_EQ(r.ns.sminn_RZ, 0.004);
    for (const double layer_n : r.ns.sminn) {
        EXPECT_EQ(layer_n, 0.0); // per-layer mineral nitrogen keeps its zero start
    }
}

// A dead-wood C:N of 0 leaves the woody debris without nitrogen instead of dividing by it;
// a leaf-litter C:N of 0 likewise leaves the litter pools without nitrogen.
TEST(CarbonNitrogenStateSections, ZeroRatioGivesNoNitrogen)
{
    scratch_dir dir;
    const epconst_struct epc; // every C:N zero
    const cn_read r = read_cn(dir, join(CN_LINES), epc);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.ns.cwdn, 0.0);
    EXPECT_EQ(r.ns.litr2n, 0.0);
    EXPECT_EQ(r.ns.litr4n, 0.0);
    EXPECT_DOUBLE_EQ(r.ns.soil1n, 0.005);
}

// Line k of the two sections replaced by a word: the reading layer's message, the line's own
// message, and nothing read after it.
TEST(CarbonNitrogenStateSections, MessagesOfEveryLine)
{
    const std::vector<std::string> messages = {
        "Error reading keyword, cstate_init()",
        "Error reading first-year maximum leaf carbon, cstate_init()",
        "Error reading first-year maximum stem carbon, cstate_init()",
        "Error reading coarse woody debris carbon, cstate_init()",
        "Error reading litter carbon in labile pool, cstate_init()",
        "Error reading litter carbon in unshielded cellulose pool, cstate_int()",
        "Error reading litter carbon in shielded cellulose pool, cstate_int()",
        "Error reading litter carbon in lignin pool, cstate_init()",
        "Error reading fast microbial recycling carbon, cstate_init()",
        "Error reading medium microbial recycling carbon, cstate_init()",
        "Error reading slow microbial recycling carbon, cstate_init()",
        "Error reading recalcitrant SOM carbon, cstate_init()",
        "Error reading keyword, nstate_init()",
        "Error reading litter nitrogen in labile pool, cnstate_init()",
        "Error reading soil mineral nitrogen, nstate_init()",
    };
    ASSERT_EQ(messages.size(), CN_LINES.size());
    epconst_struct epc;
    epc.deadwood_cn = 50.0;
    epc.leaflitr_cn = 40.0;
    for (std::size_t k = 0; k < CN_LINES.size(); ++k) {
        const bool keyword = (k == 0 || k == 12);
        std::vector<std::string> lines = CN_LINES;
        lines.resize(k); // the section ends before line k: the read fails at the end of the file
        scratch_dir dir;
        cn_read r = read_cn(dir, join(lines), epc);
        const std::string reading_layer =
            keyword ? "Error reading string value from " : "Error reading double value from ";
        EXPECT_EQ(r.status, 1) << k;
        EXPECT_EQ(r.out, reading_layer + r.name + "\n" + messages[k] + "\n");
        if (keyword) {
            // A different word where the keyword stands.
            lines.push_back(k == 0 ? "C_STATES" : "n_state");
            r = read_cn(dir, join(lines), epc);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, std::string("Expecting keyword --> ") +
                                 (k == 0 ? "C_STATE" : "N_STATE") + " in " + r.name + "\n");
        }
    }
    // A failure in the litter lines stops before the soil pools.
    std::vector<std::string> lines = CN_LINES;
    lines[5] = "x";
    scratch_dir dir;
    const cn_read r = read_cn(dir, join(lines), epc);
    EXPECT_EQ(r.status, 1);
    EXPECT_DOUBLE_EQ(r.ns.cwdn, 0.01);
    EXPECT_EQ(r.cs.soil1c, 0.0);
    EXPECT_EQ(r.ns.litr2n, 0.0);
}

} // namespace
} // namespace zan
