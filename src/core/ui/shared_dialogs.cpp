/*
 * Defines a window with a grid over a selection of rows and one with a help text, and the
 * functions that create them. The constructors only lay out the controls; the data is read in
 * start, which Shell::show calls before the window appears. Two functions hand their window back
 * for the caller to show, while browse and inspect show theirs themselves.
 */
#include "core/ui/kit.h"
#include "core/ui/screens.h"
#include "core/ui/window_dialogs.h"

namespace velmar::ui {
namespace {

class TableWindow : public Screen {
public:
    TableWindow(Shell& shell, std::string caption, Selection rows)
        : Screen(shell, {.caption = std::move(caption), .size = {1100, 420}}), rows_(std::move(rows)) {
        lay_out({card({grid_})});
    }

private:
    void start() override { grid_->show_rows(rows_); }

    Selection rows_;
    Grid* grid_ = new Grid("rows");
};

class HelpDialog : public Screen {
public:
    explicit HelpDialog(Shell& shell)
        : Screen(shell, {.caption = "ช่วยเหลือ", .modal = true, .size = {560, 220}, .closes_on_escape = false}) {
        // With the focus, the box would take the space bar to turn its page.
        text_->setFocusPolicy(Qt::NoFocus);
        lay_out({text_});
        // Space closes the box in place of Esc, which the form turns off.
        on_key(Qt::Key_Space, [this] { leave(); });
    }

private:
    void start() override { text_->set(trim(context().pb_help)); }

    MemoBox* text_ = new MemoBox("text");
};

}  // namespace

Screen* related_records_dialog(Shell& shell) {
    return new TableWindow(shell, "ข้อมูลที่เกี่ยวข้องกับการ Error", {"x_error"});
}

Screen* help_dialog(Shell& shell) {
    return new HelpDialog(shell);
}

void browse(Shell& shell, const Selection& rows) {
    auto* window = new TableWindow(shell, rows.table.name, rows);
    window->setObjectName("browse");
    shell.show(window);
}

void inspect(Shell& shell, const Selection& rows) {
    auto* window = new TableWindow(shell, rows.table.name, rows);
    window->setObjectName("browse");
    // Qt takes up modality when a window is shown, so this must come before show.
    window->setModal(true);
    shell.show(window);
    run_dialog(*window);
}

}  // namespace velmar::ui
