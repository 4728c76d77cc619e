/*
 * Gathers known and new units in the working table `tmp_pcucode` and carries the new ones over to
 * the stored `l_pcucode`. The constructor fills the table with `new` = 0; `read` and `add` put in
 * rows with `new` = 1, and `save` stores only those. `shown_` is the selection over this table
 * that reading, adding and searching change. `has_read_release_` remembers until `save` whether a
 * file was read, which decides how the stored list is marked.
 */
#include "codes/unit_import.h"

#include "codes/list_file.h"
#include "codes/stored_list.h"
#include "codes/texts.h"
#include "core/code_lists.h"
#include "core/zetudf/tables.h"

namespace velmar::codes {
namespace {

constexpr std::string_view l_pcucode = "l_pcucode";
constexpr std::string_view unit_list = "tmp_pcucode";
constexpr std::string_view unit_fields = "pcucode C(5), name C(150), n_prov C(150), prov C(2), new N(1)";
constexpr std::string_view file_fields = "pcucode C(5), name C(150), prov C(2), amp C(2), tum C(2), moo C(2)";

}  // namespace

UnitImport::UnitImport(Context& context) : context_(context), shown_{unit_list} {
    context.workspace.close_all();
    context.workspace.create_table(unit_list, parse_fields(unit_fields));
    const bool has_units = opf(context, l_pcucode, folders::lookup);
    // `append`, `provinces` and `set_province` all query `l_prov`, so an empty one takes its place
    // when it cannot be opened; province names are then blank.
    if (!opf(context, "l_prov", folders::lookup)) {
        context.workspace.create_table("l_prov", parse_fields("changwatco C(2), name C(50)"));
    }
    // Waits until `l_prov` exists, because the insert looks up the province names there. The
    // condition "1" takes every row.
    if (has_units) {
        append(l_pcucode, false, "1");
    }
}

// `condition` becomes part of the SQL as it stands, so it has to be fixed text and never something
// typed. A province code that `l_prov` lacks gives an empty name, not NULL.
void UnitImport::append(std::string_view source, bool is_new, std::string_view condition) {
    context_.workspace.execute(fmt::format(R"(
        INSERT INTO tmp_pcucode
        SELECT pcucode, name, coalesce((SELECT p.name FROM l_prov p WHERE p.changwatco = u.prov), ''), prov, ?
        FROM {} u
        WHERE {}
        ORDER BY rowid)",
                                           TableName(source), condition),
                               {is_new});
}

Strings UnitImport::provinces() const {
    return context_.workspace.texts("SELECT name FROM l_prov ORDER BY name");
}

std::optional<UnitImport::Counts> UnitImport::read(const Path& file) {
    const std::optional<std::string> text = read_list_file(file);
    if (!text) {
        context_.dialogs.tell(texts::no_unit_list_file);
        return std::nullopt;
    }
    Workspace& workspace = context_.workspace;
    constexpr std::string_view t_pcucode = "t_pcucode";
    load_list(workspace, t_pcucode, parse_fields(file_fields), *text, '|');
    // The standard files begin their lines with a unit code too, but go on with a number.
    if (workspace.count(t_pcucode, "length(pcucode) = 5 AND name GLOB '*[^0-9 ]*'") == 0) {
        throw Error(texts::not_a_unit_list(file));
    }
    // Counted before the append, so that the difference gives the new units: 9000 rows before and
    // 9012 after make 12.
    const std::int64_t listed = workspace.count(unit_list);
    append(t_pcucode, true, "pcucode NOT IN (SELECT pcucode FROM tmp_pcucode)");
    has_read_release_ = true;
    shown_ = {unit_list, "new = 1"};
    return Counts{workspace.count(t_pcucode), workspace.count(unit_list) - listed};
}

// The new row is joined to the selection in force, as in "instr(name, ?) OR rowid = 57", and the
// bound search text stays valid. The next search or file replaces the selection.
std::int64_t UnitImport::add() {
    const std::int64_t record =
        context_.workspace.value("INSERT INTO tmp_pcucode (new) VALUES (1) RETURNING rowid").integer();
    // A search would hide a row that has no name yet.
    shown_.condition += fmt::format(" OR rowid = {}", record);
    return record;
}

// A name that `l_prov` does not hold matches nothing and leaves the row as it was.
void UnitImport::set_province(std::int64_t record, std::string_view name) {
    context_.workspace.execute(R"(
        UPDATE tmp_pcucode AS u SET prov = p.changwatco, n_prov = p.name
        FROM l_prov p
        WHERE p.name = ? AND u.rowid = ?)",
                               {name, record});
}

void UnitImport::search(std::string_view typed) {
    // The condition "0" matches no row. The text is bound, so quotes and percent signs in it are
    // ordinary characters.
    shown_ = is_blank(typed) ? Selection{unit_list, "0"} : Selection{unit_list, "instr(name, ?)", {trim(typed)}};
}

void UnitImport::save() {
    const StoredList list(context_, l_pcucode, folders::lookup, Access::write);
    if (!list.exists()) {
        return;
    }
    Workspace& workspace = context_.workspace;
    Transaction transaction(workspace);
    // Of new rows with the same code only the first is stored: rows 12 and 15, both with 10001,
    // give row 12. The rows and the mark below share the transaction, so neither is stored without
    // the other.
    const std::int64_t added = workspace.append(list.table(), unit_list,
                                                fmt::format(R"(
        rowid IN (SELECT min(rowid) FROM tmp_pcucode WHERE new = 1 GROUP BY pcucode)
        AND pcucode NOT IN (SELECT pcucode FROM {}))",
                                                            list.table()));
    // A few units typed by hand must be kept, but do not make the list one that the rules may trust.
    if (has_read_release_) {
        mark_full_list(workspace, list.file(), l_pcucode);
    } else if (added > 0) {
        mark_edited_list(workspace, list.file(), l_pcucode);
    }
    transaction.commit();
    context_.dialogs.tell(texts::units_saved(added));
}

}  // namespace velmar::codes
