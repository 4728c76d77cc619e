#pragma once

#include "core/context.h"

// The field structures of the older file sets, by the year of their standard.
namespace velmar::codes {

struct StructureSet {
    /// The table of `flowdata` that lists the set's files.
    std::string table_list;
    Folder folder;
    /// Oldest first; each is a folder below `folder`.
    Strings years;
    /// The set grew over the years, so a file that a year lacks is no failure: the structure opened last stands in.
    bool has_gaps;
};

extern const StructureSet structures_21;
extern const StructureSet structures_12;

/// Opens the list of the set's files.
std::optional<Selection> open_table_list(Context& context, const StructureSet& set);
std::optional<Selection> open_structure(Context& context, const StructureSet& set, std::string_view table,
                                        std::string_view year);

}  // namespace velmar::codes
