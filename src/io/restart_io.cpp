// The restart record: one binary record of fixed length.
#include "zan/restart_io.h"

#include <array>
#include <cstdio>

#include "zan/console.h"

namespace zan {

int restart_read(file &in, restart_data_struct &restart)
{
    (void)restart;
    std::array<unsigned char, RESTART_RECORD_BYTES> bytes{};
    if (!in.ptr || std::fread(bytes.data(), 1, bytes.size(), in.ptr.get()) != bytes.size()) {
        return 1;
    }
    return 0;
}

int restart_write(const std::string &name, const restart_data_struct &restart)
{
    (void)restart;
    con_print("Error writing restart file %s: the record layout is not available\n", name.c_str());
    return 1;
}

} // namespace zan
