/*
 * Prepares the coded fields for browsing. The constructor fills lookcode_fields from l_lookcode
 * and gives each field a caption from the structure list of its file. show_codes then copies the
 * codes of one field to lookcode_codes, and search and export_shown work on that copy through
 * shown_, which stays empty until show_codes has run.
 */
#include "codes/code_tables.h"

#include "codes/stored_list.h"
#include "core/table_export.h"
#include "core/zetudf/tables.h"

namespace velmar::codes {
namespace {

constexpr std::string_view field_list = "lookcode_fields";
constexpr std::string_view code_table = "lookcode_codes";

}  // namespace

CodeTables::CodeTables(Context& context) : context_(context) {
    Workspace& workspace = context.workspace;
    workspace.close_all();
    workspace.create_table(field_list, parse_fields("tabname C(30), fieldname C(30), caption C(250)"));
    // The field table has been created by now, so without l_lookcode the field selections still
    // name an existing table, only an empty one.
    if (!opf(context, "l_lookcode", folders::lookup)) {
        return;
    }
    workspace.execute(R"(
        INSERT INTO lookcode_fields (tabname, fieldname)
        SELECT DISTINCT tabname, fieldname FROM l_lookcode WHERE tabname <> 'dental_pp' ORDER BY tabname, fieldname)");
    for (const std::string& file : workspace.texts("SELECT DISTINCT tabname FROM lookcode_fields")) {
        add_meanings(file);
    }
}

void CodeTables::add_meanings(const std::string& file) {
    // A tabname of person, for example, is looked up in st23_person. Without that list its fields
    // stay in the table but get no caption.
    const StoredList structure(context_, "st23_" + file, folders::struc43_23, Access::read);
    if (!structure.exists()) {
        return;
    }
    // Only the field name is put in capitals, so s.name has to be stored in capitals to match. A
    // field without a match keeps its caption unset, and fields() leaves it out.
    context_.workspace.execute(fmt::format(R"(
        UPDATE lookcode_fields AS f SET caption = trim(s.caption)
        FROM {} s
        WHERE f.tabname = ? AND s.name = upper(f.fieldname))",
                                           structure.table()),
                               {file});
}

Strings CodeTables::files() const {
    Workspace& workspace = context_.workspace;
    return workspace.has_table("l_lookcode") ? workspace.texts("SELECT DISTINCT tabname FROM l_lookcode ORDER BY 1")
                                             : Strings();
}

Selection CodeTables::fields() {
    return {field_list, "caption <> ''"};
}

Selection CodeTables::fields_of(std::string_view file) {
    return {field_list, "tabname = ?", {file}};
}

void CodeTables::show_codes(std::string_view file, std::string_view field) {
    const Selection codes{"l_lookcode", "tabname = ? AND fieldname = ?", {file, field}, {"code"}};
    // search relies on exactly these three column names.
    context_.workspace.select_into(code_table, codes.query("code, name1, name2"), codes.parameters);
    shown_ = Selection{code_table};
}

void CodeTables::search(std::string_view typed) {
    if (shown_) {
        // Replaces the condition instead of adding to it, so each search looks through all codes
        // of the field. Empty text makes the first test false for every row.
        shown_ =
            Selection{code_table,
                      "?1 <> '' AND (instr(lower(name1), ?1) OR instr(lower(name2), ?1) OR instr(lower(code), ?1))",
                      {lower(trim(typed))}};
    }
}

void CodeTables::export_shown() {
    if (shown_) {
        export_to_excel(context_, *shown_);
    }
}

}  // namespace velmar::codes
