#include "store_export/unit_store.h"

#include <algorithm>
#include <map>

#include "core/working_tables.h"
#include "store_export/texts.h"

namespace velmar {
namespace {

constexpr std::size_t longest_column_name21 = 10;

struct StoreKey {
    std::string_view file;
    std::string_view fields;
};

constexpr StoreKey store_keys21[] = {
    {"anc", "cid+seq"},
    {"appoint", "cid+seq+date_serv"},
    {"card", "cid"},
    {"chronic", "cid+chronic"},
    {"chronicfu", "cid+date_serv"},
    {"death", "cid"},
    {"diag", "seq+cid+diagcode+clinic"},
    {"drug", "seq+did+didstd+clinic"},
    {"epi", "cid+date_serv+vcctype"},
    {"fp", "cid+date_serv+fptype"},
    {"home", "hid"},
    {"labfu", "cid+date_serv+labtest"},
    {"mch", "cid+gravida"},
    {"ncdscreen", "cid+date_exam"},
    {"nutri", "cid+date_serv"},
    {"person", "cid"},
    {"pp", "cid+mpid+gravida"},
    {"proced", "seq+proced+clinic"},
    {"service", "cid+date_serv+seq+clinic"},
    {"surveil", "cid+date_serv+diagcode"},
    {"women", "cid"},
};

void create_store_table(Workspace& workspace, const TableName& stored, Generation generation, Fields fields) {
    for (Field& field : fields) {
        field.name = stored_column(generation, field.name);
    }
    workspace.create_table(stored, fields);
}

void append_by_name(Workspace& workspace, const TableName& stored, Generation generation, const TableName& working,
                    std::string_view condition) {
    const Fields stored_fields = workspace.fields(stored);
    Strings sources = names_of(workspace.fields(working));
    std::erase_if(sources,
                  [&](const auto& name) { return !find_field(stored_fields, stored_column(generation, name)); });
    Strings targets;
    for (const std::string& name : sources) {
        targets.push_back(stored_column(generation, name));
    }
    // A store whose index holds each key once takes the row written last of a key in place of the earlier.
    workspace.execute(fmt::format("INSERT OR REPLACE INTO {} ({}) SELECT {} FROM {} WHERE {} ORDER BY rowid", stored,
                                  quote_names(targets), quote_names(sources), working, condition));
}

/// A key that one archive holds twice is stored once, from its last row, as a later archive would replace it. The
/// new rows were appended in the archive's order from `first_new` on; the key's index finds the few keys written twice
/// in one pass, without sorting the rows.
void keep_last_of_each_key(Workspace& workspace, const TableName& stored, const Strings& key, std::int64_t first_new) {
    workspace.execute(fmt::format(R"(
        DELETE FROM {0} WHERE rowid IN (
            SELECT copy.rowid
            FROM {0} AS copy
            JOIN (SELECT {1}, max(rowid) AS last FROM {0} WHERE rowid >= {2} GROUP BY {1} HAVING count(*) > 1) AS twice
            USING ({1})
            WHERE copy.rowid >= {2} AND copy.rowid <> twice.last))",
                                  stored, quote_names(key), first_new));
}

/// Whether the store's table has the index that holds each key once, which only its first store makes.
bool holds_each_key_once(Workspace& workspace, const TableName& stored) {
    return workspace
               .value(R"(SELECT count(*) FROM pragma_index_list(?, ?) WHERE "unique")", {stored.name, stored.schema})
               .integer() > 0;
}

}  // namespace

Path store_file(const Context& context, Generation generation, std::string_view unit) {
    return generation == Generation::f21 ? context.dfPath.store21(unit) : context.dfPath.store43(unit);
}

