// Shared parts of the fuzz targets: a scratch directory per call, a scoped change of the
// working directory, and the splitting of one input into a bundle of named files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zan::fuzz {

// A fresh, empty directory under the system's temporary directory, removed with everything
// in it when the object goes away. ok() is false when it could not be created.
class scratch_dir {
public:
    scratch_dir();
    ~scratch_dir();
    scratch_dir(const scratch_dir &) = delete;
    scratch_dir &operator=(const scratch_dir &) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string &path() const { return path_; }
    std::string operator/(std::string_view leaf) const;

private:
    std::string path_;
};

// While alive, the process works in `dir`; the previous working directory is restored when
// the object goes away. ok() is false when the change failed.
class working_dir {
public:
    explicit working_dir(const std::string &dir);
    ~working_dir();
    working_dir(const working_dir &) = delete;
    working_dir &operator=(const working_dir &) = delete;

    bool ok() const { return changed_; }

private:
    int previous_ = -1; // descriptor of the previous working directory
    bool changed_ = false;
};

// One extra file of a bundle.
struct named_file {
    std::string name;
    std::string_view text;
};

inline constexpr std::string_view FILE_MARK = "#FILE "; // starts the line naming an extra file
inline constexpr std::size_t BUNDLE_FILES_MAX = 16;     // extra files of one bundle
inline constexpr std::size_t BUNDLE_NAME_MAX = 64;      // characters of an extra file's name

// Splits `input` into the text before the first "#FILE <name>" line and the extra files that
// follow, each running to the next such line or the end. False when a name could leave the
// scratch directory or clash with it (empty, ".", "..", a '/' or a NUL in it, longer than
// BUNDLE_NAME_MAX), repeats an earlier name or `reserved`, or there are more than
// BUNDLE_FILES_MAX files.
bool split_bundle(std::string_view input, std::string_view reserved, std::string_view &first,
                  std::vector<named_file> &extra);

// Writes `text` to `path` byte for byte; false on any failure.
bool write_file(const std::string &path, std::string_view text);

// Writes the extra files of a bundle into `dir`; false on any failure.
bool write_bundle(const scratch_dir &dir, const std::vector<named_file> &extra);

// The readers' status, checked against their messages: a failure that printed nothing aborts
// the process, so the fuzzer reports it like any crash.
int reported(int status, const std::string &messages);

// Reports that the fuzz environment itself failed (no scratch directory, a file that cannot be
// written) on standard error and aborts: such a failure says nothing about the readers and
// must never pass for an input they rejected.
[[noreturn]] void environment_failure(const char *what);

// Result of a target for an input outside its domain (a bundle that cannot be laid out, an
// INI text that could name a file outside the scratch directory): nothing is read.
inline constexpr int NOT_AN_INPUT = -1;

} // namespace zan::fuzz
