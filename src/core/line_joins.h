#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Which lines of a member join into one row: two lines that are each short of the values of a whole row, and make one
// only together. The break falls at a separator, which begins the second line or ends the first, or within a value,
// whose two parts join again. A line of a whole row's values continues another only where it begins with the
// separator: one that does not is a row of its own.
namespace velmar {

class LineJoins {
public:
    /// Given a row and the number of the line it began on.
    using Take = std::function<void(std::string_view, std::int64_t)>;

    LineJoins(char separator, std::size_t whole_row, Take take)
        : separator_(separator), whole_row_(whole_row), take_(std::move(take)) {}

    /// `values` are those of the line as the member's reading counts them.
    void take(std::string_view line, std::size_t values, std::int64_t number);
    /// Gives the row still held.
    void finish();

private:
    char separator_;
    std::size_t whole_row_;
    Take take_;
    std::string held_;
    std::size_t held_values_ = 0;
    std::int64_t held_line_ = 0;
};

}  // namespace velmar
