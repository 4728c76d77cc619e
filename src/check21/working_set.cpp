/*
 * Creates the working tables of an import, loads and lists them, and makes them ready for the
 * check. `cur18b` holds the table names and descriptions that the other functions go by, and
 * `cur18` the result list shown to the user. `start_working_set` must therefore come before the
 * rest, and `launch_check` comes last, when the rows are loaded and the stored ones marked.
 */
#include "check21/working_set.h"

#include "check21/two_decimals.h"
#include "checking/new_rows.h"
#include "core/import_texts.h"
#include "core/working_tables.h"
#include "core/zetudf/tables.h"

namespace velmar::check21 {
namespace {

constexpr std::size_t sourcefile_width = 30;

/// Not so once the check screen has put the table list in the result list's place.
bool has_import(Database& workspace) {
    // The order matters: the field and the rows are asked for only once the table is known to
    // exist.
    return workspace.has_table("cur18") && workspace.has_field("cur18", "nrec") && workspace.count("cur18") > 0;
}

/// Only rows that passed are stored, and a rule that asks for a passing parent must see them so.
void set_stored_rows_aside(Database& workspace, const std::string& table) {
    workspace.execute(fmt::format("UPDATE {} SET pro_result = 1 WHERE checked = 1", TableName(table)));
    keep_new_rows(workspace, table);
}

}  // namespace

bool start_working_set(Context& context) {
    Workspace& workspace = context.workspace;
    workspace.create_table("cur18",
                           parse_fields("tabname C(15), descript C(150), nrec N(10), recafter N(10), pok N(10)"));
    // `working_tables` reads `cur18b`, so it must be open before the loop. The first table that
    // cannot be opened ends the start, and the caller must then stop.
    if (!opf_as(context, "cur18", folders::flowdata, "cur18b")) {
        return false;
    }
    for (const std::string& table : working_tables(workspace)) {
        if (!opf(context, "st_" + table, folders::struc18_2556)) {
            return false;
        }
        ctmpfile(workspace, "st_" + table, table);
    }
    return true;
}

Strings working_tables(Database& workspace) {
    return workspace.texts(Selection{"cur18b"}.query("tabname"));
}

LoadResult load_member21(Database& workspace, const std::string& table, const ZipReader& archive,
                         const ZipMember& member, const KnownFiles& known_files, std::vector<RowTest> filters) {
    // Added to the period test, if any, so both kinds of member are loaded with the same tests.
    filters.push_back(data_rows(file_fields(workspace, table), "pcucode"));
    const LoadOptions options{
        .reads_header_names = true, .known_files = &known_files, .tells_encoding = true, .filters = std::move(filters)};
    // Whatever does not end in .dbf is read as text; a .dbf goes through its own reader but takes
    // the same options.
    if (!lower(member.base_name).ends_with(".dbf")) {
        return load_member(workspace, table, archive, member, options);
    }
    DbfReader file(archive.read(member), member.base_name);
    return load_table(workspace, table, file, options);
}

void list_table(Database& workspace, const std::string& table) {
    // `nrec` is the count at this moment, so the table must already be loaded.
    workspace.execute(
        "INSERT INTO cur18 (tabname, descript, nrec) SELECT tabname, descript, ? FROM cur18b WHERE tabname = ?",
        {workspace.count(table), table});
}

void name_source(Database& workspace, const Path& zip) {
    for (const std::string& table : working_tables(workspace)) {
        // Trimmed after the cut to 30, because the cut can leave a space at the end.
        workspace.execute(fmt::format("UPDATE {} SET sourcefile = ?", TableName(table)),
                          {trim(left(to_text(zip.stem()), sourcefile_width))});
    }
}

bool launch_check(Context& context) {
    Workspace& workspace = context.workspace;
    if (!has_import(workspace)) {
        context.dialogs.tell(import_texts::nothing_imported);
        return false;
    }
    const bool new_rows_only = context.dialogs.ask(import_texts::new_rows_only_question, Answer::yes);
    for (const std::string& table : working_tables(workspace)) {
        // Stored rows are set aside before the index is made and before the check sees the table.
        if (new_rows_only) {
            set_stored_rows_aside(workspace, table);
        }
        create_index(workspace, table);
    }
    // Weight and height are text as well, and the import's own repairs do not touch them.
    rewrite_with_two_decimals(workspace, "nutri", {"weight", "height"});
    return true;
}

}  // namespace velmar::check21
