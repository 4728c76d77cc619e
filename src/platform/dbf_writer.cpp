/*
 * Turns rows of values into the bytes of a dBase table, reading the row source twice. The first
 * pass gives each value to its field's Measure, which then settles the column's type, width and
 * decimals; the second pass writes one fixed-width record per row. The source must therefore give
 * the same rows both times, and append_cell throws if a value no longer fits its measured column.
 * Names, columns and fields are separate lists matched by position.
 */
#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/date_text.h"
#include "platform/dbf.h"
#include "platform/dbf_file.h"
#include "platform/error.h"
#include "platform/texts.h"
#include "platform/thai_code_page.h"

namespace velmar {
namespace {

constexpr std::size_t longest_name = 10;
constexpr int usual_text_limit = 254;
constexpr int longest_text = 255;
constexpr int longest_number = 20;
constexpr int most_decimals = 9;

struct Column {
    char type = 'C';
    int width = 0;
    int decimals = 0;
};

// Used both to measure and to write, so the two agree on the width. An integer gets its zeros as
// text, without passing through a double: 12 with two decimals gives "12.00".
std::string number_text(const Value& value, int decimals) {
    if (!value.is_integer()) {
        return fixed(value.number(), decimals);
    }
    return decimals == 0 ? value.text() : value.text() + "." + std::string(decimals, '0');
}

/// Finds the column that holds all values of a field.
class Measure {
public:
    explicit Measure(Field field) : field_(std::move(field)), decimals_(field_.decimals) {}

    void take(const Value& value) {
        const std::string text = value.text();
        // An empty value changes nothing, so a date or number column may have gaps.
        if (text.empty()) {
            return;
        }
        characters_ = std::max(characters_, static_cast<int>(length(rtrim_view(text))));
        only_dates_ = only_dates_ && text.size() == 8 && !from_table_text(text).date.empty();
        // Once one value fails, this stays false and later numbers are no longer measured, as the
        // column then becomes text.
        only_numbers_ = only_numbers_ && value.is_number() && std::isfinite(value.number());
        if (only_numbers_) {
            take_number(value);
        }
    }

    // Tries date, then number, then text. A date field without any values stays a date, while a
    // field of any type without values becomes text.
    Column column() const {
        if (field_.type == FieldType::date && only_dates_) {
            return {'D', 8};
        }
        const bool numeric = field_.type == FieldType::number || (field_.type == FieldType::any && characters_ > 0);
        // The decimal point takes a place too: four whole digits and two decimals need 4 + 2 + 1 =
        // 7.
        const int digits = whole_digits_ + (decimals_ > 0 ? decimals_ + 1 : 0);
        if (numeric && only_numbers_ && digits <= longest_number) {
            // The test above keeps digits within the upper bound, which clamp needs. With 7
            // digits, a declared width of 5 gives 7 and one of 30 gives 20.
            return {'N', std::clamp(field_.width, digits, longest_number), decimals_};
        }
        if (characters_ > longest_text) {
            throw Error(platform_texts::dbf_value_too_long(field_.name));
        }
        // Only the declared width is held to 254: a field declared 300 wide gets 254, yet a value
        // of 255 characters still gets its 255.
        const int declared = field_.type == FieldType::date_time ? 14 : std::min(field_.width, usual_text_limit);
        return {'C', std::max({declared, characters_, 1})};
    }

private:
    void take_number(const Value& value) {
        // What lies below the last decimal is the noise of binary arithmetic.
        const double noise = std::max(1e-10, std::abs(value.number()) * 1e-14);
        // Decimals only grow, from the declared count up to nine: 2.125 in a field declared
        // without decimals ends at 3.
        while (decimals_ < most_decimals && std::abs(round_to(value.number(), decimals_) - value.number()) > noise) {
            ++decimals_;
        }
        const std::string text = number_text(value, decimals_);
        // Without a point, find gives npos and the whole text counts. A minus sign counts as a
        // place, so "-12.50" gives 3.
        whole_digits_ = std::max(whole_digits_, static_cast<int>(std::min(text.find('.'), text.size())));
    }

