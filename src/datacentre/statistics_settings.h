/*
 * Looks up a required key of `statistics.ini` under the context's `dfPath`, so callers name just
 * the key.
 */
#pragma once

#include "core/context.h"
#include "core/settings.h"

namespace velmar::datacentre {

constexpr std::string_view statistics_file = "statistics.ini";

inline std::string statistics_setting(const Context& context, std::string_view key) {
    return required_setting(context.dfPath, statistics_file, key);
}

}  // namespace velmar::datacentre
