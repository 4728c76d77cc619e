/*
 * Brings in a new drug list in two steps. read loads the file into a draft table, checks it and
 * renames it to t_drugcode; receive copies t_drugcode into the stored l_druglist within one
 * transaction. The table t_drugcode is all that links the two steps, so receive does nothing while
 * it is absent.
 */
#include "codes/drug_list_import.h"

#include "codes/list_file.h"
#include "codes/texts.h"
#include "core/code_lists.h"
#include "core/zetudf/tables.h"

namespace velmar::codes {
namespace {

constexpr std::string_view l_druglist = "l_druglist";
constexpr std::string_view t_drugcode = "t_drugcode";
// Values are assigned by position, so this is the column order of the release file. receive builds
// the stored table from the same text, which lets its SELECT * line up.
constexpr std::string_view file_fields =
    "regno C(20), tradename C(200), drugname C(200), findcomp C(100), "
    "std_code C(24), strength C(50), dgdsfnm C(50), unit C(50)";

}  // namespace

DrugListImport::DrugListImport(Context& context) : context_(context) {
    context.workspace.close_all();
}

std::optional<Selection> DrugListImport::read(const Path& file) {
    const std::optional<std::string> text = read_list_file(file);
    if (!text) {
        context_.dialogs.tell(texts::no_drug_list_file);
        return std::nullopt;
    }
    Workspace& workspace = context_.workspace;
    // Loading into a draft keeps a refused file from touching the t_drugcode of an earlier read.
    constexpr std::string_view draft = "t_drugcode_draft";
    load_list(workspace, draft, parse_fields(file_fields), *text, '\t');
    // The pattern matches a code with a character other than a digit. One code of exactly 24
    // digits is enough to accept the file.
    if (workspace.count(draft, "length(std_code) = 24 AND std_code NOT GLOB '*[^0-9]*'") == 0) {
        workspace.drop_table(draft);
        throw Error(texts::not_a_drug_list(file));
    }
    workspace.rename_table(draft, std::string(t_drugcode));
    // The condition limits the preview only; receive copies the lines without a code too.
    return Selection{t_drugcode, "std_code <> ''"};
}

void DrugListImport::receive() {
    Workspace& workspace = context_.workspace;
    if (!workspace.has_table(t_drugcode)) {
        return;
    }
    // Lets go of the list before the lookup tables are opened for writing.
    closetable(context_, l_druglist);
    const StoredTables lookup(workspace, context_.dfPath.tables(folders::lookup), Access::write);
    const TableName list = lookup.table(l_druglist);

    Transaction transaction(workspace);
    // item holds a drug name of up to 200 characters, a blank and a strength of up to 50, which
    // makes 251.
    workspace.create_table(list, parse_fields(fmt::format("item C(251), {}", file_fields)));
    // rtrim removes the joining blank when the strength is empty. Ordering by rowid keeps the
    // lines in the order of the file.
    const std::int64_t rows = workspace.execute(fmt::format(R"(
        INSERT INTO {}
        SELECT rtrim(trim(drugname) || ' ' || trim(strength)), * FROM t_drugcode ORDER BY rowid)",
                                                            list));
    workspace.create_index(list, {"std_code"});
    mark_full_list(workspace, lookup, l_druglist);
    transaction.commit();
    context_.dialogs.tell(texts::drug_list_received(rows));
}

}  // namespace velmar::codes
