#include "core/table_export.h"

#include "platform/table_files.h"

namespace velmar {

void write_xls(Database& workspace, const Selection& rows, const Path& file) {
    write_xls(workspace.prepare(rows.query()).bind(rows.parameters), file);
}

void write_xls(Database& workspace, const Selection& rows, SafeFile& file) {
    write_xls(workspace.prepare(rows.query()).bind(rows.parameters), file);
}

void write_dbf(Database& workspace, const Selection& rows, const Path& file) {
    write_dbf(workspace.prepare(rows.query()).bind(rows.parameters), file);
}

void export_to_excel(Context& context, const Selection& rows, const FileChoice& choice) {
    if (const std::optional<Path> file = context.dialogs.choose_new_file(choice)) {
        write_xls(context.workspace, rows, *file);
    }
}

}  // namespace velmar
