#include "core/line_ends.h"

#include <algorithm>

namespace velmar {

LineEnd line_end_of(std::string_view text) {
    // As many lines as those from which a member's reading is chosen.
    constexpr std::size_t looked_at = 500;
    std::size_t feeds = 0;
    std::size_t end = 0;
    while (feeds < looked_at && (end = text.find('\n', end)) != std::string_view::npos) {
        ++feeds;
        ++end;
    }
    text = text.substr(0, end);
    std::size_t lone_returns = 0;
    for (std::size_t at = text.find('\r'); at != std::string_view::npos && lone_returns < looked_at;
         at = text.find('\r', at + 1)) {
        if (at + 1 == text.size() || (text[at + 1] != '\n' && text[at + 1] != '\r')) {
            ++lone_returns;
        }
    }
    return lone_returns > feeds ? LineEnd::cr : LineEnd::lf;
}

std::optional<std::string_view> Lines::next() {
    if (rest_.empty()) {
        return std::nullopt;
    }
    ++number_;
    std::size_t end = 0;
    std::size_t after = 0;
    if (end_ == LineEnd::lf) {
        end = rest_.find('\n');
        after = end == std::string_view::npos ? end : end + 1;
    } else {
        // Among lines that end with a lone CR, a CR LF or an LF ends a line too.
        end = rest_.find_first_of("\r\n");
        after = end == std::string_view::npos ? end : end + (rest_.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    const std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(std::min(after, rest_.size()));
    return line;
}

}  // namespace velmar
