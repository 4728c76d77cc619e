#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/context.h"
#include "core/program_run.h"
#include "core/progress.h"

namespace velmar::ui {

class Screen;
class Shell;

using Action = std::function<void()>;
/// Hears that a screen has closed, with the row that the user chose on it, if any.
using OnClosed = std::function<void(const std::optional<Row>& choice)>;

/// What a name opens: a screen, or a program that is started by hand.
struct Entry {
    std::string_view name;
    std::function<Screen*(Shell&)> make_screen;
    std::function<void(const ProgramRun&)> run_program;
};

/// Keeps the open screens and opens others by name.
class Shell {
public:
    Shell(Context& context, std::vector<Entry> entries, Action quit);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    Context& context() { return context_; }
    /// In the order opened; the first is the main window.
    const std::vector<Screen*>& screens() const { return screens_; }

    /// Opens a new instance of the screen, or runs the program. It returns at once, also for a modal screen: what
    /// must wait for the screen goes into `on_closed`. What is opened over a modal screen closes with that screen.
    void open(std::string_view name, OnClosed on_closed = {});
    /// The same for a screen that has no name in the table; the shell owns it from here on.
    void show(Screen* screen, OnClosed on_closed = {});
    void quit() { quit_(); }

    /// The one action wrapper: runs what a control does; a failure is rolled back and shown.
    void act(const Action& action);

private:
    friend class Screen;
    void forget(Screen* screen);
    Screen* owner_of_next_screen() const;

    Context& context_;
    std::vector<Entry> entries_;
    Action quit_;
    std::vector<Screen*> screens_;
};

}  // namespace velmar::ui
