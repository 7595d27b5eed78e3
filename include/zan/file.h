// A named file as it appears in the INI file: the name as written (at most 127
// characters) and the open stream, owned by the record and closed when it goes away.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace zan {

inline constexpr std::size_t FILE_NAME_MAX = 127; // characters of a file name

struct file_closer {
    void operator()(std::FILE *f) const noexcept
    {
        if (f != nullptr) {
            std::fclose(f);
        }
    }
};

using file_ptr = std::unique_ptr<std::FILE, file_closer>;

struct file {
    std::string name; // at most FILE_NAME_MAX characters
    file_ptr ptr;     // empty unless the file is open
};

} // namespace zan
