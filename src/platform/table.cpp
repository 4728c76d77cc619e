/*
 * Turns a written list of columns into Field records, reads a cell as text, decimal or whole
 * number, and finds a row's cells by column name. parse_fields cuts the list and hands each piece
 * to parse_field, which throws an Error for an unknown type letter. A Value keeps the one form it
 * was given and converts at each call, so reading it changes nothing.
 */
#include "platform/table.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/error.h"
#include "platform/texts.h"

namespace velmar {
namespace {

FieldType type_of_letter(char letter, std::string_view definition) {
    switch (letter) {
    case 'C': return FieldType::text;
    case 'N': return FieldType::number;
    case 'D': return FieldType::date;
    case 'T': return FieldType::date_time;
    default: throw Error(platform_texts::bad_field_definition(definition));
    }
}

Field parse_field(std::string_view definition) {
    // The caller has trimmed the definition, so a blank in it has a type after it and front() has
    // a letter to read. Without a blank, the "?" ends in the Error.
    const std::size_t blank = definition.find(' ');
    const std::string_view type = blank == std::string_view::npos ? "?" : trim_view(definition.substr(blank));
    Field field{std::string(definition.substr(0, blank)), type_of_letter(type.front(), definition)};
    // Of "N(10,2)", substr(2) leaves "10,2)", whose parts "10" and "2)" give width 10 and 2
    // decimals.
    if (type.size() > 2) {
        const Strings sizes = split(type.substr(2), ',');
        field.width = static_cast<int>(leading_number(sizes.front()));
        field.decimals = sizes.size() > 1 ? static_cast<int>(leading_number(sizes[1])) : 0;
    }
    return field;
}

auto find_name(const Strings& names, std::string_view name) {
    return std::ranges::find_if(names, [name](const std::string& each) { return equals_ignoring_case(each, name); });
}

}  // namespace

Fields parse_fields(std::string_view list) {
    Fields fields;
    std::string definition;
    bool in_brackets = false;
    // The added comma ends the last definition. A comma in brackets does not end one, so "N(10,2)"
    // stays whole.
    for (const char c : std::string(list) + ',') {
        in_brackets = c == '(' || (in_brackets && c != ')');
        if (c != ',' || in_brackets) {
            definition += c == '\n' ? ' ' : c;
        } else if (!is_blank(definition)) {
            fields.push_back(parse_field(trim_view(definition)));
            definition.clear();
        }
    }
    return fields;
}

Strings names_of(const Fields& fields) {
    Strings names;
    names.reserve(fields.size());
    for (const Field& field : fields) {
        names.push_back(field.name);
    }
    return names;
}

const Field* find_field(const Fields& fields, std::string_view name) {
    const auto found =
        std::ranges::find_if(fields, [name](const Field& f) { return equals_ignoring_case(f.name, name); });
    return found == fields.end() ? nullptr : &*found;
}

std::string Value::text() const {
    if (const auto* text = std::get_if<std::string>(&value_)) {
        return *text;
    }
    if (is_integer()) {
        return std::to_string(integer());
    }
    // Fifteen digits hide binary rounding: 0.1 + 0.2 reads as 0.3.
    return is_null() ? "" : fmt::format("{:.15g}", number());
}

double Value::number() const {
    if (const auto* text = std::get_if<std::string>(&value_)) {
        return leading_number(*text);
    }
    if (const auto* whole = std::get_if<std::int64_t>(&value_)) {
        return static_cast<double>(*whole);
    }
    return is_null() ? 0 : std::get<double>(value_);
}

std::int64_t Value::integer() const {
    if (const auto* whole = std::get_if<std::int64_t>(&value_)) {
        return *whole;
    }
    // Just inside the range of int64_t, since casting a double beyond it is undefined. Fractions
    // are cut towards zero: 2.9 gives 2.
    constexpr double limit = 9e18;
    const double decimal = number();
    return std::isnan(decimal) ? 0 : static_cast<std::int64_t>(std::clamp(decimal, -limit, limit));
}

bool Row::has(std::string_view name) const {
    return find_name(*names_, name) != names_->end();
}

const Value& Row::operator[](std::string_view name) const {
    const auto found = find_name(*names_, name);
    if (found == names_->end()) {
        throw Error(platform_texts::no_such_column(name));
    }
    // Names and values must run in the same order; of equal names the first wins.
    return values_[static_cast<std::size_t>(found - names_->begin())];
}

}  // namespace velmar
