// Reading and writing the restart record. The file holds one record of 968 bytes: the fields at
// fixed offsets, doubles as 8-byte IEEE values and the weather-year counter as a 4-byte
// two's-complement integer, all little-endian, with 4 unused bytes (written as zeros) after the
// counter. Encoding and decoding go field by field through the one layout table below, so the
// file never depends on how the compiler lays out restart_data_struct. A record is written to a
// temporary file beside the target and renamed over it only when complete, so a failed write
// never destroys the previous restart file.
#include "zan/restart_io.h"

#include <array>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "zan/console.h"
#include "zan/run_files.h"

namespace zan {
namespace {

static_assert(std::numeric_limits<double>::is_iec559, "the restart file holds IEEE doubles");

using R = restart_data_struct;
using record_bytes = std::array<unsigned char, RESTART_RECORD_BYTES>;

constexpr std::size_t DOUBLE_BYTES = 8;
constexpr std::size_t INT32_BYTES = 4;
constexpr std::size_t METYR_OFFSET = 776;   // weather-year counter, int32
constexpr std::size_t PADDING_OFFSET = 780; // 4 unused bytes, written as zeros
constexpr std::size_t PADDING_BYTES = 4;

struct double_field {
    std::size_t offset;
    double R::*member;
};

struct layer_field {
    std::size_t offset;
    std::array<double, N_SOILLAYERS> R::*member;
};

// The seven-layer fields: one double per layer, top layer first.
constexpr layer_field layer_fields[] = {{0, &R::soilw}, {784, &R::sminn}};

// Every double field of the record with its byte offset in the file.
constexpr double_field double_fields[] = {
    {56, &R::snoww},
    {64, &R::canopyw},
    {72, &R::leafc},
    {80, &R::leafc_storage},
    {88, &R::leafc_transfer},
    {96, &R::frootc},
    {104, &R::frootc_storage},
    {112, &R::frootc_transfer},
    {120, &R::livestemc},
    {128, &R::livestemc_storage},
    {136, &R::livestemc_transfer},
    {144, &R::deadstemc},
    {152, &R::deadstemc_storage},
    {160, &R::deadstemc_transfer},
    {168, &R::livecrootc},
    {176, &R::livecrootc_storage},
    {184, &R::livecrootc_transfer},
    {192, &R::deadcrootc},
    {200, &R::deadcrootc_storage},
    {208, &R::deadcrootc_transfer},
    {216, &R::gresp_storage},
    {224, &R::gresp_transfer},
    {232, &R::cwdc},
    {240, &R::litr1c},
    {248, &R::litr2c},
    {256, &R::litr3c},
    {264, &R::litr4c},
    {272, &R::STDB_litr1c},
    {280, &R::STDB_litr2c},
    {288, &R::STDB_litr3c},
    {296, &R::STDB_litr4c},
    {304, &R::CTDB_litr1c},
    {312, &R::CTDB_litr2c},
    {320, &R::CTDB_litr3c},
    {328, &R::CTDB_litr4c},
    {336, &R::CTDB_cwdc},
    {344, &R::litr_aboveground},
    {352, &R::litr_belowground},
    {360, &R::soil1c},
    {368, &R::soil2c},
    {376, &R::soil3c},
    {384, &R::soil4c},
    {392, &R::cpool},
    {400, &R::leafn},
    {408, &R::leafn_storage},
    {416, &R::leafn_transfer},
    {424, &R::frootn},
    {432, &R::frootn_storage},
    {440, &R::frootn_transfer},
    {448, &R::livestemn},
    {456, &R::livestemn_storage},
    {464, &R::livestemn_transfer},
    {472, &R::deadstemn},
    {480, &R::deadstemn_storage},
    {488, &R::deadstemn_transfer},
    {496, &R::livecrootn},
    {504, &R::livecrootn_storage},
    {512, &R::livecrootn_transfer},
    {520, &R::deadcrootn},
    {528, &R::deadcrootn_storage},
    {536, &R::deadcrootn_transfer},
    {544, &R::cwdn},
    {552, &R::litr1n},
    {560, &R::litr2n},
    {568, &R::litr3n},
    {576, &R::litr4n},
    {584, &R::STDB_litr1n},
    {592, &R::STDB_litr2n},
    {600, &R::STDB_litr3n},
    {608, &R::STDB_litr4n},
    {616, &R::CTDB_litr1n},
    {624, &R::CTDB_litr2n},
    {632, &R::CTDB_litr3n},
    {640, &R::CTDB_litr4n},
    {648, &R::CTDB_cwdn},
    {656, &R::soil1n},
    {664, &R::soil2n},
    {672, &R::soil3n},
    {680, &R::soil4n},
    {688, &R::retransn},
    {696, &R::npool},
    {704, &R::day_leafc_litfall_increment},
    {712, &R::day_frootc_litfall_increment},
    {720, &R::day_livestemc_turnover_increment},
    {728, &R::day_livecrootc_turnover_increment},
    {736, &R::annmax_leafc},
    {744, &R::annmax_frootc},
    {752, &R::annmax_livestemc},
    {760, &R::annmax_livecrootc},
    {768, &R::dsr},
    {840, &R::fruitc},
    {848, &R::fruitc_storage},
    {856, &R::fruitc_transfer},
    {864, &R::fruitn},
    {872, &R::fruitn_storage},
    {880, &R::fruitn_transfer},
    {888, &R::day_fruitc_litfall_increment},
    {896, &R::annmax_fruitc},
    {904, &R::softstemc},
    {912, &R::softstemc_storage},
    {920, &R::softstemc_transfer},
    {928, &R::softstemn},
    {936, &R::softstemn_storage},
    {944, &R::softstemn_transfer},
    {952, &R::day_softstemc_litfall_increment},
    {960, &R::annmax_softstemc},
};

// The table covers every byte of the record exactly once: no field overlaps another, none is
// missing, and only the 4 bytes after the counter are unused.
constexpr bool layout_is_complete()
{
    std::array<int, RESTART_RECORD_BYTES> uses{};
    auto mark = [&uses](std::size_t offset, std::size_t bytes) {
        for (std::size_t i = offset; i < offset + bytes && i < uses.size(); ++i) {
            ++uses[i];
        }
        return offset + bytes <= uses.size();
    };
    bool inside = true;
    for (const layer_field &f : layer_fields) {
        inside = mark(f.offset, N_SOILLAYERS * DOUBLE_BYTES) && inside;
    }
    for (const double_field &f : double_fields) {
        inside = mark(f.offset, DOUBLE_BYTES) && inside;
    }
    inside = mark(METYR_OFFSET, INT32_BYTES) && inside;
    inside = mark(PADDING_OFFSET, PADDING_BYTES) && inside;
    for (int n : uses) {
        if (n != 1) {
            return false;
        }
    }
    return inside;
}

// Each member of the record appears once in the table.
constexpr bool members_are_distinct()
{
    constexpr std::size_t n = std::size(double_fields);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (double_fields[i].member == double_fields[j].member) {
                return false;
            }
        }
    }
    return layer_fields[0].member != layer_fields[1].member;
}

