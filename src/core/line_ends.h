#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Where the lines of a member end. Its lines end with LF (CR LF and CRs written twice before the LF among them), or
// with a lone CR, as most of its first lines show. Only in a member whose lines end with a lone CR does one end a
// line; elsewhere it is a character of the value it stands in.
namespace velmar {

enum class LineEnd { lf, cr };

/// Judged on the first few hundred line ends of the text: a lone CR is one that neither an LF nor another CR follows.
/// LF where they are as many.
LineEnd line_end_of(std::string_view text);

/// The lines of a text, each without its line end, and the number an editor shows it under.
class Lines {
public:
    explicit Lines(std::string_view text) : Lines(text, line_end_of(text)) {}
    Lines(std::string_view text, LineEnd end) : rest_(text), end_(end) {}

    LineEnd end() const { return end_; }
    /// Empty after the last line. A last line without its end counts; an empty text after the last end does not.
    std::optional<std::string_view> next();
    /// Of the line that next gave last, counting from 1.
    std::int64_t number() const { return number_; }

private:
    std::string_view rest_;
    LineEnd end_;
    std::int64_t number_ = 0;
};

}  // namespace velmar
