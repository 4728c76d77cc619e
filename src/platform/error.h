#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace velmar {

/// The one failure of the program. Its text is Thai and is meant for the user.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text, std::string title = {})
        : std::runtime_error(text), title_(std::move(title)) {}

    /// Of the message that shows it; empty for the usual one.
    const std::string& title() const { return title_; }

private:
    std::string title_;
};

}  // namespace velmar
