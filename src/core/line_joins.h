#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Which lines of a member join into one row: a line that begins with the continuation character continues the row
// before it, where the row is short of the values of a whole row and the two together make one.
namespace velmar {

class LineJoins {
public:
    /// Given a row and the number of the line it began on.
    using Take = std::function<void(std::string_view, std::int64_t)>;

    LineJoins(char continuation, std::size_t whole_row, Take take)
        : continuation_(continuation), whole_row_(whole_row), take_(std::move(take)) {}

    /// `values` are those of the line as the member's reading counts them.
    void take(std::string_view line, std::size_t values, std::int64_t number);
    /// Gives the row still held.
    void finish();

private:
    char continuation_;
    std::size_t whole_row_;
    Take take_;
    std::string held_;
    std::size_t held_values_ = 0;
    std::int64_t held_line_ = 0;
};

}  // namespace velmar
