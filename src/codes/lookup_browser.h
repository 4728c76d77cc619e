#pragma once

#include "core/context.h"

namespace velmar::codes {

/// Browses the lists of `l_lookup`, each of which is the result of a stored query.
class LookupBrowser {
public:
    /// Closes every table.
    explicit LookupBrowser(Context& context);

    static Selection lists() { return {"l_lookup"}; }
    /// Ends any search and restriction. When the query fails, no list is shown.
    void show_list(const Row& list);

    // Each search starts from the whole list.

    /// An empty text finds every row.
    void search_code(std::string_view typed);
    /// An empty text finds no row.
    void search_text(std::string_view typed);
    /// Restricts a list of diagnoses or procedures to Thai traditional medicine. A search result stays as it is.
    void restrict_to_traditional(bool restricted);

    const std::optional<Selection>& shown() const { return shown_; }
    /// The whole list, with its restriction and without any search.
    void export_list();

private:
    void search(std::string_view condition, std::string_view typed);

    Context& context_;
    std::string ntable_;
    Selection whole_;
    std::optional<Selection> shown_;
    bool shows_search_ = false;
};

}  // namespace velmar::codes
