// The one path by which the model prints to the console. Messages go to standard output
// unless the calling thread has installed a capture sink (tests, batch drivers running
// several sites in one process).
#pragma once

#include <string>

namespace zan {

// Prints a printf-style message to the current thread's console sink.
void con_print(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// Hands everything printed so far to standard output; 1 when standard output failed at any
// point (a full disk, a closed pipe), 0 otherwise and always while a capture sink is set.
[[nodiscard]] int con_flush();

// While alive, everything con_print writes on this thread is appended to `target`
// instead of standard output. Sinks nest; the previous one is restored on destruction.
class console_capture {
public:
    explicit console_capture(std::string &target);
    ~console_capture();
    console_capture(const console_capture &) = delete;
    console_capture &operator=(const console_capture &) = delete;

private:
    std::string *previous_;
};

} // namespace zan
