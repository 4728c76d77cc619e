#pragma once

#include "codes/catalogue_list.h"

// The commands that change the catalogue. Each asks first.
namespace velmar::codes {

/// Stores the detail row with the panel's codes and dates, as not yet sent. False when the user declines.
bool save_drug(const Catalogue& catalogue, CatalogueList& list, const PanelTexts& panel);
/// Appends an empty row to the list alone, and gives its record number.
std::optional<std::int64_t> add_drug(const Catalogue& catalogue, CatalogueList& list);

enum class Removal {
    declined,
    /// The row had been sent: its flag is now D, which the next save stores.
    cancelled,
    /// The list is out of date.
    deleted
};
Removal delete_drug(const Catalogue& catalogue, CatalogueList& list, std::int64_t record);

/// Gives the drugs without a TMT code the one linked to their 24-digit code, and says how many those were.
std::optional<std::int64_t> map_ndc24_to_tmt(const Catalogue& catalogue);
/// Deletes every row, whatever its source. False when the user declines.
bool empty_catalogue(const Catalogue& catalogue);

}  // namespace velmar::codes
