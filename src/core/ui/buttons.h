#pragma once

#include <QPushButton>

#include "core/ui/shell.h"

// A control's `name` is how tests find it; an `icon` is a name of the Material Icons font.
namespace velmar::ui {

/// The flat button tile. It takes the space bar and Enter while it has the focus.
class btkorin : public QPushButton {
public:
    btkorin(std::string_view name, std::string_view caption, std::string_view icon, Action action);
    void set_caption(std::string_view caption);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

/// The filled button tile, for the step that a screen is there for.
class btkorin2 : public btkorin {
public:
    btkorin2(std::string_view name, std::string_view caption, std::string_view icon, Action action);

protected:
    bool event(QEvent* event) override;

private:
    std::string icon_;
};

/// Closes its screen. Its name is "exit".
btkorin* exit_button(std::string_view caption = "Exit");
/// The information picture that opens the help on the ministry's file format. Its name is "help".
btkorin* help_picture();

}  // namespace velmar::ui
