#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/files.h"
#include "platform/table.h"

// xBase tables (.dbf) in the Thai code page. For whole tables and queries see table_files.h.
namespace velmar {

class DbfFile;

/// A damaged table is an Error of the constructor.
class DbfReader {
public:
    explicit DbfReader(const Path& file);
    /// For a member of an archive; `name` is for the messages.
    DbfReader(std::string bytes, const std::string& name);
    ~DbfReader();

    /// Named in lower case. A logical field is a number, 1 or 0. Memo fields lie in another file and are left out.
    const Fields& fields() const { return fields_; }
    /// The next row that is not marked as deleted. A blank number is null.
    std::optional<Values> next();

private:
    struct Column {
        char type;
        std::size_t offset;
        std::size_t width;
    };

    std::unique_ptr<DbfFile> file_;
    Fields fields_;
    std::vector<Column> columns_;
    int record_ = 0;
};

/// Hands each row to its argument, and the same rows whenever it is called.
using RowSource = std::function<void(const std::function<void(const Values&)>&)>;

/// A table in the 2.x layout, with its names in upper case, cut to 10 characters and kept distinct.
/// A field grows where its values need more than its width, and becomes text where they are not of its type; a
/// date-time is the text yyyymmddhhmmss. A text of more than 255 characters is an Error.
std::string dbf_bytes(const Fields& fields, const RowSource& rows);

}  // namespace velmar
