/*
 * Collects a period's rows from the data centre's MySQL database into workspace tables and works
 * out which of them are new. Rows are fetched table by table, then compared with what was sent
 * before; persons come last, because whether a person is new depends on the new rows of the other
 * tables. The counts and a note of the unit and period are written at the end, so the note stands
 * for a finished collection, and last_collection refuses to answer without it.
 */
#include "datacentre/collection.h"

#include "datacentre/cut_store.h"
#include "datacentre/row_sink.h"
#include "datacentre/texts.h"

namespace velmar::datacentre {
namespace {

// The one-row table whose presence says that a collection was completed.
constexpr std::string_view collection_note = "last_collection";

// The workspace table that holds the collected rows, with its columns as text.
TableName rows_of(const ListedTable& table) {
    return "x_" + table.name();
}

// The table that holds the rowids of the new rows. When it does not exist, new_rows takes all the
// collected rows as new.
TableName new_records_of(const ListedTable& table) {
    return "p_" + table.name();
}

/// A card alone is no reason to send its holder.
ListedTables tables_with_persons(ListedTables tables) {
    std::erase_if(tables,
                  [](const ListedTable& table) { return !table.refers_to_persons() || table.tabname == "CARD"; });
    return tables;
}

void forget_collection(Database& workspace, const ListedTables& tables) {
    // The note goes first, so a failure further on cannot leave it standing for tables that are
    // already dropped.
    workspace.drop_table(collection_note);
    for (const ListedTable& table : tables) {
        workspace.drop_table(rows_of(table));
        workspace.drop_table(new_records_of(table));
    }
    clear_counts(workspace);
}

void remember_collection(Database& workspace, const Period& period) {
    // The dates are stored as yyyymmdd, which last_collection reads back with text2date.
    workspace.select_into(collection_note, "SELECT ? AS unit, ? AS first_day, ? AS last_day",
                          {own_unit(workspace).code, d2c(period.first), d2c(period.last)});
}

/// As text, a number keeps the decimals that the server gave it.
Fields as_texts(const Fields& sent) {
    Fields columns;
    for (const Field& field : sent) {
        columns.push_back({lower(field.name)});
    }
    return columns;
}

/// A table that the data centre lacks is held without rows, with the standard fields.
void fetch_table(Context& context, MysqlConnection& centre, const Scope& scope, const ListedTable& table,
                 MissingTables& missing, Progress& progress) {
    const bool held = missing.read(table.tabname, [&] {
        // The query runs before the table is created, so when it finds that the data centre lacks
        // the table, the name is still free for the empty one made below.
        MysqlStatement result = centre.query(scope.query(table, scope.units.size()), scope.parameters(scope.units));
        const Fields columns = as_texts(result.fields());
        context.workspace.create_table(rows_of(table), columns);
        RowSink(context.workspace, rows_of(table), columns, progress).append(result);
    });
    if (!held) {
        context.workspace.create_table(rows_of(table), as_texts(standard_fields(context, table)));
    }
}

void fetch_persons(Database& workspace, MysqlConnection& centre, const ListedTables& tables, const ListedTable& person,
                   Progress& progress) {
    progress.step(texts::collecting(person.tabname));
    std::vector<TableName> referring;
    for (const ListedTable& table : tables_with_persons(tables)) {
        referring.push_back(rows_of(table));
    }
    // The sink adds to the person table that fetch_table has already made, so the columns are read
    // from that table and not from a new result.
    RowSink sink(workspace, rows_of(person), workspace.fields(rows_of(person)), progress);
    fetch_missing_persons(centre, workspace, referring, rows_of(person), sink);
}

void list_as_new(Database& workspace, const ListedTable& table, std::string_view condition) {
    // An INTEGER PRIMARY KEY is SQLite's own rowid, so looking a record up is a key search. It
    // must stay the only column, because new_rows uses the table directly as the right side of IN.
    workspace.execute(fmt::format("CREATE TABLE {} (record INTEGER PRIMARY KEY)", new_records_of(table)));
    workspace.execute(
        fmt::format("INSERT INTO {} SELECT rowid FROM {} WHERE {}", new_records_of(table), rows_of(table), condition));
}

/// A person is new with any new row, whether or not the person was sent before.
void per_new(Database& workspace, const ListedTables& tables, const ListedTable& person) {
    Strings referred_to;
    for (const ListedTable& table : tables_with_persons(tables)) {
        const Selection rows = new_rows(workspace, table);
        // The bar keeps unit and person apart: without it, unit 12 with person 34 and unit 123
        // with person 4 would both read 1234.
        referred_to.push_back(
            fmt::format("SELECT hospcode || '|' || pid FROM {} WHERE {}", rows.table, rows.condition));
    }
    // With no referring table the list is empty, which SQLite accepts, and no person is new.
    list_as_new(workspace, person, fmt::format("hospcode || '|' || pid IN ({})", join(referred_to, " UNION ALL ")));
}

void find_new_rows(Context& context, const ListedTables& tables, Progress& progress) {
    const CutStore store(context);
    for (const ListedTable& table : tables) {
        // Without a condition from the store no list is made, and the table's rows all count as
        // new. Persons are left to per_new.
        const std::optional<std::string> never_sent = store.never_sent(table, rows_of(table));
        if (never_sent && !table.is_person()) {
            progress.step(texts::collecting(table.tabname));
            naming_table(table.tabname, [&] { list_as_new(context.workspace, table, *never_sent); });
        }
    }
}

void count_rows(Database& workspace, const ListedTables& tables) {
    for (const ListedTable& table : tables) {
        const Selection fresh = new_rows(workspace, table);
        set_counts(workspace, table, workspace.count(rows_of(table)), workspace.count(fresh.table, fresh.condition));
    }
    // Persons are marked for sending whatever their counts are.
    workspace.execute("UPDATE cur18b SET send = 1 WHERE tabname = 'PERSON'");
}

void collect_tables(Context& context, MysqlConnection& centre, const Scope& scope, const ListedTables& tables,
                    MissingTables& missing, Progress& progress) {
    Workspace& workspace = context.workspace;
    for (std::int64_t done = 0; const ListedTable& table : tables) {
        progress.step(texts::collecting(table.tabname));
        // The count is of the tables finished before this one, so it starts at 0.
        progress.advance(done++, std::ssize(tables));
        naming_table(table.tabname, [&] { fetch_table(context, centre, scope, table, missing, progress); });
    }
    // This has to follow the loop, which fills the tables it compares, and come before per_new,
    // which reads its lists.
    find_new_rows(context, tables, progress);
    for (const ListedTable& person : listed_tables(workspace, "tabname = 'PERSON'")) {
        naming_table(person.tabname, [&] {
            // The result is not needed: if the centre lacks the table, the rows held so far stay
            // and per_new still runs on them.
            missing.read(person.tabname, [&] { fetch_persons(workspace, centre, tables, person, progress); });
            per_new(workspace, tables, person);
        });
    }
}

}  // namespace

void collect(Context& context, const ConnectionHandle& centre, const Criteria& criteria, Progress& progress) {
    Workspace& workspace = context.workspace;
    const ListedTables tables = listed_tables(workspace);
    // A connection lost as it was made again leaves none, and the rows of the one before fail with it.
    if (!require_connection(context, centre)) {
        forget_collection(workspace, tables);
        return;
    }
    const DateTime start = context.clock.now();
    // The scope is worked out before the old collection is dropped, so criteria that raise an
    // error here leave that collection whole.
    const Scope scope = scope_of(workspace, criteria);
    forget_collection(workspace, tables);
    MissingTables missing;
    try {
        collect_tables(context, centre.connection(), scope, tables, missing, progress);
    } catch (...) {
        // Whatever stops the work, no partly filled tables remain for later steps; the error then
        // goes on to the caller.
        forget_collection(workspace, tables);
        throw;
    }
    count_rows(workspace, tables);
    // Written last: if counting fails, there is no note and require_collection still refuses.
    remember_collection(workspace, scope.period);
    context.dialogs.tell(texts::collected(context.clock.now().seconds_since(start), missing.names()));
}

void require_collection(Database& workspace) {
    if (!workspace.has_table(collection_note)) {
        throw Error(texts::not_collected);
    }
}

Collection last_collection(Database& workspace) {
    require_collection(workspace);
    // front() relies on the check above and on remember_collection having written exactly one row.
    const Row note = workspace.rows(Selection{collection_note}.query()).front();
    return {note.text("unit"), {text2date(note.text("first_day")), text2date(note.text("last_day"))}};
}

Selection collected_rows(const ListedTable& table) {
    return {rows_of(table)};
}

Selection new_rows(Database& workspace, const ListedTable& table) {
    const TableName records = new_records_of(table);
    // The condition "1" is true of any row. For a table named anc with a list, the condition is
    // "rowid IN p_anc".
    return {rows_of(table), workspace.has_table(records) ? fmt::format("rowid IN {}", records) : "1"};
}

}  // namespace velmar::datacentre
