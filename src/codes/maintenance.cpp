/*
 * Rebuilds the drug, procedure and diagnosis lists from the local MySQL database, copies rule
 * texts, and empties the archive of check runs. Each rebuild goes through `rebuild`, which fetches
 * the rows into a workspace table named after the list and hands them to `replace_list`. There the
 * new rows, the index and the mark of a full or partial list are written to the stored file under
 * one transaction, with the commit last. What differs between the lists is held in the
 * `ListSource` constants.
 */
#include "codes/maintenance.h"

#include "codes/stored_list.h"
#include "codes/texts.h"
#include "core/code_lists.h"
#include "core/connections.h"
#include "core/member_loader.h"
#include "core/zetudf/remote_statements.h"
#include "core/zetudf/tables.h"

namespace velmar::codes {
namespace {

/// A list of the `lookup` folder and where its rows come from.
struct ListSource {
    std::string_view list;
    std::string_view key;
    /// Its columns bear the list's names.
    std::string_view query;
    // When true, `rebuild` passes the fetched rows to `run.inspect` before the list is replaced.
    bool is_inspected = true;
    /// Every code comes, so that the rules may take a code that the list lacks for a wrong one.
    bool is_whole = true;
};

constexpr ListSource drugs{.list = "l_druglist",
                           .key = "std_code",
                           .query = "SELECT std_code, tradename, drugname, strength, dgdsfnm, unit FROM l_drugs",
                           .is_inspected = false};

constexpr ListSource procedures{"l_icd9", "code", R"(
    SELECT code, desc_r, validcode AS valid, `9cm` AS icd9cm, `10tm` AS icd10tm, `10tmd` AS icd10tmd FROM l_icd9)"};

// The sex and age checks look only at codes that are marked. An age of 124 stands for no upper limit. Only the codes
// with limits come, so a diagnosis that the rebuilt list lacks is not thereby wrong.
constexpr ListSource diagnoses{.list = "l_icd10",
                               .key = "code",
                               .query = R"(
    SELECT d.CODE AS code, d.VALID AS valid, d.DESC_R AS desc_r, l.SEX AS sex, l.AGEDUSE AS ageduse,
           l.AGEMIN AS agemin, IFNULL(l.AGEMAX, 124) AS agemax, l.AGEDMIN AS agedmin,
           IF(TRIM(l.SEX) IN ('F', 'M') OR l.AGEMIN > 0 OR l.AGEMAX < 124 OR TRIM(l.AGEDUSE) = 'Y', 'Y', 'N') AS chk_icd
    FROM l_icd101 d JOIN l_c40i10 l ON l.CODE = d.CODE)",
                               .is_whole = false};

/// Makes `to` anew with these fields, filled by name from the rows, trimmed and cut to their widths.
void write_fitted(Database& workspace, const TableName& to, const Fields& fields, const Selection& from) {
    workspace.create_table(to, fields);
    Statement insert = workspace.prepare_insert(to, names_of(fields));
    for (Statement rows = workspace.prepare(from.query()); rows.next();) {
        const Row row = rows.row();
        Values values;
        for (const Field& field : fields) {
            // A field that the rows lack is filled from an empty text. The values follow the order
            // of `fields`, as the names in the insert do.
            values.push_back(fitted(field, row.has(field.name) ? trim(row.text(field.name)) : ""));
        }
        insert.run(values);
    }
}

/// A starter list may lack some columns of the full one.
Fields fields_of_both(Database& workspace, const TableName& list, const TableName& fetched) {
    // The list's own definitions win where both tables have a name, so its widths hold. If the
    // list has std_code and unit, a fetched tradename is added behind them.
    Fields fields = workspace.fields(list);
    for (const Field& field : workspace.fields(fetched)) {
        if (find_field(fields, field.name) == nullptr) {
            fields.push_back(field);
        }
    }
    return fields;
}

void replace_list(Context& context, const ListSource& source, const TableName& fetched) {
    Workspace& workspace = context.workspace;
    const StoredList list(context, source.list, folders::lookup, Access::write);
    if (!list.exists()) {
        return;
    }
    Transaction transaction(workspace);
    // The fields are worked out before `write_fitted` starts, since it replaces the very table
    // they are read from.
    write_fitted(workspace, list.table(), fields_of_both(workspace, list.table(), fetched), {fetched});
    workspace.create_index(list.table(), {std::string(source.key)});
    if (source.is_whole) {
        mark_full_list(workspace, list.file(), source.list);
    } else {
        mark_partial_list(workspace, list.file(), source.list);
    }
    transaction.commit();
}

// The handler surrounds the whole body, so an Error from the query, the inspection or the
// replacement is passed on with the list's name. It can use the parameters but not the body's
// locals.
void rebuild(const ProgramRun& run, const ListSource& source) try {
    Context& context = run.context;
    const std::string fetched = fmt::format("new_{}", source.list);
    run.progress.step(source.list);
    run_remote(context.ncon_local.connection(), {std::string(source.query)}, context.workspace, fetched);
    // An empty answer stops here, because `replace_list` would put an empty list in place of the
    // old one.
    if (context.workspace.count(fetched) == 0) {
        throw Error(texts::nothing_fetched);
    }
    if (source.is_inspected) {
        run.inspect({fetched});
    }
    replace_list(context, source, fetched);
    closetable(context, fetched);
} catch (const Error& failure) {
    throw Error(texts::list_not_rebuilt(source.list, failure.what()));
}

/// False when the user chooses no file.
bool read_and_show(const ProgramRun& run, const FileChoice& choice, std::string_view table, std::string_view fields) {
    const std::optional<Path> file = run.context.dialogs.choose_file(choice);
    if (file) {
        load_delimited_file(run.context.workspace, table, parse_fields(fields), *file, '\t');
        run.inspect({table});
    }
    return file.has_value();
}

/// In the list's own layout, since the start of the program appends a patch by the names of its fields.
void write_drug_patches(Context& context) {
    Workspace& workspace = context.workspace;
    const StoredTables program(workspace, context.dfPath.tables(folders::program), Access::write);
    // Takes the rows whose code reads as a number above zero and is not yet in `l_druglist`.
    // SQLite casts a text such as "std_code" to 0, so a heading line drops out.
    const auto write = [&](std::string_view patch, std::string_view rows, std::string_view code) {
        const std::string is_new =
            fmt::format("CAST({} AS REAL) > 0 AND std_code NOT IN (SELECT std_code FROM l_druglist)", code);
        write_fitted(workspace, program.table(patch), workspace.fields(drugs.list),
                     {.table = rows, .condition = is_new, .columns = "*, tradname AS tradename"});
    };
    Transaction transaction(workspace);
    write("drug_ttm_571126_1", "ttm_added", "std_code");
    // Here the code to compare is the 14 characters from the tenth on: 100000000123456789012345
    // gives 12345678901234. This part serves the test alone; the patch gets the row's own
    // std_code.
    write("drug_ttm_571126_2", "ttm_added2", "substr(std_code, 10, 14)");
    transaction.commit();
}

}  // namespace

