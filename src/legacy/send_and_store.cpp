#include "legacy/send_and_store.h"

#include <algorithm>

#include "core/unit_config.h"
#include "core/zetudf/duplicate_checks.h"
#include "legacy/checked_set.h"
#include "legacy/texts.h"
#include "platform/system.h"
#include "store_export/package.h"
#include "store_export/store_run.h"
#include "store_export/texts.h"

namespace velmar::legacy {
namespace {

/// A table of which only the accepted rows are sent, with the test by which its rows count as stored, if they are.
struct Accepted {
    std::string_view table;
    std::string_view store_check;
};

constexpr Accepted accepted_tables[] = {
    {"person", "PEdup"}, {"service", "SEdup"}, {"diag", "DXdup"}, {"drug", "RXdup"}, {"proced", "PXdup"},
    {"anc", "ANdup"},    {"epi", "EPdup"},     {"fp", "FPdup"},   {"mch", "MCdup"},  {"pp", "PPdup"},
    {"ncdscreen"},       {"chronicfu"},        {"labfu"},
};

const Accepted* accepted(std::string_view table) {
    const auto* found = std::ranges::find(accepted_tables, table, &Accepted::table);
    return found == std::end(accepted_tables) ? nullptr : found;
}

/// The unit of the checked visits, or a provincial office whose code begins with "00", which keeps the data of all its
/// units, as the store screen does. Empty when no visit has been checked.
struct RunUnit {
    std::string code;
    bool keeps_every_unit = false;
};

RunUnit unit_of_run(Context& context) {
    const std::string unit = unit_of_visits(context.workspace, Generation::f21, "checked = 1");
    if (const std::optional<Unit> configured = configured_unit(context);
        !unit.empty() && configured && configured->code.starts_with("00")) {
        return {configured->code, true};
    }
    return {unit};
}

/// Rows that carry the code of another unit: they are sent, but not stored under this one.
std::string of_other_unit(const RunUnit& unit) {
    return fmt::format("trim(pcucode) NOT IN ('', '{}')", replace_all(unit.code, "'", "''"));
}

/// The persons who have promotion-and-prevention rows are sent, but never stored.
std::string pid_union(Workspace& workspace) {
    Strings queries;
    for (const std::string_view table : {"epi", "fp", "anc", "mch", "pp"}) {
        if (workspace.has_table(table)) {
            queries.push_back(
                fmt::format("SELECT pid FROM {} WHERE {}", table, table == "pp" ? "1" : "pro_result = 1"));
        }
    }
    return join(queries, " UNION ");
}

std::string rows_to_store(Workspace& workspace, const TableName& stored, const Accepted& file, const RunUnit& unit) {
    std::string condition = "pro_result = 1";
    if (!unit.keeps_every_unit) {
        condition += fmt::format(" AND NOT ({})", of_other_unit(unit));
    }
    if (file.table == "person") {
        condition += fmt::format(" AND pid NOT IN ({})", pid_union(workspace));
    }
    if (workspace.has_table(stored)) {
        condition += fmt::format(" AND rowid NOT IN (SELECT rowid FROM {0} WHERE ({2}) IN (SELECT {2} FROM {1}))",
                                 TableName(file.table), stored, compared_by(file.store_check));
    }
    return condition;
}

void write_package(Context& context, const Strings& tables, const Path& archive, Progress& progress) {
    Package package(context.workspace, archive, progress);
    for (const std::string& table : tables) {
        TextMember member =
            member_of(context.workspace, table, package_structure(context, "st_" + table, folders::struc18_2556),
                      {table, accepted(table) != nullptr ? "pro_result = 1" : "1"});
        member.thai_code_page = true;
        package.add(std::move(member));
    }
    make_folder(system_drive() / archive.stem());
    package.commit();
}

/// The tables of the list that are stored and open, in its order.
Strings stored_tables(Workspace& workspace, const Strings& tables) {
    Strings stored;
    for (const std::string& table : tables) {
        const Accepted* file = accepted(table);
        if (file != nullptr && !file->store_check.empty() && workspace.has_table(table)) {
            stored.push_back(table);
        }
    }
    return stored;
}

/// The accepted rows of other units, as "person row 5 (unit 00001)", at most a screenful of them.
Strings rows_of_other_units(Workspace& workspace, const Strings& tables, const RunUnit& unit) {
    constexpr std::size_t rows_told = 20;
    Strings rows;
    std::int64_t untold = 0;
    for (const std::string& table : tables) {
        for (Statement row =
                 workspace.prepare(Selection{TableName(table), "pro_result = 1 AND " + of_other_unit(unit)}.query(
                     "rowid, trim(pcucode)"));
             row.next();) {
            if (rows.size() < rows_told) {
                rows.push_back(texts::row_of_unit(table, row.value(0).integer(), row.text_view(1)));
            } else {
                ++untold;
            }
        }
    }
    if (untold > 0) {
        rows.push_back(texts::more_rows(untold));
    }
    return rows;
}

/// Gives the tables that it stored. The others leave `cur2send2`. Adds to `keys_written_twice` a line for each table
/// that holds keys more than once with a different content.
Strings store(Context& context, const Strings& tables, const Path& store_file, const RunUnit& unit, Progress& progress,
              Strings& keys_written_twice) {
    Workspace& workspace = context.workspace;
    const StoredTables store(workspace, store_file, Access::write);
    Strings stored = stored_tables(workspace, tables);
    Transaction transaction(workspace);
    for (const std::string& table : tables) {
        const Accepted* file = accepted(table);
        if (file == nullptr || file->store_check.empty()) {
            workspace.execute("DELETE FROM cur2send2 WHERE lower(trim(tabname)) = ?", {table});
        }
    }
    for (const std::string& table : stored) {
        progress.step(texts::storing(table));
        // As the store screen does.
        if (const std::int64_t keys = add_new_keys_to_store(
                workspace, store, table, rows_to_store(workspace, stored_table(store, table), *accepted(table), unit),
                store_key21(table), store_export::processing_time(context));
            keys > 0) {
            keys_written_twice.push_back(store_export::texts::keys_of_file(table, keys));
        }
    }
    transaction.commit();
    return stored;
}

}  // namespace

std::optional<Path> send_ok(Context& context, Progress& progress) {
    Workspace& workspace = context.workspace;
    if (workspace.has_table("cur43b")) {
        throw Error(texts::only_for_21_files);
    }
    const RunUnit unit = unit_of_run(context);
    if (unit.code.empty()) {
        context.dialogs.tell(texts::not_processed);
        return std::nullopt;
    }
    const Path store_file = context.dfPath.store21(unit.code);
    const Strings tables = workspace.texts(Selection{"cur2send2"}.query("lower(trim(tabname))"));
    const std::optional<Path> folder = context.dialogs.choose_folder(texts::package_folder);
    if (!folder) {
        return std::nullopt;
    }

    const Path archive = package_path(*folder, "F21", unit.code, context.clock.now());
    write_package(context, tables, archive, progress);
    Strings stored;
    Strings keys_written_twice;
    try {
        stored = store(context, tables, store_file, unit, progress, keys_written_twice);
    } catch (const Error&) {
        remove_file(archive);
        throw;
    }
    if (!unit.keeps_every_unit) {
        if (const Strings others = rows_of_other_units(workspace, stored, unit); !others.empty()) {
            context.dialogs.tell(texts::not_stored_for_other_units(unit.code, others));
        }
    }
    if (!keys_written_twice.empty()) {
        context.dialogs.tell(store_export::texts::keys_written_twice(keys_written_twice));
    }
    context.dialogs.tell(texts::sent_and_stored(*folder));
    return archive;
}

}  // namespace velmar::legacy
