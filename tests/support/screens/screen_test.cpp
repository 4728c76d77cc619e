/*
 * Turns a test's steps into Qt events on the screen opened last, and reads back what it then
 * holds. Reading goes through find(), which also accepts a hidden control, while actions on a
 * named control go through usable(), which throws for a hidden or disabled one. Actions end in
 * settle(), so that the next step sees their effects. A wrong control name throws; a missing
 * entry, page, option or row fails an assertion, which leaves only the function it stands in.
 */
#include "support/screens/screen_test.h"

#include <QApplication>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "app/entries.h"
#include "core/texts.h"
#include "core/ui/printed_pages.h"
#include "support/command.h"

namespace velmar::test {
namespace {

using ui::qt;

void settle() {
    QApplication::processEvents();
    // processEvents() leaves objects given to deleteLater() for an event loop, and none runs here;
    // without this line they would linger.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void type_keys(QWidget& box, std::string_view text) {
    // Selects the old content and deletes it, so that the new text replaces it.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Delete);
    for (const QChar character : qt(text)) {
        // The character travels as the event's text with no key code, so letters without a Qt key
        // of their own, such as Thai ones, can be typed.
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, character, {});
    }
}

void pick_entry(QComboBox& list, std::string_view text) {
    const int entry = list.findText(qt(text));
    ASSERT_GE(entry, 0) << "no entry " << text;
    list.setCurrentIndex(entry);
    // Qt emits `activated` only for a user's choice, not for setCurrentIndex(), so handlers tied
    // to it would otherwise not run.
    Q_EMIT list.activated(entry);
}

QPoint centre_of(ui::Grid& grid, int row, int column) {
    const QModelIndex cell = grid.model()->index(row, column);
    if (!cell.isValid()) {
        throw std::out_of_range(fmt::format("the grid has no cell at row {}, column {}", row, column));
    }
    grid.scrollTo(cell);
    // Cut to the visible part, as the centre of a wide cell may lie outside it: a cell 1000 wide
    // at the left edge of a viewport 400 wide has its centre at 499, and the cut one at 199.
    return (grid.visualRect(cell) & grid.viewport()->rect()).center();
}

// None when the variable is unset or empty; otherwise the folder is made ready for the files.
std::optional<Path> pictures_folder() {
    const QString folder = qEnvironmentVariable("VELMAR_PICTURES");
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    make_folder(to_path(folder.toStdString()));
    return to_path(folder.toStdString());
}

}  // namespace

// Quitting only sets a flag, so the test goes on and can check it.
ScreenTest::ScreenTest() : shell(context, app::entries(), [this] { has_quit = true; }) {}

void ScreenTest::TearDown() {
    for (const Message& message : dialogs.shown) {
        EXPECT_NE(message.title, core_texts::failure_title) << message.text;
    }
}

void ScreenTest::open(std::string_view name) {
    shell.act([&] { shell.open(name); });
    settle();
}

Strings ScreenTest::open_screens() const {
    Strings names;
    for (const ui::Screen* each : shell.screens()) {
        names.push_back(each->objectName().toStdString());
    }
    return names;
}

ui::Screen& ScreenTest::screen() const {
    if (shell.screens().empty()) {
        throw std::logic_error("no screen is open");
    }
    return *shell.screens().back();
}

QWidget& ScreenTest::find(std::string_view name) const {
    for (QWidget* widget : screen().findChildren<QWidget*>(qt(name))) {
        // The search also reaches into child windows; a control of the same name in one of those
        // is passed over, unless the window is a popup.
        if (widget->window() == &screen() || widget->window()->windowType() == Qt::Popup) {
            return *widget;
        }
    }
    throw std::logic_error(fmt::format("{} has no control {}", open_screens().back(), name));
}

QWidget& ScreenTest::usable(std::string_view name) const {
    QWidget& widget = find(name);
    if (!widget.isVisible() || !widget.isEnabled()) {
        throw std::logic_error(fmt::format("the control {} is hidden or disabled", name));
    }
    // A widget gets the keyboard focus only in the active window, so the window comes first. A
    // control that takes no focus leaves it where it was.
    QApplication::setActiveWindow(widget.window());
    if (widget.focusPolicy() != Qt::NoFocus) {
        widget.setFocus(Qt::MouseFocusReason);
    }
    return widget;
}

void ScreenTest::click(std::string_view name) {
    dynamic_cast<QAbstractButton&>(usable(name)).click();
    settle();
}

void ScreenTest::type(std::string_view name, std::string_view text) {
    type_keys(usable(name), text);
    settle();
}

void ScreenTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QApplication::setActiveWindow(&screen());
    // With no focused control the key goes to the screen itself.
    QTest::keyClick(screen().focusWidget() != nullptr ? screen().focusWidget() : &screen(), key, modifiers);
    settle();
}

