#pragma once

#include <string>

#include <shapefil.h>

namespace velmar {

/// A shapelib table whose file is a string. So it can be a member of an archive, and paths and failing disks are
/// left to files.h: shapelib opens no Thai path on Windows and does not report a failure at closing.
class DbfFile {
public:
    /// A new table, marked as being in the Thai code page.
    DbfFile();
    /// The handle is null when the bytes are no table.
    explicit DbfFile(std::string bytes);
    ~DbfFile();
    DbfFile(const DbfFile&) = delete;
    DbfFile& operator=(const DbfFile&) = delete;

    DBFHandle handle() const { return handle_; }
    const std::string& bytes() const { return bytes_; }
    /// Completes the file and gives it away.
    std::string close();

private:
    static SAHooks hooks();
    std::string name();

    std::string bytes_;
    std::size_t position_ = 0;
    DBFHandle handle_ = nullptr;
};

}  // namespace velmar
