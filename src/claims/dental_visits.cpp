/*
 * Turns the visits of a 43-file archive that have a dental procedure into the list tmp_dent. The
 * steps hand data on through named workspace tables, so their order counts: the loaded tables feed
 * dental_procedures and unspecified_teeth, these pick the visits, and the check texts, codes and
 * sent marks are then written onto the finished rows. The list is built as dental_visits and
 * renamed last. Filters and ticks work on tmp_dent alone and share one definition of each filter's
 * condition.
 */
#include "claims/dental_visits.h"

#include "claims/Brevon_database.h"
#include "claims/texts.h"
#include "claims/thai_era.h"
#include "core/import_texts.h"
#include "core/members43.h"
#include "core/zetudf/tables.h"

namespace velmar::claims {
namespace {

// A visit with this code is listed even when the lookup does not know it, and it gets the
// tooth_not_named check text.
constexpr std::string_view unspecified_tooth = "2387030";

void load_tables(Context& context, const DentalImportOptions& options, Progress& progress) {
    Workspace& workspace = context.workspace;
    const KnownFiles known_files(workspace, context.dfPath, FileSet::f43);
    const Members43 members(to_path(trim(options.zip)), options.encoding, known_files);
    // The rows come from cur43b, which the caller must have opened before. Each one describes a
    // member to load, and a listed member that cannot be loaded ends the import.
    const Rows files = workspace.rows(
        Selection{"cur43b", "tabname IN ('PERSON', 'SERVICE', 'DIAGNOSIS_OPD', 'PROCEDURE_OPD')"}.query());
    LoadFaults faults;
    for (std::int64_t done = 0; const Row& file : files) {
        const std::string table = file.text("tabname");
        progress.step(import_texts::loading(table));
        progress.advance(done++, std::ssize(files));
        if (!members.load_listed(context, file, options.period, faults)) {
            throw Error(texts::member_missing(table));
        }
    }
    faults.tell(context.dialogs);
}

void find_dental_procedures(Database& workspace) {
    // The grouped lookup yields one row for each code, in SQLite the one with the lowest rowid, so
    // a code entered twice does not double a procedure. Procedures without a dental lookup entry
    // drop out here.
    workspace.select_into("dental_procedures", R"(
        SELECT hospcode, seq, procedcode, date_serv, trim(name2) AS item
        FROM procedure_opd
        JOIN (SELECT code, name2, min(rowid) FROM l_lookcode WHERE tabname = 'dental' GROUP BY code) ON code = procedcode
        ORDER BY procedure_opd.rowid)");
    workspace.select_into("unspecified_teeth", "SELECT hospcode, seq FROM procedure_opd WHERE procedcode = ?",
                          {unspecified_tooth});
    for (const char* table : {"dental_procedures", "unspecified_teeth", "diagnosis_opd"}) {
        workspace.create_index(table, {"seq", "hospcode"});
    }
    workspace.create_index("person", {"pid", "hospcode"});
}

void build_list(Database& workspace) {
    // A visit without a matching person is left out by the inner join, while an unknown right only
    // leaves maininscl empty. The constants are columns to be filled later, and the field list
    // gives four of them the type and width that a bare constant lacks.
    workspace.select_into("dental_visits", R"(
        SELECT DISTINCT visit.date_serv, trim(name) || ' ' || trim(lname) AS flname, person.cid, visit.hn,
               ltrim(countage(visit.date_serv, birth)) AS age, '' AS procedcode, '' AS c_error, 0 AS send, 0 AS esend,
               ifnull(name1, '') AS maininscl, visit.seq, visit.hospcode, time_serv, prename AS titles, sex,
               name AS fname, lname, birth, ifnull(name2, '') AS maininscl_code, visit.main, '00000000000' AS Brevon_no
        FROM service AS visit
        JOIN person ON person.pid = visit.pid AND person.hospcode = visit.hospcode
        LEFT JOIN (SELECT code, name1, name2, min(rowid) FROM l_lookcode WHERE fieldname = 'instype_new' GROUP BY code)
               ON code = visit.instype
        WHERE (visit.seq, visit.hospcode) IN (SELECT seq, hospcode FROM dental_procedures
                                              UNION SELECT seq, hospcode FROM unspecified_teeth)
        ORDER BY visit.date_serv, person.cid)",
                          {}, parse_fields("procedcode C(100), c_error C(50), send N(1), esend N(1)"));
}

void write_checks_and_codes(Database& workspace) {
    // Ages 4 and 12 pass, 3 and 13 do not. A visit that fails both checks gets both texts, one
    // straight after the other. Two procedures A and B become "A,B,", with the comma after the
    // last one too, cut to the 100 characters of the column. The inner ORDER BY keeps the codes in
    // the order of the procedures.
    workspace.execute(R"(
        UPDATE dental_visits AS visit
        SET c_error = iif(mval(age) BETWEEN 4 AND 12, '', ?1)
                   || iif((seq, hospcode) IN (SELECT seq, hospcode FROM unspecified_teeth), ?2, ''),
            procedcode = (SELECT ifnull(substr(group_concat(code || ',', ''), 1, 100), '')
                          FROM (SELECT procedcode AS code FROM dental_procedures
                                WHERE seq = visit.seq AND hospcode = visit.hospcode ORDER BY rowid)))",
                      {texts::outside_age_band, texts::tooth_not_named});
}

