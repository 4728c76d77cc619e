/*
 * Writes the ticked working tables of an import into a unit's store. list_tables_to_store builds
 * the tick list from t_strucOP, and store_ticked_tables asks, picks the ticked tables that the
 * workspace holds, finds the unit whose store they belong to and writes them in one transaction.
 * It gives the number of rows in those tables, or 0 when the user declines or there is nothing to
 * store.
 */
#include "store_export/store_run.h"

#include <algorithm>

#include "core/unit_config.h"
#include "core/working_tables.h"
#include "store_export/texts.h"

namespace velmar::store_export {
namespace {

/// A ticked table that was never imported has nothing to store.
Rows ticked_tables(Workspace& workspace) {
    if (!workspace.has_table("t_strucOP") || !workspace.has_table("cur2send2")) {
        throw Error(texts::nothing_to_store);
    }
    Rows x2send = workspace.rows("SELECT rowid, tabname, rec_all FROM cur2send2 WHERE send = 1 ORDER BY rowid");
    std::erase_if(x2send, [&](const Row& row) { return !workspace.has_table(row.text("tabname")); });
    return x2send;
}

/// Of the ticked table with most rows, the unit code that most of its rows name.
std::string unit_in_data(Workspace& workspace, Generation generation, Rows tables) {
    // tables is a copy, so the caller keeps its list order. Tables of 5, 900 and 40 rows are tried
    // as 900, 40, 5; equal counts stay in list order, and a table whose commonest unit is blank
    // passes the choice to the next.
    std::ranges::stable_sort(tables, std::greater(), [](const Row& row) { return row.integer("rec_all"); });
    for (const Row& row : tables) {
        if (std::string unit = trim(
                commonest_unit(workspace, row.text("tabname"), generation == Generation::f21 ? "pcucode" : "hospcode"));
            !unit.empty()) {
            return unit;
        }
    }
    throw Error(texts::no_unit_in_data);
}

Strings key_of(Workspace& workspace, Generation generation, const std::string& file) {
    if (generation == Generation::f21) {
        return store_key21(file);
    }
    const Value ln_per = workspace.value("SELECT ln_per FROM cur43b WHERE upper(trim(tabname)) = ?", {upper(file)});
    if (is_blank(ln_per.text())) {
        throw Error(texts::no_store_key(file));
    }
    return store_key43(ln_per.text());
}

std::int64_t promote_rows(Context& context, const TableName& table, bool include_CIDCHK) {
    if (include_CIDCHK) {
        // Only rows whose sole error is CIDCHK are set to 1; an errcode that lists a second error
        // beside it does not match. The count returned below is that of the whole table, not of
        // the rows changed.
        context.workspace.execute(fmt::format("UPDATE {} SET pro_result = 1 WHERE trim(errcode) = ',CIDCHK'", table));
    }
    return context.workspace.count(table);
}

struct StoreRun {
    std::int64_t rows = 0;
    /// For each file that holds keys more than once with a different content, how many.
    Strings keys_written_twice;
};

StoreRun store_tables(Context& context, const StoreOptions& options, const Rows& tables) {
    Workspace& workspace = context.workspace;
    // A provincial office, whose code begins with "00", keeps the data of all its units in its own store.
    const std::string unit =
        context.cf_pcucode.starts_with("00") ? context.cf_pcucode : unit_in_data(workspace, options.generation, tables);
    const StoredTables store(workspace, store_file(context, options.generation, unit), Access::write);

    // Before the transaction, which would hold a second copy of every working table in memory.
    StoreRun run;
    for (const Row& table : tables) {
        run.rows += promote_rows(context, table.text("tabname"), options.include_CIDCHK);
    }

    // All files are stored or none: an Error at one of them, such as a missing key from key_of,
    // leaves before the commit, and the sendok marks lie in the same transaction. The pro_result
    // changes made above are outside it and stay.
    Transaction transaction(workspace);
    for (const Row& table : tables) {
        const std::string file = table.text("tabname");
        if (const std::int64_t keys =
                write_to_store(workspace, store, options.generation, file, key_of(workspace, options.generation, file),
                               processing_time(context));
            keys > 0) {
            run.keys_written_twice.push_back(texts::keys_of_file(file, keys));
        }
        workspace.execute("UPDATE cur2send2 SET sendok = 1 WHERE rowid = ?", {table["rowid"]});
    }
    transaction.commit();
    return run;
}

}  // namespace

std::string processing_time(Context& context) {
    return ttot(context.clock.now());
}

Selection list_tables_to_store(Context& context) {
    if (!context.workspace.has_table("t_strucOP")) {
        throw Error(texts::nothing_to_store);
    }
    // Tables with rows start ticked. This list takes the place of an export list of the same name,
    // which require_send_list then reports as closed.
    context.workspace.select_into("cur2send2", R"(
        SELECT tabname, descript, rec_all, rec_err, rec_all > 0 AS send, 0 AS sendok
        FROM t_strucOP
        ORDER BY rowid)",
                                  {}, parse_fields("send N(1), sendok N(1)"));
    return {"cur2send2"};
}

std::int64_t store_ticked_tables(Context& context, const StoreOptions& options) {
    read_unit_config(context);
    if (!context.dialogs.ask(options.generation == Generation::f21 ? texts::confirm_store21 : texts::confirm_store43,
                             Answer::yes)) {
        return 0;
    }
    const Rows tables = ticked_tables(context.workspace);
    if (tables.empty()) {
        context.dialogs.tell(texts::nothing_ticked_to_store);
        return 0;
    }
    const StoreRun run = store_tables(context, options, tables);
    if (!run.keys_written_twice.empty()) {
        context.dialogs.tell(texts::keys_written_twice(run.keys_written_twice));
    }
    context.dialogs.tell(texts::stored);
    return run.rows;
}

}  // namespace velmar::store_export
