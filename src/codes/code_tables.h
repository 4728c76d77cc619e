#pragma once

#include "core/context.h"

namespace velmar::codes {

/// The coded fields of the 43 files and their codes, from `l_lookcode`.
class CodeTables {
public:
    /// Closes every table.
    explicit CodeTables(Context& context);

    /// Ascending.
    Strings files() const;

    // Each row of these has tabname, fieldname and caption, the field's meaning.

    /// The fields that have a meaning.
    static Selection fields();
    static Selection fields_of(std::string_view file);

    void show_codes(std::string_view file, std::string_view field);
    /// Narrows the codes to those with the text in code or names, in any letter case; to none for an empty text.
    void search(std::string_view typed);
    /// Nothing until a field has been chosen.
    const std::optional<Selection>& shown() const { return shown_; }
    void export_shown();

private:
    void add_meanings(const std::string& file);

    Context& context_;
    std::optional<Selection> shown_;
};

}  // namespace velmar::codes
