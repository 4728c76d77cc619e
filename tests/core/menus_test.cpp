/*
 * Drives the menus and the unit screens as a user would: opens a screen by name, types, clicks and
 * presses keys, then checks what is shown, which screens are open and what the dialogs said. The
 * unit in force matters to most of this, because it is kept in unit_config.ini and decides which
 * tiles a menu shows and where a tile leads. Typing and clicks go to the current screen, so a step
 * relies on the screen that the one before it left open.
 */
#include "core/texts.h"
#include "core/ui/screens.h"
#include "core/unit_config.h"
#include "platform/thai_code_page.h"
#include "support/screens/screen_test.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
using Menus = ScreenTest;

TEST_F(Menus, AFirstStartAsksForTheUnitAndTheSearchFindsIt) {
    remove_file(context.dfPath.file("unit_config.ini"));
    clear_mem(context);
    open("56_mainmenu");
    ASSERT_THAT(open_screens(), ElementsAre("56_mainmenu", "56_config"));

    click("search");
    type("name", "%");
    // A percent sign, the wildcard of SQL's LIKE, lists no unit here.
    EXPECT_THAT(shown("units"), ElementsAre());
    type("code", "9900");
    look("56_seekpcu");
    type("name", "สาธารณสุข");
    EXPECT_THAT(shown("units"), ElementsAre("99000|สำนักงานสาธารณสุขจังหวัดตัวอย่าง|เมืองนครสวรรค์|นครสวรรค์"));
    double_click_cell("units", 0);
    EXPECT_EQ(text("province"), "นครสวรรค์");
    look("56_config");
    click("save");

    EXPECT_THAT(dialogs.take_texts(), ElementsAre(core_texts::unit_saved.text));
    EXPECT_EQ(text("unit"), "หน่วยงาน : [99000] สำนักงานสาธารณสุขจังหวัดตัวอย่าง");
    EXPECT_TRUE(control("59_hdc_check").isVisible());
    // The tile is absent rather than hidden, hence a search for the widget instead of isVisible.
    EXPECT_EQ(screen().findChild<QWidget*>("q29_importins"), nullptr);
    EXPECT_EQ(configured_unit(context)->code, "99000");
    look("56_mainmenu_provincial");
}

TEST_F(Menus, LeavingTheCodeBoxLooksTheUnitUpAndEscSavesNothing) {
    open("56_config");
    type("code", "12x345");
    press(Qt::Key_Tab);
    // The x typed among the digits is dropped, and leaving the box has filled in the name.
    EXPECT_EQ(text("code") + text("name"), "12345โรงพยาบาลตัวอย่าง");

    type("code", "99");
    click("search");
    press(Qt::Key_Escape);
    EXPECT_EQ(text("code"), "99000");

    // The Esc before closed just the search. This one leaves the settings, and the unit in force
    // is still 99001, not the 99000 in the box.
    press(Qt::Key_Escape);
    EXPECT_THAT(open_screens(), ElementsAre());
    EXPECT_EQ(configured_unit(context)->code, "99001");
}

TEST_F(Menus, AUnitSavedTwiceKeepsItsThaiName) {
    // The second round types nothing: it saves what the first round's file gave back, so a name
    // converted wrongly on reading, or twice on writing, would show in the bytes compared below.
    for (int save = 0; save < 2; ++save) {
        open("56_config");
        if (save == 0) {
            type("code", "03936");
            type("name", "รพ.สต.โนนแดง");
            type("province", "");
        }
        EXPECT_EQ(text("name") + "|" + text("province"), "รพ.สต.โนนแดง|");
        click("save");
        EXPECT_THAT(dialogs.take_texts(), ElementsAre(core_texts::unit_saved.text));
    }
    EXPECT_EQ(read_file(context.dfPath.file("unit_config.ini")),
              "PCUCODE=03936\r\nPCUNAME=" + to_thai_code_page("รพ.สต.โนนแดง") + "\r\nCHANGWAT=\r\n");
    open("56_mainmenu");
    EXPECT_EQ(text("unit"), "หน่วยงาน : [03936] รพ.สต.โนนแดง");
}

TEST_F(Menus, TheRightsImportTileIsShownToTheUnitWhoseCodeBeginsWithItsOwn) {
    save_unit_config(context, {"903581", "โรงพยาบาลตัวอย่าง", "ตาก"});
    open("56_mainmenu");
    EXPECT_TRUE(control("q29_importins").isVisible());
    EXPECT_EQ(screen().findChild<QWidget*>("58_import_hdc"), nullptr);
    look("56_mainmenu_rights_import");
}

TEST_F(Menus, OnlyTheSpaceBarAndTheExitTileQuit) {
    open("56_mainmenu");
    look("56_mainmenu");
    // Esc must take no answer: had it used up the no, the first Space would get the yes and quit.
    dialogs.answers = {Answer::no, Answer::yes};
    press(Qt::Key_Escape);
    press(Qt::Key_Space);
    EXPECT_FALSE(has_quit);
    press(Qt::Key_Space);
    EXPECT_TRUE(has_quit);

    // Reset, or the quit by the space bar would make the last check pass.
    has_quit = false;
    open("56_mainmenu");
    click("exit");
    EXPECT_TRUE(has_quit);
}

TEST_F(Menus, SubMenusStayOpenOnEsc) {
    open("56_mainmenu");
    for (const char* menu : {"56_menu_report", "dru_menu", "58_menu_Brevon"}) {
        click(menu);
        press(Qt::Key_Escape);
        ASSERT_EQ(open_screens().back(), menu);
        look(menu);
        // Esc leaves the menu open, so it is closed here; the next click needs the main menu as
        // the current screen.
        screen().close();
    }
    EXPECT_THAT(open_screens(), ElementsAre("56_mainmenu"));
}

TEST_F(Menus, TheUnitTestOfATileIsMadeAtEachClickByTheComparisonInForce) {
    Strings opened;
    std::vector<ui::Entry> entries{{"menu", ui::claims_menu}};
    for (const char* name : {"56_im12_VUG", "q29_im12_VUG"}) {
        // name is copied into the lambda, as the loop variable is gone when a tile is clicked.
        entries.push_back({.name = name, .run_program = [&, name](const ProgramRun&) { opened.emplace_back(name); }});
    }
    ui::Shell own_shell(context, entries, {});
    own_shell.open("menu");
    auto* tile = own_shell.screens().back()->findChild<QAbstractButton*>("56_im12_VUG");

    // One tile is clicked three times. 903581 begins with the code the tile tests for, so it leads
    // to the q29 program by prefix, but back to the 56 one when the comparison is exact.
    tile->click();
    context.cf_pcucode = "903581";
    tile->click();
    context.comparison = Comparison::exact;
    tile->click();

    EXPECT_THAT(opened, ElementsAre("56_im12_VUG", "q29_im12_VUG", "56_im12_VUG"));
}

TEST_F(Menus, TheDrugScreensLeaveHowTheMenusCompareAsItWas) {
    // Both values are tried, since a screen that left a fixed one behind would pass with that one.
    for (const Comparison comparison : {Comparison::prefix, Comparison::exact}) {
        for (const char* name : {"56_drugcstd", "dru_drugtmt", "dru_tmt_approv"}) {
            context.comparison = comparison;
            open(name);
            press(Qt::Key_Escape);
            EXPECT_EQ(context.comparison, comparison) << name;
        }
    }
}

}  // namespace
}  // namespace velmar::test
