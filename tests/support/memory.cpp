/*
 * Gives the growth of the resident peak during one call: the peak is reset, the present size read,
 * the work run and the new peak compared with that size.
 */
#include "support/memory.h"

#include <fstream>
#include <string>

namespace velmar::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

/// A line of /proc/self/status, such as "VmRSS:", in bytes.
std::optional<std::size_t> status_value(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name)) {
            // The system counts in kB; stoull skips the blanks and stops at the unit, so "VmRSS:
            // 2048 kB" gives 2097152.
            return std::stoull(line.substr(name.size())) * 1024;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> memory_taken_by(const std::function<void()>& work) {
    // Writing 5 sets the peak back to what is resident now.
    std::ofstream clear("/proc/self/clear_refs");
    // The flush makes the reset happen before the size is read, and lets `clear` show a failed
    // write.
    clear << "5" << std::flush;
    const std::optional<std::size_t> before = status_value("VmRSS:");
    if (sanitized || !clear || !before) {
        work();
        return std::nullopt;
    }
    work();
    const std::optional<std::size_t> peak = status_value("VmHWM:");
    // Compared first, because the unsigned difference would wrap below zero.
    return peak && *peak > *before ? *peak - *before : 0;
}

}  // namespace velmar::test
