#pragma once

#include "codes/catalogue.h"

// Each asks first. An import is all or nothing, and gives true when it has run.
namespace velmar::codes {

/// Adds each version of the approved list that the catalogue lacks. No stored row is changed.
bool import_approved_drugs(const Catalogue& catalogue);
/// Adds or overwrites one row per code. `browse` is given the sheet's rows as soon as they have been read.
bool import_unit_drugs(const Catalogue& catalogue, const std::function<void(const Selection&)>& browse);

/// Writes the ticked rows of `tmp_drug_map` that have a TMT code to the exchange workbook, and stamps them as sent.
void export_ticked_drugs(const Catalogue& catalogue);

}  // namespace velmar::codes