void ScreenTest::pick(std::string_view name, std::string_view text) {
    QWidget& widget = usable(name);
    if (auto* list = dynamic_cast<QComboBox*>(&widget)) {
        pick_entry(*list, text);
    } else if (auto* pages = dynamic_cast<QTabWidget*>(&widget)) {
        int page = 0;
        while (page < pages->count() && pages->tabText(page) != ui::qt_caption(text)) {
            ++page;
        }
        ASSERT_LT(page, pages->count()) << "no page " << text;
        pages->setCurrentIndex(page);
    } else {
        // Any other control is taken as a container of radio buttons.
        const auto options = widget.findChildren<QRadioButton*>();
        const auto option = std::ranges::find(options, ui::qt_caption(text), &QRadioButton::text);
        ASSERT_NE(option, options.end()) << "no option " << text;
        (*option)->click();
    }
    settle();
}

std::string ScreenTest::text(std::string_view name) const {
    const QWidget& widget = find(name);
    for (const char* property : {"text", "plainText", "currentText"}) {
        // The first property that the control has decides, even when its text is empty: labels,
        // text boxes and buttons have `text`, memo boxes `plainText` and drop-downs `currentText`.
        if (const QVariant value = widget.property(property); value.isValid()) {
            return value.toString().toStdString();
        }
    }
    throw std::logic_error(fmt::format("the control {} has no text", name));
}

Strings ScreenTest::shown(std::string_view grid) const {
    // Read from the model, so rows scrolled out of sight are included.
    const QAbstractItemModel& model = *control<ui::Grid>(grid).model();
    Strings rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        Strings cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            // A centred heading marks a tick column, whose value is taken from UserRole instead of
            // the displayed text.
            const bool is_tick =
                model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole) == int{Qt::AlignCenter};
            cells.push_back(
                model.index(row, column).data(is_tick ? Qt::UserRole : Qt::DisplayRole).toString().toStdString());
        }
        rows.push_back(join(cells, "|"));
    }
    return rows;
}

std::string ScreenTest::headings(std::string_view grid) const {
    const QAbstractItemModel& model = *control<ui::Grid>(grid).model();
    Strings cells;
    for (int column = 0; column < model.columnCount(); ++column) {
        cells.push_back(model.headerData(column, Qt::Horizontal).toString().toStdString());
    }
    return join(cells, "|");
}

void ScreenTest::click_cell(std::string_view grid, int row, int column) {
    auto& view = dynamic_cast<ui::Grid&>(usable(grid));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre_of(view, row, column));
    settle();
}

void ScreenTest::click_row(std::string_view grid, const std::string& first_cell, int column) {
    const Strings rows = shown(grid);
    // The separator makes the whole first cell count: "1" finds "1|A" but not "10|B". The first
    // such row is taken.
    const auto row = std::ranges::find_if(rows, [&](const auto& each) { return each.starts_with(first_cell + "|"); });
    ASSERT_NE(row, rows.end()) << first_cell;
    click_cell(grid, static_cast<int>(row - rows.begin()), column);
}

void ScreenTest::double_click_cell(std::string_view grid, int row, int column) {
    // The click brings the checks and the focus of usable(), which control() below does not.
    click_cell(grid, row, column);
    auto& view = control<ui::Grid>(grid);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centre_of(view, row, column));
    settle();
}

void ScreenTest::edit_cell(std::string_view grid, int row, int column, std::string_view text) {
    click_cell(grid, row, column);
    auto& view = control<ui::Grid>(grid);
    const QModelIndex cell = view.model()->index(row, column);
    // The click may have opened the editor already; edit() is only for a cell that has none yet.
    if (view.indexWidget(cell) == nullptr) {
        view.edit(cell);
    }
    QWidget* editor = view.indexWidget(cell);
    ASSERT_NE(editor, nullptr) << "the cell cannot be edited";
    if (auto* list = dynamic_cast<QComboBox*>(editor)) {
        // Closes the list in case it dropped down when the editor opened.
        list->hidePopup();
        pick_entry(*list, text);
    } else {
        type_keys(*editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    settle();
}

void ScreenTest::look(std::string_view name) {
    settle();
    // The least size that the layout allows is measured, not the present one. With 1366 by 728
    // available, the room is 1350 by 690.
    const QSize needed = screen().minimumSizeHint();
    const QSize room = screen().screen()->availableSize() - QSize(16, 38);
    EXPECT_LE(needed.width(), room.width()) << name << " is too wide for the display";
    EXPECT_LE(needed.height(), room.height()) << name << " is too high for the display";
    if (const std::optional<Path> pictures = pictures_folder()) {
        screen().grab().save(qt(to_text(*pictures / name) + ".png"));
    }
}

std::string ScreenTest::printed_text() {
    if (dialogs.printed.empty()) {
        throw std::logic_error("nothing was printed");
    }
    const Printout& printout = dialogs.printed.back();
    // Without a pictures folder the PDF goes to the test's own folder. A second printout of the
    // same layout replaces the first.
    const std::string file = to_text(pictures_folder().value_or(folder.path()) / (printout.layout + ".pdf"));
    QPrinter printer(QPrinter::HighResolution);
    // A name ending in .pdf makes QPrinter write a PDF file, so it is set before the pages are
    // prepared for that printer.
    printer.setOutputFileName(qt(file));
    ui::PrintedPages pages(printout);
    pages.prepare(printer);
    pages.print_on(printer);
    // The "-" sends the text to standard output, and "-layout" keeps it placed as on the page.
    return run_command({"pdftotext", "-layout", file, "-"});
}

}  // namespace velmar::test
