#pragma once

#include "core/context.h"

namespace velmar::codes {

/// Adds health units to `l_pcucode`, from a release of the list or by hand. A known unit is never changed.
/// It works on a list of its own (pcucode, name, n_prov, prov, new), whose rows are named by their record number.
class UnitImport {
public:
    struct Counts {
        std::int64_t lines = 0;
        std::int64_t new_units = 0;
    };

    /// Closes every table and lists every known unit.
    explicit UnitImport(Context& context);

    /// The rows that the last file or search left in view.
    const Selection& shown() const { return shown_; }
    /// By name.
    Strings provinces() const;

    /// Appends the units that the list lacks and shows the new ones. An archive without a text file is told and gives
    /// nothing; a file that is no unit list is an Error.
    std::optional<Counts> read(const Path& file);
    /// Appends an empty row, brings it into view and gives its record number.
    std::int64_t add();
    /// Sets the row's province, code and name, from the name.
    void set_province(std::int64_t record, std::string_view name);
    /// Shows the units whose name contains the text, letter case included; none for an empty text.
    void search(std::string_view typed);
    void save();

private:
    void append(std::string_view source, bool is_new, std::string_view condition);

    Context& context_;
    Selection shown_;
    bool has_read_release_ = false;
};

}  // namespace velmar::codes
