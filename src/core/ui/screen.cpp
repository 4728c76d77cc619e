#include "core/ui/screen.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include "core/ui/qt_text.h"

namespace velmar::ui {
namespace {

/// What the window's frame and a little air around it take of the display.
constexpr QSize frame_allowance{24, 44};
constexpr QPoint half_of_frame{2, 16};

/// Wrapped text takes the lines it needs; lists yield room down to their least height before anything scrolls.
class BodyContent : public QWidget {
public:
    int heightForWidth(int width) const override { return layout()->minimumHeightForWidth(width); }
};

/// The part of a screen above its buttons. It asks for the room of its controls, and takes what the display gives.
class ScreenBody : public QScrollArea {
public:
    explicit ScreenBody(QLayout* controls) {
        setObjectName("screen_body");
        setFrameShape(NoFrame);
        setWidgetResizable(true);
        auto* content = new BodyContent;
        content->setLayout(controls);
        setWidget(content);
        // The screen's own background shows through.
        viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
    }

    QSize sizeHint() const override { return widget()->sizeHint(); }
    /// As narrow as the controls allow, and as low as the display needs.
    QSize minimumSizeHint() const override { return {widget()->minimumSizeHint().width(), 0}; }
};

/// Of what a line holds, `kind` counts the controls.
template <typename Kind>
int count_in(const Item& item) {
    if (item.widget != nullptr) {
        return static_cast<int>(item.widget->findChildren<Kind*>().size()) + (qobject_cast<Kind*>(item.widget) ? 1 : 0);
    }
    int count = 0;
    for (int at = 0; item.layout != nullptr && at < item.layout->count(); ++at) {
        QLayoutItem* part = item.layout->itemAt(at);
        count += count_in<Kind>(part->widget() != nullptr ? Item(part->widget()) : Item(part->layout()));
    }
    return count;
}

/// The line of buttons at the bottom: the last item, when it has buttons and neither lists nor takes spare room.
Item buttons_of(const Items& items) {
    const auto last = std::ranges::find_if(items.rbegin(), items.rend(), [](const Item& item) {
        return item.widget != nullptr || item.layout != nullptr;
    });
    const bool is_line_of_buttons = last != items.rend() && last->share == 0 && count_in<QPushButton>(*last) > 0 &&
                                    count_in<QAbstractScrollArea>(*last) == 0;
    return is_line_of_buttons ? *last : Item();
}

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
        grow_for_wrapped_text();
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
    const Item buttons = buttons_of(items);
    Items above = items;
    std::erase_if(above, [&buttons](const Item& item) {
        return (item.widget != nullptr && item.widget == buttons.widget) ||
               (item.layout != nullptr && item.layout == buttons.layout);
    });
    QLayout* controls = column(above);
    controls->setContentsMargins({});
    body_ = new ScreenBody(controls);
    body_->widget()->installEventFilter(this);
    QLayout* layout = column({grow(body_), buttons});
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
    if (event->type() == QEvent::LayoutRequest) {
        grow_for_wrapped_text();
    }
    return handled;
}

bool Screen::eventFilter(QObject* watched, QEvent* event) {
    if (body_ != nullptr && watched == body_->widget() && event->type() == QEvent::LayoutRequest) {
        grow_for_wrapped_text();
    }
    return QDialog::eventFilter(watched, event);
}

void Screen::grow_for_wrapped_text() {
    if (!isVisible() || form_.size == main_window || isMaximized() || body_ == nullptr ||
        !body_->widget()->hasHeightForWidth()) {
        return;
    }
    const int room = screen()->availableSize().height() - frame_allowance.height();
    const int wanted =
        body_->widget()->layout()->totalHeightForWidth(body_->viewport()->width()) - body_->viewport()->height();
    if (wanted > 0 && height() < room) {
        resize(width(), std::min(height() + wanted, room));
        keep_on_display();
    }
}

void Screen::keep_on_display() {
    // As at its first showing, the grown window stands in the middle, where the whole of it is in view.
    const int top = screen()->availableGeometry().center().y() - rect().center().y() - half_of_frame.y();
    move(x(), std::max(top, screen()->availableGeometry().top()));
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
