#pragma once

#include <QAbstractButton>

#include "core/ui/shell.h"

namespace velmar::ui {

/// A tile of a menu: a large icon over a caption of one or two lines. It lights up under the pointer.
class MenuTile : public QAbstractButton {
public:
    MenuTile(std::string_view name, std::string_view caption, std::string_view icon, QRgb colour, Action action);
    QSize sizeHint() const override { return {224, 168}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velmar::ui
