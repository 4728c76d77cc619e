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

Strings stored_columns(Generation generation, const Strings& fields) {
    Strings columns;
    for (const std::string& name : fields) {
        columns.push_back(stored_column(generation, name));
    }
    return columns;
}

/// Whether the check marked the row as a later copy of an equal row: the duplicate rules' codes end in 9299.
std::string marked_as_copy(std::string_view row) {
    return fmt::format("(({}.errcode || ',') LIKE '%9299,%')", row);
}

/// Whether the check marked copies among the rows that meet the condition. Then the archive most likely holds a key
/// twice, and the sort of an index that holds each key once would be lost.
bool holds_marked_copies(Workspace& workspace, const TableName& working, std::string_view condition) {
    return workspace
               .value(fmt::format("SELECT EXISTS (SELECT 1 FROM {} AS row WHERE ({}) AND {})", working, condition,
                                  marked_as_copy("row")))
               .integer() != 0;
}

/// A row's content: its file's own fields, without the marks of the check.
std::string content_of(Workspace& workspace, const TableName& table, std::string_view alias = {}) {
    // In arrays of at most a hundred, since a function takes only so many arguments.
    constexpr std::size_t at_a_time = 100;
    const Strings fields = names_of(file_fields(workspace, table));
    Strings parts;
    for (std::size_t first = 0; first < fields.size(); first += at_a_time) {
        const auto from = fields.begin() + static_cast<std::ptrdiff_t>(first);
        const Strings part(from, from + static_cast<std::ptrdiff_t>(std::min(at_a_time, fields.size() - first)));
        parts.push_back(fmt::format("json_array({})", quote_names(part, alias)));
    }
    return fmt::format("json_array({})", join(parts, ", "));
}

/// Appends the working rows that meet the condition, in their order. Into a store whose index holds each key once,
/// a later copy of a key takes the place of an earlier one as the copy that is stored is chosen.
void append_by_name(Workspace& workspace, const TableName& stored, Generation generation, const TableName& working,
                    std::string_view condition, std::string_view d_process, const Strings& key) {
    const Fields stored_fields = workspace.fields(stored);
    Strings sources = names_of(workspace.fields(working));
    std::erase_if(sources,
                  [&](const auto& name) { return !find_field(stored_fields, stored_column(generation, name)); });
    const Strings targets = stored_columns(generation, sources);
    Strings values;
    for (const std::string& source : sources) {
        values.push_back(source == "d_process" && !d_process.empty() ? "?1" : quote_name(source));
    }
    std::string on_conflict;
    if (!key.empty()) {
        Strings assignments;
        for (const std::string& target : targets) {
            assignments.push_back(fmt::format("{0} = excluded.{0}", quote_name(target)));
        }
        const std::string earlier = quote_name(stored.name);
        on_conflict = fmt::format(
            " ON CONFLICT ({}) DO UPDATE SET {} WHERE {}.pro_result IS NOT 1 AND (excluded.pro_result = 1 OR NOT {} OR {})",
            quote_names(stored_columns(generation, key)), join(assignments, ", "), earlier, marked_as_copy("excluded"),
            marked_as_copy(earlier));
    }
    workspace.execute(fmt::format("INSERT INTO {} ({}) SELECT {} FROM {} WHERE {} ORDER BY rowid{}", stored,
                                  quote_names(targets), join(values, ", "), working, condition, on_conflict),
                      d_process.empty() ? Values{} : Values{std::string(d_process)});
}

/// Of the copies of a key among the new rows, from `first_new` on, keeps the one that is stored: the first that passed
/// the check, as the duplicate rules keep the first of equal rows. Where none passed, the last that the check did not
/// mark as a copy, such as a principal diagnosis that failed a rule of its own, or else the last. Gives the number
/// of keys whose copies differ in content. The key's index finds the few keys written twice in one pass, without
/// sorting the rows.
std::int64_t keep_one_copy_of_each_key(Workspace& workspace, const TableName& stored, const Strings& key,
                                       std::int64_t first_new) {
    Strings same_key;
    for (const std::string& name : key) {
        same_key.push_back(fmt::format("copy.{0} IS twice.{0}", quote_name(name)));
    }
    workspace.execute("DROP TABLE IF EXISTS temp.copies_of_keys");
    workspace.execute(fmt::format(R"(
        CREATE TEMP TABLE copies_of_keys AS
        SELECT twice.rowid AS twice, copy.rowid AS copy, copy.pro_result AS pro_result, {5} AS copy_mark,
               {4} AS content
        FROM (SELECT {1} FROM {0} WHERE rowid >= {2} GROUP BY {1} HAVING count(*) > 1) AS twice
        JOIN {0} AS copy ON {3}
        WHERE copy.rowid >= {2})",
                                  stored, quote_names(key), first_new, join(same_key, " AND "),
                                  content_of(workspace, stored, "copy"), marked_as_copy("copy")));
    const std::int64_t differing = workspace
                                       .value(R"(
        SELECT count(*) FROM (SELECT 1 FROM temp.copies_of_keys GROUP BY twice HAVING count(DISTINCT content) > 1))")
                                       .integer();
    workspace.execute(fmt::format(R"(
        DELETE FROM {} WHERE rowid IN (
            SELECT copy FROM temp.copies_of_keys
            WHERE copy NOT IN (SELECT coalesce(min(CASE WHEN pro_result = 1 THEN copy END),
                                               max(CASE WHEN NOT copy_mark THEN copy END), max(copy))
                               FROM temp.copies_of_keys GROUP BY twice)))",
                                  stored));
    workspace.execute("DROP TABLE temp.copies_of_keys");
    return differing;
}

