/*
 * Carries out the steps that surround a report's own queries. start_report prepares the workspace
 * and names missing lookups, stored_units offers the units, open_unit yields the Records that
 * stored_period and the counts read, and read_bounds turns two date boxes into limits. Missing
 * tables are told in a dialog and the work goes on, whereas a reversed period is thrown as an
 * Error.
 */
#include "reporting/frame.h"

#include "core/texts.h"
#include "core/zetudf/tables.h"

namespace velmar::reporting {
namespace {

// Tells the user as well as answering; start_report calls it for the message alone and ignores the
// result.
bool is_installed(Context& context, std::string_view table, Folder folder) {
    const bool installed = stored_table_exists(context, table, folder);
    if (!installed) {
        context.dialogs.tell(core_texts::table_missing(table));
    }
    return installed;
}

// `cur18` names the files to delete: a row DIAG stands for DIAG.TXT in `temp`. Without that table
// the user is told and nothing is deleted.
void delete_import_leftovers(Context& context) {
    if (!is_installed(context, "cur18", folders::flowdata)) {
        return;
    }
    const StoredTables lists(context.workspace, context.dfPath.tables(folders::flowdata), Access::read);
    for (const std::string& file : context.workspace.texts(Selection{lists.table("cur18")}.query("trim(tabname)"))) {
        remove_file(context.dfPath.file(file + ".TXT", folders::temp));
    }
}

// An untouched date box may still hold the slashes of its mask, so they are removed before the
// test for blanks.
bool holds_nothing(std::string_view date_box) {
    return is_blank(replace_all(date_box, "/", ""));
}

}  // namespace

void start_report(Context& context, const Frame& frame) {
    if (frame.start == Start::afresh) {
        context.workspace.close_all();
    }
    if (frame.start != Start::beside_others) {
        delete_import_leftovers(context);
    }
    is_installed(context, "l_pcucode", folders::lookup);
    for (const std::string& lookup : frame.lookups) {
        is_installed(context, lookup, folders::lookup);
    }
}

std::vector<Unit> stored_units(Context& context, Generation generation) {
    const bool of_21_files = generation == Generation::f21;
    const Records lookups(context);
    std::vector<Unit> units;
    for (const Path& folder : folders_in(context.dfPath.path(of_21_files ? folders::data : folders::data43))) {
        const std::string code = to_text(folder.filename());
        // The data centre's folders SSJ_<unit> lie among the 43-file stores.
        if (of_21_files || leading_number(code) > 0) {
            // Without l_pcucode the view is empty, so the unit is still listed, with an empty
            // name.
            const Rows names = lookups.rows("SELECT trim(name) FROM l_pcucode WHERE pcucode = ?", {code});
            units.push_back({.code = code, .name = names.empty() ? "" : names.front().values().front().text()});
        }
    }
    return units;
}

std::optional<Records> open_unit(Context& context, const Frame& frame, const std::string& unit) {
    const Records records(context, frame.generation, unit);
    if (frame.tells_missing_tables) {
        for (const std::string& table : frame.tables) {
            if (!records.has(table)) {
                context.dialogs.tell(core_texts::table_missing(records.table_name(table)));
            }
        }
    } else if (!file_exists(store_file(context, frame.generation, unit))) {
        context.dialogs.tell(texts::no_store);
    }
    // The caller must stop on nullopt. `tables` needs at least one entry, as its first decides.
    return records.has(frame.tables.front()) ? std::optional(records) : std::nullopt;
}

Period stored_period(const Records& records, const Frame& frame) {
    // An aggregate without GROUP BY gives one row even for an empty table, so front() has a row to
    // return. `period_date` must not be empty here, or min() would lack its column.
    const Row span = records
                         .rows(fmt::format("SELECT min({0}) AS earliest, max({0}) AS latest FROM {1}",
                                           frame.period_date, frame.tables.front()))
                         .front();
    return {text2date(span.text("earliest")), text2date(span.text("latest"))};
}

Bounds read_bounds(std::string_view first, std::string_view last) {
    Bounds bounds;
    if (!holds_nothing(first)) {
        bounds.first = d2c(read_date(first));
    }
    if (!holds_nothing(last)) {
        bounds.last = d2c(read_date(last));
    }
    // This compares text. An open side passes, since "" sorts before a date and U+FFFF after it;
    // two equal dates make a period of one day.
    if (bounds.last < bounds.first) {
        throw Error(core_texts::period_reversed);
    }
    return bounds;
}

}  // namespace velmar::reporting
