#include "datacentre/package_export.h"

#include "core/texts.h"
#include "datacentre/collection.h"
#include "datacentre/cut_store.h"
#include "datacentre/texts.h"
#include "store_export/package.h"
#include "store_export/texts.h"

namespace velmar::datacentre {
namespace {

struct File {
    ListedTable table;
    Selection rows;
};
using Files = std::vector<File>;

Files ticked_files(Database& workspace, const ExportChoice& choice) {
    Files files;
    for (const ListedTable& table : listed_tables(workspace, "send = 1")) {
        files.push_back({table, choice.only_new_rows ? new_rows(workspace, table) : collected_rows(table)});
    }
    return files;
}

/// The data centre's tables have the standard fields first, in their order but not always under their names.
TextMember member_by_position(Context& context, const File& file) {
    const Strings header = names_of(standard_fields(context, file.table));
    Strings values;
    for (const Field& column : context.workspace.fields(file.rows.table)) {
        values.push_back(quote_name(column.name));
    }
    values.resize(header.size(), "''");
    return {.name = file.table.tabname + ".txt", .header = header, .query = file.rows.query(join(values, ", "))};
}

void write_package(Context& context, const Path& archive, const std::vector<TextMember>& members,
                   Progress& progress) try {
    Package package(context.workspace, archive, progress);
    for (const TextMember& member : members) {
        package.add(member);
    }
    package.commit();
} catch (const Error& failure) {
    throw Error(store_export::texts::export_failed(failure.what()));
}

void record_export(Context& context, const Path& archive, const Period& period, const Files& files,
                   Progress& progress) try {
    CutStore store(context);
    Transaction transaction(context.workspace);
    std::vector<CutStore::LoggedFile> logged;
    for (const File& file : files) {
        progress.step(texts::recording(file.table.tabname));
        progress.advance(std::ssize(logged), std::ssize(files));
        naming_table(file.table.tabname, [&] { store.record_keys(file.table, file.rows); });
        // Not the table list's count, which may by now be that of an export in the history.
        logged.push_back({file.table.tabname, context.workspace.count(file.rows.table)});
    }
    store.log(to_text(archive.stem()), period, logged);
    transaction.commit();
} catch (const Error& failure) {
    throw Error(texts::not_logged(archive, failure.what()));
}

}  // namespace

std::optional<ExportChoice> ask_for_export(Context& context) {
    if (listed_tables(context.workspace, "send = 1").empty()) {
        context.dialogs.tell(store_export::texts::nothing_ticked);
        return std::nullopt;
    }
    require_collection(context.workspace);
    const Answer answer = context.dialogs.ask_or_cancel(texts::only_new_rows);
    if (answer == Answer::cancel) {
        return std::nullopt;
    }
    const std::optional<Path> folder = context.dialogs.choose_folder(texts::package_folder);
    return folder ? std::optional(ExportChoice{answer == Answer::yes, *folder}) : std::nullopt;
}

std::optional<Path> export_package(Context& context, const ExportChoice& choice, Progress& progress) {
    const Collection collection = last_collection(context.workspace);
    // The code comes from the server and goes into a file's name.
    if (!is_alphanumeric(collection.unit)) {
        throw Error(core_texts::unusable_unit_code(collection.unit));
    }
    Path archive = package_path(choice.folder, "F43", collection.unit, context.clock.now());
    const Files files = ticked_files(context.workspace, choice);
    std::vector<TextMember> members;
    for (const File& file : files) {
        members.push_back(member_by_position(context, file));
    }
    if (!has_rows(context.workspace, members)) {
        context.dialogs.tell(store_export::texts::nothing_left_to_send);
        return std::nullopt;
    }
    write_package(context, archive, members, progress);
    record_export(context, archive, collection.period, files, progress);
    context.dialogs.tell(store_export::texts::exported43(archive));
    return archive;
}

}  // namespace velmar::datacentre
