/*
 * Picks the row finder for a duplicate rule by its name and lets one `RuleRun` fail the rows
 * found; women and chronic rows have finders of their own, and other names go to the shared scan.
 */
#include "legacy/duplicate_loops.h"

#include "checking/duplicate_scans.h"
#include "core/zetudf/duplicate_checks.h"

namespace velmar::legacy {
namespace {

/// A woman is registered only once, so one whom an earlier run has archived is a repeat as well.
std::vector<std::int64_t> repeated_women(Context& context) {
    Workspace& workspace = context.workspace;
    // The lowest rowid of a pid counts as the original: of rowids 2, 5 and 9 with one pid, 5 and 9
    // are repeats.
    std::string repeats = "rowid NOT IN (SELECT min(rowid) FROM women GROUP BY pid)";
    // Declared outside the block so that the archive is still open when the query below reads its
    // table.
    std::optional<StoredTables> archive;
    if (const Path file = context.dfPath.tables(folders::dataresult); file_exists(file)) {
        if (archive.emplace(workspace, file, Access::read).has("raw_women")) {
            repeats += fmt::format(" OR pid IN (SELECT pid FROM {})", archive->table("raw_women"));
        }
    }
    std::vector<std::int64_t> rows;
    for (const Row& row : workspace.rows(Selection{"women", repeats}.query("rowid"))) {
        rows.push_back(row.integer("rowid"));
    }
    return rows;
}

}  // namespace

void run_duplicate_loop(Context& context, std::string_view name, std::string_view code, Progress& progress) {
    RuleRun run(context.workspace, progress);
    if (name == "wm9299") {
        run.fail_rows("women", code, [&] { return repeated_women(context); });
    } else if (name == "cn9299") {
        run.fail_rows("chronic", code, [&] { return repeated_rows(context.workspace, "CH9299"); });
    } else {
        run_scan(context.workspace, run, name, code);
    }
    run.tell_unevaluated(context.dialogs);
}

}  // namespace velmar::legacy
