#pragma once

#include "core/ui/controls.h"

namespace velmar::ui {

enum class Format {
    /// By the field's type: numbers with its decimals, dates in the Buddhist era, text as it stands.
    automatic,
    /// 1,234
    count,
    /// 1,234.5
    one_decimal,
    /// 1,234.50
    money,
    /// A text yyyymmdd, or the date of a date-time, in the Buddhist era.
    date,
    date_time,
    /// 1 is ticked.
    tick,
};

struct Column {
    std::string field;
    std::string heading;
    Format format = Format::automatic;
    /// Takes the spare width, and gives way where there is too little.
    bool stretches = false;
    /// What the user enters goes straight into the table.
    bool editable = false;
    /// Makes the cell a drop-down, which shows the entry's text and holds its value.
    Choices choices;
    /// A double click activates the row although the cell is editable; typing still edits it.
    bool activates = false;
    /// Keeps room for so many digits, for a column that may still be empty when the rows are first shown.
    int least_digits = 0;
    /// For numbers that are held as text and shown as they stand.
    bool right_aligned = false;
};
using Columns = std::vector<Column>;

}  // namespace velmar::ui
