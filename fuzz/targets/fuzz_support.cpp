// Scratch directories, the scoped working directory and file bundles of the fuzz targets.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace zan::fuzz {

namespace {

constexpr const char *SCRATCH_TEMPLATE = "zan_fuzz_XXXXXX"; // mkdtemp fills the X

// True when `name` stays a plain file name inside the scratch directory.
bool is_safe_name(std::string_view name)
{
    return !name.empty() && name.size() <= BUNDLE_NAME_MAX && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Position of the next line starting with FILE_MARK at or after `from` (which is itself the
// start of a line), or npos.
std::size_t next_mark(std::string_view input, std::size_t from)
{
    while (from < input.size()) {
        if (input.compare(from, FILE_MARK.size(), FILE_MARK) == 0) {
            return from;
        }
        const std::size_t line_end = input.find('\n', from);
        if (line_end == std::string_view::npos) {
            break;
        }
        from = line_end + 1;
    }
    return std::string_view::npos;
}

} // namespace

scratch_dir::scratch_dir()
{
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        return;
    }
    std::string pattern = (base / SCRATCH_TEMPLATE).string();
    if (::mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

scratch_dir::~scratch_dir()
{
    if (!path_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
}

std::string scratch_dir::operator/(std::string_view leaf) const
{
    return path_ + "/" + std::string(leaf);
}

working_dir::working_dir(const std::string &dir)
    : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    changed_ = previous_ >= 0 && ::chdir(dir.c_str()) == 0;
}

working_dir::~working_dir()
{
    if (previous_ < 0) {
        return;
    }
    // Not restoring the directory would make every later call work in a removed directory.
    if (changed_ && ::fchdir(previous_) != 0) {
        std::abort();
    }
    ::close(previous_);
}

bool split_bundle(std::string_view input, std::string_view reserved, std::string_view &first,
                  std::vector<named_file> &extra)
{
    extra.clear();
    std::size_t mark = next_mark(input, 0);
    first = input.substr(0, mark);
    while (mark != std::string_view::npos) {
        const std::size_t name_start = mark + FILE_MARK.size();
        const std::size_t name_end = input.find('\n', name_start);
        const std::size_t text_start =
            name_end == std::string_view::npos ? input.size() : name_end + 1;
        const std::string_view name = input.substr(name_start, name_end - name_start);
        if (!is_safe_name(name) || name == reserved || extra.size() == BUNDLE_FILES_MAX) {
            return false;
        }
        for (const named_file &f : extra) {
            if (f.name == name) {
                return false;
            }
        }
        mark = next_mark(input, text_start);
        extra.push_back({std::string(name), input.substr(text_start, mark - text_start)});
    }
    return true;
}

bool write_file(const std::string &path, std::string_view text)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool written = text.empty() || std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return (std::fclose(f) == 0) && written;
}

bool write_bundle(const scratch_dir &dir, const std::vector<named_file> &extra)
{
    for (const named_file &f : extra) {
        if (!write_file(dir / f.name, f.text)) {
            return false;
        }
    }
    return true;
}

void environment_failure(const char *what)
{
    std::fprintf(stderr, "fuzz environment failure: %s\n", what);
    std::abort();
}

int reported(int status, const std::string &messages)
{
    // A reader that fails without a word leaves the user nothing to correct.
    if (status != 0 && messages.empty()) {
        std::abort();
    }
    return status;
}

} // namespace zan::fuzz
