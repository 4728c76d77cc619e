/*
 * Times imports into the two drug code lists and the searches on them, with sample files written
 * at the start. The samples are made outside the phases, then each list is imported, a program
 * start is repeated on the filled folder, and the searches run last, since they need the imported
 * rows. An import's row number is the size of the list afterwards, a search's the number of
 * records found.
 */
#include "samples/lists.h"

#include "bench/commands.h"
#include "codes/drug_list_import.h"
#include "codes/live_search.h"
#include "codes/tmt_import.h"
#include "core/code_lists.h"

namespace velmar::bench {
namespace {

using codes::Match;

/// What a keystroke costs: the search, and the record numbers that a grid collects of its result.
void keystroke(std::string_view name, Context& context, std::string_view list,
               const std::vector<codes::Filter>& filters) {
    // Built outside the phase, so a keystroke's time leaves out the opening of the search, which
    // open_search_24 measures for one list.
    const codes::LiveSearch search(context, list);
    phase(name, [&] {
        const Selection found = search.sh_list(filters).value();
        Statement query = context.workspace.prepare(found.query("rowid"));
        std::vector<std::int64_t> records;
        // The parameters are bound once, in the loop's first part, before the first row is
        // fetched.
        for (query.bind(found.parameters); query.next();) {
            records.push_back(query.value(0).integer());
        }
        return std::ssize(records);
    });
}

std::int64_t rows_of(const Context& context, std::string_view list) {
    // Opens the lookup tables for reading through a connection of its own at each call, and that
    // time falls into the calling phase.
    return Database(context.dfPath.tables(folders::lookup), Access::read).count(list);
}

}  // namespace

void lists(const CommandLine& line) {
    Program program(line.path(0), line);
    Context& context = program.context;
    const Path drug_list = context.dfPath.file("drugs.zip", folders::temp);
    const Path tmt_master = context.dfPath.file("MasterTMT_20240101.xls", folders::temp);
    samples::write_drug_list(drug_list, {.rows = 100'000});
    samples::write_tmt_master(tmt_master, {.rows = 30'000});

    phase("import_24", [&] {
        // The file must be read before it can be received; the rows are counted after both.
        codes::DrugListImport release(context);
        release.read(drug_list);
        release.receive();
        return rows_of(context, "l_druglist");
    });
    // The import below is given no path: it gets the file through the dialogs, which answer with
    // this one, and a question gets Yes.
    program.dialogs.answer = Answer::yes;
    program.dialogs.path = tmt_master;
    phase("import_tmt", [&] {
        codes::import_tmt_master(context);
        return rows_of(context, "l_drugtmt");
    });

    // What each start does with the lists before the menu appears.
    phase("start", [&] {
        // A second context on the same folder, while the first still exists; both use the same
        // dialogs.
        Context again(context.dfPath.path(), program.dialogs);
        refresh_code_lists(again);
        return rows_of(again, "l_druglist");
    });

    phase("open_search_24", [&] {
        const codes::LiveSearch search(context, "l_druglist");
        // Only the opening is of interest here, so there are no rows to give.
        return std::int64_t{0};
    });
    keystroke("search_24_first_digit", context, "l_druglist", {{"std_code", Match::begins_with, "1"}});
    keystroke("search_24_first_letter", context, "l_druglist", {{"item", Match::contains_upper_case, "a"}});
    keystroke("search_24_two_filters", context, "l_druglist",
              {{"item", Match::contains_upper_case, "a"}, {"findcomp", Match::contains_upper_case, "ตัวอย่าง 19"}});
    keystroke("search_tmt_first_letter", context, "l_drugtmt", {{"activein", Match::contains, "a"}});
    // The second filter narrows the search of the phase before, as further typing would.
    keystroke("search_tmt_two_filters", context, "l_drugtmt",
              {{"activein", Match::contains, "a"}, {"manufactur", Match::contains, "ตัวอย่าง 19"}});
}

}  // namespace velmar::bench
