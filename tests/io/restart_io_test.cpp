// The restart file: one record of 968 bytes, little-endian doubles and an int32 weather-year
// counter at fixed offsets, written safely over an existing file.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "test_util.h"
#include "zan/console.h"
#include "zan/restart_io.h"
#include "zan/run.h"

namespace zan {
namespace {

using bytes_t = std::string;

constexpr std::size_t METYR_OFFSET = 776;
constexpr std::int32_t METYR_VALUE = 0x01020304; // distinctive: every byte differs

void put_le(bytes_t &b, std::size_t offset, std::uint64_t bits, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        b[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
    }
}

// A record image in which the double at offset o holds o + 0.25, the counter holds
// METYR_VALUE and the 4 unused bytes hold 0xAB (a reader must ignore them).
bytes_t distinctive_image()
{
    bytes_t b(RESTART_RECORD_BYTES, '\0');
    for (std::size_t o = 0; o < RESTART_RECORD_BYTES; o += 8) {
        if (o != METYR_OFFSET) {
            put_le(b, o, std::bit_cast<std::uint64_t>(static_cast<double>(o) + 0.25), 8);
        }
    }
    put_le(b, METYR_OFFSET, static_cast<std::uint32_t>(METYR_VALUE), 4);
    put_le(b, METYR_OFFSET + 4, 0xABABABABu, 4);
    return b;
}

int read_image(const std::string &path, const bytes_t &image, restart_data_struct &r)
{
    test::write_text(path, image);
    file f;
    f.name = path;
    EXPECT_EQ(file_open(f, 'r'), 0);
    return restart_read(f, r);
}

// Offsets from the restart file's layout table.
TEST(RestartFile, FieldsAreReadAtTheirOffsets)
{
    test::scratch_dir dir;
    restart_data_struct r;
    ASSERT_EQ(read_image(dir / "in.rst", distinctive_image(), r), 0);
    const struct {
        const char *field;
        double value;
        double expected;
    } cases[] = {
        {"soilw[0]", r.soilw[0], 0.25},
        {"soilw[6]", r.soilw[6], 48.25},
        {"snoww", r.snoww, 56.25},
        {"canopyw", r.canopyw, 64.25},
        {"leafc", r.leafc, 72.25},
        {"gresp_transfer", r.gresp_transfer, 224.25},
        {"STDB_litr1c", r.STDB_litr1c, 272.25},
        {"CTDB_cwdc", r.CTDB_cwdc, 336.25},
        {"litr_aboveground", r.litr_aboveground, 344.25},
        {"cpool", r.cpool, 392.25},
        {"leafn", r.leafn, 400.25},
        {"cwdn", r.cwdn, 544.25},
        {"CTDB_cwdn", r.CTDB_cwdn, 648.25},
        {"npool", r.npool, 696.25},
        {"day_leafc_litfall_increment", r.day_leafc_litfall_increment, 704.25},
        {"dsr", r.dsr, 768.25},
        {"sminn[0]", r.sminn[0], 784.25},
        {"sminn[6]", r.sminn[6], 832.25},
        {"fruitc", r.fruitc, 840.25},
        {"softstemc", r.softstemc, 904.25},
        {"annmax_softstemc", r.annmax_softstemc, 960.25},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.value, c.expected) << c.field;
    }
    EXPECT_EQ(r.metyr, METYR_VALUE);

