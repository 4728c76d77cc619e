#pragma once

#include "core/ui/grid.h"

namespace velmar::store_export {

/// The column in which the user ticks a table to store or send.
inline ui::Column send_tick(std::string heading) {
    return {.field = "send", .heading = std::move(heading), .format = ui::Format::tick, .editable = true};
}

inline std::optional<QRgb> colour_when_ticked(const Row& table) {
    return table.integer("send") == 1 ? std::optional(ui::colours::ticked) : std::nullopt;
}

}  // namespace velmar::store_export
