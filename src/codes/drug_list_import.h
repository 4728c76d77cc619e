#pragma once

#include "core/context.h"

namespace velmar::codes {

/// Replaces `l_druglist`, the 24-digit drug codes, by a new release: first read and shown, then received.
class DrugListImport {
public:
    /// Closes every table.
    explicit DrugListImport(Context& context);

    /// Gives the preview: the lines that have a code. An archive without a text file is told and gives nothing, and
    /// a file that is no drug list is an Error; the file read before then stays the one to receive.
    std::optional<Selection> read(const Path& file);
    /// All or nothing. Does nothing until a file has been read.
    void receive();

private:
    Context& context_;
};

}  // namespace velmar::codes
