/*
 * Reads the TMT workbook and updates or adds its products in the stored list by their TPU code.
 * The sheet is read in full before the list is opened for writing, and the merge and the mark of a
 * full list share one transaction. The user is told the number of new products after the commit.
 */
#include "codes/tmt_import.h"

#include "codes/sheet.h"
#include "codes/stored_list.h"
#include "codes/texts.h"
#include "core/code_lists.h"

namespace velmar::codes {
namespace {

constexpr std::string_view l_drugtmt = "l_drugtmt";

// Column by column; the key comes first.
const Strings sheet_columns{"TPUCODE",  "FSN",      "ACTIVEINGREDIENT", "STRENGTH",     "DOSAGEFORM", "CONTVALUE",
                            "CONTUNIT", "DISPUNIT", "TRADENAME",        "MANUFACTURER", "STATUS"};
// Runs parallel to `sheet_columns`: the third entry puts ACTIVEINGREDIENT into activein. A change
// to one list needs the same change at the same place in the other.
const Strings list_fields{"tpucode",  "fsn",      "activein",  "strength",   "dosageform", "contvalue",
                          "contunit", "dispunit", "tradename", "manufactur", "status"};

/// Gives the number of new products. The list's fields have no width, so nothing is cut.
std::int64_t merge(Workspace& workspace, const TableName& list, const Sheet& sheet) {
    // Comes first so that a missing column ends the import before any row is written.
    const std::vector<std::size_t> positions = sheet.positions_of(sheet_columns);
    Statement insert = workspace.prepare_insert(list, list_fields);
    // Takes the same eleven values as the insert. The key is the first of them, which is why the
    // condition can use ?1.
    Statement overwrite = workspace.prepare(fmt::format("UPDATE {} SET ({}) = ({}) WHERE tpucode = ?1", list,
                                                        quote_names(list_fields), placeholders(list_fields.size())));
    std::int64_t added = 0;
    for (const Sheet::Line& line : sheet.lines()) {
        Values values;
        for (const std::size_t position : positions) {
            values.emplace_back(trim(line.cells[position].value.text()));
        }
        // No row changed means that the product is new. If a code stands twice in the sheet, the
        // second row overwrites the first and the product is counted once.
        if (overwrite.run(values) == 0) {
            added += insert.run(values);
        }
    }
    return added;
}

}  // namespace

void import_tmt_master(Context& context) {
    if (!context.dialogs.ask(texts::import_tmt_question, Answer::yes)) {
        return;
    }
    const std::optional<Path> file = context.dialogs.choose_file({"xls"});
    // The sheet must bear the file's name without its extension: MasterTMT_yyyymmdd.xls is
    // searched for a sheet MasterTMT_yyyymmdd. A cancelled choice gives no sheet.
    const std::optional<Sheet> sheet = file ? import_excel(context, *file, to_text(file->stem())) : std::nullopt;
    if (!sheet) {
        return;
    }
    const StoredList list(context, l_drugtmt, folders::lookup, Access::write);
    if (!list.exists()) {
        return;
    }
    Transaction transaction(context.workspace);
    const std::int64_t added = merge(context.workspace, list.table(), *sheet);
    // A sheet with headings alone changes no product, so it must not make the list count as full.
    if (!sheet->lines().empty()) {
        mark_full_list(context.workspace, list.file(), l_drugtmt);
    }
    transaction.commit();
    context.dialogs.tell(texts::tmt_imported(added));
}

}  // namespace velmar::codes
