/*
 * Holds one line back until the next shows whether it goes on there, so a row reaches the callback
 * one call late, and the last one only through finish.
 */
#include "core/line_joins.h"

#include <utility>

namespace velmar {

void LineJoins::take(std::string_view line, std::size_t values, std::int64_t number) {
    if (held_line_ != 0 && held_values_ < whole_row_ && (values < whole_row_ || line.starts_with(separator_)) &&
        makes_whole_row(line, values) && (line.starts_with(separator_) || is_continued(line))) {
        held_ += line;
        // Counted as whole from here on, the held row takes no third line: the next call gives it
        // and holds its own line.
        held_values_ = whole_row_;
        return;
    }
    finish();
    held_ = line;
    held_values_ = values;
    held_line_ = number;
}

bool LineJoins::makes_whole_row(std::string_view line, std::size_t values) const {
    // Counted apart, a value whose quotes the break opened splits at each separator within it.
    return count_ ? count_(held_ + std::string(line)) == whole_row_ : held_values_ + values - 1 == whole_row_;
}

bool LineJoins::is_continued(std::string_view line) const {
    return !fits_ || !fits_(line) || fits_(held_ + std::string(line));
}

void LineJoins::finish() {
    if (held_line_ != 0) {
        take_(held_, std::exchange(held_line_, 0));
    }
}

}  // namespace velmar
