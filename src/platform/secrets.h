#pragma once

#include <optional>
#include <string>
#include <string_view>

// Passwords in settings files, readable only by this user on this machine.
namespace velmar {

/// One line of ASCII without commas or blanks, which may be several hundred characters long.
std::string protect(std::string_view secret);

/// A value that is not in protected form is an older one in clear, and is given back as it is. None for a
/// protected value that was changed, or that another user or machine wrote.
std::optional<std::string> reveal(std::string_view stored);

}  // namespace velmar
