// Reading and writing the restart record. The file holds one record of 968 bytes: the fields at
// fixed offsets, doubles as 8-byte IEEE values and the weather-year counter as a 4-byte
// two's-complement integer, all little-endian, with 4 unused bytes (written as zeros) after the
// counter. Encoding and decoding go field by field through the one layout table below, so the
// file never depends on how the compiler lays out restart_data_struct. A record is written to
// "<name>.tmp" beside the target and renamed over it only when complete, so a failed write
// never destroys the previous restart file.
#include "zan/restart_io.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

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

// What a valid run can leave in a field. Every value must be a finite number; the stocks that
// the balance checks sign-test (and the annual maxima and the dry-day count, which are never
// below 0) must not be negative. The assimilate pool, the plant's nitrogen pools and the
// turnover rates may be below 0 in valid runs (the assimilate pool pays respiration on credit
// in deciduous years) and are only checked to be finite.
enum class value_kind { stock, any_sign };

struct double_field {
    std::size_t offset;
    double R::*member;
    const char *name;
    value_kind kind;
};

struct layer_field {
    std::size_t offset;
    std::array<double, N_SOILLAYERS> R::*member;
    const char *name;
};

// The seven-layer fields: one double per layer, top layer first. Both are stocks.
constexpr layer_field layer_fields[] = {{0, &R::soilw, "soilw"}, {784, &R::sminn, "sminn"}};

