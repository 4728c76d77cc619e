#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/thai_code_page.h"

// Which encoding a member is in: judged once on its whole text, a byte-order mark included, so that every line of it
// is read alike.
namespace velmar {

struct MemberEncoding {
    Encoding encoding;
    /// Whether the text told its encoding, which plain ASCII does not.
    bool told = false;
    /// Whether each of its lines is known to be valid in it: UTF-8 that the text told, every byte of which is valid.
    bool valid = false;
};

/// With `tells` the text decides where it can, and `chosen` where it does not; without, `chosen` decides.
MemberEncoding encoding_of_member(std::string_view bytes, Encoding chosen, bool tells);

/// Reads the lines of a member in its encoding.
class LineDecoder {
public:
    explicit LineDecoder(const MemberEncoding& encoding)
        : encoding_(encoding.encoding), valid_(encoding.valid && encoding.encoding == Encoding::utf8) {}

    /// Valid until the next call. A line in UTF-8 that is not valid in it gives U+FFFD for each faulty byte.
    std::string_view decoded(std::string_view line);
    /// Whether the last line decoded was UTF-8 that was not valid in it.
    bool was_invalid() const { return invalid_; }

private:
    Encoding encoding_;
    /// UTF-8 whose lines need no look.
    bool valid_;
    std::string decoded_;
    bool invalid_ = false;
};

}  // namespace velmar
