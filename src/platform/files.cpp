/*
 * Reads, lists and removes files and folders, and replaces files whole by way of drafts. A
 * SafeFile moves from open to finished to committed: bytes go to the draft, finish flushes and
 * closes it, and commit renames it under the folder's lock. That state tells the destructor
 * whether the draft is still its own to remove. SafeFileSet takes its files through the same
 * states but leaves the renames to drafts::place_all. Temporary folders carry the running copy in
 * their names, which folder_maker reads back when remove_abandoned_folders sweeps a parent.
 */
#include "platform/files.h"

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "platform/drafts.h"
#include "platform/error.h"
#include "platform/folder_clock.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/texts.h"

namespace velmar {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view folder_beginning = "velmar-";
constexpr std::size_t suffix_length = 8;

// Padded with zeros to a fixed length, so 255 gives "000000ff". folder_maker accepts just this
// lowercase form, so the two must change together.
std::string unique_suffix() {
    std::random_device random;
    return fmt::format("{:0{}x}", random(), suffix_length);
}

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

/// velmar-<copy>-<8 hexadecimal digits>; earlier versions made velmar-<8 hexadecimal digits>. Gives the copy, empty
/// for an earlier version's.
std::optional<std::string> folder_maker(std::string_view name) {
    if (!name.starts_with(folder_beginning)) {
        return std::nullopt;
    }
    name.remove_prefix(folder_beginning.size());
    if (name.size() == suffix_length && std::ranges::all_of(name, is_hex)) {
        return std::string();
    }
    // With "abc-0123abcd" left after the beginning, 12 characters, index 3 must be the dash and
    // "abc" is given. The suffix is counted from the end, so a copy may hold dashes itself; an
    // empty one is refused.
    if (name.size() <= suffix_length + 1 || name[name.size() - suffix_length - 1] != '-' ||
        !std::all_of(name.end() - static_cast<std::ptrdiff_t>(suffix_length), name.end(), is_hex)) {
        return std::nullopt;
    }
    name.remove_suffix(suffix_length + 1);
    return std::string(name);
}

std::vector<Path> entries_of(const Path& folder, bool (*wanted)(const Path&)) {
    std::vector<Path> paths;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        if (wanted(entry.path())) {
            paths.push_back(entry.path());
        }
    }
    // A directory is listed in no set order. Sorting also settles which entry find_ignoring_case
    // gives when several names differ only in case.
    std::ranges::sort(paths);
    return paths;
}

// Empty when the system's folder can't be told; make_folder then throws for it.
Path system_temporary_folder() {
    std::error_code ignored;
    return fs::temp_directory_path(ignored);
}

}  // namespace

Path to_path(std::string_view text) {
    return std::u8string(text.begin(), text.end());
}