void uperrcode(const ProgramRun& run) {
    Context& context = run.context;
    if (!open_once(context, "errcode", folders::program)) {
        return;
    }
    const StoredList rules(context, "flowopd", folders::flowdata_2556, Access::write);
    if (!rules.exists()) {
        return;
    }
    Transaction transaction(context.workspace);
    // Where several rules have one code, the lowest rowid is changed. For a code without a rule
    // min(rowid) is NULL, which matches no row.
    Statement update = context.workspace.prepare(fmt::format(R"(
        UPDATE {0} SET caption = ?2, howedit = ?3 WHERE rowid = (SELECT min(rowid) FROM {0} WHERE errcode = ?1))",
                                                             rules.table()));
    // The three columns stand in the order of ?1, ?2 and ?3. If a code occurs twice in `errcode`,
    // the row read later wins.
    for (const Row& row :
         context.workspace.rows(Selection{"errcode"}.query("trim(errcode), trim(caption), trim(howedit)"))) {
        update.run(row.values());
    }
    transaction.commit();
}

void zap_rawdata(const ProgramRun& run) {
    Context& context = run.context;
    Workspace& workspace = context.workspace;
    if (!context.dialogs.ask(texts::delete_raw_data, Answer::no)) {
        return;
    }
    workspace.close_all();
    if (!opf(context, "cur18", folders::flowdata)) {
        return;
    }
    if (const Path file = context.dfPath.tables(folders::dataresult); file_exists(file)) {
        Database archive(file, Access::write);
        Transaction transaction(archive);
        // A tabname of opd leads to raw_opd and err_opd, and a table that the archive lacks is
        // passed over. The tables are emptied, not dropped, so their structure stays.
        for (const std::string& name : workspace.texts(Selection{"cur18"}.query("trim(tabname)"))) {
            for (const TableName& table : {TableName("raw_" + name), TableName("err_" + name)}) {
                if (archive.has_table(table)) {
                    archive.execute(fmt::format("DELETE FROM {}", table));
                }
            }
        }
        transaction.commit();
        // DELETE leaves the freed pages in the file, and SQLite refuses VACUUM inside a
        // transaction, so it has to follow the commit.
        archive.execute("VACUUM");
    }
    context.dialogs.tell(texts::raw_data_deleted);
}

void updrugcode(const ProgramRun& run) {
    constexpr std::string_view drug_fields =
        "no N(10), drugname C(200), tradname C(200), strength C(100), dgdsfnm C(100), findcomp C(200), regno C(30), "
        "std_code C(24)";
    // The conditions run in this order and the first false one ends the program, so a cancelled
    // file choice leaves the patches and the stored list as they were.
    if (require_ncon_local(run.context) && opf(run.context, drugs.list, folders::lookup) &&
        read_and_show(run, texts::drugs_to_add, "ttm_added", drug_fields) &&
        read_and_show(run, texts::further_drugs_to_add, "ttm_added2", drug_fields) &&
        read_and_show(run, texts::drugs_to_withdraw, "ttm_withdrawn", "no N(10), std_code C(24)")) {
        // Must come before `rebuild`: the patches are judged against the workspace's copy of
        // `l_druglist`, which is closed when the stored list is opened for writing.
        write_drug_patches(run.context);
        rebuild(run, drugs);
    }
}

void upicd9(const ProgramRun& run) {
    if (require_ncon_local(run.context)) {
        rebuild(run, procedures);
    }
}

void upicd10(const ProgramRun& run) {
    if (require_ncon_local(run.context)) {
        rebuild(run, diagnoses);
    }
}

}  // namespace velmar::codes
