/*
 * Opens the program's screens without data, one test case per screen, and presses their buttons
 * one by one. Each button is pressed on a screen opened anew, and again on another new one after
 * the tables have been closed under it. A press may bring messages, but none that begins like one
 * of the three general failure texts, which are looked for after each press. A screen may also
 * refuse to open, so long as it says why.
 */
#include <QAbstractButton>
#include <QApplication>

#include "app/entries.h"
#include "core/texts.h"
#include "platform/texts.h"
#include "support/screens/screen_test.h"

namespace velmar::test {
namespace {

Strings screen_names() {
    Strings names;
    for (const ui::Entry& entry : app::entries()) {
        if (entry.make_screen) {
            names.emplace_back(entry.name);
        }
    }
    return names;
}

class EveryScreen : public ScreenTest, public testing::WithParamInterface<std::string> {
protected:
    /// Opens the screen alone and with no data. False when it says why it cannot open, and stays closed.
    bool open_afresh() {
        while (!shell.screens().empty()) {
            screen().leave();
        }
        clear_mem(context);
        dialogs.answers.assign(20, Answer::yes);
        open(GetParam());
        return !shell.screens().empty();
    }

    /// Presses the screen's button of this number; false when it has no more.
    bool press_button(qsizetype number) {
        // The number counts hidden buttons too: they are not clicked but still give true, so that
        // the walk goes on to those after them.
        const auto buttons = shell.screens().front()->findChildren<QAbstractButton*>();
        if (number < buttons.size()) {
            SCOPED_TRACE((buttons[number]->objectName() + " " + buttons[number]->text()).toStdString());
            if (buttons[number]->isVisible()) {
                buttons[number]->click();
            }
            for (ui::Screen* each : shell.screens()) {
                each->repaint();
            }
            expect_only_clear_messages();
        }
        return number < buttons.size();
    }

    void expect_only_clear_messages() {
        for (const std::string& text : dialogs.take_texts()) {
            // Only the first line is compared, since these texts are built with an empty argument
            // and a real message may go on differently.
            for (const std::string& unclear : {core_texts::unexpected_failure(""), platform_texts::statement_failed,
                                               core_texts::no_such_screen("")}) {
                EXPECT_FALSE(text.starts_with(split(unclear, '\n').front())) << text;
            }
        }
    }
};

TEST_P(EveryScreen, TakesEachButtonWithNoDataAndWithAllTablesClosed) {
    if (!open_afresh()) {
        EXPECT_FALSE(dialogs.shown.empty());
        expect_only_clear_messages();
        return;
    }
    look("empty_" + GetParam());
    for (qsizetype number = 0; press_button(number); ++number) {
        ASSERT_TRUE(open_afresh());
        shell.act([this] { clear_mem(context); });
        press_button(number);
        ASSERT_TRUE(open_afresh());
    }
}

INSTANTIATE_TEST_SUITE_P(ByName, EveryScreen, testing::ValuesIn(screen_names()),
                         [](const auto& name) { return name.param; });

}  // namespace
}  // namespace velmar::test
