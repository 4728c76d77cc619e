/*
 * Guards the ways out of the import: both public functions first make sure that there is an
 * import, and tell the user when there is none. launch_check thins the working tables in place, so
 * the rows it drops are gone for the check that follows; passes_zone_gate only looks.
 */
#include "check43/launchers.h"

#include <fmt/format.h>

#include "check43/imported_files.h"
#include "check43/texts.h"
#include "checking/new_rows.h"
#include "core/import_texts.h"
#include "core/working_tables.h"
#include "core/zetudf/tables.h"
#include "store_export/unit_store.h"

namespace velmar {
namespace {

bool require_import(Context& context) {
    if (has_import(context.workspace)) {
        return true;
    }
    context.dialogs.tell(import_texts::nothing_imported);
    return false;
}

// PERSON is left whole here, because a stored person may have new rows in other files;
// keep_persons_with_rows settles who stays.
void keep_new_rows_of_all_but_persons(Database& workspace, const ImportedFiles& files) {
    for (const ImportedFile& file : files) {
        if (file.table != "PERSON") {
            keep_new_rows(workspace, file.table);
        }
    }
}

/// Each unit numbers its own persons, so a person is known by the unit and the number.
void keep_persons_with_rows(Database& workspace, const ImportedFiles& files) {
    // Starts from all persons and takes away those found in each file. With persons 1, 2 and 3,
    // where one file has rows of 1 and another of 3, only 2 is left, and the NOT IN below drops
    // that person.
    std::string without_rows = "SELECT hospcode, pid FROM person";
    for (const ImportedFile& file : files) {
        // A row in CARD alone does not keep a person.
        if (contains(file.ln_per, "pid") && file.table != "PERSON" && file.table != "CARD") {
            without_rows += fmt::format(" EXCEPT SELECT hospcode, pid FROM {}", TableName(file.table));
        }
    }
    keep_rows(workspace, "PERSON", fmt::format("(hospcode, pid) NOT IN ({})", without_rows));
    set_marks(workspace, "person", "checked = 1");
}

}  // namespace

bool launch_check(Context& context, Strictness strictness) {
    if (!require_import(context)) {
        return false;
    }
    Workspace& workspace = context.workspace;
    // Read while `cur43` is still the import's list; the check puts the table list in its place.
    const ImportedFiles files = imported_files(workspace);
    if (strictness == Strictness::stricter) {
        context.dialogs.tell(check43_texts::stricter_rules_warning);
        if (context.dialogs.ask(import_texts::new_rows_only_question, Answer::yes)) {
            keep_new_rows_of_all_but_persons(workspace, files);
        }
    }
    // Comes after the choice of new rows, so that persons are measured by the rows that remain. It
    // runs under both rule sets.
    if (workspace.has_table("person")) {
        keep_persons_with_rows(workspace, files);
    }
    return true;
}

bool passes_zone_gate(Context& context) {
    if (!require_import(context) || !open_once(context, "l_hospital_Tulk", folders::lookup)) {
        return false;
    }
    Workspace& workspace = context.workspace;
    // The unit is taken from the persons below, so there must be at least one.
    if (!workspace.has_table("person") || workspace.count("person") == 0) {
        context.dialogs.tell(check43_texts::no_person_for_zone);
        return false;
    }
    if (workspace.count("l_hospital_Tulk", "hmain = ? AND Tulk_zone IN ('03', '08')",
                        {commonest_unit(workspace, "person")}) == 0) {
        context.dialogs.tell(check43_texts::outside_the_zones);
        return false;
    }
    return true;
}

}  // namespace velmar
