// Console sink: standard output, or a per-thread capture buffer.
#include "zan/console.h"

#include <cstdarg>
#include <cstdio>

namespace zan {

namespace {

// The capture target of this thread; null means standard output. Per-thread, so that runs in
// different threads never mix their messages.
thread_local std::string *capture_target = nullptr;

} // namespace

void con_print(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    if (capture_target == nullptr) {
        std::vfprintf(stdout, fmt, args);
        va_end(args);
        return;
    }
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (needed > 0) {
        const std::size_t old_size = capture_target->size();
        capture_target->resize(old_size + static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(capture_target->data() + old_size, static_cast<std::size_t>(needed) + 1, fmt,
                       args);
        capture_target->resize(old_size + static_cast<std::size_t>(needed));
    }
    va_end(args);
}

int con_flush()
{
    if (capture_target != nullptr) {
        return 0;
    }
    const bool failed = std::fflush(stdout) != 0;
    return (failed || std::ferror(stdout) != 0) ? 1 : 0;
}

console_capture::console_capture(std::string &target) : previous_(capture_target)
{
    capture_target = &target;
}

console_capture::~console_capture()
{
    capture_target = previous_;
}

} // namespace zan
