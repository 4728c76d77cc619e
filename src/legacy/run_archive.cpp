/*
 * Copies the working tables of a check into a stored archive, split by `pro_result`, and logs the
 * run. `save_data` collects the values of the run and opens the archive of the generation. In one
 * transaction it then passes each listed table that is open to `archive_table`, which creates
 * missing archive tables on the way, and last adds the row to `datatest`.
 */
#include "legacy/run_archive.h"

namespace velmar::legacy {
namespace {

std::string unit_of_run(Workspace& workspace, Generation generation) {
    if (!workspace.has_table("service")) {
        return "";
    }
    // Takes the commonest code, the lowest of equals, but a code has to stand on at least two
    // visits to count.
    return workspace
        .value(fmt::format("SELECT {} FROM service GROUP BY 1 HAVING count(*) > 1 ORDER BY count(*) DESC, 1",
                           unit_field(generation)))
        .text();
}

TableName ensure_table(Workspace& workspace, TableName table, const Fields& fields) {
    if (!workspace.has_table(table)) {
        workspace.create_table(table, fields);
    }
    return table;
}

void archive_table(Context& context, const StoredTables& archive, const std::string& file) {
    Workspace& workspace = context.workspace;
    const TableName raw = ensure_table(workspace, archive.table("raw_" + file), workspace.fields(file));
    const TableName err = ensure_table(workspace, archive.table("err_" + file), workspace.fields(file));
    // Stamped before the copying, so that the rows in both archive tables carry the time.
    workspace.execute(fmt::format("UPDATE {} SET d_process = ?", TableName(file)), {ttot(context.clock.now())});
    // A person already in raw_person is not added again; failed persons are appended without such
    // a test.
    workspace.append(
        raw, file,
        file == "person" ? fmt::format("pro_result = 1 AND pid NOT IN (SELECT pid FROM {})", raw) : "pro_result = 1");
    workspace.append(err, file, "pro_result = 0");
}

}  // namespace

void save_data(Context& context, Generation generation, double op_total, double pp_total) {
    Workspace& workspace = context.workspace;
    const Fields run_fields = parse_fields(
        "pcucode C(5), datetest T, filename C(200), filetype N(2), oppoint N(10,2), pppoint N(10,2), version C(50)");
    // In the order of `run_fields`. A leading comma is dropped from the file names: `,a.zip,b.zip`
    // becomes `a.zip,b.zip`.
    const Values run{unit_of_run(workspace, generation),
                     ttot(context.clock.now()),
                     middle(context.mFileImport, context.mFileImport.starts_with(',') ? 1 : 0, 200),
                     context.mFileType,
                     round_to(op_total, 2),
                     round_to(pp_total, 2),
                     pversion};
    const Rows files = listed_files(workspace, generation);

    const StoredTables archive(
        workspace, context.dfPath.tables(generation == Generation::f21 ? folders::dataresult : folders::dataresult43),
        Access::write);
    Transaction transaction(workspace);
    for (const Row& file : files) {
        if (const std::string name = lower(file.text("tabname")); workspace.has_table(name)) {
            archive_table(context, archive, name);
        }
    }
    workspace.insert(ensure_table(workspace, archive.table("datatest"), run_fields), names_of(run_fields), run);
    transaction.commit();
}

}  // namespace velmar::legacy
