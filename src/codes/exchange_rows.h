#pragma once

#include "codes/catalogue.h"
#include "codes/sheet.h"

// Between catalogue rows and the rows of the workbooks that the unit exchanges with สกส.
namespace velmar::codes {

/// The 21 items of the exchange standard, from `st_drugcat`. Nothing when that is missing, which is told.
std::optional<Fields> exchange_items(Context& context);

enum class Approval { ignored, read_into_d_send };

struct SheetDrugs {
    std::vector<Drug> drugs;
    /// Dates whose year (2400 or later) was taken for one of the Buddhist era.
    std::int64_t buddhist_dates = 0;
};

/// One drug for each row of the sheet. A missing column, or a cell of the wrong kind, is an Error.
SheetDrugs drugs_of_sheet(const Catalogue& catalogue, const Sheet& sheet, const Fields& items, Approval approval);

/// A drug's cells, item by item.
Values exchange_row(const Drug& drug, const Fields& items);

}  // namespace velmar::codes
