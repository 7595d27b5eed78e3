// Helpers of the end-to-end tests: the files of a run directory with their sizes, and the
// comparison of the files a run created with the expected ones.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace zan::test::e2e {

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
