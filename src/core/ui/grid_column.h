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
};
using Columns = std::vector<Column>;

}  // namespace velmar::ui
