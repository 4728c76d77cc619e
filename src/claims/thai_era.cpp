/*
 * Turns yyyymmdd dates into the Buddhist era, in C++ and, once define_thai_era has run on a
 * database, in its SQL statements.
 */
#include "claims/thai_era.h"

#include "core/zetudf/dates.h"

namespace velmar::claims {

std::string thai_era(std::string_view date) {
    // 20141105 becomes 25571105. A blank date gives an empty text instead of the year 0543.
    const int year = static_cast<int>(leading_number(left(date, 4)));
    return is_blank(date) ? "" : fmt::format("{:04}{}", year + buddhist_era_offset, middle(date, 4, 4));
}

void define_thai_era(Database& workspace) {
    workspace.define_function("thai_era", 1, Purity::pure,
                              [](const Arguments& a) { return Value(thai_era(a.text(0))); });
}

}  // namespace velmar::claims