// Every double field of the record with its byte offset in the file.
constexpr double_field double_fields[] = {
    {56, &R::snoww, "snoww", value_kind::stock},
    {64, &R::canopyw, "canopyw", value_kind::stock},
    {72, &R::leafc, "leafc", value_kind::stock},
    {80, &R::leafc_storage, "leafc_storage", value_kind::stock},
    {88, &R::leafc_transfer, "leafc_transfer", value_kind::stock},
    {96, &R::frootc, "frootc", value_kind::stock},
    {104, &R::frootc_storage, "frootc_storage", value_kind::stock},
    {112, &R::frootc_transfer, "frootc_transfer", value_kind::stock},
    {120, &R::livestemc, "livestemc", value_kind::stock},
    {128, &R::livestemc_storage, "livestemc_storage", value_kind::stock},
    {136, &R::livestemc_transfer, "livestemc_transfer", value_kind::stock},
    {144, &R::deadstemc, "deadstemc", value_kind::stock},
    {152, &R::deadstemc_storage, "deadstemc_storage", value_kind::stock},
    {160, &R::deadstemc_transfer, "deadstemc_transfer", value_kind::stock},
    {168, &R::livecrootc, "livecrootc", value_kind::stock},
    {176, &R::livecrootc_storage, "livecrootc_storage", value_kind::stock},
    {184, &R::livecrootc_transfer, "livecrootc_transfer", value_kind::stock},
    {192, &R::deadcrootc, "deadcrootc", value_kind::stock},
    {200, &R::deadcrootc_storage, "deadcrootc_storage", value_kind::stock},
    {208, &R::deadcrootc_transfer, "deadcrootc_transfer", value_kind::stock},
    {216, &R::gresp_storage, "gresp_storage", value_kind::stock},
    {224, &R::gresp_transfer, "gresp_transfer", value_kind::stock},
    {232, &R::cwdc, "cwdc", value_kind::stock},
    {240, &R::litr1c, "litr1c", value_kind::stock},
    {248, &R::litr2c, "litr2c", value_kind::stock},
    {256, &R::litr3c, "litr3c", value_kind::stock},
    {264, &R::litr4c, "litr4c", value_kind::stock},
    {272, &R::STDB_litr1c, "STDB_litr1c", value_kind::stock},
    {280, &R::STDB_litr2c, "STDB_litr2c", value_kind::stock},
    {288, &R::STDB_litr3c, "STDB_litr3c", value_kind::stock},
    {296, &R::STDB_litr4c, "STDB_litr4c", value_kind::stock},
    {304, &R::CTDB_litr1c, "CTDB_litr1c", value_kind::stock},
    {312, &R::CTDB_litr2c, "CTDB_litr2c", value_kind::stock},
    {320, &R::CTDB_litr3c, "CTDB_litr3c", value_kind::stock},
    {328, &R::CTDB_litr4c, "CTDB_litr4c", value_kind::stock},
    {336, &R::CTDB_cwdc, "CTDB_cwdc", value_kind::stock},
    {344, &R::litr_aboveground, "litr_aboveground", value_kind::stock},
    {352, &R::litr_belowground, "litr_belowground", value_kind::any_sign},
    {360, &R::soil1c, "soil1c", value_kind::stock},
    {368, &R::soil2c, "soil2c", value_kind::stock},
    {376, &R::soil3c, "soil3c", value_kind::stock},
    {384, &R::soil4c, "soil4c", value_kind::stock},
    {392, &R::cpool, "cpool", value_kind::any_sign},
    {400, &R::leafn, "leafn", value_kind::stock},
    {408, &R::leafn_storage, "leafn_storage", value_kind::stock},
    {416, &R::leafn_transfer, "leafn_transfer", value_kind::stock},
    {424, &R::frootn, "frootn", value_kind::stock},
    {432, &R::frootn_storage, "frootn_storage", value_kind::stock},
    {440, &R::frootn_transfer, "frootn_transfer", value_kind::stock},
    {448, &R::livestemn, "livestemn", value_kind::stock},
    {456, &R::livestemn_storage, "livestemn_storage", value_kind::stock},
    {464, &R::livestemn_transfer, "livestemn_transfer", value_kind::stock},
    {472, &R::deadstemn, "deadstemn", value_kind::stock},
    {480, &R::deadstemn_storage, "deadstemn_storage", value_kind::stock},
    {488, &R::deadstemn_transfer, "deadstemn_transfer", value_kind::stock},
    {496, &R::livecrootn, "livecrootn", value_kind::stock},
    {504, &R::livecrootn_storage, "livecrootn_storage", value_kind::stock},
    {512, &R::livecrootn_transfer, "livecrootn_transfer", value_kind::stock},
    {520, &R::deadcrootn, "deadcrootn", value_kind::stock},
    {528, &R::deadcrootn_storage, "deadcrootn_storage", value_kind::stock},
    {536, &R::deadcrootn_transfer, "deadcrootn_transfer", value_kind::stock},
    {544, &R::cwdn, "cwdn", value_kind::stock},
    {552, &R::litr1n, "litr1n", value_kind::stock},
    {560, &R::litr2n, "litr2n", value_kind::stock},
    {568, &R::litr3n, "litr3n", value_kind::stock},
    {576, &R::litr4n, "litr4n", value_kind::stock},
    {584, &R::STDB_litr1n, "STDB_litr1n", value_kind::stock},
    {592, &R::STDB_litr2n, "STDB_litr2n", value_kind::stock},
    {600, &R::STDB_litr3n, "STDB_litr3n", value_kind::stock},
    {608, &R::STDB_litr4n, "STDB_litr4n", value_kind::stock},
    {616, &R::CTDB_litr1n, "CTDB_litr1n", value_kind::stock},
    {624, &R::CTDB_litr2n, "CTDB_litr2n", value_kind::stock},
    {632, &R::CTDB_litr3n, "CTDB_litr3n", value_kind::stock},
    {640, &R::CTDB_litr4n, "CTDB_litr4n", value_kind::stock},
    {648, &R::CTDB_cwdn, "CTDB_cwdn", value_kind::stock},
    {656, &R::soil1n, "soil1n", value_kind::stock},
    {664, &R::soil2n, "soil2n", value_kind::stock},
    {672, &R::soil3n, "soil3n", value_kind::stock},
    {680, &R::soil4n, "soil4n", value_kind::stock},
    {688, &R::retransn, "retransn", value_kind::any_sign},
    {696, &R::npool, "npool", value_kind::any_sign},
    {704, &R::day_leafc_litfall_increment, "day_leafc_litfall_increment", value_kind::any_sign},
    {712, &R::day_frootc_litfall_increment, "day_frootc_litfall_increment", value_kind::any_sign},
    {720, &R::day_livestemc_turnover_increment, "day_livestemc_turnover_increment",
     value_kind::any_sign},
    {728, &R::day_livecrootc_turnover_increment, "day_livecrootc_turnover_increment",
     value_kind::any_sign},
    {736, &R::annmax_leafc, "annmax_leafc", value_kind::stock},
    {744, &R::annmax_frootc, "annmax_frootc", value_kind::stock},
    {752, &R::annmax_livestemc, "annmax_livestemc", value_kind::stock},
    {760, &R::annmax_livecrootc, "annmax_livecrootc", value_kind::stock},
    {768, &R::dsr, "dsr", value_kind::stock},
    {840, &R::fruitc, "fruitc", value_kind::stock},
    {848, &R::fruitc_storage, "fruitc_storage", value_kind::stock},
    {856, &R::fruitc_transfer, "fruitc_transfer", value_kind::stock},
    {864, &R::fruitn, "fruitn", value_kind::stock},
    {872, &R::fruitn_storage, "fruitn_storage", value_kind::stock},
    {880, &R::fruitn_transfer, "fruitn_transfer", value_kind::stock},
    {888, &R::day_fruitc_litfall_increment, "day_fruitc_litfall_increment", value_kind::any_sign},
    {896, &R::annmax_fruitc, "annmax_fruitc", value_kind::stock},
    {904, &R::softstemc, "softstemc", value_kind::stock},
    {912, &R::softstemc_storage, "softstemc_storage", value_kind::stock},
    {920, &R::softstemc_transfer, "softstemc_transfer", value_kind::stock},
    {928, &R::softstemn, "softstemn", value_kind::stock},
    {936, &R::softstemn_storage, "softstemn_storage", value_kind::stock},
    {944, &R::softstemn_transfer, "softstemn_transfer", value_kind::stock},
    {952, &R::day_softstemc_litfall_increment, "day_softstemc_litfall_increment",
     value_kind::any_sign},
    {960, &R::annmax_softstemc, "annmax_softstemc", value_kind::stock},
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

constexpr mode_t NEW_FILE_MODE = 0666; // reduced by the user's umask, as for any output

// Creates the new, empty file "<name>.tmp" beside `name` (under the run directory, so that the
// final rename stays within one file system) and returns its descriptor, or -1 with errno set. A
// file of that name can only be left by an earlier run killed while writing its record: it is
// removed first, so killed runs never pile up temporary files. The exclusive creation never follows
// a link.
int create_temporary(const std::string &name, std::string &temp_name)
{
    temp_name = run_path(name) + ".tmp";
    if (::unlink(temp_name.c_str()) != 0 && errno != ENOENT) {
        return -1;
    }
    return ::open(temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NEW_FILE_MODE);
}

// Writes all bytes, resuming after partial writes and interruptions; returns 0 or errno.
int write_all(int fd, const std::vector<unsigned char> &bytes)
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

constexpr double ROUND_OFF_NEGATIVE = 1e-10; // a stock this little below 0 is round-off
constexpr double WATER_DENSITY = 1000.0;     // kg/m3: layer water (kg/m2) = vwc x m x 1000
// Layer water contents the water routines of a run still trim to the layer's limits without
// stopping (m3/m3); a record outside them was not written by a valid run.
constexpr double HYGROSCOPIC_TOLERANCE = 0.001;
constexpr double SATURATION_TOLERANCE = 0.01;

bool stock_ok(double value)
{
    return value >= -ROUND_OFF_NEGATIVE;
}

// One value of the record at `offset`: finite, and not negative for a stock.
int check_value(const std::string &file_name, const char *field, std::size_t offset, double value,
                value_kind kind)
{
    if (!std::isfinite(value)) {
        con_print("Error in restart file %s: %s (byte offset %zu) is not a finite number\n",
                  file_name.c_str(), field, offset);
        return 1;
    }
    if (kind == value_kind::stock && !stock_ok(value)) {
        con_print("Error in restart file %s: %s (byte offset %zu) is negative: %g\n",
                  file_name.c_str(), field, offset, value);
        return 1;
    }
    return 0;
}

// The water of every soil layer lies between the layer's hygroscopic and saturated contents.
int check_soil_water(const std::string &file_name, const R &restart, const siteconst_struct &sitec)
{
    for (std::size_t l = 0; l < N_SOILLAYERS; ++l) {
        const double w = restart.soilw[l];
        const double m = sitec.soillayer_thickness[l] * WATER_DENSITY;
        const double low = (sitec.vwc_hw[l] - HYGROSCOPIC_TOLERANCE) * m;
        const double high = (sitec.vwc_sat[l] + SATURATION_TOLERANCE) * m;
        if (w < low || w > high) {
            con_print("Error in restart file %s: soilw[%zu] (byte offset %zu) is %g kg/m2, "
                      "outside the layer's hygroscopic and saturated water contents (%g to %g "
                      "kg/m2)\n",
                      file_name.c_str(), l, layer_fields[0].offset + l * DOUBLE_BYTES, w,
                      sitec.vwc_hw[l] * m, sitec.vwc_sat[l] * m);
            return 1;
        }
    }
    return 0;
}

// Creates "<name>.tmp", writes `bytes` to it and flushes it to disk; its name is returned in
// `temp_name`. On failure the temporary file is removed and a message naming `name` printed.
int write_temporary(const std::string &name, const std::vector<unsigned char> &bytes,
                    std::string &temp_name)
{
    const int fd = create_temporary(name, temp_name);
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
    return 0;
}

// 64-bit FNV-1a hash of a byte sequence: the record's fingerprint in its companion and the
// companion's own check.
std::uint64_t fnv1a(const unsigned char *data, std::size_t size)
{
    std::uint64_t h = 0xcbf29ce484222325u;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 0x100000001b3u;
    }
    return h;
}