std::string commonest_unit(Database& workspace, const TableName& table, std::string_view field,
                           std::string_view condition) {
    // GROUP BY would sort the whole table to find a handful of codes.
    std::map<std::string, std::int64_t> rows_by_unit;
    const Selection rows{table, fmt::format("({}) AND {} <> ''", condition, quote_name(field))};
    for (Statement row = workspace.prepare(rows.query(quote_name(field))); row.next();) {
        ++rows_by_unit[std::string(row.text_view(0))];
    }
    const auto commonest = std::ranges::max_element(rows_by_unit, {}, [](const auto& unit) { return unit.second; });
    return commonest == rows_by_unit.end() ? "" : commonest->first;
}

TableName stored_table(const StoredTables& store, std::string_view file) {
    return store.table("s_" + lower(file));
}

std::string stored_column(Generation generation, std::string_view field) {
    return generation == Generation::f21 ? left(field, longest_column_name21) : std::string(field);
}

Strings store_key21(std::string_view file) {
    const auto* found = std::ranges::find(store_keys21, lower(file), &StoreKey::file);
    if (found == std::end(store_keys21)) {
        throw Error(store_export::texts::no_store_key(file));
    }
    return key_fields(found->fields);
}

Strings store_key43(std::string_view ln_per) {
    return key_fields("hospcode+" + std::string(ln_per));
}

void add_to_store(Workspace& workspace, const StoredTables& store, Generation generation, std::string_view file,
                  std::string_view condition) {
    const TableName stored = stored_table(store, file);
    if (!workspace.has_table(stored)) {
        create_store_table(workspace, stored, generation, workspace.fields(file));
    }
    append_by_name(workspace, stored, generation, file, condition);
}

void write_to_store(Workspace& workspace, const StoredTables& store, Generation generation, std::string_view file,
                    const Strings& key) {
    const TableName working(file);
    const TableName stored = stored_table(store, file);
    const char* taking_part = generation == Generation::f21 ? "pro_result = 1" : "1";

    Transaction transaction(workspace);
    const bool first = !workspace.has_table(stored);
    std::int64_t first_new = 1;
    if (!first) {
        workspace.execute(fmt::format("DELETE FROM {0} WHERE ({2}) IN (SELECT {2} FROM {1} WHERE {3})", stored, working,
                                      quote_names(key), taking_part));
        first_new = workspace.value(fmt::format("SELECT coalesce(max(rowid), 0) + 1 FROM {}", stored)).integer();
    }
    add_to_store(workspace, store, generation, file, taking_part);
    // After the rows: for a first store, one sort is much cheaper than growing the index row by row, and it tells at
    // once whether the archive holds a key twice. Later stores into such an index replace a key's row as they write.
    const bool unique = first ? workspace.create_unique_index(stored, key) : holds_each_key_once(workspace, stored);
    if (!unique) {
        workspace.create_index(stored, key);
        keep_last_of_each_key(workspace, stored, key, first_new);
    }
    transaction.commit();
}

std::int64_t mark_stored_rows(Workspace& workspace, const StoredTables& store, std::string_view file,
                              const Strings& key) {
    const TableName stored = stored_table(store, file);
    if (!workspace.has_table(stored)) {
        return 0;
    }
    return workspace.execute(fmt::format(R"(
        UPDATE {} AS w SET checked = 1
        WHERE EXISTS (SELECT 1 FROM {} s WHERE {} AND +s.pro_result = 1))",
                                         TableName(file), stored, equal_in(key, "s", "w")));
}

std::string ExportPeriod::condition(std::string_view date_n) const {
    if (basis == DateBasis::processing || is_blank(date_n)) {
        return "d_process BETWEEN ?1 AND ?2 || '235959'";
    }
    return fmt::format("text2date({}) BETWEEN ?1 AND ?2", quote_name(trim(date_n)));
}

void mark_exported(Workspace& workspace, const TableName& stored, const ExportPeriod& period, std::string_view date_n) {
    workspace.execute(fmt::format("UPDATE {0} SET result = {1} WHERE result <> {1} AND {2}", stored, result_exported,
                                  period.condition(date_n)),
                      period.parameters());
}

}  // namespace velmar
