/*
 * Makes shapelib read and write a string in memory through file hooks. The object's address
 * travels as the file name, the opening hook turns it back into a pointer, and this pointer is the
 * file that the other hooks receive. They share one position in the string, as with an ordinary
 * file.
 */
#include "platform/dbf_file.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace velmar {
namespace {

constexpr const char* thai_language_driver = "LDID/124";

DbfFile& file_of(SAFile file) {
    return *reinterpret_cast<DbfFile*>(file);
}

}  // namespace

DbfFile::DbfFile() {
    SAHooks access = hooks();
    handle_ = DBFCreateLL(name().c_str(), thai_language_driver, &access);
}

DbfFile::DbfFile(std::string bytes) : bytes_(std::move(bytes)) {
    SAHooks access = hooks();
    handle_ = DBFOpenLL(name().c_str(), "rb", &access);
}

DbfFile::~DbfFile() {
    DBFClose(handle_);
}

std::string DbfFile::close() {
    // Closing still writes pending data through the hooks, so it must come before the string is
    // given away. The null handle keeps the destructor from closing again.
    DBFClose(std::exchange(handle_, nullptr));
    return std::move(bytes_);
}

/// The file name is all that shapelib passes to the hook that opens it, so the name is this object's address.
std::string DbfFile::name() {
    return fmt::format("{}.dbf", static_cast<void*>(this));
}

SAHooks DbfFile::hooks() {
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = [](const char* name, const char*) -> SAFile {
        void* address = nullptr;
        // shapelib also looks for a .cpg file beside the table; refusing other endings makes it
        // count as absent. The prefix 0x is matched as text, and %p reads the digits behind it.
        if (!std::string_view(name).ends_with(".dbf") || std::sscanf(name, "0x%p", &address) != 1) {
            return nullptr;
        }
        static_cast<DbfFile*>(address)->position_ = 0;
        return static_cast<SAFile>(address);
    };
    hooks.FRead = [](void* data, SAOffset size, SAOffset count, SAFile file) -> SAOffset {
        DbfFile& self = file_of(file);
        // After a seek beyond the end nothing is copied, where std::string::copy would throw.
        const std::size_t start = std::min(self.position_, self.bytes_.size());
        const std::size_t copied = self.bytes_.copy(static_cast<char*>(data), size * count, start);
        self.position_ += copied;
        return size == 0 ? 0 : copied / size;
    };
    hooks.FWrite = [](auto* data, SAOffset size, SAOffset count, SAFile file) -> SAOffset {
        DbfFile& self = file_of(file);
        // Grows the string when needed and fills a gap before the position with zeros. Writing
        // inside it overwrites and keeps the length.
        self.bytes_.resize(std::max<std::size_t>(self.bytes_.size(), self.position_ + size * count));
        std::copy_n(static_cast<const char*>(data), size * count, self.bytes_.data() + self.position_);
        self.position_ += size * count;
        return count;
    };
    hooks.FSeek = [](SAFile file, SAOffset offset, int /*always from the start*/) -> SAOffset {
        file_of(file).position_ = offset;
        return 0;
    };
    hooks.FTell = [](SAFile file) -> SAOffset { return file_of(file).position_; };
    hooks.FFlush = hooks.FClose = [](SAFile) { return 0; };
    hooks.Remove = [](auto...) { return 0; };
    // The default hook prints to stderr. Here a failed opening shows in the null handle.
    hooks.Error = [](const char*) {};
    return hooks;
}

}  // namespace velmar
