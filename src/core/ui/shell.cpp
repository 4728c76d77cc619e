/*
 * Opens screens and programs by name, keeps the list of open screens and runs the actions of their
 * controls. A screen gets its owner, joins the list, runs its start and only then appears; it
 * leaves the list through forget when it closes or is deleted. Actions go through act, which turns
 * an exception into a roll-back and a message and then refreshes the grids.
 */
#include "core/ui/shell.h"

#include <QCoreApplication>
#include <algorithm>

#include "core/texts.h"
#include "core/ui/grid.h"
#include "core/ui/progress_panel.h"
#include "core/ui/screen.h"
#include "core/ui/screens.h"

namespace velmar::ui {

Shell::Shell(Context& context, std::vector<Entry> entries, Action quit)
    : context_(context), entries_(std::move(entries)), quit_(std::move(quit)) {}

Shell::~Shell() {
    // Closed screens are off the list but may still wait for their deleteLater. They must go now,
    // because their destructor calls forget on this shell.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (!screens_.empty()) {
        delete screens_.back();
    }
}

void Shell::open(std::string_view name, OnClosed on_closed) {
    const auto entry =
        std::ranges::find_if(entries_, [name](const Entry& e) { return equals_ignoring_case(e.name, name); });
    if (entry == entries_.end()) {
        throw Error(core_texts::no_such_screen(name));
    }
    if (entry->run_program) {
        ProgressPanel progress(owner_of_next_screen());
        entry->run_program({context_, progress, [this](const Selection& rows) { inspect(*this, rows); }});
        return;
    }
    Screen* screen = entry->make_screen(*this);
    screen->setObjectName(qt(entry->name));
    show(screen, std::move(on_closed));
}

void Shell::show(Screen* screen, OnClosed on_closed) {
    // The owner is looked up before the screen joins the list, or a modal screen would become its
    // own parent. The flags are passed on because setParent alone would turn the window into a
    // plain child widget.
    screen->setParent(owner_of_next_screen(), screen->windowFlags());
    screen->on_closed_ = std::move(on_closed);
    screens_.push_back(screen);
    try {
        // start may call leave: the screen is then off the list but not yet deleted, and appear
        // returns without showing it.
        screen->start();
    } catch (...) {
        delete screen;
        throw;
    }
    screen->appear();
}

// A modal screen blocks every window but those that it owns.
Screen* Shell::owner_of_next_screen() const {
    const auto modal = std::find_if(screens_.rbegin(), screens_.rend(), [](Screen* each) { return each->isModal(); });
    if (modal != screens_.rend()) {
        return *modal;
    }
    return screens_.empty() || screens_.front()->form_.size != main_window ? nullptr : screens_.front();
}

void Shell::forget(Screen* screen) {
    std::erase(screens_, screen);
}

void Shell::act(const Action& action) {
    const auto report = [this](const std::string& text, const std::string& title = core_texts::failure_title) {
        context_.workspace.roll_back();
        context_.dialogs.tell({text, title, Icon::stop});
    };
    try {
        action();
    } catch (const Error& error) {
        report(error.what(), error.title().empty() ? core_texts::failure_title : error.title());
    } catch (const std::exception& failure) {
        report(core_texts::unexpected_failure(failure.what()));
    }
    // Any action may have changed rows that a grid shows, on any screen.
    for (Screen* screen : screens_) {
        for (QTableView* view : screen->findChildren<QTableView*>()) {
            if (auto* grid = dynamic_cast<Grid*>(view)) {
                grid->reread_cells();
            }
        }
    }
}

}  // namespace velmar::ui
