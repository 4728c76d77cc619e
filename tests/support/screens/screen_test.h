#pragma once

#include "core/ui/kit.h"
#include "support/program/program_test.h"

namespace velmar::test {

/// Drives the real screens as a user would. Controls are found by name on the screen that was opened last.
class ScreenTest : public ProgramTest {
protected:
    ScreenTest();
    /// Fails the test when a failure was shown that it did not take from `dialogs`.
    void TearDown() override;

    void open(std::string_view name);
    /// The names of the open screens, in the order opened.
    Strings open_screens() const;
    ui::Screen& screen() const;

    template <typename Control = QWidget>
    Control& control(std::string_view name) const {
        return dynamic_cast<Control&>(find(name));
    }

    /// A button, a menu tile or a check box. It must be visible and enabled.
    void click(std::string_view name);
    /// Replaces a text box's content, key by key. The focus stays in the box.
    void type(std::string_view name, std::string_view text);
    /// To the control that has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    /// An option of a group, an entry of a drop-down or a page, by the text that the user reads.
    void pick(std::string_view name, std::string_view text);
    /// Of a label, text box, memo box, drop-down or button.
    std::string text(std::string_view name) const;

    /// What a grid shows: one text per row with "|" between the cells; a tick reads 1 or 0.
    Strings shown(std::string_view grid) const;
    /// The headings with "|" between them.
    std::string headings(std::string_view grid) const;
    void click_cell(std::string_view grid, int row, int column = 0);
    /// In the row whose first cell reads so.
    void click_row(std::string_view grid, const std::string& first_cell, int column = 0);
    void double_click_cell(std::string_view grid, int row, int column = 0);
    /// Types into an editable cell, or picks the entry of a drop-down cell that reads so.
    void edit_cell(std::string_view grid, int row, int column, std::string_view text);

    /// Fails the test when the screen does not fit the display. With the environment variable VELMAR_PICTURES naming
    /// a folder, it also leaves <name>.png there.
    void look(std::string_view name);
    /// The text of the last printout, read back from a PDF of it. It also leaves <layout>.pdf in VELMAR_PICTURES.
    std::string printed_text();

    bool has_quit = false;
    ui::Shell shell;

private:
    QWidget& find(std::string_view name) const;
    QWidget& usable(std::string_view name) const;
};

}  // namespace velmar::test