    // Every other field: the record's fields are declared in the file's order, so on this
    // platform its object representation equals the file outside the 4 unused bytes.
    static_assert(offsetof(restart_data_struct, metyr) == METYR_OFFSET);
    static_assert(offsetof(restart_data_struct, sminn) == METYR_OFFSET + 8);
    const bytes_t image = distinctive_image();
    const auto *mem = reinterpret_cast<const unsigned char *>(&r);
    for (std::size_t i = 0; i < RESTART_RECORD_BYTES; ++i) {
        if (i < METYR_OFFSET + 4 || i >= METYR_OFFSET + 8) {
            ASSERT_EQ(mem[i], static_cast<unsigned char>(image[i])) << "byte " << i;
        }
    }
}

// Encode, decode and encode again give the same bytes, special values included, and the
// unused bytes are written as zeros. Writing replaces an existing file and leaves no
// temporary file behind.
TEST(RestartFile, RoundTripIsBitExact)
{
    test::scratch_dir dir;
    restart_data_struct r;
    ASSERT_EQ(read_image(dir / "in.rst", distinctive_image(), r), 0);
    r.snoww = -0.0;
    r.canopyw = std::numeric_limits<double>::denorm_min();
    r.leafc = std::numeric_limits<double>::max();
    r.cpool = -std::numeric_limits<double>::infinity();
    r.dsr = std::bit_cast<double>(std::uint64_t{0x7FF8000000012345}); // NaN with a payload
    r.metyr = -2;

    const std::string out = dir / "out.rst";
    test::write_text(out, "previous restart file");
    ASSERT_EQ(restart_write(out, r), 0);
    const bytes_t first = test::read_text(out);
    ASSERT_EQ(first.size(), RESTART_RECORD_BYTES);
    EXPECT_EQ(first.substr(METYR_OFFSET + 4, 4), bytes_t(4, '\0'));
    EXPECT_EQ(first.substr(METYR_OFFSET, 4), bytes_t("\xFE\xFF\xFF\xFF", 4)); // -2, int32 LE
    EXPECT_EQ(first.substr(56, 8), bytes_t("\0\0\0\0\0\0\0\x80", 8));         // -0.0

    restart_data_struct again;
    ASSERT_EQ(read_image(dir / "copy.rst", first, again), 0);
    ASSERT_EQ(restart_write(out, again), 0);
    EXPECT_EQ(test::read_text(out), first);
    EXPECT_TRUE(std::signbit(again.snoww));
    EXPECT_TRUE(std::isnan(again.dsr));

    std::size_t entries = 0;
    for (const auto &e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 3u) << "in.rst, copy.rst and out.rst only";
}

// A restart file is exactly one record: shorter and longer files are rejected.
TEST(RestartFile, FileOfAnyOtherLengthIsRejected)
{
    test::scratch_dir dir;
    const bytes_t image = distinctive_image();
    const struct {
        bytes_t content;
        int rc;
    } cases[] = {
        {"", 1},          {image.substr(0, 1), 1}, {image.substr(0, RESTART_RECORD_BYTES - 1), 1},
        {image + "x", 1}, {image + image, 1},      {image, 0},
    };
    for (const auto &c : cases) {
        restart_data_struct r;
        std::string out;
        zan::console_capture cap(out);
        EXPECT_EQ(read_image(dir / "in.rst", c.content, r), c.rc) << c.content.size() << " bytes";
        EXPECT_EQ(out, "") << "the entry point names the file";
    }
}

// A record that cannot be written leaves any existing file as it was, removes its temporary
// file and names the file in its message.
TEST(RestartFile, FailedWriteLeavesTargetAndNoTemporaryFile)
{
    test::scratch_dir dir;
    test::write_text(dir / "plain_file", "not a directory");
    std::filesystem::create_directories(dir.path() / "busy" / "inner");
    std::filesystem::create_directories(dir.path() / "locked");
    test::write_text(dir / "locked/old.rst", "old record");
    std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_exec);
    const bool root = ::geteuid() == 0; // permissions do not stop root
    const struct {
        std::string name;
        std::string reason;
        bool skip;
    } cases[] = {
        {dir / "missing/restart.rst", "no temporary file could be created beside it", false},
        {dir / "plain_file/restart.rst", "no temporary file could be created beside it", false},
        {dir / "busy", "the record could not replace it", false},
        {dir / "locked/old.rst", "no temporary file could be created beside it", root},
    };
    for (const auto &c : cases) {
        if (c.skip) {
            continue;
        }
        std::string out;
        {
            zan::console_capture cap(out);
            EXPECT_EQ(restart_write(c.name, restart_data_struct{}), 1) << c.name;
        }
        EXPECT_EQ(out.rfind("Error writing restart file " + c.name + ": " + c.reason + " (", 0), 0u)
            << out;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "busy" / "inner"));
    EXPECT_EQ(test::read_text(dir / "locked/old.rst"), "old record");
    std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms::owner_all);
    for (const auto &e : std::filesystem::recursive_directory_iterator(dir.path())) {
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
}

