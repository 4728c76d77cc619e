#pragma once

#include "core/ui/grid.h"

namespace velmar::codes {

/// A column for a long text, which takes the spare width.
inline ui::Column wide(std::string field, std::string heading) {
    return {.field = std::move(field), .heading = std::move(heading), .stretches = true};
}

inline ui::Column editable(ui::Column column) {
    column.editable = true;
    return column;
}

/// With nothing to show, the grid is empty.
inline void show_in(ui::Grid* grid, const std::optional<Selection>& rows) {
    if (rows) {
        grid->show_rows(*rows);
    } else {
        grid->clear();
    }
}

}  // namespace velmar::codes
