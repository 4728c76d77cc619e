#pragma once

#include <optional>
#include <string>
#include <string_view>

// The cipher behind secrets.h; see secrets_windows.cpp and secrets_posix.cpp.
namespace velmar {

std::string encrypt_for_user(std::string_view secret);
std::optional<std::string> decrypt_for_user(std::string_view bytes);

}  // namespace velmar
