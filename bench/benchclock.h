/*
 * Gives the benchmark programs a monotonic time and a memory figure read from the kernel's process
 * status.
 */
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Milliseconds on the monotonic clock.
inline double benchNowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
inline long benchStatusKb(const char *field)
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kb = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        // The colon must follow directly, so that a field whose name merely begins with the same
        // letters is passed over.
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            kb = std::atol(line + length + 1);
            break;
        }
    }
    std::fclose(status);
    return kb;
}
