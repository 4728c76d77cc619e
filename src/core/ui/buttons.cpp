#include "core/ui/buttons.h"

#include <QKeyEvent>

#include "core/texts.h"
#include "core/ui/qt_text.h"
#include "core/ui/screen.h"
#include "core/ui/theme.h"

namespace velmar::ui {
namespace {

btkorin* button_for_screen(std::string_view name, std::string_view caption, std::string_view icon,
                           void (*action)(Screen&)) {
    auto* button = new btkorin(name, caption, icon, {});
    QObject::connect(button, &QPushButton::clicked, [=] { act(button, [=] { action(*screen_of(button)); }); });
    return button;
}

}  // namespace

btkorin::btkorin(std::string_view name, std::string_view caption, std::string_view icon, Action action) {
    setObjectName(qt(name));
    setProperty("role", "btkorin");
    set_caption(caption);
    setIcon(ui::icon(icon));
    setIconSize({20, 20});
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Otherwise Enter in any text box would press the screen's first button.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, [this, action = std::move(action)] { act(this, action); });
}

void btkorin::set_caption(std::string_view caption) {
    setText(qt_caption(caption));
}

void btkorin::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
    } else {
        QPushButton::keyPressEvent(event);
    }
}

btkorin2::btkorin2(std::string_view name, std::string_view caption, std::string_view icon, Action action)
    : btkorin(name, caption, icon, std::move(action)), icon_(icon) {
    setProperty("role", "btkorin2");
}

bool btkorin2::event(QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        setIcon(ui::icon(icon_, event->type() == QEvent::Enter ? colours::white : colours::heading));
    }
    return btkorin::event(event);
}

btkorin* exit_button(std::string_view caption) {
    return button_for_screen("exit", caption, "block", [](Screen& screen) { screen.leave(); });
}

btkorin* help_picture() {
    btkorin* button = button_for_screen("help", "", "info", [](Screen& screen) {
        screen.context().pb_help = core_texts::file_format_help;
        screen.shell().open("53_help");
    });
    button->setToolTip("ช่วยเหลือ");
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace velmar::ui
