/*
 * Times loading an archive and checking it, for two sub-commands. One imports the zip, checks it,
 * stores the tables and imports once more with the store filled; the other converts the zip and
 * checks the result. Both take their loaded rows from cur18 and share time_check, which has to
 * follow the loading.
 */
#include "bench/commands.h"
#include "check21/check.h"
#include "check21/conversion.h"
#include "check21/import.h"
#include "check21/working_set.h"
#include "core/unit_config.h"
#include "store_export/store_run.h"

namespace velmar::bench {
namespace {

std::int64_t imported_rows(Database& workspace) {
    return workspace.value("SELECT sum(nrec) FROM cur18").integer();
}

void time_check(Program& program) {
    Context& context = program.context;
    // Launching, opening and running are timed as one. A run that gives no totals is printed with
    // those of a default Totals.
    phase("check", [&] {
        if (!check21::launch_check(context) || !check21::open_check(context)) {
            throw Error("The check did not open");
        }
        return check21::run_check(context, {.mod11 = true}, program.progress).value_or(Totals()).all;
    });
}

}  // namespace

void f21(const CommandLine& line) {
    Program program(line.path(1), line);
    Context& context = program.context;
    const auto import = [&] {
        check21::import21(context, {.zip = to_text(line.path(0))}, program.progress);
        return imported_rows(context.workspace);
    };

    yardstick(line.path(0));
    phase("import", import);
    // The unit's code comes from the imported service rows, so this must follow the import; min
    // picks one code if there are several.
    save_unit_config(context,
                     {.code = context.workspace.value("SELECT min(pcucode) FROM service").text(), .name = "bench"});
    time_check(program);

    // Yes holds for the storing alone; the second import again gets No, as the first did.
    program.dialogs.answer = Answer::yes;
    phase("store", [&] {
        store_export::list_tables_to_store(context);
        return store_export::store_ticked_tables(context, {.generation = Generation::f21});
    });
    program.dialogs.answer = Answer::no;
    phase("import_again", import);
}

void f12(const CommandLine& line) {
    Program program(line.path(1), line);
    yardstick(line.path(0));
    phase("convert", [&] {
        if (!check21::convert12(program.context, {.zip = to_text(line.path(0))}, program.progress)) {
            throw Error("Nothing was converted");
        }
        return imported_rows(program.context.workspace);
    });
    time_check(program);
}

}  // namespace velmar::bench
