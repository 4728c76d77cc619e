/*
 * Lays a copy of the program folder for one test, starts a context on it and fills tables from
 * short texts. The copy keeps what a test writes there away from the folder it was taken from.
 */
#include "support/program/program_test.h"

#include <cstdlib>

#include "core/code_lists.h"
#include "core/unit_config.h"

namespace velmar::test {
namespace {

Path copy_of_laid_folder(Path target) {
    copy(to_path(VELMAR_LAID_FOLDER), target, std::filesystem::copy_options::recursive);
    return target;
}

}  // namespace

Path installed_folder() {
    return to_path(VELMAR_INSTALLED_FOLDER);
}

// `folder` and `dialogs` are declared before `context`, so they are ready when the context is
// built from them.
ProgramTest::ProgramTest() : context(copy_of_laid_folder(folder / "โปรแกรม"), dialogs) {
    // What the program keeps outside its folder must not land in the home of whoever runs the tests.
    setenv("XDG_STATE_HOME", (folder / "user").c_str(), 1);
    context.clock.set({{2024, 11, 15}, 10, 30, 0});
    save_unit_config(context, {"99001", "โรงพยาบาลตัวอย่าง", "นครสวรรค์"});
    refresh_code_lists(context);
}

void ProgramTest::make_table(const TableName& table, std::string_view fields, const Strings& rows) {
    const Fields parsed = parse_fields(fields);
    workspace.create_table(table, parsed);
    // The column list comes from the same parse as the table, so a row's cells stand in the order
    // of `fields`.
    add_rows(workspace, table, join(names_of(parsed), "|"), rows);
}

void ProgramTest::store_table(const Path& file, std::string_view table, std::string_view fields, const Strings& rows) {
    const StoredTables tables(workspace, file, Access::write);
    make_table(tables.table(table), fields, rows);
}

}  // namespace velmar::test
