#pragma once

#include "core/context.h"
#include "core/progress.h"
#include "support/program/scripted_dialogs.h"
#include "support/tables.h"

namespace velmar::test {

/// The `installed` folder of the sources.
Path installed_folder();

/// A started program in a freshly laid folder of its own: configured for the sample unit 99001, its code lists
/// refreshed, its clock standing at 15 November 2024, 10:30:00.
class ProgramTest : public testing::Test {
protected:
    ProgramTest();

    /// The result of a query, one text per row with "|" between the cells.
    Strings lines(std::string_view query, const Values& parameters = {}) {
        return test::lines(workspace, query, parameters);
    }
    /// Creates an open table and fills it; a row is its cells with "|" between them.
    void make_table(const TableName& table, std::string_view fields, const Strings& rows);
    /// The same in a file of stored tables, or in that of one of the program's folders.
    void store_table(const Path& file, std::string_view table, std::string_view fields, const Strings& rows);
    void store_table(Folder in, std::string_view table, std::string_view fields, const Strings& rows) {
        store_table(context.dfPath.tables(in), table, fields, rows);
    }

    /// For the test's own files; the program folder is one folder in it.
    const TemporaryFolder folder;
    ScriptedDialogs dialogs;
    Progress progress;
    Context context;
    Workspace& workspace = context.workspace;
};

}  // namespace velmar::test
