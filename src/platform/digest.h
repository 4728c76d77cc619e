#pragma once

#include <string>
#include <string_view>

namespace velmar {

/// 40 hexadecimal digits in lower case.
std::string sha1_hex(std::string_view bytes);

}  // namespace velmar
