// Helpers of the end-to-end tests: the files of a run directory with their sizes, and the
// comparison of the files a run created with the expected ones.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace zan::test::e2e {

inline constexpr const char *STATUS_FAILED = "SIMULATION STATUS [0 - failure; 1 - success]\n0\n";
inline constexpr const char *STATUS_OK = "SIMULATION STATUS [0 - failure; 1 - success]\n1\n";

// The annual text file: a header of 21 lines, 2131 bytes (18 text lines, the column line and
// two rules of 189 hyphens, each with its line end), then one line per simulation year of
// "%i" and sixteen " %10.2f", 4 + 16 * 11 + 1 = 181 bytes for a four-digit year.
inline constexpr long ANNTEXT_HEADER_BYTES = 2131;
inline constexpr long ANNTEXT_LINE_BYTES = 181;
inline constexpr long DOUBLE_BYTES = 8; // one value of a binary output record

// File name (relative to the run directory) -> size in bytes.
using file_sizes = std::map<std::string, long>;

// Expected size of a file whose content is checked otherwise or depends on the run.
inline constexpr long ANY_SIZE = -1;

inline file_sizes file_sizes_in(const std::filesystem::path &dir)
{
    file_sizes files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            files[std::filesystem::relative(entry.path(), dir).string()] =
                static_cast<long>(entry.file_size());
        }
    }
    return files;
}

// True when `text` ends with `tail`.
inline bool ends_with(const std::string &text, const std::string &tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The files in `after` that were not in `before` must be exactly `expected`.
inline void expect_created(const file_sizes &before, const file_sizes &after,
                           const file_sizes &expected, const std::string &name)
{
    file_sizes created;
    for (const auto &[leaf, size] : after) {
        if (before.count(leaf) == 0) {
            created[leaf] = size;
        }
    }
    for (const auto &[leaf, size] : expected) {
        const auto found = created.find(leaf);
        if (found == created.end()) {
            ADD_FAILURE() << name << ": " << leaf << " was not created";
        } else if (size != ANY_SIZE) {
            EXPECT_EQ(found->second, size) << name << ": size of " << leaf;
        }
    }
    for (const auto &[leaf, size] : created) {
        EXPECT_EQ(expected.count(leaf), 1U) << name << ": unexpected file " << leaf;
    }
}

} // namespace zan::test::e2e