// The companion file of a restart record, format version 1, little-endian: the 8 characters
// "ZANSTATE", the format version (uint32), the number of values (uint32), the fingerprint of
// the 968-byte record it belongs to (uint64), the values (doubles, in the order of the restart
// state) and the fingerprint of all bytes before it (uint64).
constexpr char STATE_MAGIC[] = "ZANSTATE";
constexpr std::size_t STATE_MAGIC_BYTES = 8;
constexpr std::uint32_t STATE_VERSION = 1;
constexpr std::size_t STATE_HEAD_BYTES = STATE_MAGIC_BYTES + 4 + 4 + 8;
constexpr std::size_t STATE_FILE_BYTES = STATE_HEAD_BYTES + RESTART_STATE_VALUES * DOUBLE_BYTES + 8;
constexpr int STATE_OTHER_RECORD = 2; // decode_state: a sound file of another record

void put_uint(std::vector<unsigned char> &bytes, std::size_t offset, std::uint64_t value,
              std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        bytes[offset + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFFu);
    }
}

std::uint64_t get_uint(const std::vector<unsigned char> &bytes, std::size_t offset, std::size_t n)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < n; ++i) {
        value |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
    }
    return value;
}

std::vector<unsigned char> encode_state(const restart_state_struct &state,
                                        std::uint64_t record_checksum)
{
    std::vector<unsigned char> bytes(STATE_FILE_BYTES, 0);
    for (std::size_t i = 0; i < STATE_MAGIC_BYTES; ++i) {
        bytes[i] = static_cast<unsigned char>(STATE_MAGIC[i]);
    }
    put_uint(bytes, 8, STATE_VERSION, 4);
    put_uint(bytes, 12, RESTART_STATE_VALUES, 4);
    put_uint(bytes, 16, record_checksum, 8);
    for (std::size_t k = 0; k < RESTART_STATE_VALUES; ++k) {
        put_uint(bytes, STATE_HEAD_BYTES + k * DOUBLE_BYTES,
                 std::bit_cast<std::uint64_t>(state.values[k]), DOUBLE_BYTES);
    }
    const std::size_t body = STATE_FILE_BYTES - 8;
    put_uint(bytes, body, fnv1a(bytes.data(), body), 8);
    return bytes;
}

