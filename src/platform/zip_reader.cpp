#include <algorithm>

#include <zip.h>

#include "platform/error.h"
#include "platform/text.h"
#include "platform/texts.h"
#include "platform/thai_code_page.h"
#include "platform/zip.h"

namespace velmar {
namespace {

constexpr std::size_t block_size = 1 << 18;

/// An archive that was cut short has lost its directory, but still begins as one.
bool begins_as_zip(const Path& path) {
    return read_file(path).starts_with("PK\3\4");
}

std::string open_failure(const Path& path, int code) {
    switch (code) {
    case ZIP_ER_OPEN:
    case ZIP_ER_READ: return platform_texts::cannot_read(path);
    case ZIP_ER_NOZIP: return begins_as_zip(path) ? platform_texts::zip_damaged(path) : platform_texts::not_a_zip(path);
    default: return platform_texts::zip_damaged(path);
    }
}

zip_t* open_archive(const Path& path) {
    if (!file_exists(path)) {
        throw Error(platform_texts::no_such_file(path));
    }
    int code = 0;
    zip_t* archive = zip_open(to_text(path).c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) {
        throw Error(open_failure(path, code));
    }
    return archive;
}

std::string read_failure(const Path& path, const ZipMember& member, const zip_error_t* error) {
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_CRC: return platform_texts::zip_wrong_checksum(path, member.name);
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_COMPNOTSUPP: return platform_texts::zip_not_supported(path);
    default: return platform_texts::zip_damaged(path);
    }
}

/// A name that the archive marks as UTF-8, with the flag or a field of its own, comes back unchanged when it is read as
/// the standard says, since only an unmarked name is taken to be in the old DOS code page.
bool is_marked_utf8(zip_t* archive, std::uint64_t index, std::string_view raw) {
    const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
    return !is_ascii(raw) && strict != nullptr && raw == strict;
}

/// Every entry, folders too. Packers on Thai Windows write names in the Thai code page without a mark, and some write
/// backslashes. The unmarked names of an archive are judged together, as a name alone is often short enough to read
/// as either.
std::vector<ZipMember> entries_of(zip_t* archive, const Path& path) {
    std::vector<ZipMember> entries(static_cast<std::size_t>(zip_get_num_entries(archive, 0)));
    std::vector<bool> marked(entries.size());
    std::string unmarked;
    for (std::uint64_t index = 0; index < entries.size(); ++index) {
        zip_stat_t entry;
        if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &entry) != 0) {
            throw Error(platform_texts::zip_damaged(path));
        }
        entries[index] = {entry.name, "", entry.size, index};
        marked[index] = is_marked_utf8(archive, index, entries[index].name);
        if (!marked[index]) {
            unmarked += entries[index].name + '\n';
        }
    }
    const bool code_page = encoding_by_thai(unmarked) == Encoding::thai_code_page;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        std::string& name = entries[index].name;
        name = replace_all(code_page && !marked[index] ? from_thai_code_page(name) : repair_utf8(name), "\\", "/");
        entries[index].base_name = split(name, '/').back();
    }
    return entries;
}

/// Judged by the rules of Windows too, where ":" names a drive and ".. " is "..".
bool leaves_folder(std::string_view name) {
    const auto goes_up = [](const std::string& step) {
        return step != "." && !step.empty() && step.find_first_not_of(". ") == std::string::npos;
    };
    return name.starts_with('/') || contains(name, ":") || std::ranges::any_of(split(name, '/'), goes_up);
}

}  // namespace

ZipReader::ZipReader(const Path& archive) : path_(archive), archive_(open_archive(archive), zip_discard) {
    for (ZipMember& entry : entries_of(archive_.get(), path_)) {
        if (!entry.name.empty() && !entry.name.ends_with('/')) {
            members_.push_back(std::move(entry));
        }
    }
}

std::string ZipReader::read(const ZipMember& member) const {
    std::string bytes;
    read_blocks(member, [&bytes](std::string_view block) { bytes += block; });
    return bytes;
}

void ZipReader::read_blocks(const ZipMember& member, const std::function<void(std::string_view)>& take) const {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive_.get(), member.index, 0),
                                                                 zip_fclose);
    if (!file) {
        throw Error(read_failure(path_, member, zip_get_error(archive_.get())));
    }
    std::string block(block_size, '\0');
    std::uint64_t total = 0;
    while (const zip_int64_t size = zip_fread(file.get(), block.data(), block.size())) {
        if (size < 0) {
            throw Error(read_failure(path_, member, zip_file_get_error(file.get())));
        }
        total += static_cast<std::uint64_t>(size);
        if (total > member.size) {
            throw Error(platform_texts::zip_beyond_declared_size(path_, member.name));
        }
        take({block.data(), static_cast<std::size_t>(size)});
    }
    if (total != member.size) {
        throw Error(platform_texts::zip_damaged(path_));
    }
}

void ZipReader::extract_all(const Path& folder) const {
    for (const ZipMember& member : members_) {
        if (leaves_folder(member.name)) {
            throw Error(platform_texts::zip_name_leaves_folder(path_, member.name));
        }
    }
    make_folder(folder);
    SafeFileSet files;
    for (const ZipMember& member : members_) {
        const Path target = folder / to_path(member.name);
        make_folder(target.parent_path());
        SafeFile& file = files.add(target);
        read_blocks(member, [&file](std::string_view block) { file.write(block); });
    }
    files.commit();
}

}  // namespace velmar
