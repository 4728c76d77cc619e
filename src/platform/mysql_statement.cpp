#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/mysql.h"
#include "platform/mysql_internal.h"

namespace velmar {
namespace {

constexpr std::size_t first_buffer_size = 512;
constexpr unsigned long longest_varchar = 16'383;
constexpr unsigned no_fixed_decimals = 31;

Field field_of(const MYSQL_FIELD& column) {
    const std::string name = from_thai_code_page(column.name);
    const int width = column.length <= longest_varchar ? static_cast<int>(column.length) : 0;
    switch (column.type) {
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE: return {name, FieldType::date};
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: return {name, FieldType::date_time};
    case MYSQL_TYPE_NULL: return {name, FieldType::any};
    default: break;
    }
    if (!IS_NUM(column.type)) {
        return {name, FieldType::text, width};
    }
    return {name, FieldType::number, width,
            static_cast<int>(column.decimals < no_fixed_decimals ? column.decimals : 0)};
}

bool is_dated(const Field& field) {
    return field.type == FieldType::date || field.type == FieldType::date_time;
}

/// Where the library puts one column of a row.
struct Cell {
    std::string buffer = std::string(first_buffer_size, '\0');
    MYSQL_TIME time{};
    unsigned long size = 0;
    my_bool is_null = 0;
    std::string converted;
    std::string_view text;
};

/// Written by hand: this runs millions of times. A date that is no day of the calendar is kept for the checks to find.
std::string_view date_text(const MYSQL_TIME& time, bool with_time, char* digits) {
    if (time.year == 0 && time.month == 0 && time.day == 0) {
        return "";
    }
    char* next = digits;
    for (const unsigned pair :
         {time.year / 100, time.year % 100, time.month, time.day, time.hour, time.minute, time.second}) {
        *next++ = static_cast<char>('0' + pair / 10);
        *next++ = static_cast<char>('0' + pair % 10);
    }
    return {digits, with_time ? 14U : 8U};
}

std::string_view text_of(Cell& cell, const Field& field) {
    if (cell.is_null != 0) {
        return "";
    }
    if (is_dated(field)) {
        return date_text(cell.time, field.type == FieldType::date_time, cell.buffer.data());
    }
    const std::string_view bytes(cell.buffer.data(), cell.size);
    if (is_ascii(bytes)) {
        return bytes;
    }
    cell.converted = from_thai_code_page(bytes);
    return cell.converted;
}

MYSQL_BIND result_binding(Cell& cell, const Field& field) {
    MYSQL_BIND binding{};
    binding.buffer_type = is_dated(field) ? MYSQL_TYPE_DATETIME : MYSQL_TYPE_STRING;
    binding.buffer = is_dated(field) ? static_cast<void*>(&cell.time) : cell.buffer.data();
    binding.buffer_length = cell.buffer.size();
    binding.length = &cell.size;
    binding.is_null = &cell.is_null;
    return binding;
}

/// Holds a value in the form in which the library reads it.
struct Parameter {
    MYSQL_BIND binding(const Value& value) {
        MYSQL_BIND result{};
        result.buffer_type = MYSQL_TYPE_NULL;
        if (value.is_text()) {
            bytes = to_thai_code_page(value.text());
            result.buffer_type = MYSQL_TYPE_STRING;
            result.buffer = bytes.data();
            result.buffer_length = bytes.size();
        } else if (value.is_integer()) {
            whole = value.integer();
            result.buffer_type = MYSQL_TYPE_LONGLONG;
            result.buffer = &whole;
        } else if (value.is_number()) {
            decimal = value.number();
            result.buffer_type = MYSQL_TYPE_DOUBLE;
            result.buffer = &decimal;
        }
        return result;
    }

