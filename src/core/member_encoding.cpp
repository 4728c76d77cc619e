/*
 * Settles a member's encoding once, then decodes line by line, copying only lines of non-ASCII
 * Thai code page text or faulty UTF-8.
 */
#include "core/member_encoding.h"

namespace velmar {

MemberEncoding encoding_of_member(std::string_view bytes, Encoding chosen, bool tells) {
    const EncodingJudgement judged = tells ? judge_encoding(bytes) : EncodingJudgement{};
    return {.encoding = judged.encoding.value_or(chosen),
            .told = judged.encoding.has_value(),
            .valid = judged.encoding == Encoding::utf8 && judged.valid_utf8};
}

std::string_view LineDecoder::decoded(std::string_view line) {
    invalid_ = false;
    // ASCII bytes read the same in both encodings, so such a line comes back as a view of the
    // caller's bytes.
    if (valid_ || is_ascii(line)) {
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
