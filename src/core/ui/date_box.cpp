/*
 * Builds a masked date box and a picker that adds a drop-down calendar with its own bar for
 * turning pages. The calendar is made at the first opening and kept, so a later opening just sets
 * its day, places it under the box and shows it. A picked day travels back as text through
 * set_date, and leave_action_ runs after that.
 */
#include "core/ui/date_box.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLayout>
#include <QToolButton>

#include "core/ui/screen.h"
#include "core/ui/theme.h"

namespace velmar::ui {
namespace {

QToolButton* page_button(std::string_view icon_name, QCalendarWidget* calendar, void (QCalendarWidget::*turn)()) {
    auto* button = new QToolButton;
    button->setIcon(icon(icon_name));
    button->setAutoRaise(true);
    QObject::connect(button, &QToolButton::clicked, calendar, turn);
    return button;
}

/// Qt's own bar would show the Christian year.
QLayout* buddhist_era_bar(QCalendarWidget* calendar) {
    Label* page = (new Label("", Role::heading))->named("calendar_page");
    const auto show_page = [page](int year, int month) {
        page->set(fmt::format("{} {}", month_names.at(month - 1), year + buddhist_era_offset));
    };
    // The label is the receiver, so the connection ends with it. The signal reports changes of
    // page, not the page shown at the start, hence the direct call below.
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, page, show_page);
    show_page(calendar->yearShown(), calendar->monthShown());
    return row({page_button("first_page", calendar, &QCalendarWidget::showPreviousYear),
                page_button("chevron_left", calendar, &QCalendarWidget::showPreviousMonth), spring(), page, spring(),
                page_button("chevron_right", calendar, &QCalendarWidget::showNextMonth),
                page_button("last_page", calendar, &QCalendarWidget::showNextYear)});
}

}  // namespace

DateBox::DateBox(std::string_view name) : TextBox(name, 10) {
    // Qt's "0" is a digit that may be left blank.
    setInputMask("00/00/0000");
}

date_picker::date_picker(std::string_view name) : DateBox(name) {
    constexpr int button_width = 24;
    setFixedWidth(width() + button_width);
    QAction* button = addAction(icon("calendar_today", colours::accent), TrailingPosition);
    button->setShortcut(Qt::ALT | Qt::Key_Down);
    // The shortcut works just while this box has the focus, so that several pickers on one screen
    // do not compete for Alt+Down.
    button->setShortcutContext(Qt::WidgetShortcut);
    connect(button, &QAction::triggered, [this] { act(this, [this] { open_calendar(); }); });
}

void date_picker::build_calendar() {
    calendar_ = new QCalendarWidget;
    calendar_->setNavigationBarVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    calendar_->setDateEditEnabled(false);
    calendar_->setMinimumSize(280, 210);
    popup_ = card({buddhist_era_bar(calendar_), calendar_});
    // As a Qt::Popup the card is a window of its own that closes on a press outside it, yet the
    // picker remains its parent and deletes it.
    popup_->setParent(this, Qt::Popup);

    const auto pick = [this](QDate day) {
        popup_->hide();
        // The box is filled before the action runs, so the action already reads the new day.
        set_date({day.year(), day.month(), day.day()});
        act(this, leave_action_);
    };
    connect(calendar_, &QCalendarWidget::clicked, pick);
    connect(calendar_, &QCalendarWidget::activated, pick);
}

void date_picker::open_calendar() {
    if (calendar_ == nullptr) {
        build_calendar();
    }
    // Today stands in when datet2text gives nothing for the box. Other text that makes no date
    // gives an empty Date, and the calendar then keeps its last selection.
    const Date shown = datet2text(value()).empty() ? screen_of(this)->context().clock.today() : date();
    if (!shown.empty()) {
        calendar_->setSelectedDate({shown.year(), shown.month(), shown.day()});
    }
    popup_->move(mapToGlobal(rect().bottomLeft()));
    popup_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

}  // namespace velmar::ui
