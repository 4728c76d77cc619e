/*
 * Builds zip archives with libzip, which merely notes what is added and does the reading, packing
 * and writing inside zip_close. The sources given to a ZipWriter therefore run during commit, and
 * their Stream objects must live until then. The library works on the draft of a SafeFile, and the
 * draft takes the archive's place only when that file is committed after a successful close.
 * add_to_zip goes the same way with a copy of the present archive.
 */
#include <algorithm>
#include <exception>
#include <utility>

#include <zip.h>

#include "platform/error.h"
#include "platform/text.h"
#include "platform/texts.h"
#include "platform/zip.h"

namespace velmar {
namespace {

constexpr zip_uint32_t fast_deflate = 2;

/// The draft is there from the start: new for a new archive, or a copy of the earlier one to change.
zip_t* open_draft(const SafeFile& file, const Path& path, bool is_new) {
    // ZIP_TRUNCATE disregards what the draft holds; with flags 0 it must already be a readable
    // archive, and its members are kept.
    zip_t* archive = zip_open(to_text(file.draft()).c_str(), is_new ? ZIP_CREATE | ZIP_TRUNCATE : 0, nullptr);
    if (archive == nullptr) {
        throw Error(platform_texts::cannot_write(path));
    }
    return archive;
}

void add_member(zip_t* archive, const Path& path, const std::string& name, zip_source_t* source) {
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive takes over a source only when adding it succeeds, so after a failure it must
        // be freed here.
        zip_source_free(source);
        throw Error(platform_texts::cannot_write(path));
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, fast_deflate);
}

zip_source_t* file_source(zip_t* archive, const Path& file) {
    if (!file_exists(file)) {
        throw Error(platform_texts::no_such_file(file));
    }
    zip_source_t* source = zip_source_file(archive, to_text(file).c_str(), 0, -1);
    if (source == nullptr) {
        throw Error(platform_texts::cannot_read(file));
    }
    return source;
}

/// The library frees an archive only when it could write it.
bool write_out(std::unique_ptr<zip_t, void (*)(zip_t*)>& archive) {
    // After a success the pointer must let go, or its deleter would discard a freed archive. After
    // a failure the && stops before that, and the deleter still cleans up.
    return zip_close(archive.get()) == 0 && archive.release() != nullptr;
}

}  // namespace

/// Feeds the library from a BlockSource. An exception must not pass through C code, so it waits in `failure`.
struct ZipWriter::Stream {
    static zip_int64_t answer(void* self, void* data, zip_uint64_t size, zip_source_cmd_t command) {
        auto& stream = *static_cast<Stream*>(self);
        switch (command) {
        case ZIP_SOURCE_READ: return stream.read(static_cast<char*>(data), size);
        case ZIP_SOURCE_STAT: return stream.describe(*static_cast<zip_stat_t*>(data));
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&stream.error, data, size);
        // Promises reading from front to back without seeking, as a BlockSource cannot go back.
        case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_READABLE;
        default: return 0;
        }
    }

    // Hands out at most `size` bytes of the current block: one of 10 bytes, asked for 4 at a time,
    // gives 4, 4 and 2, and the next call fetches. After the source's empty block the result is 0,
    // which the library takes as the end.
    zip_int64_t read(char* data, std::size_t size) {
        try {
            if (unread.empty() && source) {
                fetch();
            }
        } catch (...) {
            failure = std::current_exception();
            zip_error_set(&error, ZIP_ER_READ, 0);
            return -1;
        }
        const std::size_t copied = unread.copy(data, size);
        unread.remove_prefix(copied);
        return static_cast<zip_int64_t>(copied);
    }

    void fetch() {
        std::string next = source();
        block.swap(next);
        unread = block;
        total += block.size();
        if (block.empty()) {
            // Besides ending the calls, this lets `describe` state the exact total.
            source = nullptr;
        }
    }

    /// A member of unknown size would get a Zip64 header, which older unpackers refuse. So this states the size so
    /// far: the library asks again at the end.
    zip_int64_t describe(zip_stat_t& facts) const {
        // Blocks of 5 and 3 bytes are stated as 1 before the first read and as 8 at the end; 0 is
        // stated only once the member is known to be empty.
        facts.size = source ? std::max<std::uint64_t>(total, 1) : total;
        facts.valid |= ZIP_STAT_SIZE;
        return sizeof facts;
    }

    BlockSource source;
    std::string block;
    // Points into `block`, so it must be set anew whenever that changes.
    std::string_view unread;
    std::uint64_t total = 0;
    std::exception_ptr failure;
    zip_error_t error{};
};

// The order of the members matters: the draft exists before it is opened, and on destruction the
// archive goes before the streams to which it holds pointers.
ZipWriter::ZipWriter(const Path& archive, SafeFile::Earlier earlier)
    : path_(archive), file_(archive, earlier), archive_(open_draft(file_, archive, true), zip_discard) {}

ZipWriter::~ZipWriter() = default;

void ZipWriter::add(const std::string& name, std::string bytes) {
    // The first call gives all bytes and leaves an empty string behind, so the second call ends
    // the member.
    add_stream(name, [bytes = std::move(bytes)]() mutable { return std::exchange(bytes, {}); });
}

void ZipWriter::add_stream(const std::string& name, BlockSource source) {
    // The library keeps this address, so each Stream has an allocation of its own that stays put
    // when the vector grows.
    Stream& stream = *streams_.emplace_back(std::make_unique<Stream>());
    stream.source = std::move(source);
    add_member(archive_.get(), path_, name, zip_source_function(archive_.get(), Stream::answer, &stream));
}

void ZipWriter::commit() {
    if (zip_get_num_entries(archive_.get(), 0) == 0) {
        // The library writes no file for an archive without members, which is just this end record.
        file_.write("PK\5\6" + std::string(18, '\0'));
    } else if (!write_out(archive_)) {
        // A source that threw shows up as a failed write; its own exception tells more, so it goes
        // first.
        const auto failed = std::ranges::find_if(streams_, [](const auto& each) { return each->failure != nullptr; });
        if (failed != streams_.end()) {
            std::rethrow_exception((*failed)->failure);
        }
        throw Error(platform_texts::cannot_write(path_));
    }
    file_.commit();
}

void add_to_zip(const Path& archive, const Path& file) {
    SafeFile result(archive);
    std::vector<ZipMember> members;
    if (file_exists(archive)) {
        // The list is copied and the temporary reader closes the archive at the end of this
        // statement, before the file is copied or replaced.
        members = ZipReader(archive).members();
        std::error_code failure;
        if (!std::filesystem::copy_file(archive, result.draft(), std::filesystem::copy_options::overwrite_existing,
                                        failure)) {
            throw Error(platform_texts::cannot_write(archive));
        }
    }
    std::unique_ptr<zip_t, void (*)(zip_t*)> draft(open_draft(result, archive, members.empty()), zip_discard);
    const std::string name = to_text(file.filename());
    // Deleting only marks a member until the archive is written, so the remaining indices still
    // fit. ZIP_FL_OVERWRITE alone would miss a name in other letter case.
    for (const ZipMember& member : members) {
        if (equals_ignoring_case(member.name, name)) {
            zip_delete(draft.get(), member.index);
        }
    }
    add_member(draft.get(), archive, name, file_source(draft.get(), file));
    if (!write_out(draft)) {
        throw Error(platform_texts::cannot_write(archive));
    }
    result.commit();
}

}  // namespace velmar
