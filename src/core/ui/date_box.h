#pragma once

#include "core/ui/controls.h"
#include "core/zetudf/dates.h"

class QCalendarWidget;

namespace velmar::ui {

/// A Buddhist-era date, dd/mm/yyyy. It takes any digits: `date` is empty for those that make no date.
class DateBox : public TextBox {
public:
    explicit DateBox(std::string_view name);

    Date date() const { return engthai(value()); }
    void set_date(Date date) { set(datethai(date)); }
};

/// A date box with a drop-down calendar. Picking a day fills the box and runs its `on_leave` action.
class date_picker : public DateBox {
public:
    explicit date_picker(std::string_view name);

private:
    void build_calendar();
    void open_calendar();

    QWidget* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
};

/// The period that two boxes hold; an Error with a clear text when they hold none.
inline Period period_of(const DateBox* first, const DateBox* last) {
    return read_period(first->value(), last->value());
}

}  // namespace velmar::ui
