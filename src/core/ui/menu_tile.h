#pragma once

#include <QAbstractButton>

#include "core/ui/shell.h"

namespace velmar::ui {

/// A tile of a menu: a large icon over a caption of one or two lines. It lights up under the pointer.
class MenuTile : public QAbstractButton {
public:
    MenuTile(std::string_view name, std::string_view caption, std::string_view icon, QRgb colour, Action action);
    /// Grows with a display larger than the smallest that users have, so that a menu does not sit small in a wide
    /// window.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velmar::ui
