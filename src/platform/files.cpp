#include "platform/files.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <random>
#include <utility>

#include <fmt/format.h>

#include "platform/error.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/texts.h"

namespace velmar {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view draft_ending = ".part";
constexpr std::size_t suffix_length = 8;
/// A library that writes a draft itself may write it beside it first, under a suffix of six letters and digits.
constexpr std::size_t library_suffix_length = 6;
/// A draft that is being written changes every few seconds.
constexpr auto abandoned_after = std::chrono::seconds(30);

std::string unique_suffix() {
    std::random_device random;
    return fmt::format("{:0{}x}", random(), suffix_length);
}

bool ends_with_suffix(std::string_view name, std::size_t length, bool (*is_suffix_char)(char)) {
    return name.size() > length + 1 && name[name.size() - length - 1] == '.' &&
           std::all_of(name.end() - static_cast<std::ptrdiff_t>(length), name.end(), is_suffix_char);
}

/// <name>.<8 hexadecimal digits>.part, perhaps followed by .<6 letters or digits>.
bool is_draft_name(std::string_view name) {
    const auto is_hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    const auto is_letter_or_digit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    if (ends_with_suffix(name, library_suffix_length, is_letter_or_digit)) {
        name.remove_suffix(library_suffix_length + 1);
    }
    if (!name.ends_with(draft_ending)) {
        return false;
    }
    name.remove_suffix(draft_ending.size());
    return ends_with_suffix(name, suffix_length, is_hex);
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

/// Removes what SafeFiles of a program that was killed left in the folder: drafts, and the library's drafts of drafts,
/// that nothing has written to for half a minute. A draft that is being written is left alone.
void remove_abandoned_drafts(const Path& folder) {
    const auto now = fs::file_time_type::clock::now();
    for (const Path& file : files_in(folder)) {
        std::error_code ignored;
        if (is_draft_name(to_text(file.filename()))) {
            const auto written = fs::last_write_time(file, ignored);
            if (!ignored && now - written > abandoned_after) {
                fs::remove(file, ignored);
            }
        }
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

SafeFile::SafeFile(Path path) : path_(std::move(path)), draft_(path_) {
    draft_ += fmt::format(".{}{}", unique_suffix(), draft_ending);
}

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
    if (stream_ == nullptr) {
        stream_ = open_stream(draft_, file_exists(draft_) ? FileMode::update : FileMode::write);
    }
    if (stream_ == nullptr || !flush_to_disk(stream_) || std::fclose(std::exchange(stream_, nullptr)) != 0) {
        throw Error(platform_texts::cannot_write(path_));
    }
    std::error_code failure;
    fs::rename(draft_, path_, failure);
    if (failure) {
        throw Error(platform_texts::cannot_write(path_));
    }
    flush_folder(path_.parent_path());
    remove_abandoned_drafts(path_.parent_path());
}

TemporaryFolder::TemporaryFolder() : TemporaryFolder(system_temporary_folder()) {}

TemporaryFolder::TemporaryFolder(const Path& parent) : path_(parent / ("velmar-" + unique_suffix())) {
    make_folder(parent);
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
