#pragma once

#include <QColor>
#include <QIcon>
#include <string_view>

namespace velmar::ui {

namespace colours {
constexpr QRgb heading = 0x1d3557;
constexpr QRgb text = 0x1b2733;
constexpr QRgb accent = 0x1d6fb8;
constexpr QRgb green = 0x1f8a70;
constexpr QRgb grey = 0x5b6b7c;
constexpr QRgb border = 0xd5dde8;
constexpr QRgb white = qRgb(255, 255, 255);

// Rows of grids.
constexpr QRgb stripe = qRgb(234, 249, 255);
constexpr QRgb chosen = qRgb(164, 184, 238);
constexpr QRgb chosen_in_report = qRgb(255, 184, 113);
constexpr QRgb ticked = qRgb(255, 255, 159);
constexpr QRgb failed = qRgb(254, 227, 218);
constexpr QRgb stored = qRgb(255, 255, 128);
}  // namespace colours

/// Gives the running application its fonts, its style sheet and Thai texts for Qt's own dialogs.
void apply_theme();

/// A picture of the Material Icons font by its name there: "print", "grid_on".
QIcon icon(std::string_view name, QRgb colour = colours::heading);

}  // namespace velmar::ui
