#pragma once

#include <cstdint>
#include <string_view>

namespace velmar {

/// How a long operation shows where it is. Calls are cheap, and this base class shows nothing.
class Progress {
public:
    virtual ~Progress() = default;

    /// The first line: the table or stage at hand.
    virtual void step(std::string_view /*text*/) {}
    /// The second line: the rule or row at hand.
    virtual void detail(std::string_view /*text*/) {}
    /// The bar.
    virtual void advance(std::int64_t /*done*/, std::int64_t /*all*/) {}
};

}  // namespace velmar