// 0 for a sound companion of the record with fingerprint `record_checksum`, STATE_OTHER_RECORD
// for a sound one of another record, 1 for anything else.
int decode_state(const std::vector<unsigned char> &bytes, std::uint64_t record_checksum,
                 restart_state_struct &state)
{
    if (bytes.size() != STATE_FILE_BYTES) {
        return 1;
    }
    for (std::size_t i = 0; i < STATE_MAGIC_BYTES; ++i) {
        if (bytes[i] != static_cast<unsigned char>(STATE_MAGIC[i])) {
            return 1;
        }
    }
    const std::size_t body = STATE_FILE_BYTES - 8;
    if (get_uint(bytes, 8, 4) != STATE_VERSION || get_uint(bytes, 12, 4) != RESTART_STATE_VALUES ||
        get_uint(bytes, body, 8) != fnv1a(bytes.data(), body)) {
        return 1;
    }
    if (get_uint(bytes, 16, 8) != record_checksum) {
        return STATE_OTHER_RECORD;
    }
    for (std::size_t k = 0; k < RESTART_STATE_VALUES; ++k) {
        state.values[k] =
            std::bit_cast<double>(get_uint(bytes, STATE_HEAD_BYTES + k * DOUBLE_BYTES, 8));
    }
    return 0;
}

