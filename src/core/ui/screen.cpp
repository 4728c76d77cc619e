#include "core/ui/screen.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>

#include "core/ui/qt_text.h"

namespace velmar::ui {
namespace {

/// What the window's frame and a little air around it take of the display.
constexpr QSize frame_allowance{24, 44};
constexpr QPoint half_of_frame{2, 16};

}  // namespace

Screen::Screen(Shell& shell, Form form) : shell_(shell), form_(std::move(form)) {
    setWindowTitle(qt(form_.caption));
    setModal(form_.modal);
    setWindowFlags(form_.size == main_window ? Qt::WindowFlags(Qt::Window)
                                             : Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
}

Screen::~Screen() {
    closed_ = true;
    shell_.forget(this);
    // A control that loses the focus while the window is taken down must not find a screen to act on.
    hide();
}

void Screen::appear() {
    if (closed_) {
        return;
    }
    const QSize room = screen()->availableSize() - frame_allowance;
    if (form_.size == main_window) {
        resize(room);
        showMaximized();
    } else {
        const auto [width, height] = form_.size;
        resize(
            QSize(width > 0 ? width : sizeHint().width(), height > 0 ? height : sizeHint().height()).boundedTo(room));
        // A position is that of the frame, which does not exist yet.
        move(screen()->availableGeometry().center() - rect().center() - half_of_frame);
        show();
    }
    activateWindow();
    appeared();
}

void Screen::done(int result) {
    if (std::exchange(closed_, true)) {
        QDialog::done(result);
        return;
    }
    for (Screen* other : std::vector(shell_.screens())) {
        if (other->parentWidget() == this) {
            other->leave();
        }
    }
    shell_.forget(this);
    QDialog::done(result);
    shell_.act([this] { closing(); });
    if (on_closed_) {
        shell_.act([this] { on_closed_(choice_); });
    }
    deleteLater();
}

void Screen::lay_out(const Items& items) {
    QLayout* layout = column(items);
    layout->setContentsMargins(12, 10, 12, 10);
    setLayout(layout);
}

void Screen::on_key(QKeyCombination key, Action action) {
    keys_[key.toCombined()] = std::move(action);
}

void Screen::choose(const Row& row) {
    choice_ = row;
    leave();
}

void Screen::open(std::string_view name, OnClosed on_closed) {
    shell_.open(name, [opener = QPointer<QDialog>(this), this, on_closed = std::move(on_closed)](const auto& choice) {
        if (on_closed && opener && !closed_) {
            on_closed(choice);
        }
    });
}

bool Screen::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible() && form_.size != main_window && !isMaximized() &&
        layout() != nullptr && layout()->hasHeightForWidth()) {
        const int room = screen()->availableSize().height() - frame_allowance.height();
        if (const int needed = layout()->totalHeightForWidth(width()); needed > height() && height() < room) {
            resize(width(), std::min(needed, room));
        }
    }
    return handled;
}

void Screen::keyPressEvent(QKeyEvent* event) {
    if (const auto bound = keys_.find(event->keyCombination().toCombined()); bound != keys_.end()) {
        act(this, bound->second);
    } else if (event->key() == Qt::Key_Escape && form_.closes_on_escape) {
        leave();
    }
}

Screen* screen_of(const QWidget* control) {
    return dynamic_cast<Screen*>(control->window());
}

void act(const QWidget* control, const Action& action) {
    Screen* screen = screen_of(control);
    if (action && screen != nullptr && !screen->is_closed()) {
        screen->shell().act(action);
    }
}

}  // namespace velmar::ui
