#include "core/zetudf/remote_statements.h"

#include <algorithm>

#include "core/import_texts.h"
#include "core/remote_texts.h"
#include "core/zetudf/dates.h"

namespace velmar {
namespace {

bool is_name_character(char c) {
    return is_alphanumeric({&c, 1}) || c == '_' || c == '.';
}

std::string bare(std::string_view name) {
    if (name.empty() || !std::ranges::all_of(name, is_name_character)) {
        throw Error(remote_texts::unusable_name(name));
    }
    return std::string(name);
}

bool is_date(const Field& field) {
    return field.type == FieldType::date || field.type == FieldType::date_time;
}

bool is_old_date(const SourceRow& row, std::size_t column) {
    return is_date(row.fields[column]) && text2date(row.values[column].text()).year() <= 1900;
}

/// Adds a cell to the parameters and gives its marker.
std::string marker(RemoteStatement& statement, const SourceRow& row, std::size_t column, std::string_view name) {
    const Value& value = row.values[column];
    statement.parameters.push_back(is_date(row.fields[column]) && value.text().empty() ? Value() : value);
    return fmt::format("?{}.{}", bare(row.table), bare(name));
}

std::string insert_text(const SourceRow& row, std::string_view target, const Strings& markers) {
    return fmt::format("INSERT INTO {} ({}) Values ({})", bare(target), lower(join(names_of(row.fields), ",")),
                       join(markers, ","));
}

/// The text as the server takes it: each marker without its name.
std::string with_plain_markers(std::string_view text) {
    std::string plain;
    char open_quote = '\0';
    bool in_marker = false;
    for (const char c : text) {
        if (in_marker && is_name_character(c)) {
            continue;
        }
        if (open_quote == '\0' && (c == '\'' || c == '"' || c == '`')) {
            open_quote = c;
        } else if (c == open_quote && !plain.ends_with('\\')) {
            open_quote = '\0';
        }
        in_marker = c == '?' && open_quote == '\0';
        plain += c;
    }
    return plain;
}

Values stored_values(const MysqlStatement& result) {
    Values values = result.values();
    for (Value& value : values) {
        if (value.is_text()) {
            value = std::string(rtrim_view(value.text()));
        }
    }
    return values;
}

int outcome(Context& context, ConnectionHandle& handle, const RemoteStatement& statement, std::string_view table) {
    try {
        if (table.empty()) {
            run_remote(handle.connection(), statement);
        } else {
            run_remote(handle.connection(), statement, context.workspace, table);
        }
        return 1;
    } catch (const Error& error) {
        handle.failure = error.what();
        return -1;
    }
}

}  // namespace

SourceRow source_row(Database& workspace, std::string_view table, std::int64_t record) {
    const Selection row{table, "rowid = ?", {record}};
    return {std::string(table), workspace.fields(table), workspace.look_up(row.query(), row.parameters).value()};
}

RemoteStatement MysqlinFull(const SourceRow& row, std::string_view target) {
    RemoteStatement statement;
    Strings markers;
    for (std::size_t column = 0; column < row.fields.size(); ++column) {
        const std::string name = bare(lower(row.fields[column].name));
        markers.push_back(is_old_date(row, column) ? "NULL" : marker(statement, row, column, name));
    }
    statement.text = insert_text(row, target, markers);
    return statement;
}

RemoteStatement sqlinMy(const SourceRow& row, std::string_view target) {
    RemoteStatement statement;
    Strings markers;
    for (std::size_t column = 0; column < row.fields.size(); ++column) {
        const std::string text = trim(row.values[column].text());
        statement.parameters.push_back(text.empty() ? Value() : Value(text));
        markers.push_back("?m." + bare(upper(row.fields[column].name)));
    }
    statement.text = insert_text(row, target, markers);
    return statement;
}

RemoteStatement update_by_key(const SourceRow& row, std::string_view target, std::string_view key) {
    const Field* key_field = find_field(row.fields, key);
    if (key_field == nullptr) {
        throw Error(import_texts::field_missing(key));
    }
    const auto key_column = static_cast<std::size_t>(key_field - row.fields.data());
    RemoteStatement statement;
    Strings assignments;
    for (std::size_t column = 0; column < row.fields.size(); ++column) {
        const std::string name = bare(upper(row.fields[column].name));
        if (column > 0 && column == key_column) {
            continue;
        }
        const bool is_null = column > 0 && is_old_date(row, column);
        assignments.push_back(name + "=" + (is_null ? "NULL" : marker(statement, row, column, name)));
    }
    const std::string key_marker = marker(statement, row, key_column, key);
    statement.text = fmt::format("UPDATE {} SET {} WHERE {}={}", bare(target), join(assignments, ","), key, key_marker);
    return statement;
}

void run_remote(MysqlConnection& connection, const RemoteStatement& statement) {
    connection.execute(with_plain_markers(statement.text), statement.parameters);
}

void run_remote(MysqlConnection& connection, const RemoteStatement& statement, Database& workspace,
                std::string_view result_table) {
    MysqlStatement result = connection.query(with_plain_markers(statement.text), statement.parameters);
    if (result.fields().empty()) {
        return;
    }
    Transaction transaction(workspace);
    const TableName arriving(fmt::format("{} (arriving)", result_table));
    workspace.create_table(arriving, result.fields());
    Statement insert = workspace.prepare_insert(arriving, names_of(result.fields()));
    while (result.next()) {
        insert.run(stored_values(result));
    }
    workspace.rename_table(arriving, std::string(result_table));
    transaction.commit();
}

int sqx(Context& context, const RemoteStatement& statement, std::string_view result_table) {
    return outcome(context, context.ncon, statement, result_table);
}

int sqx_local(Context& context, const RemoteStatement& statement, std::string_view result_table) {
    return outcome(context, context.ncon_local, statement, result_table);
}

int Mysqlup(Context& context, const SourceRow& row, std::string_view target, std::string_view key) {
    return sqx(context, update_by_key(row, target, key));
}

}  // namespace velmar