    std::string bytes;
    std::int64_t whole = 0;
    double decimal = 0;
};

}  // namespace

struct MysqlStatement::State {
    explicit State(MYSQL* owner) : connection(owner), handle(mysql_stmt_init(owner)) {}
    ~State() { mysql_stmt_close(handle); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    void check(int outcome) const {
        if (outcome == 0) {
            return;
        }
        // A failure between two rows is noted only on the connection.
        if (mysql_stmt_errno(handle) == 0) {
            mysql_internal::fail(mysql_errno(connection), mysql_error(connection));
        }
        mysql_internal::fail(mysql_stmt_errno(handle), mysql_stmt_error(handle));
    }

    void describe_result() {
        fields.clear();
        if (MYSQL_RES* result = mysql_stmt_result_metadata(handle)) {
            while (const MYSQL_FIELD* column = mysql_fetch_field(result)) {
                fields.push_back(field_of(*column));
            }
            mysql_free_result(result);
        }
        cells.assign(fields.size(), {});
        has_rows = !fields.empty();
        is_bound = false;
    }

    /// Binds only here, between two rows: in some versions of the library, binding sets every cell's size to 0.
    int fetch() {
        if (!std::exchange(is_bound, true)) {
            bind_result();
        }
        return mysql_stmt_fetch(handle);
    }

    void bind_result() {
        std::vector<MYSQL_BIND> bindings(cells.size());
        std::ranges::transform(cells, fields, bindings.begin(), result_binding);
        check(mysql_stmt_bind_result(handle, bindings.data()));
    }

    /// Reads again the cells that did not fit, into buffers that stay that large.
    void fetch_long_cells() {
        for (unsigned column = 0; column < cells.size(); ++column) {
            Cell& cell = cells[column];
            if (cell.is_null == 0 && cell.size > cell.buffer.size()) {
                cell.buffer.resize(cell.size);
                MYSQL_BIND binding = result_binding(cell, fields[column]);
                check(mysql_stmt_fetch_column(handle, &binding, column, 0));
            }
        }
        is_bound = false;
    }

    MYSQL* connection;
    MYSQL_STMT* handle;
    Fields fields;
    std::vector<Cell> cells;
    bool has_rows = false;
    bool is_bound = false;
};

MysqlStatement::MysqlStatement(MYSQL* connection, std::string_view sql) : state_(std::make_unique<State>(connection)) {
    const std::string bytes = to_thai_code_page(sql);
    state_->check(mysql_stmt_prepare(state_->handle, bytes.data(), bytes.size()));
}

MysqlStatement::MysqlStatement(MysqlStatement&&) noexcept = default;
MysqlStatement& MysqlStatement::operator=(MysqlStatement&&) noexcept = default;
MysqlStatement::~MysqlStatement() = default;

std::int64_t MysqlStatement::run(const Values& parameters) {
    if (parameters.size() != mysql_stmt_param_count(state_->handle)) {
        mysql_internal::fail(CR_PARAMS_NOT_BOUND, "");
    }
    std::vector<Parameter> held(parameters.size());
    std::vector<MYSQL_BIND> bindings(parameters.size());
    std::ranges::transform(held, parameters, bindings.begin(), &Parameter::binding);
    if (!bindings.empty()) {
        state_->check(mysql_stmt_bind_param(state_->handle, bindings.data()));
    }
    state_->has_rows = false;
    state_->check(mysql_stmt_execute(state_->handle));
    state_->describe_result();
    return state_->has_rows ? 0 : static_cast<std::int64_t>(mysql_stmt_affected_rows(state_->handle));
}

const Fields& MysqlStatement::fields() const {
    return state_->fields;
}

bool MysqlStatement::next() {
    const int outcome = state_->has_rows ? state_->fetch() : MYSQL_NO_DATA;
    if (outcome == MYSQL_NO_DATA) {
        state_->has_rows = false;
        return false;
    }
    if (outcome == MYSQL_DATA_TRUNCATED) {
        state_->fetch_long_cells();
    } else {
        state_->check(outcome);
    }
    for (std::size_t column = 0; column < state_->cells.size(); ++column) {
        state_->cells[column].text = text_of(state_->cells[column], state_->fields[column]);
    }
    return true;
}

bool MysqlStatement::is_null(int column) const {
    return state_->cells.at(column).is_null != 0;
}

std::string_view MysqlStatement::text_view(int column) const {
    return state_->cells.at(column).text;
}

Value MysqlStatement::value(int column) const {
    const std::string_view text = text_view(column);
    if (is_null(column)) {
        return {};
    }
    if (state_->fields[column].type != FieldType::number) {
        return text;
    }
    std::int64_t whole = 0;
    double decimal = 0;
    const char* end = text.data() + text.size();
    if (const auto read = std::from_chars(text.data(), end, whole); read.ptr == end) {
        return read.ec == std::errc() ? Value(whole) : Value(text);
    }
    std::from_chars(text.data(), end, decimal);
    return decimal;
}

Values MysqlStatement::values() const {
    Values row;
    row.reserve(state_->cells.size());
    for (int column = 0; column < std::ssize(state_->cells); ++column) {
        row.push_back(value(column));
    }
    return row;
}

}  // namespace velmar