// Opens a file for binary reading without the reading layer's messages; 1 unless it is an
// open regular file.
int file_open_quiet(file &in)
{
    in.ptr.reset(std::fopen(run_path(in.name).c_str(), "rb"));
    struct stat info {};
    if (!in.ptr || ::fstat(::fileno(in.ptr.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        in.ptr.reset();
        return 1;
    }
    return 0;
}

} // namespace

int restart_check(const std::string &name, const restart_data_struct &restart,
                  const siteconst_struct &sitec)
{
    for (const layer_field &f : layer_fields) {
        const auto &layers = restart.*f.member;
        for (std::size_t l = 0; l < layers.size(); ++l) {
            char field[32];
            std::snprintf(field, sizeof field, "%s[%zu]", f.name, l);
            if (check_value(name, field, f.offset + l * DOUBLE_BYTES, layers[l],
                            value_kind::stock) != 0) {
                return 1;
            }
        }
    }
    for (const double_field &f : double_fields) {
        if (check_value(name, f.name, f.offset, restart.*f.member, f.kind) != 0) {
            return 1;
        }
    }
    return check_soil_water(name, restart, sitec);
}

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

std::uint64_t restart_checksum(const restart_data_struct &restart)
{
    const record_bytes bytes = encode(restart);
    return fnv1a(bytes.data(), bytes.size());
}

void restart_state_read(const std::string &record_name, const restart_data_struct &restart,
                        restart_state_struct &state)
{
    state.valid = 0;
    const std::string name = record_name + RESTART_STATE_SUFFIX;
    file in;
    in.name = name;
    struct stat info {};
    if (::stat(run_path(name).c_str(), &info) != 0 && errno == ENOENT) {
        return; // no companion: the run starts its day-to-day variables afresh
    }
    if (file_open_quiet(in) != 0) {
        con_print("WARNING: the restart state file %s cannot be read and is ignored\n",
                  name.c_str());
        return;
    }
    std::vector<unsigned char> bytes(STATE_FILE_BYTES + 1);
    const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), in.ptr.get());
    bytes.resize(n);
    restart_state_struct read{};
    const int status = decode_state(bytes, restart_checksum(restart), read);
    if (status == STATE_OTHER_RECORD) {
        con_print("WARNING: the restart state file %s belongs to another restart record than %s "
                  "and is ignored\n",
                  name.c_str(), record_name.c_str());
        return;
    }
    if (status != 0) {
        con_print("WARNING: %s is not a restart state file of format version %u (or it is "
                  "damaged) and is ignored\n",
                  name.c_str(), STATE_VERSION);
        return;
    }
    state = read;
    state.valid = 1;
}

int restart_write(const std::string &name, const restart_data_struct &restart,
                  const restart_state_struct &state)
{
    const record_bytes record = encode(restart);
    const std::string state_name = name + RESTART_STATE_SUFFIX;
    std::string record_temp;
    std::string state_temp;
    // Both files are complete on disk before either replaces its predecessor.
    if (write_temporary(name, std::vector<unsigned char>(record.begin(), record.end()),
                        record_temp) != 0) {
        return 1;
    }
    if (state.valid != 0 &&
        write_temporary(state_name, encode_state(state, restart_checksum(restart)), state_temp) !=
            0) {
        ::unlink(record_temp.c_str());
        return 1;
    }
    if (std::rename(record_temp.c_str(), run_path(name).c_str()) != 0) {
        const int err = errno;
        ::unlink(record_temp.c_str());
        if (!state_temp.empty()) {
            ::unlink(state_temp.c_str());
        }
        con_print("Error writing restart file %s: the record could not replace it (%s)\n",
                  name.c_str(), errno_text(err).c_str());
        return 1;
    }
    if (state.valid == 0) {
        // A companion left from an earlier run belongs to the record just replaced.
        if (::unlink(run_path(state_name).c_str()) != 0 && errno != ENOENT) {
            con_print("WARNING: the old restart state file %s could not be removed (%s)\n",
                      state_name.c_str(), errno_text(errno).c_str());
        }
        return 0;
    }
    if (std::rename(state_temp.c_str(), run_path(state_name).c_str()) != 0) {
        const int err = errno;
        ::unlink(state_temp.c_str());
        con_print("Error writing restart state file %s: it could not replace the old one (%s)\n",
                  state_name.c_str(), errno_text(err).c_str());
        return 1;
    }
    return 0;
}

} // namespace zan
