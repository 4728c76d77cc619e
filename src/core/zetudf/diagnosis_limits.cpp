/*
 * Tests a diagnosis against the sex and age limits that l_icd10 sets for its code. The three SQL
 * functions share test_diagnosis and differ by their Form: it reads the person, finds the limits,
 * works out the age on the day and appends the number of the first broken limit to the form's
 * result. Whatever is missing on the way, be it an argument, the person or the limits, gives empty
 * text.
 */
#include "core/zetudf/diagnosis_limits.h"

#include <cmath>

#include "core/zetudf/dates.h"
#include "platform/sql.h"

namespace velmar {
namespace {

// Each query must take the unit and then the pid, and select sex first and birth last, because
// test_diagnosis reads the front and the back of the row.
struct Form {
    const char* name;
    const char* person_query;
    bool whole_years;
    const char* result;
};
constexpr Form forms[] = {
    {"DX9232", "SELECT sex, birth FROM person_all WHERE pcucode = ? AND pid = ?", false, "DX9232"},
    {"Drg58", "SELECT sex, birth FROM person WHERE hospcode = ? AND pid = ?", false, "DX9232"},
    {"dxdrg", "SELECT sex, birth FROM person WHERE hospcode = ? AND pid = ?", true, "9202"},
};

struct Limits {
    std::string sex;
    double youngest;
    double oldest;
    /// Only where the list sets a lowest age in days.
    std::optional<double> fewest_days;
};

/// A code's own row decides. Without one, the first row that begins with the code, or with which the code begins.
std::optional<Limits> limits_of(Database& database, std::string_view code) {
    auto row =
        database.look_up("SELECT chk_icd, sex, agemin, agemax, ageduse, agedmin FROM l_icd10 WHERE code = ?", {code});
    if (!row) {
        // The range narrows the search to codes with the same first three characters; starts_with
        // then decides. For E119 both E11 and E1190 qualify, and the lower rowid wins, not the
        // closer code. The plus sign keeps SQLite from walking the table by rowid instead.
        row = database.look_up(R"(
            SELECT chk_icd, sex, agemin, agemax, ageduse, agedmin FROM l_icd10
            WHERE code BETWEEN substr(?1, 1, 3) AND ?1 || '~' AND (starts_with(code, ?1) OR starts_with(?1, code))
            ORDER BY +rowid)",
                               {code});
    }
    // A row not marked Y sets no limits, and the search does not go on to another row.
    if (!row || row->front().text() != "Y") {
        return std::nullopt;
    }
    const Values& cells = *row;
    return Limits{cells[1].text(), cells[2].number(), cells[3].number(),
                  cells[4].text() == "Y" ? std::optional(cells[5].number()) : std::nullopt};
}

/// 0 when none is. Without an age only the sex is tested.
int limit_broken(const Limits& limits, std::string_view sex, std::optional<double> years, int days) {
    if (limits.sex == "F" && sex == "1") {
        return 1;
    }
    if (limits.sex == "M" && sex == "2") {
        return 2;
    }
    if (!years) {
        return 0;
    }
    // Both bounds are still allowed. Years carry months as decimals, so 5.03 exceeds a limit of 5.
    if (*years < limits.youngest || *years > limits.oldest) {
        return 3;
    }
    return limits.fewest_days && days < *limits.fewest_days ? 4 : 0;
}

std::string test_diagnosis(Database& database, const Form& form, const Arguments& a) {
    const std::string_view pid = rtrim_view(a.text(1));
    const std::string_view code = trim_view(a.text(3));
    if (pid.empty() || is_blank(a.text(2)) || code.empty()) {
        return "";
    }
    const std::optional<Values> person = database.look_up(form.person_query, {rtrim_view(a.text(0)), pid});
    const std::optional<Limits> limits = person ? limits_of(database, code) : std::nullopt;
    if (!person || !limits) {
        return "";
    }
    const Date day = text2date(a.text(2));
    const std::string birth = person->back().text();
    std::optional<double> age = known_age(day, birth);
    if (age && form.whole_years) {
        // 5.11 becomes 5, so a limit of 5 holds until the sixth birthday.
        age = std::trunc(*age);
    }
    // The day count is worked out even for an unusable birth, but limit_broken returns before
    // using it when there is no age.
    const int broken = limit_broken(*limits, person->front().text(), age, day.days_since(text2date(birth)));
    return broken == 0 ? "" : form.result + std::to_string(broken);
}

}  // namespace

void define_diagnosis_limits(Database& database) {
    for (const Form& form : forms) {
        // Holding a reference to the form is sound because forms has static storage.
        database.define_function(form.name, 4, Purity::reads_state, [&database, &form](const Arguments& a) {
            return Value(test_diagnosis(database, form, a));
        });
    }
}

}  // namespace velmar
