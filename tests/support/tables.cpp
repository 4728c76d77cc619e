#include "support/tables.h"

namespace velmar {

void PrintTo(const Value& value, std::ostream* out) {
    *out << (value.is_null() ? "null" : value.is_text() ? '"' + value.text() + '"' : value.text());
}

}  // namespace velmar

namespace velmar::test {

Strings lines(Database& database, std::string_view query, const Values& parameters) {
    Strings result;
    for (const Row& row : database.rows(query, parameters)) {
        Strings cells;
        for (const Value& cell : row.values()) {
            cells.push_back(cell.text());
        }
        result.push_back(join(cells, "|"));
    }
    return result;
}

Strings stored_lines(const Path& file, std::string_view query) {
    Database tables(file, Access::read);
    return lines(tables, query);
}

void add_rows(Database& database, const TableName& table, std::string_view columns, const Strings& rows) {
    const Strings names = split(columns, '|');
    Transaction transaction(database);
    Statement insert = database.prepare_insert(table, names);
    for (const std::string& row : rows) {
        const Strings cells = split(row, '|');
        EXPECT_EQ(cells.size(), names.size()) << row;
        insert.run(Values(cells.begin(), cells.end()));
    }
    transaction.commit();
}

std::string error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    ADD_FAILURE() << "no Error was thrown";
    return "";
}

}  // namespace velmar::test
