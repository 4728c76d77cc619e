/*
 * Creates, copies, fills, renames and indexes tables for Database, mostly by composing SQL from
 * quoted names and running it through execute and value. Operations that replace a table drop the
 * old one first, so the longer ones run inside a Transaction, which brings it back if a later step
 * throws. Column types survive a copy because they are read from the compiled query and declared
 * again on the new table.
 */
#include <algorithm>

#include <SQLiteCpp/Database.h>
#include <fmt/format.h>

#include "platform/sql.h"
#include "platform/sql_internal.h"

namespace velmar {
namespace {

// The defaults matter to append: columns that its source lacks are filled with 0 or an empty text,
// not NULL.
std::string column_definition(const Field& field) {
    return fmt::format("{} {} DEFAULT {}", quote_name(field.name), sql_internal::declared_type(field),
                       field.type == FieldType::number ? "0" : "''");
}

/// A query may give two columns one name; a table may not.
void make_names_distinct(Fields& fields) {
    // Compares each name with those already accepted: a, a_2, a becomes a, a_2, a_3, since the
    // last a finds both a and a_2 taken.
    Fields distinct;
    for (Field& field : fields) {
        const std::string name = field.name;
        for (int number = 2; find_field(distinct, field.name) != nullptr; ++number) {
            field.name = fmt::format("{}_{}", name, number);
        }
        distinct.push_back(field);
    }
}

}  // namespace

bool Database::has_table(const TableName& table) {
    return value("SELECT count(*) FROM pragma_table_list(?) WHERE schema = ?", {table.name, table.schema}).integer() >
           0;
}

// In GLOB the underscore stands for itself, where LIKE would let it match any character.
Strings Database::tables(std::string_view schema) {
    return texts(fmt::format("SELECT name FROM {}.sqlite_schema WHERE type = 'table' AND name NOT GLOB 'sqlite_*'",
                             quote_name(schema)));
}

// Compiles the query without stepping it, so no row is read.
Fields Database::fields(const TableName& table) {
    return prepare(fmt::format("SELECT * FROM {}", table)).fields();
}

bool Database::has_field(const TableName& table, std::string_view field) {
    return find_field(fields(table), field) != nullptr;
}

std::int64_t Database::count(const TableName& table, std::string_view condition, const Values& parameters) {
    // Without a WHERE, SQLite counts by pages instead of by rows.
    const std::string where = condition == "1" ? "" : fmt::format(" WHERE {}", condition);
    return value(fmt::format("SELECT count(*) FROM {}{}", table, where), parameters).integer();
}

// An existing table of this name is lost even if the creation then fails, unless the caller holds
// a Transaction.
void Database::create_table(const TableName& table, const Fields& fields) {
    Strings columns;
    for (const Field& field : fields) {
        columns.push_back(column_definition(field));
    }
    drop_table(table);
    execute(fmt::format("CREATE TABLE {} ({})", table, join(columns, ", ")));
}

void Database::select_into(const TableName& table, std::string_view query, const Values& parameters,
                           const Fields& computed) {
    Fields columns = prepare(query).fields();
    for (Field& column : columns) {
        // An expression has no declared type, so the caller can state one. This matches by name
        // and so must come before the names are made distinct.
        if (const Field* stated = find_field(computed, column.name)) {
            column = *stated;
        }
    }
    make_names_distinct(columns);

    const bool replaces = has_table(table);
    // The query may read the very table it replaces, so the rows go to "visits (new)" while
    // "visits" still exists. Only then does rename_table drop the old table and give its name to
    // the new one.
    const TableName target = replaces ? TableName(table.name + " (new)", table.schema) : table;
    Transaction transaction(*this);
    create_table(target, columns);
    execute(fmt::format("INSERT INTO {} {}", target, query), parameters);
    if (replaces) {
        rename_table(target, table.name);
    }
    transaction.commit();
}

void Database::copy_table(const TableName& from, const TableName& to) {
    Transaction transaction(*this);
    // The two tables must differ, because an existing target is dropped before any row is copied.
    create_table(to, fields(from));
    // With equal indexes on both sides, SQLite copies rows and index entries without decoding or sorting them.
    for (const Strings& index : indexes(from)) {
        create_index(to, index);
    }
    execute(fmt::format("INSERT INTO {} SELECT * FROM {}", to, from));
    transaction.commit();
}

void Database::drop_table(const TableName& table) {
    if (has_table(table)) {
        execute(fmt::format("DROP TABLE {}", table));
        table_gone(table);
    }
}

void Database::rename_table(const TableName& table, const std::string& new_name) {
    drop_table({new_name, table.schema});
    execute(fmt::format("ALTER TABLE {} RENAME TO {}", table, quote_name(new_name)));
    table_gone(table);
}

std::vector<Strings> Database::indexes(const TableName& table) {
    std::vector<Strings> indexes;
    for (const std::string& index : texts("SELECT name FROM pragma_index_list(?, ?)", {table.name, table.schema})) {
        Strings fields = texts("SELECT lower(name) FROM pragma_index_info(?, ?) ORDER BY seqno", {index, table.schema});
        // An indexed expression has no column name; its NULL arrives here as an empty text. Such
        // an index is left out, as it cannot be rebuilt from field names.
        const bool has_expression = std::ranges::find(fields, "") != fields.end();
        if (!has_expression) {
            indexes.push_back(std::move(fields));
        }
    }
    return indexes;
}

// Fields Name and Day give the key "name+day", compared with the lower-case names from indexes.
// Order counts: an index on Day and Name does not serve as this one.
void Database::create_index(const TableName& table, const Strings& fields) {
    const std::string key = lower(join(fields, "+"));
    if (std::ranges::any_of(indexes(table), [&](const Strings& index) { return join(index, "+") == key; })) {
        return;
    }
    execute(fmt::format("CREATE INDEX {} ON {} ({})", TableName(new_index_name(table, key), table.schema),
                        quote_name(table.name), quote_names(fields)));
}

bool Database::create_unique_index(const TableName& table, const Strings& fields) {
    const std::string sql = fmt::format("CREATE UNIQUE INDEX {} ON {} ({})",
                                        TableName(new_index_name(table, lower(join(fields, "+"))), table.schema),
                                        quote_name(table.name), quote_names(fields));
    // A failed statement undoes itself, within a transaction too.
    const int result = connection_->tryExec(sql);
    // Rows that repeat a key are an expected answer, not a failure: no index is made and the
    // caller gets false.
    if (result == SQLITE_CONSTRAINT) {
        return false;
    }
    if (result != SQLITE_OK) {
        sql_internal::fail(connection_->getHandle());
    }
    return true;
}

std::string Database::new_index_name(const TableName& table, const std::string& key) {
    // A renamed table keeps the names of its indexes, so the natural name may be taken.
    std::string name = lower(table.name) + ":" + key;
    // Index names are unique within a schema, so a taken "visits:day" is followed by
    // "visits:day'", with one more mark for each clash.
    while (count({"sqlite_schema", table.schema}, "name = ?", {name}) > 0) {
        name += '\'';
    }
    return name;
}

Statement Database::prepare_insert(const TableName& table, const Strings& fields) {
    return prepare(
        fmt::format("INSERT INTO {} ({}) VALUES ({})", table, quote_names(fields), placeholders(fields.size())));
}

// Compiles the statement on each call; for many rows, keep the one from prepare_insert and run it
// repeatedly.
void Database::insert(const TableName& table, const Strings& fields, const Values& values) {
    prepare_insert(table, fields).run(values);
}

// Matches columns by name, not position: from id, name, fax into id, name, phone copies id and
// name, and phone takes its default. Ordering by rowid keeps the source's row order. With no
// shared field the statement does not compile and throws.
std::int64_t Database::append(const TableName& to, const TableName& from, std::string_view condition,
                              const Values& parameters) {
    const Fields target = fields(to);
    Strings shared = names_of(fields(from));
    std::erase_if(shared, [&](const std::string& name) { return find_field(target, name) == nullptr; });
    return execute(fmt::format("INSERT INTO {0} ({1}) SELECT {1} FROM {2} WHERE {3} ORDER BY rowid", to,
                               quote_names(shared), from, condition),
                   parameters);
}

}  // namespace velmar