    Field field_;
    int decimals_;
    int whole_digits_ = 1;
    int characters_ = 0;
    bool only_numbers_ = true;
    bool only_dates_ = true;
};

std::vector<Column> measure_columns(const Fields& fields, const RowSource& rows) {
    std::vector<Measure> measures(fields.begin(), fields.end());
    rows([&measures](const Values& row) {
        for (std::size_t index = 0; index < measures.size(); ++index) {
            measures[index].take(row.at(index));
        }
    });
    std::vector<Column> columns(measures.size());
    std::ranges::transform(measures, columns.begin(), &Measure::column);
    return columns;
}

std::string plain_name(std::string_view name) {
    std::string bytes = upper(to_thai_code_page(name));
    std::ranges::replace_if(
        bytes,
        [](const char& c) {
            // Bytes outside ASCII stay as they are, so Thai letters survive in a name.
            return is_ascii({&c, 1}) && !is_alphanumeric({&c, 1});
        },
        '_');
    return bytes;
}

/// A name that fits is never taken by the cut form of another.
Strings distinct_names(const Fields& fields) {
    // All names are gathered first, so that a cut name can also give way to a whole one that comes
    // later.
    Strings whole;
    for (const Field& field : fields) {
        whole.push_back(plain_name(field.name));
    }
    Strings names;
    for (const std::string& name : whole) {
        const auto taken = [&](const std::string& cut) {
            return std::ranges::count(names, cut) > 0 || (cut != name && std::ranges::count(whole, cut) > 0);
        };
        std::string cut = name.substr(0, longest_name);
        // "CUSTOMERNAME" is cut to "CUSTOMERNA"; if that is taken it becomes "CUSTOMERN2", and at
        // ten "CUSTOMER10", the suffix always staying within the ten places.
        for (int number = 2; taken(cut); ++number) {
            const std::string suffix = std::to_string(number);
            cut = name.substr(0, longest_name - suffix.size()) + suffix;
        }
        names.push_back(cut);
    }
    return names;
}

void append_cell(std::string& record, const Value& value, const Column& column, const Field& field) {
    const bool number = column.type == 'N' && value.is_number();
    const std::string bytes =
        number ? number_text(value, column.decimals) : to_thai_code_page(rtrim_view(value.text()));
    // This must come before the padding, whose unsigned subtraction would wrap round for a longer
    // value.
    if (std::ssize(bytes) > column.width) {
        throw Error(platform_texts::dbf_value_too_long(field.name));
    }
    const std::string padding(column.width - bytes.size(), ' ');
    // Numbers stand at the right of their cell and text at the left.
    record.append(number ? padding : bytes).append(number ? bytes : padding);
}

}  // namespace

std::string dbf_bytes(const Fields& fields, const RowSource& rows) {
    const std::vector<Column> columns = measure_columns(fields, rows);
    const Strings names = distinct_names(fields);
    DbfFile file;
    const Date today = Clock().today();
    // The library counts years from 1900, so 2024 is passed as 124.
    DBFSetLastModifiedDate(file.handle(), today.year() - 1900, today.month(), today.day());
    for (std::size_t index = 0; index < columns.size(); ++index) {
        const auto& [type, width, decimals] = columns[index];
        if (DBFAddNativeFieldType(file.handle(), names[index].c_str(), type, width, decimals) < 0) {
            throw Error(platform_texts::too_many_columns);
        }
    }
    std::string record;
    rows([&](const Values& row) {
        // The first byte of a dBase record is its deletion flag; a blank marks a record in use.
        record = " ";
        for (std::size_t index = 0; index < columns.size(); ++index) {
            append_cell(record, row.at(index), columns[index], fields[index]);
        }
        // Records count from zero, so the present count is the index just past the last one, and
        // the tuple is appended.
        DBFWriteTuple(file.handle(), DBFGetRecordCount(file.handle()), record.data());
    });
    return file.close();
}

}  // namespace velmar
