#include <csignal>

#include "platform/process.h"

namespace velmar {

int stop_program(const Path& program) {
    int count = 0;
    for (const Path& process : folders_in("/proc")) {
        const std::string id = to_text(process.filename());
        std::error_code ignored;
        if (is_digits(id) && equivalent(process / "exe", program, ignored) && kill(std::stoi(id), SIGTERM) == 0) {
            ++count;
        }
    }
    return count;
}

}  // namespace velmar