static_assert(layout_is_complete(), "the restart layout must cover the 968 bytes exactly once");
static_assert(members_are_distinct(), "a restart field is listed twice");
// A field added to the record changes its size: it must then be added to the layout too.
static_assert(sizeof(R) == RESTART_RECORD_BYTES, "restart_data_struct and its layout differ");

void put_double(record_bytes &bytes, std::size_t offset, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < DOUBLE_BYTES; ++i) {
        bytes[offset + i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFFu);
    }
}

double get_double(const record_bytes &bytes, std::size_t offset)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < DOUBLE_BYTES; ++i) {
        bits |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
    }
    return std::bit_cast<double>(bits);
}

void put_int32(record_bytes &bytes, std::size_t offset, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < INT32_BYTES; ++i) {
        bytes[offset + i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFFu);
    }
}

std::int32_t get_int32(const record_bytes &bytes, std::size_t offset)
{
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < INT32_BYTES; ++i) {
        bits |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    }
    return std::bit_cast<std::int32_t>(bits);
}

record_bytes encode(const R &restart)
{
    record_bytes bytes{}; // the unused bytes stay zero
    for (const layer_field &f : layer_fields) {
        const auto &layers = restart.*f.member;
        for (std::size_t layer = 0; layer < layers.size(); ++layer) {
            put_double(bytes, f.offset + layer * DOUBLE_BYTES, layers[layer]);
        }
    }
    for (const double_field &f : double_fields) {
        put_double(bytes, f.offset, restart.*f.member);
    }
    put_int32(bytes, METYR_OFFSET, static_cast<std::int32_t>(restart.metyr));
    return bytes;
}