std::string to_text(const Path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string folder_text(const Path& folder) {
    return to_text((folder / "").make_preferred());
}

bool file_exists(const Path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool folder_exists(const Path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

std::optional<Path> find_ignoring_case(const Path& folder, std::string_view name) {
    for (const Path& path : entries_of(folder, [](const Path&) { return true; })) {
        if (equals_ignoring_case(to_text(path.filename()), name)) {
            return path;
        }
    }
    return std::nullopt;
}

// An empty path, as parent_path gives for a bare file name, stands for the current folder. When
// the comparison on the disk fails, only equal spelling counts.
bool same_folder(const Path& one, const Path& other) {
    std::error_code ignored;
    return one == other || fs::equivalent(one.empty() ? Path(".") : one, other.empty() ? Path(".") : other, ignored);
}

std::vector<Path> files_in(const Path& folder) {
    return entries_of(folder, file_exists);
}

std::vector<Path> folders_in(const Path& folder) {
    return entries_of(folder, folder_exists);
}

void make_folder(const Path& folder) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // The folder's presence decides, not the error code: one that another program made meanwhile
    // is a success, a plain file of that name is not.
    if (!folder_exists(folder)) {
        throw Error(platform_texts::cannot_make_folder(folder));
    }
}

void remove_file(const Path& path) {
    std::error_code failure;
    fs::remove(path, failure);
    if (failure) {
        throw Error(platform_texts::cannot_remove(path));
    }
}

std::string read_file(const Path& path) {
    if (!file_exists(path)) {
        throw Error(platform_texts::no_such_file(path));
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(open_stream(path, FileMode::read), std::fclose);
    std::string bytes;
    std::array<char, 1 << 16> block;
    while (const std::size_t size = stream ? std::fread(block.data(), 1, block.size(), stream.get()) : 0) {
        bytes.append(block.data(), size);
    }
    // fread gives 0 at the end and on a failure alike, so ferror must tell them apart. A stream
    // that did not open skips the loop and ends here too.
    if (!stream || std::ferror(stream.get()) != 0) {
        throw Error(platform_texts::cannot_read(path));
    }
    return bytes;
}

void write_file(const Path& path, std::string_view bytes) {
    SafeFile file(path);
    file.write(bytes);
    file.commit();
}

// The draft is made from path_, as the parameter has been moved from by then; this needs path_
// declared before draft_.
SafeFile::SafeFile(Path path, Earlier earlier)
    : path_(std::move(path)), earlier_(earlier), draft_(drafts::make(path_)) {}

SafeFile::~SafeFile() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
    }
    if (state_ != State::committed) {
        std::error_code ignored;
        fs::remove(draft_, ignored);
    }
    drafts::release(draft_);
}

void SafeFile::write(std::string_view bytes) {
    if (state_ != State::open) {
        throw Error(platform_texts::written_after_commit(path_));
    }
    if (stream_ == nullptr) {
        stream_ = open_stream(draft_, FileMode::write);
    }
    // The bytes count as one item, so a partial write gives 0. An empty write would give 0 as well
    // and is therefore let through first.
    if (stream_ == nullptr || (!bytes.empty() && std::fwrite(bytes.data(), bytes.size(), 1, stream_) != 1)) {
        throw Error(platform_texts::cannot_write(path_));
    }
}

void SafeFile::commit() {
    // Before the lock, so that other copies don't wait while this draft is flushed.
    finish();
    const drafts::CommitLock lock({path_.parent_path()});
    drafts::step();
    switch (rename_file(draft_, path_, earlier_ == Earlier::replace)) {
    case Renaming::done: break;
    case Renaming::name_taken: throw Error(platform_texts::name_taken(path_));
    case Renaming::failed:
        throw Error(file_exists(draft_) ? platform_texts::cannot_write(path_)
                                        : platform_texts::draft_taken_away(path_));
    }
    // Set right after the rename, so that the destructor leaves the draft's name alone whatever
    // the later steps do.
    state_ = State::committed;
    drafts::release(draft_);
    drafts::step();
    flush_folder(path_.parent_path());
}

void SafeFile::finish() {
    if (state_ == State::committed) {
        throw Error(platform_texts::written_after_commit(path_));
    }
    if (state_ == State::finished) {
        return;
    }
    // There is no stream when a library wrote through draft(); the draft is opened here to be
    // flushed.
    if (stream_ == nullptr) {
        stream_ = open_stream(draft_, FileMode::update);
    }
    // stream_ is emptied before fclose reports, so the destructor can't close it twice. If the
    // flush fails, fclose is not reached and the destructor closes it.
    if (stream_ == nullptr || !flush_to_disk(stream_) || std::fclose(std::exchange(stream_, nullptr)) != 0) {
        throw Error(platform_texts::cannot_write(path_));
    }
    state_ = State::finished;
}

SafeFile& SafeFileSet::add(Path path) {
    if (!files_.empty()) {
        files_.back().finish();
    }
    for (auto file = files_.begin(); file != files_.end();) {
        // Taken before the splice, after which file belongs to replaced_ and would step through
        // that list. Adding a, b, a leaves b and the second a in files_; references to the first a
        // stay valid, and its draft goes with the set.
        const auto next = std::next(file);
        if (file->path_ == path) {
            replaced_.splice(replaced_.end(), files_, file);
        }
        file = next;
    }
    return files_.emplace_back(std::move(path));
}

void SafeFileSet::commit() {
    std::ranges::for_each(files_, &SafeFile::finish);
    std::set<Path> folders;
    std::vector<drafts::Placing> placings;
    for (const SafeFile& file : files_) {
        folders.insert(file.path_.parent_path());
        placings.push_back({file.path_, file.draft_});
    }
    const drafts::CommitLock lock(folders);
    bool kept = false;
    // Marking the files committed keeps their destructors from removing the drafts. After a
    // failure with kept false they stay finished, and the drafts go.
    const auto placed = [&] {
        for (SafeFile& file : files_) {
            file.state_ = SafeFile::State::committed;
            drafts::release(file.draft_);
        }
    };
    try {
        drafts::place_all(placings, kept);
    } catch (const Error&) {
        // The journal that stays needs the drafts to finish or undo the set.
        if (kept) {
            placed();
        }
        throw;
    }
    placed();
}

std::vector<std::string> clean_up_at_start() noexcept {
    std::vector<std::string> notices = drafts::settle_ended_copies();
    try {
        remove_abandoned_folders(private_temporary_folders());
    } catch (...) {
        // Told when a temporary folder is wanted.
    }
    return notices;
}

void remove_abandoned_folders(const Path& parent) noexcept try {
    FolderClock clock(parent);
    // The list is complete before the first removal, so removing folders doesn't disturb the walk.
    for (const Path& folder : folders_in(parent)) {
        const std::optional<std::string> copy = folder_maker(to_text(folder.filename()));
        if (!copy) {
            continue;
        }
        // A copy that is still running keeps all it made, however old.
        const CopyState state = copy_state(*copy);
        // The clock writes a probe into parent, so it is asked only when the copy's state is
        // unknown. Such a folder goes when untouched for over an hour: 61 minutes, not 59.
        if (state == CopyState::ended || (state == CopyState::unknown && clock.long_untouched(folder))) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }
} catch (...) {
    // Tried again at the next start.
}

Path private_temporary_folders() {
    Path folder = private_folder() / "temp";
    make_folder(folder);
    return folder;
}

TemporaryFolder::TemporaryFolder() : TemporaryFolder(system_temporary_folder()) {}

TemporaryFolder::TemporaryFolder(const Path& parent)
    : path_(parent / fmt::format("{}{}-{}", folder_beginning, this_copy(), unique_suffix())) {
    make_folder(parent);
    remove_abandoned_folders(parent);
    std::error_code ignored;
    // False also when the name already exists, so two objects never share a folder. The destructor
    // doesn't run after this throw, and the existing folder stays.
    if (!fs::create_directory(path_, ignored)) {
        throw Error(platform_texts::cannot_make_folder(path_));
    }
    fs::permissions(path_, fs::perms::owner_all, ignored);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // What can't be removed now is left to a later sweep of the same parent, which knows it by its
    // name.
    fs::remove_all(path_, ignored);
}

}  // namespace velmar
