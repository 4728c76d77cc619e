/*
 * Derives the structure databases of other editions from the written ones. Each entry of editions
 * names a source, a target and a condition on the rows, and lay_edition copies every table of the
 * source under that condition in one transaction. An edition whose source file is absent is passed
 * over.
 */
#include "install/earlier_structures.h"

#include "core/workspace.h"

namespace velmar::install {
namespace {

struct Edition {
    Folder written;
    Folder laid;
    /// Which fields it has.
    std::string_view condition;
};
// The years are compared as text, which works because all have four digits. The condition 1 keeps
// every row.
constexpr Edition editions[] = {
    {folders::struc18_2556, folders::struc18_2554, "since <= '2554'"},
    {folders::struc18_2556, folders::struc18_2555, "since <= '2555'"},
    {folders::struc18_2556, folders::struc18, "1"},
    {folders::struc12_2553, folders::struc12_2552, "1"},
};

void lay_edition(const ProgramFolder& program, const Edition& edition) {
    Workspace workspace;
    const StoredTables written(workspace, program.tables(edition.written), Access::read);
    const StoredTables target(workspace, program.tables(edition.laid), Access::write);
    Transaction transaction(workspace);
    for (const std::string& name : workspace.tables(written.table("").schema)) {
        workspace.select_into(target.table(name),
                              Selection{written.table(name), std::string(edition.condition)}.query());
        // Left-out rows would leave gaps in the copied numbers: ids 1, 2, 3 without the second row
        // become 1, 2 again.
        if (workspace.has_field(target.table(name), "id")) {
            workspace.execute(fmt::format("UPDATE {} SET id = rowid", target.table(name)));
        }
    }
    transaction.commit();
}

}  // namespace

void lay_earlier_structures(const ProgramFolder& program) {
    for (const Edition& edition : editions) {
        if (file_exists(program.tables(edition.written))) {
            lay_edition(program, edition);
        }
    }
}

}  // namespace velmar::install
