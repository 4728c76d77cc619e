#pragma once

#include <optional>
#include <string>

namespace velmar {

/// The proxy that the system's settings name for a request to `url`, as "scheme://host:port", or empty for none.
/// Nothing where the environment names one or the system leaves it to the environment.
std::optional<std::string> system_proxy(const std::string& url);

}  // namespace velmar
