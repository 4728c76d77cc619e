/*
 * Copies the tree of installed sources into the program folder, one folder at a time and then the
 * folders below it. The .tsv sources of a folder become tables of that folder's store, while other
 * files are copied and .toml files are passed over. The rule tables are built after this walk,
 * because they are derived from tables that it lays.
 */
#include "install/lay.h"

#include "core/code_lists.h"
#include "install/earlier_structures.h"
#include "install/rule_tables.h"
#include "install/tab_file.h"

namespace velmar::install {
namespace {

/// Tables are laid in memory first, so that a mistake in a source leaves the folder's file as it was.
void lay_tables(const std::vector<Path>& sources, const ProgramFolder& program, Folder folder) {
    Workspace workspace;
    const StoredTables stored(workspace, program.tables(folder), Access::write);
    Strings laid;
    for (const Path& source : sources) {
        const TabFile file(source);
        const std::string name = to_text(source.stem());
        // The test for the user's lists counts in the lookup folder alone; elsewhere only the word
        // "kept" in the source protects a table.
        const bool belongs_to_user =
            file.has_directive("kept") || (folder.path == folders::lookup.path && is_users_list(program, name));
        if (!belongs_to_user || !stored.has(name)) {
            file.load_into(workspace, laid.emplace_back(name));
        }
    }
    // The copies share one transaction, so a failure among them does not leave new tables beside
    // old ones.
    Transaction transaction(workspace);
    for (const std::string& name : laid) {
        workspace.copy_table(name, stored.table(name));
    }
    transaction.commit();
}

void lay_file(const Path& source, const Path& target) {
    const bool is_settings = source.extension() == ".ini";
    if (!is_settings || !file_exists(target)) {
        write_file(target, read_file(source));
    }
}

void lay_folder(const Path& installed, const ProgramFolder& program, const std::string& relative) {
    const Folder folder{relative};
    make_folder(program.path(folder));
    std::vector<Path> tables;
    for (const Path& source : files_in(installed / to_path(relative))) {
        if (source.extension() == ".tsv") {
            tables.push_back(source);
        } else if (source.extension() != ".toml") {
            lay_file(source, program.file(to_text(source.filename()), folder));
        }
    }
    if (!tables.empty()) {
        lay_tables(tables, program, folder);
    }
    for (const Path& below : folders_in(installed / to_path(relative))) {
        // An empty `relative` takes no slash: "" and "a" give "a", then "a" and "b" give "a/b".
        lay_folder(installed, program, (relative.empty() ? "" : relative + "/") + to_text(below.filename()));
    }
}

}  // namespace

void lay_program_folder(const Path& installed, const ProgramFolder& program) {
    lay_folder(installed, program, "");
    lay_earlier_structures(program);
    lay_rule_tables(installed, program);
    make_folder(program.path(folders::temp));
}

}  // namespace velmar::install
