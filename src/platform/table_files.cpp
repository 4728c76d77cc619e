/*
 * Copies query results into spreadsheet or .dbf files, and the rows of a .dbf file into a table.
 * The writers rewind the query themselves, so one that has already been stepped still gives its
 * rows from the first. On the way in, load_dbf makes the table and leaves the rows to append_dbf,
 * which pairs columns with file fields once and then passes each cell through fitted.
 */
#include "platform/table_files.h"

#include "platform/xls.h"

namespace velmar {
namespace {

// The pointer must point into this very vector, not into a copy.
std::size_t position_of(const Field* field, const Fields& fields) {
    return static_cast<std::size_t>(field - fields.data());
}

Value fitted(const Value& value, const Field& source, const Field& target) {
    switch (target.type) {
    case FieldType::number: return is_blank(value.text()) ? Value(0) : value;
    case FieldType::text: return target.width > 0 ? Value(cut_to_width(value.text(), target.width)) : value.text();
    // A date-time such as 20240131093000 keeps its first 8 characters, 20240131. The other way, a
    // date gains the time 000000, while an empty text stays empty.
    case FieldType::date: return source.type == FieldType::date_time ? left(value.text(), 8) : value.text();
    case FieldType::date_time: return value.text() + (value.text().size() == 8 ? "000000" : "");
    case FieldType::any: break;
    }
    return value;
}

}  // namespace

std::int64_t write_xls(Statement& query, const Path& file, const std::string& sheet_name) {
    SafeFile output(file);
    const std::int64_t count = write_xls(query, output, sheet_name);
    // Reached only when every row has been written; an exception leaves without the commit.
    output.commit();
    return count;
}

std::int64_t write_xls(Statement& query, SafeFile& file, const std::string& sheet_name) {
    XlsWriter writer(file.draft(), query.fields(), sheet_name);
    std::int64_t count = 0;
    try {
        for (query.reset(); query.next(); ++count) {
            writer.add_row(query.values());
        }
    } catch (...) {
        query.reset();
        throw;
    }
    writer.write_into(file);
    return count;
}

void write_dbf(Statement& query, const Path& file) {
    write_file(file, dbf_bytes(query));
}

std::string dbf_bytes(Statement& query) {
    // The lambda rewinds at each call, because the rows are walked more than once.
    return dbf_bytes(query.fields(), [&query](const auto& take) {
        for (query.reset(); query.next();) {
            take(query.values());
        }
    });
}

const Field* dbf_source_of(const Field& target, const Fields& targets, const Fields& sources) {
    if (const Field* same = find_field(sources, target.name)) {
        return same;
    }
    // "customer_name" is looked for as "customer_n", but not where the table has a column
    // "customer_n" itself, to which that field belongs.
    const std::string cut = left(target.name, 10);
    return find_field(targets, cut) == nullptr ? find_field(sources, cut) : nullptr;
}

std::int64_t load_dbf(Database& database, const TableName& table, DbfReader& file) {
    // Spans both the new table and its rows; append_dbf opens its own transaction inside this one.
    Transaction transaction(database);
    database.create_table(table, file.fields());
    const std::int64_t count = append_dbf(database, table, file);
    transaction.commit();
    return count;
}

std::int64_t append_dbf(Database& database, const TableName& table, DbfReader& file) {
    const Fields targets = database.fields(table);
    std::vector<const Field*> sources;
    for (const Field& target : targets) {
        sources.push_back(dbf_source_of(target, targets, file.fields()));
    }
    Transaction transaction(database);
    Statement insert = database.prepare_insert(table, names_of(targets));
    Values values(targets.size());
    std::int64_t count = 0;
    while (const std::optional<Values> row = file.next()) {
        for (std::size_t index = 0; index < targets.size(); ++index) {
            const Field* source = sources[index];
            // A column without a source gets 0 if it is a number and otherwise an empty text, not
            // null.
            values[index] = source == nullptr
                                ? fitted("", targets[index], targets[index])
                                : fitted((*row)[position_of(source, file.fields())], *source, targets[index]);
        }
        count += insert.run(values);
    }
    transaction.commit();
    return count;
}

}  // namespace velmar
