#pragma once

#include <stdexcept>
#include <string>

namespace velmar {

/// The one failure of the program. Its text is Thai and is meant for the user.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace velmar
