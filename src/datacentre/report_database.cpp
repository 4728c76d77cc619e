#include <algorithm>
#include <set>

#include "core/connections.h"
#include "core/texts.h"
#include "core/zetudf/dates.h"
#include "core/zetudf/remote_statements.h"
#include "core/zetudf/tables.h"
#include "datacentre/connection.h"
#include "datacentre/statistics.h"
#include "datacentre/statistics_settings.h"
#include "datacentre/texts.h"
#include "datacentre/unit_archive.h"

namespace velmar::datacentre {
namespace {

constexpr double points_per_visit = 0.5;

/// The words of every line of the settings that begins with the key. An Error when there is none.
Strings listed_setting(const Context& context, std::string_view key) {
    Strings words;
    for (const std::string& line : read_settings(context.dfPath.file(statistics_file))) {
        if (line.starts_with(key)) {
            std::ranges::copy(split(line.substr(key.size()), ' '), std::back_inserter(words));
        }
    }
    std::erase(words, "");
    if (words.empty()) {
        throw Error(core_texts::setting_missing(key, statistics_file));
    }
    return words;
}

void upload(Context& context, std::string_view table, std::string_view target) {
    naming_table(target, [&] {
        for (const Row& row : context.workspace.rows(Selection{table}.query("rowid"))) {
            run_remote(context.ncon.connection(),
                       MysqlinFull(source_row(context.workspace, table, row[0].integer()), target));
        }
    });
}

void mark_uploaded_files(Context& context) {
    MysqlStatement mark = context.ncon.connection().prepare(
        "UPDATE send_file SET rep_stat = '1' WHERE rep_stat IS NULL AND file_name = ?");
    for (const std::string& file : context.workspace.texts("SELECT DISTINCT trim(sourcefile) FROM op_report")) {
        mark.run({file + ".ZIP"});
    }
}

/// hcode, sourcefile and d_process, the latest first.
Rows reports_of_zone(Context& context) {
    const Strings types = listed_setting(context, "UNITTYPES=");
    Values parameters{statistics_setting(context, "ZONE="), statistics_setting(context, "UNITTYPESFROM=")};
    parameters.insert(parameters.end(), types.begin(), types.end());
    // Not a join, in which a unit that is listed twice would make every one of its rows look repeated.
    return context.ncon.connection().rows(fmt::format(R"(
        SELECT hcode, sourcefile, d_process FROM op_report
        WHERE hcode IN (SELECT HCODE FROM hcode WHERE ZONE = ? AND (TYPE_DESC >= ? OR TYPE_DESC IN ({})))
        ORDER BY d_process DESC)",
                                                      placeholders(types.size())),
                                          parameters);
}

void delete_repeated_reports(Context& context) {
    MysqlConnection& reports = context.ncon.connection();
    MysqlTransaction transaction(reports);
    std::set<std::string> files_kept;
    for (const Row& row : reports_of_zone(context)) {
        // The server, too, takes names that differ in letter case for one.
        if (!files_kept.insert(lower(rtrim_view(row.text("sourcefile")))).second) {
            // One row at a time, since the row to keep may have the same time.
            reports.execute("DELETE FROM op_report WHERE hcode = ? AND sourcefile = ? AND d_process <=> ? LIMIT 1",
                            row.values());
        }
    }
    transaction.commit();
}

double points_for_visits(Workspace& workspace, const UnitArchive& unit, const std::string& file,
                         const std::string& field, std::string_view condition) {
    return points_per_visit *
           workspace
               .value(fmt::format("SELECT count(*) FROM {} WHERE seq IN (SELECT seq FROM {} WHERE {})",
                                  unit.passed("service", {"seq"}), unit.all(file, {"seq", field}), condition))
               .number();
}

void add_points_of(Workspace& workspace, const Path& folder, const std::string& code) {
    const UnitArchive unit(workspace, folder, code);
    workspace.insert(
        "unit_points", {"pcucode", "add_proc", "add_drug"},
        {code,
         points_for_visits(workspace, unit, "proced", "proced",
                           "proced <> '9999999' AND proced IN (SELECT code FROM l_icd9)"),
         points_for_visits(workspace, unit, "drug", "didstd", "didstd IN (SELECT std_code FROM l_druglist)")});
}

void upload_points(Context& context) {
    MysqlConnection& reports = context.ncon.connection();
    MysqlTransaction transaction(reports);
    for (const Row& unit : context.workspace.rows(Selection{"unit_points"}.query("add_proc, add_drug, pcucode"))) {
        reports.execute("UPDATE op_report SET proced = ?, drug = ? WHERE hcode = ?", unit.values());
    }
    transaction.commit();
}

}  // namespace

void upload_process(const ProgramRun& run) {
    Context& context = run.context;
    if (!require_ncon(context) || !open_once(context, "op_report", folders::program) ||
        !open_once(context, "err_report", folders::program)) {
        return;
    }
    context.workspace.execute("UPDATE op_report SET d_process = ?", {ttot(context.clock.now())});
    MysqlTransaction transaction(context.ncon.connection());
    upload(context, "op_report", "op_report");
    naming_table("send_file", [&] { mark_uploaded_files(context); });
    upload(context, "err_report", "op_report_err");
    transaction.commit();
    context.dialogs.tell(texts::process_complete);
}

void chk_resultdup(const ProgramRun& run) {
    if (require_ncon(run.context)) {
        naming_table("op_report", [&] { delete_repeated_reports(run.context); });
    }
}

void upproced47(const ProgramRun& run) {
    Context& context = run.context;
    const Strings units = listed_setting(context, "UNITS=");
    const Path folder = to_path(statistics_setting(context, "UNITFOLDER="));
    // Otherwise a drive that is not there would set every unit's points to 0.
    if (!folder_exists(folder)) {
        throw Error(texts::no_such_folder(folder));
    }
    if (!require_ncon(context) || !open_once(context, "l_icd9", folders::lookup) ||
        !open_once(context, "l_druglist", folders::lookup)) {
        return;
    }
    context.workspace.create_table("unit_points", parse_fields("pcucode C(5), add_proc N(12,2), add_drug N(12,2)"));
    for (std::int64_t done = 0; const std::string& unit : units) {
        run.progress.step(unit);
        run.progress.advance(done++, std::ssize(units));
        naming_table(unit, [&] { add_points_of(context.workspace, folder, unit); });
    }
    run.inspect({"unit_points"});
    naming_table("op_report", [&] { upload_points(context); });
    context.dialogs.tell(texts::complete);
}

}  // namespace velmar::datacentre
