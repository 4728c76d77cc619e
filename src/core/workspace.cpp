/*
 * Attaches files of stored tables to the in-memory database and detaches them once they are
 * unused. Holders share an Attachment by shared_ptr, and the workspace's list keeps one reference
 * more, so a use count of 1 means no holder is left. A dying holder triggers detach_unused, and so
 * does each request for an attachment. The unit store is a holder that the workspace keeps itself.
 */
#include "core/workspace.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/texts.h"

namespace velmar {

StoredTables::StoredTables(Workspace& workspace, const Path& file, Access access)
    : workspace_(workspace), attachment_(workspace.attachment_of(file, access)) {}

StoredTables::~StoredTables() {
    // The own reference goes first; otherwise the sweep would still count it and leave the file
    // attached.
    attachment_.reset();
    workspace_.detach_unused();
}

TableName StoredTables::table(std::string_view name) const {
    return {std::string(name), attachment_->schema};
}

bool StoredTables::has(std::string_view name) const {
    return workspace_.has_table(table(name));
}

// The closing rowid settles ties, so the order is repeatable: sorting by pid gives ORDER BY pid,
// rowid, and no order gives ORDER BY rowid.
std::string Selection::query(std::string_view other_columns) const {
    return fmt::format("SELECT {} FROM {} WHERE {} ORDER BY {}{}rowid", other_columns.empty() ? columns : other_columns,
                       table, condition, quote_names(order), order.empty() ? "" : ", ");
}

Workspace::~Workspace() {
    // The store's destructor calls back into this workspace, so it runs while all members still
    // stand.
    store_.reset();
}

void Workspace::close_all() {
    missing_.clear();
    close_store();
    for (const std::string& table : tables()) {
        drop_table(table);
    }
    // Gives the pages of the closed tables back to the system.
    execute("VACUUM");
}

void Workspace::note_missing(const std::string& file, std::string why) {
    missing_[lower(file)] = {file, std::move(why)};
}

Error Workspace::missing_table(const std::string& table) {
    const auto noted = missing_.find(lower(table));
    const Message told = core_texts::table_missing(noted == missing_.end() ? table : noted->second.file);
    return Error(noted == missing_.end() ? told.text : told.text + "\n" + noted->second.why, told.title);
}

// The result refers to store_ itself and is void after the next open_store, close_store or
// close_all.
const StoredTables& Workspace::open_store(const Path& file, Access access) {
    close_store();
    return store_.emplace(*this, file, access);
}

void Workspace::close_store() {
    store_.reset();
}

bool Workspace::is_open(std::string_view table) {
    return has_table(table) || (store_ && store_->has(table));
}

std::shared_ptr<Workspace::Watcher> Workspace::watch(Watcher watcher) {
    std::erase_if(watchers_, [](const auto& each) { return each.expired(); });
    auto kept = std::make_shared<Watcher>(std::move(watcher));
    watchers_.push_back(kept);
    return kept;
}

void Workspace::table_gone(const TableName& table) {
    // Loops over a copy, because a watcher may call watch, which changes the list.
    for (const auto& each : std::vector(watchers_)) {
        if (const auto watcher = each.lock()) {
            (*watcher)(table);
        }
    }
}

// A file is attached only once: a second attachment would lock the first one out.
std::shared_ptr<Workspace::Attachment> Workspace::attachment_of(const Path& file, Access access) {
    detach_unused();
    const auto found = std::ranges::find(attachments_, file, [](const auto& each) { return each->file; });
    if (found == attachments_.end()) {
        if (access == Access::write) {
            make_folder(file.parent_path());
        }
        const std::string schema = fmt::format("file{}", ++attachments_made_);
        attach(file, schema, access);
        return attachments_.emplace_back(std::make_shared<Attachment>(Attachment{file, schema, access}));
    }
    Attachment& attachment = **found;
    if (access == Access::write && attachment.access == Access::read) {
        // Reattached under the same schema name, so table names that earlier holders gave out
        // still fit.
        detach(attachment.schema);
        attach(file, attachment.schema, access);
        attachment.access = access;
    }
    return *found;
}

// Runs inside destructors, so no Error may leave it.
void Workspace::detach_unused() noexcept {
    attachments_.remove_if([this](const std::shared_ptr<Attachment>& attachment) {
        try {
            if (attachment.use_count() == 1) {
                detach(attachment->schema);
                return true;
            }
        } catch (const Error&) {
            // A transaction still uses the file; a later call finds it free.
        }
        return false;
    });
}

}  // namespace velmar
