#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/text.h"

// What a table is made of, whether it lies in the table store, a spreadsheet, a .dbf file or a MySQL server.
namespace velmar {

/// A date is held as the text yyyymmdd, a date-time as yyyymmddhhmmss, both of the Christian era and empty when
/// there is none. `any` is the type of a computed column: each value says what it is.
enum class FieldType { text, number, date, date_time, any };

struct Field {
    std::string name;
    FieldType type = FieldType::text;
    /// In characters; 0 is without limit.
    int width = 0;
    int decimals = 0;

    bool operator==(const Field&) const = default;
};
using Fields = std::vector<Field>;

/// Reads a list such as "code C(5), note C, price N(10,2), born D, d_update T".
Fields parse_fields(std::string_view list);
Strings names_of(const Fields& fields);
/// Ignoring letter case; null when there is none.
const Field* find_field(const Fields& fields, std::string_view name);

/// One cell: nothing, a whole number, a decimal number or a text. It reads as any of them.
class Value {
public:
    Value() = default;
    Value(std::integral auto number) : value_(static_cast<std::int64_t>(number)) {}
    Value(double number) : value_(number) {}
    Value(std::string text) : value_(std::move(text)) {}
    Value(std::string_view text) : value_(std::string(text)) {}
    Value(const char* text) : value_(std::string(text)) {}

    bool is_null() const { return std::holds_alternative<std::monostate>(value_); }
    bool is_text() const { return std::holds_alternative<std::string>(value_); }
    bool is_integer() const { return std::holds_alternative<std::int64_t>(value_); }
    bool is_number() const { return !is_null() && !is_text(); }

    /// Empty for null.
    std::string text() const;
    /// 0 for null; of a text, the number at its start.
    double number() const;
    std::int64_t integer() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, std::string> value_;
};
using Values = std::vector<Value>;

/// One row that has been read, with its cells by position or by column name.
class Row {
public:
    Row(std::shared_ptr<const Strings> names, Values values) : names_(std::move(names)), values_(std::move(values)) {}

    bool has(std::string_view name) const;
    /// Ignoring letter case. A name that the row lacks is an Error.
    const Value& operator[](std::string_view name) const;
    const Value& operator[](std::size_t position) const { return values_.at(position); }
    std::string text(std::string_view name) const { return (*this)[name].text(); }
    double number(std::string_view name) const { return (*this)[name].number(); }
    std::int64_t integer(std::string_view name) const { return (*this)[name].integer(); }

    const Strings& names() const { return *names_; }
    const Values& values() const { return values_; }

private:
    std::shared_ptr<const Strings> names_;
    Values values_;
};
using Rows = std::vector<Row>;

}  // namespace velmar
