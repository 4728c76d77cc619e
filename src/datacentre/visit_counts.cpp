/*
 * Fills two report tables and shows them through run.inspect. opvisit goes through the units of
 * one province and reads their archives to count each unit's visits, those made by its residents,
 * and the residents' visits to the hospital that its visits name most often. opcheck loads a
 * delimited file and sets its counts beside the list of units. Both stop without a report when the
 * user picks nothing or the lookup list does not open.
 */
#include "core/member_loader.h"
#include "core/zetudf/tables.h"
#include "datacentre/connection.h"
#include "datacentre/statistics.h"
#include "datacentre/statistics_settings.h"
#include "datacentre/texts.h"
#include "datacentre/unit_archive.h"

namespace velmar::datacentre {
namespace {

constexpr std::string_view visit_report = "OP_report";
constexpr std::string_view visit_report_fields =
    "pcucode C(5), hname C(150), hmain C(5), op_all N(10), op_hos N(10), op_pcu N(10)";

// A typearea of '1' or '3' passes, '4' does not. Empty values are left out, since an empty cid
// would otherwise match every patient whose cid is empty too.
std::string residents(const UnitArchive& unit, const std::string& field) {
    return fmt::format("(SELECT {0} FROM {1} WHERE typearea < '4' AND {0} <> '')", field,
                       unit.all("person", {field, "typearea"}));
}

/// The distinct visits of a unit's residents to its main hospital, by that hospital's 12 files or else its 21.
Value visits_to_hospital(Workspace& workspace, const UnitArchive& unit, const Path& hospitals, std::string_view hmain) {
    // The 12 files are used as soon as raw_opd is there. With neither archive present the second
    // query still runs, on subqueries without rows, and gives 0.
    if (const UnitArchive twelve(workspace, hospitals, hmain, "_12"); twelve.has_passed("opd")) {
        // DISTINCT covers the visit and the person together, so a patient entered twice in pat
        // with the same person_id does not double his visits.
        return workspace.value(fmt::format(R"(
            SELECT count(*)
            FROM (SELECT DISTINCT hn, seq, dateopd, person_id FROM {} JOIN {} USING (hn) WHERE person_id IN {}))",
                                           twelve.passed("opd", {"hn", "seq", "dateopd"}),
                                           twelve.passed("pat", {"hn", "person_id"}), residents(unit, "cid")));
    }
    const UnitArchive standard(workspace, hospitals, hmain, "_18");
    return workspace.value(fmt::format(R"(
        SELECT count(*) FROM (SELECT DISTINCT pid, seq, date_serv, cid FROM {} JOIN {} USING (pid) WHERE cid IN {}))",
                                       standard.passed("service", {"pid", "seq", "date_serv"}),
                                       standard.passed("person", {"pid", "cid"}), residents(unit, "cid")));
}

// Adds one row to the report. The hospital is taken from the passed visits only, while the visit
// totals also include the rows in err_service.
void count_visits(Workspace& workspace, const Row& listed, const Path& province, const Path& hospitals) {
    const UnitArchive unit(workspace, province, listed.text("hcode"));
    // The most frequent value wins, and a tie goes to the one that appears first: for A, B, B, A
    // both count 2, but A has the lower record.
    const Value hmain = workspace.value(fmt::format(
        "SELECT `main` FROM {} GROUP BY 1 ORDER BY count(*) DESC, min(record)", unit.passed("service", {"main"})));
    // Without a main hospital the unit is left out of the report altogether.
    if (hmain.is_null()) {
        return;
    }
    // pid IN (...) is 1 or 0 for each visit, so its sum counts the visits made by residents.
    const Row visits = workspace
                           .rows(fmt::format("SELECT count(*), sum(pid IN {}) FROM {}", residents(unit, "pid"),
                                             unit.all("service", {"pid"})))
                           .front();
    workspace.insert(visit_report, names_of(parse_fields(visit_report_fields)),
                     {listed["hcode"], listed["hname"], hmain, visits[0],
                      visits_to_hospital(workspace, unit, hospitals, hmain.text()), visits[1]});
}

}  // namespace

void opvisit(const ProgramRun& run) {
    Context& context = run.context;
    Workspace& workspace = context.workspace;
    const std::string province = statistics_setting(context, "PROVINCE=");
    const Path hospitals = to_path(statistics_setting(context, "HOSPITALFOLDER="));
    const std::optional<Path> folder = context.dialogs.choose_folder();
    // The tests run in this order so that a cancelled folder choice ends here before the lookup
    // list is opened.
    if (!folder || !open_once(context, "l_hcodetype", folders::lookup)) {
        return;
    }
    workspace.create_table(visit_report, parse_fields(visit_report_fields));
    const Rows units = workspace.rows(Selection{"l_hcodetype", "province = ? AND type_desc <= 8"}.query(), {province});
    for (std::int64_t done = 0; const Row& unit : units) {
        run.progress.step(unit.text("hname"));
        // Progress is given as units finished before this one: 0 of 5 for the first of five, 4 of
        // 5 for the last.
        run.progress.advance(done++, std::ssize(units));
        naming_table(unit.text("hcode"), [&] { count_visits(workspace, unit, *folder, hospitals); });
    }
    context.dialogs.tell(texts::process_complete);
    run.inspect({visit_report});
}

void opcheck(const ProgramRun& run) {
    Context& context = run.context;
    Fields fields = parse_fields("Tulk C(2), prov C(4), pcucode C(5)");
    const Strings counts =
        split("countall m5210 m5211 m5212 m5301 m5302 m5303 m5304 m5305 m5306 m5307 m5308 m5309", ' ');
    // Adds the 13 number columns after the three text ones; the same names are used again for the
    // SELECT below.
    for (const std::string& name : counts) {
        fields.push_back({name, FieldType::number, 10});
    }
    const std::optional<Path> file = context.dialogs.choose_file({"txt csv"});
    if (!file || !open_once(context, "l_pcucode", folders::lookup)) {
        return;
    }
    load_delimited_file(context.workspace, "op_rep", fields, *file, ',');
    run.inspect({"op_rep"});
    // The LEFT JOIN keeps every listed unit in the list's own order. A unit that the file does not
    // mention has null counts, and file rows with an unlisted code do not appear.
    context.workspace.select_into("op_check", fmt::format(R"(
        SELECT u.pcucode, u.name, {} FROM l_pcucode u LEFT JOIN op_rep r USING (pcucode) ORDER BY u.rowid)",
                                                          quote_names(counts, "r")));
    run.inspect({"op_check"});
}

}  // namespace velmar::datacentre
