/*
 * Turns a 12-file set into the working set of the 21 files. `convert12` loads the set, starts a
 * fresh working set, adds the drugs of a second zip if one is named, and lets
 * `write_converted_rows` fill the tables. The order matters, as that step reads the two lists
 * opened just before it and relies on the row order of OPD and PAT.
 */
#include "check21/conversion.h"

#include "check21/converted_rows.h"
#include "check21/texts.h"
#include "check21/two_decimals.h"
#include "check21/working_set.h"
#include "core/twelve_file_set.h"
#include "core/zetudf/tables.h"

namespace velmar::check21 {
namespace {

void add_drugs(Context& context, const ZipReader& archive) {
    LoadFaults faults;
    const KnownFiles known_files(context.workspace, context.dfPath, FileSet::f21);
    for (const ZipMember& member : archive.members()) {
        if (equals_ignoring_case(member.base_name, "drug.txt")) {
            faults.watch(member.name,
                         [&] { return load_member21(context.workspace, "drug", archive, member, known_files); });
        }
    }
    faults.tell(context.dialogs);
    // Touches only the rows just loaded from the drug zip. Converted drugs are appended later and
    // keep the clinic and citizen number of their visit.
    context.workspace.execute("UPDATE drug SET clinic = '00101', cid = pid");
    offer_two_decimals(context);
}

/// A missing one is told, and the conversion goes on as if it had no rows.
void open_list(Context& context, std::string_view name, Folder folder, std::string_view fields) {
    if (!opf(context, name, folder)) {
        context.workspace.create_table(name, parse_fields(fields));
    }
}

// Rewrites the table sorted by one field, so that row numbers follow that order.
void put_in_order(Database& workspace, const TableName& table, const std::string& field) {
    workspace.select_into(table, Selection{.table = table, .order = {field}}.query());
}

}  // namespace

bool convert12(Context& context, const ConversionOptions& options, Progress& progress) {
    if (is_blank(options.zip)) {
        context.dialogs.tell(check21_texts::no_12_file_zip);
        return false;
    }
    Workspace& workspace = context.workspace;
    const Path zip = to_path(trim(options.zip));
    const Path drug_zip = to_path(trim(options.drug_zip));
    // Both zips are opened before anything is loaded, so one that cannot be opened ends the
    // conversion with the workspace untouched.
    const ZipReader archive(zip);
    const auto drug_archive = drug_zip.empty() ? std::nullopt : std::make_optional<ZipReader>(drug_zip);

    if (!load_12_files(context, archive, {.period = options.period}, progress) || !start_working_set(context)) {
        return false;
    }
    context.mFileImport = to_text(zip.filename()) + "," + to_text(drug_zip.filename());
    if (workspace.count("pat") + workspace.count("opd") == 0) {
        context.dialogs.tell(check21_texts::no_patients_or_visits);
    }
    if (drug_archive) {
        add_drugs(context, *drug_archive);
    }
    open_list(context, "drugcost", folders::program, "drugcode C, cost C, pcucode C");
    open_list(context, "L_pttype", folders::struc12_codelook, "code C, inscl C");
    // The conversion takes the lowest row number as the first visit, which is the earliest date
    // only after this sort.
    put_in_order(workspace, "OPD", "dateopd");
    write_converted_rows(workspace, progress);
    // Only now, since the first PAT row of a hospital number is the first of its member.
    put_in_order(workspace, "PAT", "person_id");

    name_source(workspace, zip);
    for (const std::string& table : working_tables(workspace)) {
        list_table(workspace, table);
    }
    return true;
}

Selection converted_tables() {
    return {"cur18", "tabname IN ('person', 'service', 'diag', 'drug', 'proced', 'epi', 'fp', 'anc', 'mch', 'pp')"};
}

}  // namespace velmar::check21
