/*
 * Loads a zip of health tables into the working set, puts common faults right, marks the rows the
 * unit's store already holds and lists the result in `cur18`. `import21` drives it: the helpers
 * above it choose a member for each working table, load it and hand back the names of the loaded
 * tables, which the later steps go by. The steps share the workspace and depend on their order,
 * since the repairs come before the comparison with the store, and the counts after it. Faults
 * found in loading and a store that cannot be read are told to the user, and the import goes on.
 */
#include "check21/import.h"

#include <algorithm>

#include "check21/repairs.h"
#include "check21/texts.h"
#include "check21/two_decimals.h"
#include "check21/working_set.h"
#include "core/import_texts.h"
#include "core/new_drugs.h"
#include "core/working_tables.h"
#include "store_export/unit_store.h"

namespace velmar::check21 {
namespace {

constexpr std::size_t files_of_a_full_set = 18;
/// With fewer tables it is the hospitals' 8-file set, which knows a person by citizen number alone.
constexpr std::size_t fewest_tables_with_pid = 16;

using Members = std::vector<ZipMember>;

bool has(const Strings& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

// Letter case does not matter, and the order of the archive is kept, on which the choice of the
// last member in `member_of` rests.
Members members_ending_in(const ZipReader& archive, std::string_view extension) {
    Members members = archive.members();
    std::erase_if(members, [&](const ZipMember& member) { return !lower(member.base_name).ends_with(extension); });
    return members;
}

std::string stem_of(const ZipMember& member) {
    return lower(member.base_name.substr(0, member.base_name.rfind('.')));
}

/// The member that bears the table's name or, without one, whose name begins this table's and no earlier one's.
/// Of several, the last: unpacked into one folder, it would be the one left.
std::optional<ZipMember> member_of(const std::string& table, const Strings& tables, const Members& members) {
    Members named;
    Members shortened;
    for (const ZipMember& member : members) {
        const std::string stem = stem_of(member);
        // The first listed table whose name begins with the stem owns a shortened name. So
        // `serv.txt` goes to `service`, unless a table listed earlier also begins with `serv`.
        const auto first = std::ranges::find_if(tables, [&](const auto& each) { return each.starts_with(stem); });
        // A stem that is itself a table's name belongs to that table alone, even where it also
        // begins a longer name.
        if (stem == table) {
            named.push_back(member);
        } else if (!has(tables, stem) && first != tables.end() && *first == table) {
            shortened.push_back(member);
        }
    }
    const Members& found = named.empty() ? shortened : named;
    return found.empty() ? std::nullopt : std::make_optional(found.back());
}

std::vector<RowTest> period_filter(Database& workspace, const std::string& table, const std::optional<Period>& period) {
    // Without a period, or for a table in which `cur18b` marks no date field with `chk_date`, no
    // test is given and no row is left out by date.
    const Value date_n = workspace.value("SELECT date_n FROM cur18b WHERE tabname = ? AND chk_date = 1", {table});
    if (!period || date_n.is_null()) {
        return {};
    }
    return {rows_within(*period, file_fields(workspace, table), date_n.text())};
}

/// Gives the tables for which a member was read.
Strings load_members(Context& context, const ZipReader& archive, const Members& members,
                     const std::optional<Period>& period, Progress& progress) {
    Workspace& workspace = context.workspace;
    const Strings tables = working_tables(workspace);
    Strings loaded;
    LoadFaults faults;
    const KnownFiles known_files(workspace, context.dfPath, FileSet::f21);
    bool knows_any = false;
    for (std::int64_t done = 0; const std::string& table : tables) {
        progress.advance(done++, std::ssize(tables));
        if (const std::optional<ZipMember> member = member_of(table, tables, members)) {
            // Set before the load, so that a zip whose known members all fail is reported by those
            // faults and not as one without known members.
            knows_any = true;
            progress.step(import_texts::loading(member->base_name));
            const auto load = [&] {
                return load_member21(workspace, table, archive, *member, known_files,
                                     period_filter(workspace, table, period));
            };
            // A table joins the list only when `watch` gives true. The faults are told together
            // after the loop, so one bad member does not interrupt the others.
            if (faults.watch(member->name, load)) {
                loaded.push_back(table);
            }
        }
    }
    if (!knows_any) {
        context.dialogs.tell(check21_texts::no_known_member);
    }
    faults.tell(context.dialogs);
    return loaded;
}

Strings load_set(Context& context, const ImportOptions& options, const ZipReader& archive, Progress& progress) {
    // The .dbf members are looked at only when the zip has no .txt at all; a mixed zip is read
    // from its texts.
    const Members texts = members_ending_in(archive, ".txt");
    const Members members = texts.empty() ? members_ending_in(archive, ".dbf") : texts;
    // This counts the members with the chosen extension, whether or not a table is found for them:
    // 18 give 18, and 17 give 8.
    context.mFileType = members.size() < files_of_a_full_set ? 8 : 18;
    Strings loaded = load_members(context, archive, members, options.period, progress);
    // Both conditions are needed. A zip of 17 .dbf members is of type 8 by the line above, yet
    // keeps its pids as read, and so does one of 8 texts.
    if (texts.empty() && members.size() < fewest_tables_with_pid) {
        take_citizen_numbers_as_pids(context.workspace, loaded);
    }
    return loaded;
}

/// A stored visit counts whatever its result, and also when the person's citizen number has changed since.
void mark_stored_visits(Database& workspace, const StoredTables& store) {
    if (store.has("s_service")) {
        workspace.execute(fmt::format(R"(
            UPDATE service SET checked = 1
            WHERE (seq, pid, date_serv, clinic) IN (SELECT seq, pid, date_serv, clinic FROM {}))",
                                      store.table("s_service")));
    }
}

void mark_stored_tables(Context& context, const Strings& loaded, Progress& progress) {
    Workspace& workspace = context.workspace;
    // The least unit code in the first loaded table chooses one store for the whole import. It
    // comes from the imported rows and becomes part of a path, so it is tested before the path is
    // built.
    const std::string unit =
        loaded.empty() ? "" : workspace.value(fmt::format("SELECT min(pcucode) FROM {}", TableName(loaded[0]))).text();
    if (!is_alphanumeric(unit) || !file_exists(context.dfPath.store21(unit))) {
        return;
    }
    progress.step(import_texts::marking_stored_rows);
    try {
        const StoredTables& store = workspace.open_store(context.dfPath.store21(unit), Access::read);
        mark_stored_visits(workspace, store);
        for (const std::string& table : loaded) {
            mark_stored_rows(workspace, store, table, store_key21(table));
        }
    } catch (const Error& failure) {
        // The failure ends the marking, not the import: rows not yet reached stay unmarked and are
        // counted as new.
        workspace.close_store();
        context.dialogs.tell(import_texts::store_not_read(failure.what()));
    }
}

void list_result(Database& workspace, const Strings& loaded) {
    Strings tables = working_tables(workspace);
    // Loaded tables are listed first, and within both groups the order from `working_tables`
    // stays.
    std::stable_partition(tables.begin(), tables.end(), [&](const std::string& table) { return has(loaded, table); });
    for (const std::string& table : tables) {
        create_index(workspace, table);
        list_table(workspace, table);
        // Needs the row that `list_table` has just inserted, with its `nrec`. Of 120 rows with 45
        // marked, `recafter` becomes 45 and `pok` 75, the new ones.
        workspace.execute("UPDATE cur18 SET recafter = ?1, pok = nrec - ?1 WHERE tabname = ?2",
                          {workspace.count(table, "checked = 1"), table});
    }
}

}  // namespace

void import21(Context& context, const ImportOptions& options, Progress& progress) {
    Workspace& workspace = context.workspace;
    workspace.close_all();
    if (is_blank(options.zip)) {
        context.dialogs.tell(import_texts::no_zip_chosen);
        return;
    }
    const Path zip = to_path(trim(options.zip));
    // Opened before the working set is started, so a zip that cannot be opened ends the import
    // before any new table is made.
    const ZipReader archive(zip);
    if (!start_working_set(context)) {
        return;
    }
    context.mFileImport = "," + to_text(zip.filename());
    const Strings loaded = load_set(context, options, archive, progress);

    if (options.is_of_2555) {
        fill_missing_citizen_numbers(workspace);
    }
    repair_persons(workspace);
    // The question counts amounts without a decimal point, so it comes before `repair_visits`,
    // which rewrites four of the six fields without asking and would change that count.
    if (has(loaded, "service")) {
        offer_two_decimals(context);
        repair_visits(workspace);
    }
    // Stored visits are matched by clinic among other fields, so the empty clinics must have been
    // filled by now.
    mark_stored_tables(context, loaded, progress);
    name_source(workspace, zip);
    fill_citizen_numbers_of_61594(workspace);
    list_result(workspace, loaded);
    offer_new_drugs(context, drugs_of_21_files, options.df_pcucode);
}

}  // namespace velmar::check21
