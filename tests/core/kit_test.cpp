/*
 * Drives the widget kit through live Qt widgets: the fixture wraps the widgets under test in a
 * bare screen, shows it through the shell, and each test then reads back what the widgets, the
 * database or the recorded callbacks hold. Tests of grids fill a table, show the screen and then
 * the rows, because selection and column widths depend on a visible widget. Message boxes and
 * popup menus block their caller, so those tests queue a zero timer beforehand, which inspects and
 * closes the window from inside the nested event loop. Two tests print, one checking the extracted
 * text and one the pixels.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextLayout>
#include <QTimer>

#include "core/printing.h"
#include "core/texts.h"
#include "core/ui/printed_pages.h"
#include "core/ui/window_dialogs.h"
#include "support/command.h"
#include "support/screens/screen_test.h"

namespace velmar::test {
namespace {

using namespace ui;
using testing::ElementsAre;
using testing::HasSubstr;

// Asks for 900 by 500 pixels. The column width test relies on three columns of 150 characters not
// fitting into that width.
class Trial : public Screen {
public:
    Trial(Shell& shell, const Items& items) : Screen(shell, {.caption = "ทดลอง", .size = {900, 500}}) {
        lay_out(items);
    }
};

class Kit : public ScreenTest {
protected:
    void show(const Items& items) {
        shell.show(new Trial(shell, items));
        // Lets Qt deliver the pending show and layout events, so that sizes and visibility are
        // settled before a test reads them.
        QApplication::processEvents();
    }
};

TEST_F(Kit, AFailedActionIsRolledBackAndShown) {
    make_table("t", "x N", {"1"});
    show({new btkorin("fail", "ทำ", "play_arrow", [this] {
        // The script opens a transaction and does not commit it. The throw therefore comes while
        // the delete is pending, and the count of 1 below shows that it was undone.
        workspace.execute_script("BEGIN; DELETE FROM t");
        throw Error("ไม่สำเร็จ");
    })});

    click("fail");

    EXPECT_THAT(dialogs.take_texts(), ElementsAre("ไม่สำเร็จ"));
    EXPECT_EQ(workspace.count("t"), 1);
}

TEST_F(Kit, AGridFormatsColoursAndEditsItsRows) {
    // The rows hold the edge cases: an empty date, a date whose month and day are 00, a zero
    // number, and a kind "z" that has no entry in the choices.
    make_table("t", "name C(4), rows N(10), share N(6,2), born D, send N(1), kind C(1)",
               {"ก|1234567|5|20240229|0|a", "ข|0|99.5||1|b", "ค|7|0|25670000|0|z"});
    Strings events;
    auto* grid = new Grid(
        "grid", {{.field = "name", .heading = "ชื่อ", .stretches = true, .editable = true},
                 {"rows", "ทั้งหมด", Format::count},
                 {"share", "ร้อยละ"},
                 {"born", "วันเกิด"},
                 {.field = "send", .heading = "ส่ง", .format = Format::tick, .editable = true},
                 {.field = "kind", .heading = "ชนิด", .editable = true, .choices = {{"a", "หนึ่ง"}, {"b", "สอง"}}}});
    // The colour rule looks at the row's data, so a row changes colour with its tick. Returning
    // nullopt leaves the row to the grid's own colours.
    grid->highlight(
        [](const Row& row) { return row.integer("send") == 1 ? std::optional(colours::ticked) : std::nullopt; });
    grid->on_select([&](const Row& row) { events.push_back("at " + row.text("rowid")); });
    // Records the value the edited field holds once the edit is applied, which is how the cut text
    // and the stored code become visible in the events.
    grid->on_edit([&](const Row& row) { events.push_back(row.text(grid->current_field())); });
    show({card("ตาราง", {grid}), row({new CheckBox("box", "เลือก", true), new OptionGroup("options", {"หนึ่ง", "สอง"}),
                                      (new DropDown("list"))->offer({{"a", "หนึ่ง"}}), new date_picker("date"), spring(),
                                      help_picture(), exit_button()})});
    grid->show_rows({"t"});
    look("kit");
    // Showing rows marks the first one and reports it once, without a click.
    EXPECT_THAT(events, ElementsAre("at 1"));
    events.clear();

    // Years are shown 543 higher: 20240229 becomes 29/02/2567. The date 25670000 gives year 2567 +
    // 543 = 3110, and its zero month and day are shown as 01. An empty date stays empty, and "z"
    // is shown as it is stored.
    EXPECT_THAT(shown("grid"),
                ElementsAre("ก|1,234,567|5.00|29/02/2567|0|หนึ่ง", "ข|0|99.50||1|สอง", "ค|7|0.00|01/01/3110|0|z"));
    // The marked row has its own colour, row 1 has send = 1 and takes the highlight, and row 2
    // falls back to the stripe.
    EXPECT_EQ(grid->colour_of_row(0), colours::chosen);
    EXPECT_EQ(grid->colour_of_row(1), colours::ticked);
    EXPECT_EQ(grid->colour_of_row(2), colours::stripe);

    // Column 4 is the tick, so the click both marks the row and turns 0 into 1.
    click_cell("grid", 0, 4);
    // The field is C(4), counted in characters and not bytes: the seven characters typed are cut
    // to the first four.
    edit_cell("grid", 1, 0, "ยาวเกิน");
    // The text of a choice is entered, but its code "b" is what reaches the table.
    edit_cell("grid", 2, 5, "สอง");
    EXPECT_THAT(events, ElementsAre("at 1", "1", "at 2", "ยาวเ", "at 3", "b"));
    EXPECT_THAT(lines("SELECT name, send, kind FROM t"), ElementsAre("ก|1|a", "ยาวเ|1|b", "ค|0|b"));

    press(Qt::Key_Escape);
    EXPECT_THAT(open_screens(), ElementsAre());
}

// Grids that share details have one marked row between them: marking a row in one clears the mark
// in the other. A refresh must not take the mark back.
TEST_F(Kit, TheMarkedRowIsTheOneWhoseDetailsAreShown) {
    make_table("t", "x N", {"1", "2"});
    Strings details;
    // The name is captured by value and put before x, so one list tells which grid reported and in
    // what order.
    const auto grid = [&details](const char* name) {
        auto* made = new Grid(name);
        made->on_select([&details, name](const Row& row) { details.push_back(name + row.text("x")); });
        return made;
    };
    Grid* first = grid("first");
    Grid* second = grid("second");
    Grid* alone = grid("alone");
    share_details({first, second});
    auto* hidden = new Pages("pages", {{"หนึ่ง", {alone}}, {"สอง", {}}});
    // Turns to the second page, so that "alone" is not visible when it gets its rows. It then
    // reports nothing, and no "alone1" appears in the details.
    hidden->setCurrentIndex(1);
    show({row({first, second, hidden})});

    first->show_rows({"t"});
    second->show_rows({"t"});
    alone->show_rows({"t"});
    EXPECT_FALSE(first->current_row());
    // Changes the values without changing the rows, so a report after the refresh can be told from
    // an earlier one: 1 becomes 11 and 2 becomes 12.
    workspace.execute("UPDATE t SET x = x + 10");
    second->refresh();
    // The first grid lost its mark to the second, so its refresh adds no "first11".
    first->refresh();
    EXPECT_FALSE(first->current_row());
    click_cell("first", 1);
    EXPECT_FALSE(second->current_row());
    EXPECT_THAT(details, ElementsAre("first1", "second1", "second11", "first12"));
}

TEST_F(Kit, AScreenTooHighForTheDisplayScrollsAboveItsButtons) {
    std::string text;
    // size() counts bytes, and a Thai letter takes three in UTF-8, so this is roughly 4000
    // characters, far more than a display's height holds.
    while (text.size() < 12000) {
        text += "ข้อความยาวที่ตัดขึ้นบรรทัดใหม่ ";
    }
    auto* label = (new Label(text))->wrapped();
    show({new Label("หัวเรื่อง", Role::title), card({label}), row({spring(), exit_button()})});
    // Changes the text after the screen is shown, so the height has to be worked out again for a
    // label already laid out.
    label->set(text + "ท้าย");
    QApplication::processEvents();

    const QRect display = screen().screen()->availableGeometry();
    EXPECT_TRUE(display.contains(screen().frameGeometry()));
    const QWidget& exit = control("exit");
    // The button's rectangle is mapped to display coordinates. It must be in view without
    // scrolling, while the body above it scrolls.
    EXPECT_TRUE(display.contains(QRect(exit.mapToGlobal(QPoint()), exit.size())));
    EXPECT_TRUE(control<QScrollArea>("screen_body").verticalScrollBar()->isVisible());
    // A wrapped label needs the height that belongs to its actual width; with less, its last lines
    // would be cut off.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
}

TEST_F(Kit, AGridReadsAnyWindowOfALongSelection) {
    workspace.select_into(
        "t", "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n LIMIT 5000) SELECT x, -x AS y FROM n");
    auto* grid = new Grid("grid");
    show({grid});
    // The condition keeps the 2500 even numbers, and ordering by y = -x puts the largest x first.
    grid->show_rows({"t", "x % ? = 0", {2}, {"y"}}, 1);
    // The 10 is not a position in the list: the eleventh row holds 4980. The row with x = 10 is
    // meant, and it has to stay marked when the refresh moves it from index 2495 to 1995.
    grid->go_to(10);

    workspace.execute("DELETE FROM t WHERE x > 4000");
    grid->refresh();

    const Strings rows = shown("grid");
    ASSERT_EQ(rows.size(), 2000U);
    // After the delete the list runs from 4000 down to 2 in steps of 2, so index 64 holds 4000 -
    // 128 = 3872.
    EXPECT_EQ(rows[64] + "," + rows.back(), "3872,2");
    EXPECT_EQ(grid->current_row()->integer("x"), 10);
}

TEST_F(Kit, ShortStretchingColumnsKeepTheirWidthAndTheLastStaysInView) {
    const std::string long_text(150, 'x');
    make_table("t", "code C, a C, b C, c C, strength C", {fmt::format("1234567|{0}|{0}|{0}|500 mg", long_text)});
    auto* grid = new Grid("grid", {{"code", "TMTID"},
                                   {.field = "a", .heading = "FSN", .stretches = true},
                                   {.field = "b", .heading = "Manufacturer", .stretches = true},
                                   {.field = "c", .heading = "ActiveIngredient", .stretches = true},
                                   {.field = "strength", .heading = "Stength", .stretches = true}});
    show({grid});
    grid->show_rows({"t"});
    QApplication::processEvents();

    int widths = 0;
    for (int column = 0; column < 5; ++column) {
        widths += grid->columnWidth(column);
    }
    // The columns together must not exceed the viewport, or the last one would be pushed out of
    // sight.
    EXPECT_LE(widths, grid->viewport()->width());
    EXPECT_GE(grid->columnWidth(4), grid->fontMetrics().horizontalAdvance("500 mg"));
    // The heading is measured in the header's own font, which can differ from the font of the
    // cells.
    EXPECT_GE(grid->columnWidth(4), QFontMetrics(grid->horizontalHeader()->font()).horizontalAdvance("Stength"));
    look("kit_columns");
}

TEST_F(Kit, GridsGoEmptyWhenAnotherScreenClosesAllTables) {
    const TableName stored = workspace.open_store(context.dfPath.store21("99001"), Access::write).table("s_person");
    make_table(stored, "pid C", {"1"});
    auto* grid = new Grid("grid");
    show({grid});
    grid->show_rows({stored});
    make_table("x_error", "pid C, seq C", {"1|2"});
    open("53_tablink");
    ASSERT_EQ(headings("rows"), "pid|seq");
    look("53_tablink");

    // Clears the tables while two screens show some of them: "rows" on the screen opened last and
    // the grid on the one beneath, which is reached by its pointer.
    shell.act([this] { clear_mem(context); });

    EXPECT_THAT(shown("rows"), ElementsAre());
    EXPECT_EQ(grid->row_count(), 0);
}

TEST_F(Kit, TheCalendarIsInTheBuddhistEra) {
    int left = 0;
    auto* box = new date_picker("date");
    box->on_leave([&] { ++left; });
    show({box});
    const auto open_calendar = [&] {
        // The calendar is opened by the box's first action and found among its children
        // afterwards.
        box->actions().front()->trigger();
        return box->findChild<QCalendarWidget*>();
    };

    QCalendarWidget* calendar = open_calendar();
    EXPECT_EQ(text("calendar_page"), "พฤศจิกายน 2567");
    // A leap day tests the conversion: 29 February exists in 2024, but 2567 is no leap year in
    // QDate's calendar, so the era must be added to the text and not to the date.
    Q_EMIT calendar->clicked({2024, 2, 29});
    EXPECT_EQ(box->value(), "29/02/2567");
    EXPECT_EQ(left, 1);

    type("date", "31022566");
    // The box keeps an impossible date as typed. The calendar cannot select it and opens on 15
    // November 2024, in the same month as for the empty box.
    EXPECT_EQ(box->value(), "31/02/2566");
    EXPECT_EQ(open_calendar()->selectedDate(), QDate(2024, 11, 15));
}

TEST_F(Kit, TheHelpClosesOnTheSpaceBar) {
    show({help_picture()});
    click("help");
    EXPECT_EQ(text("text"), trim(core_texts::file_format_help));
    look("53_help");
    press(Qt::Key_Space);
    EXPECT_EQ(open_screens().size(), 1U);
}

TEST_F(Kit, MessageBoxesSpeakThaiShowDataAsItStandsAndFitTheDisplay) {
    for (const std::string& text : {std::string("<b>1</b>"), join(Strings(500, "WS001,1234567890121"), "\n")}) {
        // Must be queued before ask(), which does not return until the box is closed.
        QTimer::singleShot(0, [] {
            auto& box = dynamic_cast<QMessageBox&>(*QApplication::activeModalWidget());
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_EQ(box.defaultButton()->text().toStdString(), "ไม่ใช่");
            EXPECT_LT(box.height(), 700);
            // Yes is clicked although No is the default, so a true result can only come from the
            // click.
            box.button(QMessageBox::Yes)->click();
        });
        EXPECT_TRUE(WindowDialogs().ask({text, "ถาม", Icon::question}, Answer::no));
    }
}

TEST_F(Kit, AMessageNeverBreaksADate) {
    const std::string_view date = "31/10/2567";
    for (const std::string& typed : {std::string("1/13/2567"), std::string("99/99/9999"), std::string(40, '9')}) {
        QTimer::singleShot(0, [&] {
            auto& box = dynamic_cast<QMessageBox&>(*QApplication::activeModalWidget());
            QApplication::processEvents();
            const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
            // QTextLayout takes a line separator as a forced break, and replacing one character by
            // one keeps the offsets equal to those of the label's text.
            const QString text = QString(label->text()).replace('\n', QChar::LineSeparator);
            QTextLayout layout(text, label->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            std::vector<int> starts;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // Uses the label's real inner width, so the breaks found here fall where the label
                // wraps its text.
                line.setLineWidth(label->contentsRect().width());
                starts.push_back(line.textStart());
            }
            layout.endLayout();
            // Yields -1 if the date is missing, which the next check catches before the line
            // starts are compared.
            const auto at = text.lastIndexOf(qt(date));
            EXPECT_GT(at, 0) << typed;
            for (const int start : starts) {
                // A line may start at the date's first character or after its last. A start
                // strictly between them means the date was split.
                EXPECT_FALSE(start > at && start < at + std::ssize(date)) << typed << " " << start;
            }
            // Pictures are saved on request through the environment. The typed texts have 9, 10
            // and 40 characters, so each gets its own file name.
            if (const QString pictures = qEnvironmentVariable("VELMAR_PICTURES"); !pictures.isEmpty()) {
                box.grab().save(pictures + "/date_message_" + QString::number(typed.size()) + ".png");
            }
            box.button(QMessageBox::Ok)->click();
        });
        WindowDialogs().tell({core_texts::invalid_date(typed), "วันที่", Icon::warning});
    }
}

TEST_F(Kit, ThePrintDialogAndTheMenuOfANumberBoxSpeakThai) {
    QPrinter printer;
    const QPrintDialog dialog(&printer);
    EXPECT_EQ(dialog.findChild<QAbstractButton*>("duplexLong")->text().toStdString(), "เย็บด้านยาว");

    QSpinBox box;
    box.show();
    Strings entries;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (const QAction* action : menu->actions()) {
            entries.push_back(action->text().toStdString());
        }
        // Closing the menu ends its event loop and lets sendEvent return.
        menu->close();
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, {5, 5}, box.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&box, &click);
    EXPECT_THAT(entries, testing::IsSupersetOf({"เพิ่มค่า", "ลดค่า"}));
}

TEST_F(Kit, APrintRepeatsItsHeadsAndNumbersItsPages) {
    write_file(context.dfPath.file("trial.html", folders::reports), R"(
        <h1>{{title}} {{cf_pcuname}}{{#none}}SHOWN{{/none}}</h1>
        <table width="100%"><thead><tr><th>HEAD</th><th class="number">ราคา</th><th>วันที่</th></tr></thead>
        {{#rows}}<tr><td>{{row_number}} {{name}}{{^name}}nameless{{/name}}</td><td class="number">{{#money}}{{price}}{{/money}}</td>
        <td>{{#thai_date}}{{day}}{{/thai_date}}</td></tr>{{/rows}}
        <tr class="total"><td>SUM</td><td class="number">{{#money}}{{sum.price}}{{/money}}</td><td></td></tr></table>)");
    Strings rows(60, "<i>x|1000.5|20240229");
    // The second row has no name, so the inverted section must print "nameless" there and nowhere
    // beside a filled name.
    rows[1] = "|1000.5|20240229";
    make_table("t", "NAME C, price N(8,2), day C", rows);

    // "none" is given as empty text, which must leave its section out. The ampersand in the title
    // must come out as one character.
    print_layout(context, "trial", {"t"}, {{"title", "A&B"}, {"none", ""}});

    const Strings pages = split(printed_text(), '\f');
    // The text of each page ends with a form feed, so two pages split into three parts, the last
    // one empty.
    ASSERT_EQ(pages.size(), 3U);
    EXPECT_THAT(pages[0], AllOf(HasSubstr("A&B"), HasSubstr("1 <i>x"), HasSubstr("1,000.50"), HasSubstr("29/02/2567"),
                                HasSubstr("2 nameless"), Not(HasSubstr("3 <i>xnameless")), Not(HasSubstr("SHOWN"))));
    // The total is 60 × 1000.5 = 60,030.00. It stands on the second page under the repeated head.
    EXPECT_THAT(pages[1], AllOf(HasSubstr("HEAD"), HasSubstr("60,030.00"), HasSubstr("2 / 2")));
}

TEST_F(Kit, APageEndsWithAClosedTable) {
    std::string html = "<table width=\"100%\"><thead><tr><th>วันที่</th><th>นวด</th></tr></thead>";
    for (int day = 1; day <= 70; ++day) {
        // day % 28 + 1 stays within 1 to 28, so each row carries a day that January has.
        html += fmt::format("<tr><td>{:02}/01/2567</td><td class=\"number\">{}</td></tr>", day % 28 + 1, day);
    }
    const std::string style = read_file(context.dfPath.file("style.css", folders::reports));
    ui::PrintedPages pages({.layout = "trial", .html = html + "</table>", .style_sheet = style, .footer = "ท้าย"});
    QPrinter printer(QPrinter::HighResolution);
    const std::string pdf = to_text(folder / "table.pdf");
    printer.setOutputFileName(qt(pdf));
    pages.prepare(printer);
    pages.print_on(printer);
    run_command(
        {"pdftoppm", "-png", "-r", "96", "-gray", "-f", "1", "-l", "1", "-singlefile", pdf, to_text(folder / "first")});

    // Under the lowest rule across the table, the first page shows nothing: no column lines run on below the rows.
    const QImage page(qt(to_text(folder / "first.png")));
    const auto is_ink = [&page](int x, int y) { return qGray(page.pixel(x, y)) < 235; };
    int rule = -1;
    for (int y = 0; y < page.height(); ++y) {
        int inked = 0;
        for (int x = 0; x < page.width(); ++x) {
            inked += is_ink(x, y) ? 1 : 0;
        }
        // Later matches overwrite earlier ones, so the scan from the top ends with the lowest line
        // that has ink over more than half the width.
        rule = inked > page.width() / 2 ? y : rule;
    }
    // Guards against finding no rule (-1) or just the one under the head, either of which would
    // make the check below meaningless.
    ASSERT_GT(rule, page.height() / 2);
    int below = 0;
    // Skips the pixel row just after the rule, which may hold its edge, and looks at the six rows
    // that follow.
    for (int y = rule + 2; y < rule + 8; ++y) {
        for (int x = 0; x < page.width(); ++x) {
            below += is_ink(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(below, 0);
}

}  // namespace
}  // namespace velmar::test
