#pragma once

#include <bit>
#include <string>
#include <string_view>

// Numbers as the binary file formats hold them.
namespace velmar {

static_assert(std::endian::native == std::endian::little);

/// Appends each number in the size of its type.
template <typename... Numbers>
void append_binary(std::string& bytes, Numbers... numbers) {
    (bytes.append(reinterpret_cast<const char*>(&numbers), sizeof numbers), ...);
}

/// The number at the start of the bytes; those that are missing count as 0.
template <typename Number>
Number from_binary(std::string_view bytes) {
    Number number{};
    bytes.copy(reinterpret_cast<char*>(&number), sizeof number);
    return number;
}

}  // namespace velmar
