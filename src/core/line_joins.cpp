#include "core/line_joins.h"

#include <utility>

namespace velmar {

void LineJoins::take(std::string_view line, std::size_t values, std::int64_t number) {
    // The second line's first value is the rest of the held row's last.
    if (held_line_ != 0 && held_values_ < whole_row_ && (values < whole_row_ || line.starts_with(separator_)) &&
        held_values_ + values - 1 == whole_row_ && (line.starts_with(separator_) || is_continued(line))) {
        held_ += line;
        held_values_ = whole_row_;
        return;
    }
    finish();
    held_ = line;
    held_values_ = values;
    held_line_ = number;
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
