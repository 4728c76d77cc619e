#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Which lines of a member join into one row: two lines that are each short of the values of a whole row, and make one
// only together. The break falls at a separator, which begins the second line or ends the first, or within a value,
// whose two parts join again. A line of a whole row's values continues another only where it begins with the
// separator: one that does not is a row of its own. So is a second line that does not begin with the separator where
// it reads as a row on its own and the joined one does not: two short rows of their own.
namespace velmar {

class LineJoins {
public:
    /// Given a row and the number of the line it began on.
    using Take = std::function<void(std::string_view, std::int64_t)>;
    /// Whether a row's values fit their fields.
    using Fits = std::function<bool(std::string_view)>;
    /// How many values a row holds, where quotes may hold the separator.
    using Count = std::function<std::size_t(std::string_view)>;

    LineJoins(char separator, std::size_t whole_row, Take take, Fits fits = {}, Count count = {})
        : separator_(separator),
          whole_row_(whole_row),
          take_(std::move(take)),
          fits_(std::move(fits)),
          count_(std::move(count)) {}

    /// `values` are those of the line as the member's reading counts them.
    void take(std::string_view line, std::size_t values, std::int64_t number);
    /// Gives the row still held.
    void finish();

private:
    /// Whether the held row and the line together hold the values of a whole row. The second line's first value is
    /// the rest of the held row's last.
    bool makes_whole_row(std::string_view line, std::size_t values) const;
    /// Whether the held row goes on in the line, which does not begin with the separator.
    bool is_continued(std::string_view line) const;

    char separator_;
    std::size_t whole_row_;
    Take take_;
    Fits fits_;
    Count count_;
    std::string held_;
    std::size_t held_values_ = 0;
    std::int64_t held_line_ = 0;
};

}  // namespace velmar
