#include "legacy/send_and_store.h"

#include <algorithm>

#include "core/zetudf/duplicate_checks.h"
#include "legacy/checked_set.h"
#include "legacy/texts.h"
#include "platform/system.h"
#include "store_export/package.h"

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

/// Any person's unit counts, listed or not.
std::string unit_of_run(Context& context) {
    Strings units{lowest_listed_unit(context, Generation::f21, "checked = 1")};
    if (context.workspace.has_table("person")) {
        units.push_back(context.workspace.value("SELECT min(pcucode) FROM person WHERE pcucode <> ''").text());
    }
    std::erase(units, "");
    return units.empty() ? "" : std::ranges::min(units);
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

std::string rows_to_store(Workspace& workspace, const TableName& stored, const Accepted& file) {
    std::string condition = "pro_result = 1";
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

void store(Workspace& workspace, const Strings& tables, const Path& store_file, Progress& progress) {
    const StoredTables store(workspace, store_file, Access::write);
    Transaction transaction(workspace);
    for (const std::string& table : tables) {
        const Accepted* file = accepted(table);
        if (file == nullptr || file->store_check.empty()) {
            workspace.execute("DELETE FROM cur2send2 WHERE lower(trim(tabname)) = ?", {table});
        } else if (workspace.has_table(table)) {
            progress.step(texts::storing(table));
            add_to_store(workspace, store, Generation::f21, table,
                         rows_to_store(workspace, stored_table(store, table), *file));
            workspace.create_index(stored_table(store, table), store_key21(table));
        }
    }
    transaction.commit();
}

}  // namespace

std::optional<Path> send_ok(Context& context, Progress& progress) {
    Workspace& workspace = context.workspace;
    if (workspace.has_table("cur43b")) {
        throw Error(texts::only_for_21_files);
    }
    const std::string unit = unit_of_run(context);
    if (unit.empty()) {
        context.dialogs.tell(texts::not_processed);
        return std::nullopt;
    }
    const Path store_file = context.dfPath.store21(unit);
    const Strings tables = workspace.texts(Selection{"cur2send2"}.query("lower(trim(tabname))"));
    const std::optional<Path> folder = context.dialogs.choose_folder(texts::package_folder);
    if (!folder) {
        return std::nullopt;
    }

    const Path archive = package_path(*folder, "F21", unit, context.clock.now());
    write_package(context, tables, archive, progress);
    try {
        store(workspace, tables, store_file, progress);
    } catch (const Error&) {
        remove_file(archive);
        throw;
    }
    context.dialogs.tell(texts::sent_and_stored(*folder));
    return archive;
}

}  // namespace velmar::legacy
