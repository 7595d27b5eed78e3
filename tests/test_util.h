// Helpers shared by the tests: a scratch directory per test, small text files, opening a
// file through the reading layer, and running the built program.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "zan/file.h"
#include "zan/ini.h"

namespace zan::test {

// A fresh, empty directory removed again at the end of the test.
class scratch_dir {
public:
    scratch_dir()
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = "zan_test";
        if (info != nullptr) {
            leaf += std::string("_") + info->test_suite_name() + "_" + info->name();
        }
        for (char &c : leaf) {
            if (c == '/') {
                c = '_';
            }
        }
        path_ = std::filesystem::temp_directory_path() / (leaf + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~scratch_dir() { std::filesystem::remove_all(path_); }
    scratch_dir(const scratch_dir &) = delete;
    scratch_dir &operator=(const scratch_dir &) = delete;

    const std::filesystem::path &path() const { return path_; }
    std::string operator/(const std::string &leaf) const { return (path_ / leaf).string(); }

private:
    std::filesystem::path path_;
};

inline void write_text(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string read_text(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The little-endian doubles of a binary output file (empty for an empty or missing file).
// The lines of `text` without their line ends; a last line without one counts too.
inline std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<double> read_doubles(const std::string &path)
{
    const std::string bytes = read_text(path);
    std::vector<double> values(bytes.size() / sizeof(double));
    if (!values.empty()) {
        std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
    }
    return values;
}

// Writes `text` to `path` and opens it for text reading through the reading layer.
inline file open_text(const std::string &path, const std::string &text)
{
    write_text(path, text);
    file f;
    f.name = path;
    EXPECT_EQ(file_open(f, 'i'), 0);
    return f;
}

struct run_result {
    int exit_code = -1;
    std::string output;
};

// Runs the built program with `args` in directory `dir`, capturing standard output.
inline run_result run_pointzan(const std::string &dir, const std::string &args)
{
    const std::string out_file = dir + "/.stdout";
    const std::string cmd = "cd '" + dir + "' && '" + std::string(ZAN_POINTZAN_EXE) + "' " + args +
                            " > '" + out_file + "' 2>&1";
    const int status = std::system(cmd.c_str());
    run_result r;
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = read_text(out_file);
    std::filesystem::remove(out_file);
    return r;
}

} // namespace zan::test
