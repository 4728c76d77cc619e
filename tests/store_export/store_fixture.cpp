/*
 * Builds checked tables for the store tests, in the workspace or in a unit's store, and works the
 * export dialog for them. Tables in a store are made through the workspace connection, but read
 * back through another one, which sees only what was committed.
 */
#include "store_fixture.h"

#include "core/working_tables.h"

namespace velmar::test {

void StoreFixture::make_checked_table(const TableName& table, std::string_view columns, const Strings& rows) {
    const Fields control = control_columns();
    Fields fields;
    for (const std::string& name : split(columns, '|')) {
        // A control column that the test names is not added here, or the table would get it twice.
        if (find_field(control, name) == nullptr) {
            fields.push_back({name, FieldType::text, 100});
        }
    }
    fields.insert(fields.end(), control.begin(), control.end());
    workspace.create_table(table, fields);
    add_rows(workspace, table, columns, rows);
    const Strings named = split(columns, '|');
    for (const auto& [name, usual] : {std::pair{"result", "1"}, {"pro_result", "1"}, {"d_process", "20241110235959"}}) {
        // The usual values go only into columns that the test left out, so a given "0" or empty
        // value stays.
        if (std::ranges::find(named, name) == named.end()) {
            workspace.execute(fmt::format("UPDATE {} SET {} = ?", table, name), {usual});
        }
    }
}

void StoreFixture::put_in_store(Generation generation, std::string_view file, std::string_view columns,
                                const Strings& rows) {
    // The store is that of 99001, whatever unit the rows themselves name.
    const StoredTables store(workspace, store_file(context, generation, "99001"), Access::write);
    make_checked_table(stored_table(store, file), columns, rows);
}

Strings StoreFixture::in_store(Generation generation, std::string_view query, std::string_view unit) {
    return stored_lines(store_file(context, generation, unit), query);
}

void StoreFixture::press_export() {
    // Older messages are dropped, so what a test reads afterwards comes from this export.
    dialogs.take_texts();
    dialogs.answers = {Answer::yes};
    dialogs.paths = {outbox};
    click("export");
}

Strings StoreFixture::outbox_names() const {
    Strings names;
    for (const Path& file : files_in(outbox)) {
        names.push_back(to_text(file.filename()));
    }
    return names;
}

}  // namespace velmar::test
