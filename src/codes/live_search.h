#pragma once

#include "codes/stored_list.h"

// The search that the drug searches and the drug-code pickers run at every keystroke.
namespace velmar::codes {

enum class Match {
    /// As typed.
    begins_with,
    /// Anywhere in the field, in any letter case.
    contains,
    /// Anywhere in the field as it is stored, once the typed text is in upper case.
    contains_upper_case,
};

struct Filter {
    std::string field;
    Match match;
    std::string typed;
};

class LiveSearch {
public:
    /// `list` is a table of the lookup folder.
    LiveSearch(Context& context, std::string_view list);

    /// The rows, in stored order, that meet every filter in which something is typed. With none filled there is no
    /// result at all, never the whole list.
    std::optional<Selection> sh_list(const std::vector<Filter>& filters) const;
    /// The distinct values of a field, ascending.
    Strings choices(std::string_view field) const;

private:
    Workspace& workspace_;
    StoredList list_;
};

}  // namespace velmar::codes
