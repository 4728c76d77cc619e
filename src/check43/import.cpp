/*
 * Turns a 43-file zip into working tables and a result list, then lets the user mend what was
 * loaded. load_files fills `cur43` with one row for each file it could load; mark_stored_files
 * reads that list back and splits its counts into stored and new rows; the repairs then work on
 * the loaded tables. Faults gather in one LoadFaults from the first load to the layout upgrade and
 * are told together. Relabelling comes last, because the steps before it match rows by the unit
 * code that the zip holds.
 */
#include "check43/import.h"

#include "check43/imported_files.h"
#include "check43/repairs.h"
#include "check43/texts.h"
#include "core/import_texts.h"
#include "core/members43.h"
#include "core/zetudf/tables.h"
#include "store_export/unit_store.h"

namespace velmar {
namespace {

/// `file` is a row of the table list.
void load_file(Context& context, const Members43& members, const Row& file, const std::optional<Period>& period,
               LoadFaults& faults) {
    Workspace& workspace = context.workspace;
    const std::string table = trim(file.text("tabname"));
    // A refused file gets no row in `cur43`, so the steps that walk that list pass it by; the note
    // keeps the reason for a later step that asks for the table.
    if (!members.load_listed(context, file, period, faults)) {
        workspace.note_missing(table, check43_texts::refused_on_import(table));
        return;
    }
    const std::int64_t rows = workspace.count(table);
    // All rows count as new until a store says otherwise: 120 rows give nrec 120 and pok 120, and
    // recafter is left unset.
    workspace.insert("cur43", {"tabname", "descript", "nrec", "pok", "ln_per"},
                     {table, trim(file.text("descript")), rows, rows, file["ln_per"]});
}

void load_files(Context& context, const Members43& members, const std::optional<Period>& period, Progress& progress,
                LoadFaults& faults) {
    // Made before the zip is searched, so that the result list exists, empty, even when no known
    // member is found.
    context.workspace.create_table(
        "cur43", parse_fields("tabname C(30), descript C(150), nrec N(10), recafter N(10), pok N(10), ln_per C(200)"));
    Rows files = context.workspace.rows(Selection{.table = "cur43b", .order = {"tabname"}}.query());
    // Files without a member are dropped before loading, so that progress counts only those that
    // will be read.
    std::erase_if(files, [&](const Row& file) {
        const std::string table = trim(file.text("tabname"));
        if (members.has(table)) {
            return false;
        }
        context.workspace.note_missing(table, check43_texts::not_in_zip(table));
        return true;
    });
    if (files.empty()) {
        context.dialogs.tell(check43_texts::no_known_member);
    }
    for (std::int64_t done = 0; const Row& file : files) {
        progress.step(import_texts::loading(file.text("tabname")));
        // Reports the files finished so far: for three files 0, 1 and 2 of 3.
        progress.advance(done++, std::ssize(files));
        load_file(context, members, file, period, faults);
    }
}

/// Whose store is consulted: a provincial office keeps the rows of all its units in its own. Unlike the main menu,
/// the import knows one only by the short form of its name.
std::string unit_of_data(Context& context, const ImportedFile& largest) {
    return contains(context.cf_pcuname, "สสจ.") ? context.cf_pcucode : commonest_unit(context.workspace, largest.table);
}

void mark_stored_files(Context& context, Progress& progress) {
    Workspace& workspace = context.workspace;
    const ImportedFiles files = imported_files(workspace);
    const std::optional<ImportedFile> largest = largest_of(files);
    // Stays empty when no table has rows. The code becomes part of the store's path, so only
    // letters and digits may go on; without a store the counts stay as loaded.
    const std::string unit = largest ? unit_of_data(context, *largest) : "";
    if (!is_alphanumeric(unit) || !file_exists(context.dfPath.store43(unit))) {
        return;
    }
    progress.step(import_texts::marking_stored_rows);
    try {
        // Opened for reading only, as the import changes nothing in the store. If reading fails
        // part of the way, the user is told, the import goes on, and files already counted keep
        // their numbers.
        const StoredTables store(workspace, context.dfPath.store43(unit), Access::read);
        for (const ImportedFile& file : files) {
            const std::int64_t stored = mark_stored_rows(workspace, store, file.table, store_key43(file.ln_per));
            // With nrec 120 and 30 rows found in the store, recafter becomes 30 and pok 90.
            workspace.execute("UPDATE cur43 SET recafter = ?1, pok = nrec - ?1 WHERE tabname = ?2",
                              {stored, file.table});
        }
    } catch (const Error& failure) {
        context.dialogs.tell(import_texts::store_not_read(failure.what()));
    }
}

}  // namespace

void import43(Context& context, const Import43Options& options, Progress& progress) {
    context.workspace.close_all();
    // Its result is not tested: the import can do without this lookup, and the offer to replace
    // lab codes looks for the table itself.
    opf(context, "l_lookcode", folders::lookup);
    if (!opf_as(context, "tfile23", folders::struc43_23, "cur43b")) {
        return;
    }
    if (is_blank(options.zip)) {
        context.dialogs.tell(import_texts::no_zip_chosen);
        return;
    }
    const KnownFiles known_files(context.workspace, context.dfPath, FileSet::f43);
    const Members43 members(to_path(trim(options.zip)), options.encoding, known_files);
    LoadFaults faults;
    load_files(context, members, options.period, progress, faults);
    mark_stored_files(context, progress);

    offer_charge_merge(context);
    offer_lab_codes(context);
    const bool upgraded = offer_layout_upgrade(context, members, faults);
    // Told after the layout upgrade, which may put what a header named in another file.
    faults.tell(context.dialogs);
    // False only when the user asked for the upgrade and there was no PERSON table; the data then
    // keeps its unit code.
    if (upgraded && options.new_unit) {
        relabel(context, trim(*options.new_unit));
    }
}

}  // namespace velmar
