#include "install/earlier_structures.h"

#include "core/workspace.h"

namespace velmar::install {
namespace {

struct Edition {
    Folder folder;
    std::string_view year;
};
constexpr Edition editions[] = {
    {folders::struc18_2554, "2554"}, {{"Struc18/2555"}, "2555"}, {folders::struc18, "2556"}};

}  // namespace

void lay_earlier_structures(const ProgramFolder& program) {
    if (!file_exists(program.tables(folders::struc18_2556))) {
        return;
    }
    Workspace workspace;
    const StoredTables current(workspace, program.tables(folders::struc18_2556), Access::read);
    for (const Edition& edition : editions) {
        const StoredTables target(workspace, program.tables(edition.folder), Access::write);
        Transaction transaction(workspace);
        for (const std::string& name : workspace.tables(current.table("").schema)) {
            const Selection fields{current.table(name), "since <= ?", {edition.year}};
            workspace.select_into(target.table(name), fields.query(), fields.parameters);
            workspace.execute(fmt::format("UPDATE {} SET id = rowid", target.table(name)));
        }
        transaction.commit();
    }
}

}  // namespace velmar::install
