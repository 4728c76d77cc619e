/*
 * Builds paths below the program folder one name at a time, so that each part is found whatever
 * its letter case. For the stores of a unit, its code is checked before it becomes part of a path.
 */
#include "core/program_folder.h"

#include "core/texts.h"
#include "platform/error.h"
#include "platform/text.h"

namespace velmar {
namespace {

constexpr std::string_view tables_file = "tables.sqlite";

Path entry_of(const Path& folder, std::string_view name) {
    Path exact = folder / to_path(name);
    if (file_exists(exact) || folder_exists(exact)) {
        return exact;
    }
    // A name found in no spelling is returned as given, so the caller still gets a path for a file
    // that does not exist.
    return find_ignoring_case(folder, name).value_or(exact);
}

std::string folder_name_of(std::string_view unit) {
    if (!is_alphanumeric(unit)) {
        throw Error(core_texts::unusable_unit_code(unit));
    }
    return std::string(unit);
}

}  // namespace

Path ProgramFolder::path(Folder folder) const {
    Path path = root_;
    // Each name is looked up in the folder found for the one before it; an empty path leaves the
    // root.
    for (const std::string& name : split(folder.path, '/')) {
        if (!name.empty()) {
            path = entry_of(path, name);
        }
    }
    return path;
}

Path ProgramFolder::file(std::string_view name, Folder folder) const {
    return entry_of(path(folder), name);
}

Path ProgramFolder::tables(Folder folder) const {
    return file(tables_file, folder);
}

Path ProgramFolder::store21(std::string_view unit) const {
    return entry_of(file(folder_name_of(unit), folders::data), tables_file);
}

// Unit 10001 gives DATA43_61/10001/data10001.sqlite.
Path ProgramFolder::store43(std::string_view unit) const {
    const std::string name = folder_name_of(unit);
    return entry_of(file(name, folders::data43), "data" + name + ".sqlite");
}

Path ProgramFolder::cut_store(std::string_view unit) const {
    const std::string name = folder_name_of(unit);
    return entry_of(file("SSJ_" + name, folders::data43), "data_" + name + ".sqlite");
}

}  // namespace velmar
