#include "core/zetudf/form_tests.h"

#include "core/zetudf/dates.h"
#include "core/zetudf/values.h"
#include "platform/sql.h"

namespace velmar {
namespace {

bool has_digits(std::string_view text, std::size_t count) {
    return text.size() == count && is_digits(text);
}

bool is_christian_era(Date date) {
    return date.year() >= 1800 && date.year() < 2400;
}

bool is_decimal(std::string_view text) {
    int digits = 0;
    int points = 0;
    for (const char each : text) {
        if (each == '.') {
            ++points;
        } else if (each >= '0' && each <= '9') {
            ++digits;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1;
}

}  // namespace

bool is_date(std::string_view text) {
    return has_digits(text, 8) && is_christian_era(c2d_me(text));
}

bool is_vague_date(std::string_view text) {
    return has_digits(text, 8) && is_christian_era(text2date(text));
}

bool is_time(std::string_view text) {
    return has_digits(text, 6) && text.substr(0, 2) < "24" && text[2] < '6' && text[4] < '6';
}

bool is_datetime(std::string_view text) {
    return text.size() == 14 && is_date(text.substr(0, 8)) && is_time(text.substr(8));
}

bool is_amount(std::string_view text) {
    return is_decimal(trim_view(text));
}

bool is_number(std::string_view text) {
    const std::string_view number = trim_view(text);
    return is_decimal(number.substr(number.starts_with('-') ? 1 : 0));
}

bool is_cid(std::string_view text) {
    return has_digits(text, 13) && citizen_check_digit(text.substr(0, 12)) == text.back();
}

bool is_unit_code(std::string_view text) {
    return (text.size() == 5 || text.size() == 9) && is_alphanumeric(text);
}

bool is_icd10_code(std::string_view text) {
    return text.size() >= 3 && text.size() <= 6 && text[0] >= 'A' && text[0] <= 'Z' && is_digits(text.substr(1));
}

void define_form_tests(Database& database) {
    for (const auto& [name, test] : {std::pair{"is_date", &is_date},
                                     {"is_vague_date", &is_vague_date},
                                     {"is_time", &is_time},
                                     {"is_datetime", &is_datetime},
                                     {"is_amount", &is_amount},
                                     {"is_number", &is_number},
                                     {"is_cid", &is_cid},
                                     {"is_unit_code", &is_unit_code},
                                     {"is_icd10_code", &is_icd10_code}}) {
        database.define_function(name, 1, Purity::pure,
                                 [test = test](const Arguments& a) { return Value(test(a.text(0))); });
    }
    database.define_function("is_digits", 2, Purity::pure, [](const Arguments& a) {
        return Value(has_digits(a.text(0), static_cast<std::size_t>(a.value(1).integer())));
    });
}

}  // namespace velmar
