#include "platform/files.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <random>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "platform/error.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/texts.h"

namespace velmar {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view draft_ending = ".part";
constexpr std::string_view folder_beginning = "velmar-";
constexpr std::size_t suffix_length = 8;
/// A library that writes a draft itself may write it beside it first, under a suffix of six letters and digits.
constexpr std::size_t library_suffix_length = 6;
/// Earlier versions did not name the copy that wrote a draft or made a folder. What they left is taken once nothing
/// has touched it for long.
constexpr auto unknown_maker_gone_after = std::chrono::hours(1);

std::string unique_suffix() {
    std::random_device random;
    return fmt::format("{:0{}x}", random(), suffix_length);
}

bool ends_with_suffix(std::string_view name, std::size_t length, bool (*is_suffix_char)(char), char separator = '.') {
    return name.size() > length + 1 && name[name.size() - length - 1] == separator &&
           std::all_of(name.end() - static_cast<std::ptrdiff_t>(length), name.end(), is_suffix_char);
}

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

/// <name>.<copy>.<8 hexadecimal digits>.part, perhaps followed by .<6 letters or digits>; earlier versions wrote
/// <name>.<8 hexadecimal digits>.part. Gives the copy, for an earlier version's the end of its name (empty, or an
/// extension such as "txt") that names no copy, or none for another name.
std::optional<std::string> draft_maker(std::string_view name) {
    const auto is_letter_or_digit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    if (ends_with_suffix(name, library_suffix_length, is_letter_or_digit)) {
        name.remove_suffix(library_suffix_length + 1);
    }
    if (!name.ends_with(draft_ending)) {
        return std::nullopt;
    }
    name.remove_suffix(draft_ending.size());
    if (!ends_with_suffix(name, suffix_length, is_hex)) {
        return std::nullopt;
    }
    name.remove_suffix(suffix_length + 1);
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? "" : name.substr(dot + 1));
}

/// velmar-<copy>-<8 hexadecimal digits>; earlier versions made velmar-<8 hexadecimal digits>. Gives the copy as
/// draft_maker does.
std::optional<std::string> folder_maker(std::string_view name) {
    if (!name.starts_with(folder_beginning)) {
        return std::nullopt;
    }
    name.remove_prefix(folder_beginning.size());
    if (name.size() == suffix_length && std::ranges::all_of(name, is_hex)) {
        return std::string();
    }
    if (!ends_with_suffix(name, suffix_length, is_hex, '-')) {
        return std::nullopt;
    }
    name.remove_suffix(suffix_length + 1);
    return std::string(name);
}

/// The last time that anything in or under `path` was written; now when that cannot be told.
fs::file_time_type last_written(const Path& path) {
    std::error_code ignored;
    fs::file_time_type last = fs::last_write_time(path, ignored);
    if (!fs::is_directory(path, ignored)) {
        return last;
    }
    // Another program may be taking the folder away meanwhile.
    std::error_code failure;
    for (fs::recursive_directory_iterator entry(path, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        last = std::max(last, fs::last_write_time(entry->path(), ignored));
    }
    return failure ? fs::file_time_type::clock::now() : last;
}

/// Whether the copy that made it has ended. A copy that is still running keeps all it made, however old.
bool maker_gone(const Path& path, std::string_view copy) {
    switch (copy_state(copy)) {
    case CopyState::running: return false;
    case CopyState::ended: return true;
    case CopyState::unknown: break;
    }
    return fs::file_time_type::clock::now() - last_written(path) > unknown_maker_gone_after;
}

std::vector<Path> entries_of(const Path& folder, bool (*wanted)(const Path&)) {
    std::vector<Path> paths;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        if (wanted(entry.path())) {
            paths.push_back(entry.path());
        }
    }
    std::ranges::sort(paths);
    return paths;
}

Path system_temporary_folder() {
    std::error_code ignored;
    return fs::temp_directory_path(ignored);
}

/// Removes the entries that `maker` reads as made by a copy of the program which has ended.
void remove_abandoned(const std::vector<Path>& entries, std::optional<std::string> (*maker)(std::string_view)) {
    for (const Path& entry : entries) {
        const std::optional<std::string> copy = maker(to_text(entry.filename()));
        std::error_code ignored;
        if (copy && maker_gone(entry, *copy)) {
            fs::remove_all(entry, ignored);
        }
    }
}

/// Removes the drafts, and the library's drafts of drafts, that copies of the program which have ended left in the
/// folder when they were killed.
void remove_abandoned_drafts(const Path& folder) {
    remove_abandoned(files_in(folder), draft_maker);
}

