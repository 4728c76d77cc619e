#pragma once

#include <QDialog>
#include <map>

#include "core/ui/layout.h"
#include "core/ui/shell.h"

class QScrollArea;

namespace velmar::ui {

/// A side of 0 is as small as the controls allow.
struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};
constexpr Size fitted{};
/// Nearly the whole display.
constexpr Size large{1720, 960};
/// Maximised, and the owner of all other windows.
constexpr Size main_window{-1, -1};

struct Form {
    std::string caption;
    bool modal = false;
    /// Cut to the display where that is smaller.
    Size size = fitted;
    bool closes_on_escape = true;
};

/// A window of the program. Its constructor only describes the controls; `start` does the work of opening.
class Screen : public QDialog {
public:
    Screen(Shell& shell, Form form);
    ~Screen() override;

    Shell& shell() const { return shell_; }
    Context& context() const { return shell_.context(); }
    Dialogs& dialogs() const { return context().dialogs; }
    bool is_closed() const { return closed_; }

    /// Closes the screen, as Esc and the window's close button do.
    void leave() { reject(); }
    void done(int result) override;

protected:
    /// Runs before the screen appears. When it fails or calls `leave`, the screen does not appear.
    virtual void start() {}
    /// Runs once the screen is on the display.
    virtual void appeared() {}
    /// Runs when the screen closes, in whatever way.
    virtual void closing() {}

    /// The screen's controls, from top to bottom. A last line that takes no spare room holds the screen's buttons and
    /// stays in view at the bottom; what is above it scrolls where the display is too small for it.
    void lay_out(const Items& items);
    /// For a key that the control with the focus does not take itself.
    void on_key(QKeyCombination key, Action action);
    /// Closes the screen and hands the row to the screen that opened it.
    void choose(const Row& row);
    /// Shell::open; `on_closed` is dropped when this screen is gone by then.
    void open(std::string_view name, OnClosed on_closed = {});
    using QDialog::open;

    void keyPressEvent(QKeyEvent* event) override;
    /// A screen grows taller, as far as the display allows, when wrapped text needs more lines than it has room for.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Shell;
    void appear();
    void grow_for_wrapped_text();
    /// Centres the window again in height, after it has grown.
    void keep_on_display();

    Shell& shell_;
    Form form_;
    OnClosed on_closed_;
    std::optional<Row> choice_;
    std::map<int, Action> keys_;
    QScrollArea* body_ = nullptr;
    bool closed_ = false;
};

/// The screen that holds the control; null while it has none.
Screen* screen_of(const QWidget* control);
/// Runs a control's action through the action wrapper, unless the action is empty or the screen has closed.
void act(const QWidget* control, const Action& action);

}  // namespace velmar::ui