// The companion state file: read back bit for bit beside its own record, ignored with a
// warning when it belongs to another record or is damaged, silently absent otherwise.
TEST(RestartStateFile, BelongsToItsRecordAndIsIgnoredOtherwise)
{
    test::scratch_dir dir;
    restart_data_struct record{};
    record.leafc = 0.25;
    restart_state_struct state{};
    for (std::size_t k = 0; k < RESTART_STATE_VALUES; ++k) {
        state.values[k] = static_cast<double>(k) + 0.5;
    }
    state.valid = 1;
    const std::string name = dir / "r.rst";
    ASSERT_EQ(restart_write(name, record, state), 0);
    const std::string written = test::read_text(name + ".state");
    ASSERT_EQ(written.size(), 32 + RESTART_STATE_VALUES * 8);
    EXPECT_EQ(written.substr(0, 8), "ZANSTATE");

    restart_data_struct other_record = record;
    other_record.leafc = 0.5;
    const std::string damaged_name = "WARNING: " + name +
                                     ".state is not a restart state file of format version 1 "
                                     "(or it is damaged) and is ignored\n";
    std::string flipped = written;
    flipped[24 + 8 * 10] = static_cast<char>(flipped[24 + 8 * 10] ^ 0x10);
    const struct {
        const char *what;
        std::string file; // content of r.rst.state; empty: no such file
        const restart_data_struct *read_with;
        bool valid;
        std::string message;
    } cases[] = {
        {"as written", written, &record, true, ""},
        {"of another record", written, &other_record, false,
         "WARNING: the restart state file " + name +
             ".state belongs to another restart record than " + name + " and is ignored\n"},
        {"one value changed", flipped, &record, false, damaged_name},
        {"one byte short", written.substr(0, written.size() - 1), &record, false, damaged_name},
        {"absent", "", &record, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(name + ".state");
        if (!c.file.empty()) {
            test::write_text(name + ".state", c.file);
        }
        restart_state_struct read{};
        std::string out;
        {
            console_capture capture(out);
            restart_state_read(name, *c.read_with, read);
        }
        EXPECT_EQ(read.valid != 0, c.valid);
        EXPECT_EQ(out, c.message);
        if (c.valid) {
            EXPECT_EQ(read.values, state.values);
        }
    }

    // A record written without a state removes the companion of the record it replaces.
    test::write_text(name + ".state", written);
    ASSERT_EQ(restart_write(name, other_record), 0);
    EXPECT_FALSE(std::filesystem::exists(name + ".state"));
}

// The format description lists every stored value, in the stored order.
TEST(RestartStateFile, DocumentListsEveryValueInOrder)
{
    const std::string doc = test::read_text(std::string(ZAN_SOURCE_DIR) + "/docs/restart_state.md");
    const std::regex row(R"(\| (\d+) \| (8|56) \| `([a-z_]+\.[A-Za-z_0-9]+)(\[0\.\.6\])?` \|)");
    std::vector<std::string> listed;
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), row); it != std::sregex_iterator();
         ++it) {
        const std::smatch &m = *it;
        const std::size_t offset = std::stoul(m[1].str());
        EXPECT_EQ(offset, 24 + 8 * listed.size()) << m[3].str();
        if (m[4].matched) {
            for (int l = 0; l < N_SOILLAYERS; ++l) {
                listed.push_back(m[3].str() + "[" + std::to_string(l) + "]");
            }
        } else {
            listed.push_back(m[3].str());
        }
    }
    ASSERT_EQ(listed.size(), RESTART_STATE_VALUES);
    for (std::size_t k = 0; k < RESTART_STATE_VALUES; ++k) {
        EXPECT_EQ(listed[k], restart_state_name(k)) << "value " << k;
    }
    EXPECT_EQ(restart_state_name(RESTART_STATE_VALUES), "");
}

} // namespace
} // namespace zan