void mark_claims_held(Database& workspace, MysqlConnection& Brevon) {
    define_thai_era(workspace);
    // An aggregate without GROUP BY gives one row even for an empty list, so front() has a row to
    // return.
    const Row days =
        workspace.rows("SELECT min(thai_era(date_serv)), max(thai_era(date_serv)) FROM dental_visits").front();
    // The range only limits what is fetched. It also brings claims of other people and days, so
    // the update below compares person and day as a pair.
    run_remote(Brevon, {"SELECT pid, dateadm FROM m_registerdata WHERE dateadm BETWEEN ? AND ?", days.values()},
               workspace, "claims_held");
    workspace.execute(
        "UPDATE dental_visits SET esend = 1 WHERE (cid, thai_era(date_serv)) IN (SELECT pid, dateadm FROM claims_held)");
}

}  // namespace

bool import_dental_visits(Context& context, const DentalImportOptions& options, Progress& progress) {
    ConnectionHandle Brevon_con;
    // Connecting comes before close_all, so a failed connection leaves the open tables as they
    // were.
    if (!connect_Brevon(context, options.claims_folder, Brevon_con)) {
        return false;
    }
    Workspace& workspace = context.workspace;
    workspace.close_all();
    if (!opf(context, "l_lookcode", folders::lookup) || !opf_as(context, "tfile23", folders::struc43_23, "cur43b")) {
        return false;
    }
    if (is_blank(options.zip)) {
        context.dialogs.tell(import_texts::no_zip_chosen);
        return false;
    }
    load_tables(context, options, progress);
    find_dental_procedures(workspace);
    build_list(workspace);
    write_checks_and_codes(workspace);
    mark_claims_held(workspace, Brevon_con.connection());
    // Only a whole list gets the name under which it can be sent.
    workspace.rename_table("dental_visits", "tmp_dent");
    return true;
}

// Check texts and sent marks are set independently, so a visit can be both sent and faulty and
// then shows under both filters. That is why unsent tests both columns.
Selection dental_visits(DentalFilter filter) {
    switch (filter) {
    case DentalFilter::unsent: return {"tmp_dent", "esend = 0 AND c_error = ''"};
    case DentalFilter::sent: return {"tmp_dent", "esend = 1"};
    case DentalFilter::faulty: return {"tmp_dent", "c_error <> ''"};
    case DentalFilter::all: break;
    }
    return {"tmp_dent"};
}

void tick_dental_visits(Database& workspace, DentalFilter filter, bool ticked) {
    if (workspace.has_table("tmp_dent")) {
        // The unsent condition is added to that of the filter. With the filter sent, esend = 1
        // meets esend = 0, so no row matches and no tick changes.
        workspace.execute(fmt::format("UPDATE tmp_dent SET send = ? WHERE {} AND {}", dental_visits(filter).condition,
                                      dental_visits(DentalFilter::unsent).condition),
                          {ticked});
    }
}

}  // namespace velmar::claims