/// The number of keys of the working rows that meet the condition whose copies differ in content.
std::int64_t keys_written_twice(Workspace& workspace, const TableName& working, std::string_view condition,
                                const Strings& key) {
    return workspace
        .value(fmt::format("SELECT count(*) FROM (SELECT 1 FROM {} WHERE {} GROUP BY {} HAVING count(DISTINCT {}) > 1)",
                           working, condition, quote_names(key), content_of(workspace, working)))
        .integer();
}

/// The rowid that the table's next row takes.
std::int64_t next_rowid(Workspace& workspace, const TableName& table) {
    return workspace.value(fmt::format("SELECT coalesce(max(rowid), 0) + 1 FROM {}", table)).integer();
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
                  std::string_view condition, std::string_view d_process) {
    const TableName stored = stored_table(store, file);
    if (!workspace.has_table(stored)) {
        create_store_table(workspace, stored, generation, workspace.fields(file));
    }
    append_by_name(workspace, stored, generation, file, condition, d_process, {});
}

std::int64_t add_new_keys_to_store(Workspace& workspace, const StoredTables& store, std::string_view file,
                                   std::string_view condition, const Strings& key, std::string_view d_process) {
    const TableName stored = stored_table(store, file);
    Transaction transaction(workspace);
    const bool existed = workspace.has_table(stored);
    const std::int64_t first_new = existed ? next_rowid(workspace, stored) : 1;
    std::int64_t differing = 0;
    if (existed && holds_each_key_once(workspace, stored)) {
        // Such a store, as the store screen made it, keeps the copy that it holds, and of the new rows the first. The
        // condition may ask the store, so the copies are counted before they are added.
        const TableName working(file);
        differing = keys_written_twice(workspace, working, condition, key);
        append_by_name(workspace, stored, Generation::f21, working, condition, d_process, key);
    } else {
        add_to_store(workspace, store, Generation::f21, file, condition, d_process);
        workspace.create_index(stored, key);
        differing = keep_one_copy_of_each_key(workspace, stored, key, first_new);
    }
    transaction.commit();
    return differing;
}

std::int64_t write_to_store(Workspace& workspace, const StoredTables& store, Generation generation,
                            std::string_view file, const Strings& key, std::string_view d_process) {
    const TableName working(file);
    const TableName stored = stored_table(store, file);
    const char* taking_part = generation == Generation::f21 ? "pro_result = 1" : "1";
    const Strings stored_key = stored_columns(generation, key);

    Transaction transaction(workspace);
    const bool first = !workspace.has_table(stored);
    std::int64_t first_new = 1;
    if (first) {
        create_store_table(workspace, stored, generation, workspace.fields(working));
    } else {
        workspace.execute(fmt::format("DELETE FROM {0} WHERE ({2}) IN (SELECT {3} FROM {1} WHERE {4})", stored, working,
                                      quote_names(stored_key), quote_names(key), taking_part));
        first_new = next_rowid(workspace, stored);
    }
    // For a first store, one sort after the rows is much cheaper than growing the index row by row, and it tells at
    // once whether the archive holds a key twice. Later stores into such an index choose a key's copy as they write.
    const bool replaces_as_it_writes = !first && holds_each_key_once(workspace, stored);
    append_by_name(workspace, stored, generation, working, taking_part, d_process,
                   replaces_as_it_writes ? key : Strings{});
    std::int64_t differing = 0;
    if (replaces_as_it_writes) {
        const std::int64_t written = workspace.count(stored, fmt::format("rowid >= {}", first_new));
        if (written < workspace.count(working, taking_part)) {
            differing = keys_written_twice(workspace, working, taking_part, key);
        }
    } else if (!(first && !holds_marked_copies(workspace, working, taking_part) &&
                 workspace.create_unique_index(stored, stored_key))) {
        workspace.create_index(stored, stored_key);
        differing = keep_one_copy_of_each_key(workspace, stored, stored_key, first_new);
    }
    transaction.commit();
    return differing;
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
