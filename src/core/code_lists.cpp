/*
 * Patches the stored code lists from shipped tables and keeps the marks that tell which lists the
 * user has changed. The refresh walks `patches` in order; `apply` opens the tables of each and
 * runs its function in a transaction. The marks are two tables of lower-case list names in the
 * lookup file. They are written through the workspace of the caller, but read through a separate
 * read-only connection.
 */
#include "core/code_lists.h"

#include "core/zetudf/tables.h"

namespace velmar {
namespace {

constexpr std::string_view full_lists = "full_lists";
constexpr std::string_view edited_lists = "edited_lists";

/// One step of the refresh. It runs as one transaction, once its patch tables are open.
struct Patch {
    std::string list;
    // All of them must open, or the step is skipped. The function finds them by position, so their
    // order matters.
    Strings tables;
    void (*apply)(Workspace& workspace, const TableName& list, const Strings& tables);
};

// Serves as the sign that a patch was applied before. The key column must have the same name in
// the list and in the patch.
bool holds_any_of(Workspace& workspace, const TableName& list, const TableName& patch, const std::string& key) {
    return workspace.count(patch, fmt::format("{0} IN (SELECT {0} FROM {1})", quote_name(key), list)) > 0;
}

// Compares row by row, so a patch that is partly present is completed, and keys already in the
// list are left alone.
void add_missing(Workspace& workspace, const TableName& list, const TableName& patch, const std::string& key) {
    workspace.append(list, patch, fmt::format("{0} NOT IN (SELECT {0} FROM {1})", quote_name(key), list));
}

// The first table is appended whole, the second only where its codes are missing, and the third
// names codes to remove. The removal comes last, so that it also reaches codes that the two steps
// before have added.
void patch_drugs(Workspace& workspace, const TableName& list, const Strings& tables) {
    if (holds_any_of(workspace, list, tables[0], "std_code")) {
        return;
    }
    workspace.append(list, tables[0]);
    // With an empty first table this step runs at every start.
    add_missing(workspace, list, tables[1], "std_code");
    workspace.execute(
        fmt::format("DELETE FROM {} WHERE std_code IN (SELECT std_code FROM {})", list, TableName(tables[2])));
}

// All or nothing: if only one of 50 patch codes is already in the list, none of the 50 is added.
void patch_procedures(Workspace& workspace, const TableName& list, const Strings& tables) {
    if (!holds_any_of(workspace, list, tables[0], "code")) {
        workspace.append(list, tables[0]);
    }
}

void patch_diagnoses(Workspace& workspace, const TableName& list, const Strings& tables) {
    add_missing(workspace, list, tables[0], "code");
}

// Gives the row its new code in place, so its other fields are kept.
void replace_obsolete_units(Workspace& workspace, const TableName& list, const Strings& tables) {
    workspace.execute(fmt::format("UPDATE {} AS u SET pcucode = r.successor FROM {} r WHERE u.pcucode = r.obsolete",
                                  list, TableName(tables[0])));
}

// The condition looks at the code in `when_missing`, not at the `pcucode` of the row to be added.
void add_fixed_units(Workspace& workspace, const TableName& list, const Strings& tables) {
    workspace.append(list, tables[0], fmt::format("when_missing NOT IN (SELECT pcucode FROM {})", list));
}

void add_new_units(Workspace& workspace, const TableName& list, const Strings& tables) {
    add_missing(workspace, list, tables[0], "pcucode");
}

// The order matters for `l_pcucode`: obsolete codes are replaced first, so that the steps that add
// units already find the successors and do not add them a second time.
const Patch patches[] = {
    {"l_druglist", {"drug_ttm_571126_1", "drug_ttm_571126_2", "drug_ttm_571126_0"}, patch_drugs},
    {"l_icd9", {"icd10tm_571127"}, patch_procedures},
    {"l_icd9", {"icd9cm_571127"}, patch_procedures},
    {"l_icd10", {"new_icd10"}, patch_diagnoses},
    {"l_pcucode", {"pcucode_replaced"}, replace_obsolete_units},
    {"l_pcucode", {"pcucode_fixed"}, add_fixed_units},
    {"l_pcucode", {"pcucode_new"}, add_new_units},
};

// A table that cannot be opened ends the step quietly. The commit is reached only if the patch
// function did not throw.
void apply(Context& context, const Patch& patch) {
    for (const std::string& table : patch.tables) {
        if (!opf(context, table, folders::program)) {
            return;
        }
    }
    if (const std::optional<StoredTables> lookup = opff(context, patch.list, folders::lookup)) {
        Transaction transaction(context.workspace);
        patch.apply(context.workspace, lookup->table(patch.list), patch.tables);
        transaction.commit();
    }
}

void create_drug_catalogue(Context& context) {
    const StoredTables data(context.workspace, context.dfPath.tables(folders::data), Access::write);
    // An existing catalogue is never overwritten; the shipped one is copied only where there is
    // none.
    if (!data.has("drug_catalog") && opf(context, "drug_catalog_emp", folders::program)) {
        context.workspace.copy_table("drug_catalog_emp", data.table("drug_catalog"));
    }
}

/// The next start tries again, and whatever needs the list then reports it in its own words.
void ignoring_failure(const std::function<void()>& step) {
    // Only an Error is swallowed; an exception of another type still leaves the refresh.
    try {
        step();
    } catch (const Error&) {
    }
}

// No lookup file or no table of marks means that nothing has been marked, which is an answer and
// not a failure.
bool is_marked(const ProgramFolder& folder, std::string_view marks, std::string_view list) {
    const Path file = folder.tables(folders::lookup);
    if (!file_exists(file)) {
        return false;
    }
    Database lookup(file, Access::read);
    return lookup.has_table(marks) && lookup.count(marks, "name = ?", {lower(list)}) > 0;
}

// The table is made at the first mark. Names are stored and compared in lower case, so "L_ICD10"
// and "l_icd10" are one list, and marking it again adds no second row.
void mark(Workspace& workspace, const TableName& marks, std::string_view list) {
    if (!workspace.has_table(marks)) {
        workspace.create_table(marks, parse_fields("name C(30)"));
    }
    if (workspace.count(marks, "name = ?", {lower(list)}) == 0) {
        workspace.insert(marks, {"name"}, {lower(list)});
    }
}

}  // namespace

bool is_full_list(const ProgramFolder& folder, std::string_view list) {
    return is_marked(folder, full_lists, list);
}

// An earlier edited mark stays; that does no harm, since `is_full_list` looks only at the full
// marks.
void mark_full_list(Workspace& workspace, const StoredTables& lookup, std::string_view list) {
    mark(workspace, lookup.table(full_lists), list);
}

void mark_edited_list(Workspace& workspace, const StoredTables& lookup, std::string_view list) {
    mark(workspace, lookup.table(edited_lists), list);
}

// Taking away the full mark ends the trust, while the edited mark keeps `is_users_list` true. The
// table of full marks exists only once some list was marked full, hence the check.
void mark_partial_list(Workspace& workspace, const StoredTables& lookup, std::string_view list) {
    if (const TableName marks = lookup.table(full_lists); workspace.has_table(marks)) {
        workspace.execute(fmt::format("DELETE FROM {} WHERE name = ?", marks), {lower(list)});
    }
    mark_edited_list(workspace, lookup, list);
}

bool is_users_list(const ProgramFolder& folder, std::string_view list) {
    return is_full_list(folder, list) || is_marked(folder, edited_lists, list);
}

void refresh_code_lists(Context& context) {
    // Each step is guarded by itself, so one that fails does not stop those after it. The tables
    // that the steps opened are closed together at the end.
    for (const Patch& patch : patches) {
        ignoring_failure([&] { apply(context, patch); });
    }
    ignoring_failure([&] { create_drug_catalogue(context); });
    context.workspace.close_all();
}

}  // namespace velmar
