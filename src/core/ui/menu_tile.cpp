#include "core/ui/menu_tile.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "core/ui/qt_text.h"
#include "core/ui/screen.h"
#include "core/ui/theme.h"

namespace velmar::ui {

MenuTile::MenuTile(std::string_view name, std::string_view caption, std::string_view icon, QRgb colour, Action action) {
    setObjectName(qt(name));
    setText(qt(caption));
    setIcon(ui::icon(icon, colour));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setMinimumSize(190, 132);
    connect(this, &QAbstractButton::clicked, [this, action = std::move(action)] { act(this, action); });
}

namespace {

constexpr QSize smallest_display{1366, 728};
constexpr QSize tile_size{224, 168};
constexpr int caption_size = 17;

}  // namespace

QSize MenuTile::sizeHint() const {
    const QSize room = screen()->availableSize();
    const double scale = std::clamp(
        std::min(double(room.width()) / smallest_display.width(), double(room.height()) / smallest_display.height()),
        1.0, 1.5);
    return tile_size * scale;
}

void MenuTile::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(underMouse() ? colours::heading : colours::border));
    painter.setBrush(QColor(underMouse() ? 0xe3effa : colours::white));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    const int picture_size = height() * 8 / 21;
    const QRect picture((width() - picture_size) / 2, height() / 7, picture_size, picture_size);
    icon().paint(&painter, picture);

    QFont caption_font = font();
    caption_font.setPixelSize(std::max(caption_size, caption_size * height() / tile_size.height()));
    painter.setFont(caption_font);
    painter.setPen(QColor(colours::text));
    painter.drawText(QRect(QPoint(0, picture.bottom()), rect().bottomRight()), Qt::AlignCenter, text());
}

void MenuTile::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
    } else if (event->key() == Qt::Key_Space) {
        // The space bar belongs to the menu.
        event->ignore();
    } else {
        QAbstractButton::keyPressEvent(event);
    }
}

}  // namespace velmar::ui
