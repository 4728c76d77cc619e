#include "core/member_encoding.h"

namespace velmar {

MemberEncoding encoding_of_member(std::string_view bytes, Encoding chosen, bool tells) {
    const std::optional<Encoding> judged = tells ? encoding_by_thai(bytes) : std::nullopt;
    return {judged.value_or(chosen), judged.has_value()};
}

std::string_view LineDecoder::decoded(std::string_view line) {
    invalid_ = false;
    if (is_ascii(line)) {
        return line;
    }
    if (encoding_ == Encoding::thai_code_page) {
        return decoded_ = from_thai_code_page(line);
    }
    if (is_valid_utf8(line)) {
        return line;
    }
    invalid_ = true;
    return decoded_ = repair_utf8(line);
}

}  // namespace velmar
