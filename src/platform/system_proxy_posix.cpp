#include "platform/system_proxy.h"

namespace velmar {

// The environment is the system's setting here.
std::optional<std::string> system_proxy(const std::string&) {
    return std::nullopt;
}

}  // namespace velmar