/// After files took their names in the folder: the names reach the disk, and killed copies' drafts go.
void settle_folder(const Path& folder) {
    flush_folder(folder);
    remove_abandoned_drafts(folder);
}

Path draft_name(const Path& path) {
    Path draft = path;
    return draft += fmt::format(".{}.{}{}", this_copy(), unique_suffix(), draft_ending);
}

/// Renames, and tells the real cause when it fails.
void rename_draft(const Path& draft, const Path& path) {
    std::error_code failure;
    fs::rename(draft, path, failure);
    if (failure) {
        throw Error(file_exists(draft) ? platform_texts::cannot_write(path) : platform_texts::draft_taken_away(path));
    }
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

std::vector<Path> files_in(const Path& folder) {
    return entries_of(folder, file_exists);
}

std::vector<Path> folders_in(const Path& folder) {
    return entries_of(folder, folder_exists);
}

void make_folder(const Path& folder) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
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

SafeFile::SafeFile(Path path) : path_(std::move(path)), draft_(draft_name(path_)) {}

SafeFile::~SafeFile() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
    }
    std::error_code ignored;
    fs::remove(draft_, ignored);
}

void SafeFile::write(std::string_view bytes) {
    if (stream_ == nullptr) {
        stream_ = open_stream(draft_, FileMode::write);
    }
    if (stream_ == nullptr || (!bytes.empty() && std::fwrite(bytes.data(), bytes.size(), 1, stream_) != 1)) {
        throw Error(platform_texts::cannot_write(path_));
    }
}

void SafeFile::commit() {
    finish();
    rename_draft(draft_, path_);
    settle_folder(path_.parent_path());
}

void SafeFile::finish() {
    if (finished_) {
        return;
    }
    if (stream_ == nullptr) {
        stream_ = open_stream(draft_, file_exists(draft_) ? FileMode::update : FileMode::write);
    }
    if (stream_ == nullptr || !flush_to_disk(stream_) || std::fclose(std::exchange(stream_, nullptr)) != 0) {
        throw Error(platform_texts::cannot_write(path_));
    }
    finished_ = true;
}

SafeFile& SafeFileSet::add(Path path) {
    if (!files_.empty()) {
        files_.back().finish();
    }
    return files_.emplace_back(std::move(path));
}

void SafeFileSet::commit() {
    std::ranges::for_each(files_, &SafeFile::finish);
    std::vector<Placed> placed;
    try {
        for (const SafeFile& file : files_) {
            place(file, placed);
        }
    } catch (const Error&) {
        put_back(placed);
        throw;
    }
    std::set<Path> folders;
    for (const Placed& file : placed) {
        std::error_code ignored;
        if (!file.earlier.empty()) {
            fs::remove(file.earlier, ignored);
        }
        folders.insert(file.path.parent_path());
    }
    std::ranges::for_each(folders, settle_folder);
}

void SafeFileSet::place(const SafeFile& file, std::vector<Placed>& placed) {
    const Path earlier = file_exists(file.path_) ? draft_name(file.path_) : Path();
    std::error_code failure;
    if (!earlier.empty()) {
        fs::rename(file.path_, earlier, failure);
    }
    if (failure) {
        throw Error(platform_texts::cannot_write(file.path_));
    }
    placed.push_back({file.path_, earlier, false});
    rename_draft(file.draft_, file.path_);
    placed.back().is_new = true;
}

void SafeFileSet::put_back(const std::vector<Placed>& placed) noexcept {
    // The last first, as a name may stand twice in a set.
    for (std::size_t index = placed.size(); index-- > 0;) {
        const Placed& file = placed[index];
        std::error_code ignored;
        if (!file.earlier.empty()) {
            fs::rename(file.earlier, file.path, ignored);
        } else if (file.is_new) {
            fs::remove(file.path, ignored);
        }
    }
}

void remove_abandoned_folders(const Path& parent) {
    remove_abandoned(folders_in(parent), folder_maker);
}

Path private_temporary_folders() {
    Path folder = system_drive() / "temp";
    make_folder(folder);
    return folder;
}

TemporaryFolder::TemporaryFolder() : TemporaryFolder(system_temporary_folder()) {}

TemporaryFolder::TemporaryFolder(const Path& parent)
    : path_(parent / fmt::format("{}{}-{}", folder_beginning, this_copy(), unique_suffix())) {
    make_folder(parent);
    remove_abandoned_folders(parent);
    std::error_code ignored;
    if (!fs::create_directory(path_, ignored)) {
        throw Error(platform_texts::cannot_make_folder(path_));
    }
    fs::permissions(path_, fs::perms::owner_all, ignored);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace velmar