void decode(const record_bytes &bytes, R &restart)
{
    for (const layer_field &f : layer_fields) {
        auto &layers = restart.*f.member;
        for (std::size_t layer = 0; layer < layers.size(); ++layer) {
            layers[layer] = get_double(bytes, f.offset + layer * DOUBLE_BYTES);
        }
    }
    for (const double_field &f : double_fields) {
        restart.*f.member = get_double(bytes, f.offset);
    }
    restart.metyr = get_int32(bytes, METYR_OFFSET);
}

std::string errno_text(int err)
{
    return std::error_code(err, std::generic_category()).message();
}

constexpr int TEMP_NAME_ATTEMPTS = 100;      // tries before giving up on a unique name
constexpr mode_t NEW_FILE_MODE = 0666;       // reduced by the user's umask, as for any output
constexpr std::size_t TEMP_SUFFIX_CHARS = 6; // random characters of the temporary name
constexpr char TEMP_NAME_LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// Mixes the seed into a well-spread 64-bit value.
std::uint64_t splitmix64(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

// Creates a new, empty file "<name>.tmpXXXXXX" beside `name` (so that the final rename stays
// within one file system) and returns its descriptor, or -1 with errno set.
int create_temporary(const std::string &name, std::string &temp_name)
{
    constexpr std::uint64_t n_letters = sizeof TEMP_NAME_LETTERS - 1;
    const auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto pid = static_cast<std::uint64_t>(::getpid());
    for (int attempt = 0; attempt < TEMP_NAME_ATTEMPTS; ++attempt) {
        std::uint64_t bits = splitmix64(now ^ (pid << 32) ^ static_cast<std::uint64_t>(attempt));
        temp_name = name + ".tmp";
        for (std::size_t i = 0; i < TEMP_SUFFIX_CHARS; ++i) {
            temp_name += TEMP_NAME_LETTERS[bits % n_letters];
            bits /= n_letters;
        }
        const int fd =
            ::open(temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NEW_FILE_MODE);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Writes all bytes, resuming after partial writes and interruptions; returns 0 or errno.
int write_all(int fd, const record_bytes &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace

int restart_read(file &in, restart_data_struct &restart)
{
    if (!in.ptr) {
        return 1;
    }
    record_bytes bytes{};
    std::FILE *f = in.ptr.get();
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        return 1;
    }
    // A restart file holds one record and nothing else: anything after it means the file is
    // not a restart file of this layout.
    if (std::fgetc(f) != EOF || std::ferror(f) != 0) {
        return 1;
    }
    decode(bytes, restart);
    return 0;
}

int restart_write(const std::string &name, const restart_data_struct &restart)
{
    const record_bytes bytes = encode(restart);
    std::string temp_name;
    const std::string path = run_path(name); // the messages keep the name as written
    const int fd = create_temporary(path, temp_name);
    if (fd < 0) {
        con_print("Error writing restart file %s: no temporary file could be created beside it "
                  "(%s)\n",
                  name.c_str(), errno_text(errno).c_str());
        return 1;
    }
    int err = write_all(fd, bytes);
    if (err == 0 && ::fsync(fd) != 0) {
        err = errno;
    }
    if (::close(fd) != 0 && err == 0) {
        err = errno;
    }
    if (err != 0) {
        ::unlink(temp_name.c_str());
        con_print("Error writing restart file %s: the record could not be written (%s)\n",
                  name.c_str(), errno_text(err).c_str());
        return 1;
    }
    if (std::rename(temp_name.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp_name.c_str());
        con_print("Error writing restart file %s: the record could not replace it (%s)\n",
                  name.c_str(), errno_text(err).c_str());
        return 1;
    }
    return 0;
}

} // namespace zan
