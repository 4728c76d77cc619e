/*
 * Carries a report from opening to closing. Starting it offers the stored units, choosing one
 * opens its records and may fill the period, and the process button hands those records to the
 * process() of the derived screen. The open unit lives in records_, while tied_units_ remembers
 * for single results which unit they came from, so that drill-downs keep reading the right store.
 * Printing uses last_run_, the values of the latest run, rather than what the boxes hold now.
 */
#include "reporting/ui/report_screen.h"

#include "core/table_export.h"
#include "reporting/texts.h"
#include "reporting/ui/bar_chart.h"

namespace velmar::reporting {

using namespace ui;

namespace {

// Gives null for none, so first_ and last_ are either both null or both set, and testing first_
// covers the two.
DateBox* period_box(std::string_view name, PeriodBoxes kind) {
    if (kind == PeriodBoxes::none) {
        return nullptr;
    }
    DateBox* box = kind == PeriodBoxes::pickers ? new date_picker(name) : new DateBox(name);
    if (kind == PeriodBoxes::read_only) {
        box->read_only();
    }
    return box;
}

}  // namespace

// The base initialiser reads frame.start before frame is moved into frame_. The parameter must not
// be read after that; use frame_ instead.
ReportScreen::ReportScreen(Shell& shell, Frame frame, const Look& look)
    : Screen(shell, {.caption = look.caption, .modal = frame.start != Start::beside_others, .size = large}),
      frame_(std::move(frame)),
      look_(look),
      unit_(new DropDown("unit", look.names_units ? 18 : 8)),
      first_(period_box("first", look.period)),
      last_(period_box("last", look.period)) {
    unit_->on_change([this] { choose_unit(); })->setMaximumWidth(420);
}

QLayout* ReportScreen::toolbar(const Items& options, const Items& buttons) {
    Items items{"หน่วยบริการ", grow(unit_, look_.names_units ? 1 : 0)};
    if (first_ != nullptr) {
        items.emplace_back(look_.labelled_as_span ? row({"ข้อมูลตั้งแต่", first_, "ถึง", last_})
                                                  : row({"วันที่รับบริการ", first_, "ถึงวันที่", last_}));
    }
    items.insert(items.end(), options.begin(), options.end());
    items.emplace_back(new btkorin2("process", look_.process_caption, "play_arrow", [this] { run(); }));
    items.push_back(spring());
    items.insert(items.end(), buttons.begin(), buttons.end());
    return row(items);
}

void ReportScreen::start() {
    // Comes before the units are asked for, as it prepares the report in the same context.
    start_report(context(), frame_);
    Choices units;
    for (const Unit& unit : stored_units(context(), frame_.generation)) {
        // The code is the value of the choice in both cases, so choose_unit gets 10001 whether the
        // user sees "10001" or "10001 Name".
        units.push_back({unit.code, look_.names_units ? unit.code + " " + unit.name : unit.code});
    }
    // Starts on the empty value, so that the user has to choose a unit.
    unit_->offer(units)->set("");
    if (look_.period == PeriodBoxes::pickers) {
        first_->set_date({2013, 4, 1});
        last_->set_date(context().clock.today());
    }
}

void ReportScreen::closing() {
    records_.reset();
}

void ReportScreen::choose_unit() {
    // Dropped before the next unit is opened. If opening fails, no unit is open, and a run cannot
    // use the former unit's records by mistake.
    records_.reset();
    if (const std::optional<Records> opened = open_unit(context(), frame_, unit_->value())) {
        records_.emplace(*opened);
    }
    // Frames that name a date field get the period their store covers, which replaces dates
    // already in the boxes. Such a frame needs a Look with period boxes, as first_ and last_ are
    // used here without a test.
    if (records_ && !frame_.period_date.empty()) {
        const Period stored = stored_period(*records_, frame_);
        first_->set_date(stored.first);
        last_->set_date(stored.last);
    }
}

// The pointer leads into records_, so it holds only until another unit is chosen or the screen
// closes.
const Records* ReportScreen::required_records() {
    if (!records_) {
        dialogs().tell(frame_.nothing_to_report);
        unit_->setFocus();
    }
    return records_ ? &*records_ : nullptr;
}

// For screens with period boxes only; with PeriodBoxes::none both pointers are null.
Bounds ReportScreen::period() const {
    return read_bounds(first_->value(), last_->value());
}

void ReportScreen::run() {
    if (const Records* open = required_records()) {
        // last_run_ is set after this call, so has_run() is still false while the first run is
        // being processed.
        process(*open);
        // Replaces the values of the former run. The unit is the text as shown, thus with its name
        // when the look names units.
        last_run_ = {{"unit", unit_->currentText().toStdString()}};
        if (first_ != nullptr) {
            last_run_.insert({{"mdate_start", datethai(first_->date())}, {"mdate_end", datethai(last_->date())}});
        }
    }
}

// Keeps the unit's code and not the records, keyed by the widget. A later result in the same
// widget replaces the entry.
void ReportScreen::tie_to_unit(const QWidget* result, const Records& records) {
    tied_units_[result] = records.unit();
}

void ReportScreen::show_tied(Grid* grid, const Records& records, const Selection& rows) {
    // First, since a grid that shows the drill-down of its first row at once reads the unit it is tied to.
    tie_to_unit(grid, records);
    grid->show_rows(rows);
}

// If unit 10001 was processed and 10002 is open now, a grid tied to 10001 gets records of 10001,
// and one never tied gets those of 10002. While no unit is open, even a tied result gets none.
std::optional<Records> ReportScreen::records_behind(const QWidget* result) {
    const auto tied = tied_units_.find(result);
    if (!records_ || tied == tied_units_.end()) {
        return records_;
    }
    return Records(context(), frame_.generation, tied->second);
}

// The records are looked up anew at each choice and live only as long as the call, so an action
// must not keep a reference to them.
void ReportScreen::drill_down(Grid* grid, std::function<void(const Records&, const Row&)> action) {
    grid->on_select([this, grid, action = std::move(action)](const Row& row) {
        if (const std::optional<Records> records = records_behind(grid)) {
            action(*records, row);
        }
    });
}

void ReportScreen::drill_down(BarChart* chart, std::function<void(const Records&, std::size_t, Series)> action) {
    chart->on_click([this, chart, action = std::move(action)](std::size_t category, Series series) {
        if (const std::optional<Records> records = records_behind(chart)) {
            action(*records, category, series);
        }
    });
}

// The selection is fixed when the button is made, but its table is looked up at each click. Both
// conditions are needed: a run supplies last_run_ for the layout, and the table may be absent from
// the workspace even so.
btkorin* ReportScreen::print_button(std::string layout, Selection rows) {
    return new btkorin("print", "พิมพ์รายงาน", "print", [this, layout = std::move(layout), rows = std::move(rows)] {
        if (has_run() && context().workspace.has_table(rows.table)) {
            print_layout(context(), layout, rows, last_run_);
        } else {
            dialogs().tell(texts::process_first);
        }
    });
}

// Unlike the selection of print_button, rows is a function called at each click, so the export
// follows what the screen holds then.
btkorin* ReportScreen::excel_button(std::function<std::optional<Selection>()> rows, Message when_none) {
    return new btkorin("excel", "Excel", "grid_on", [this, rows = std::move(rows), when_none = std::move(when_none)] {
        if (const std::optional<Selection> exported = rows()) {
            export_to_excel(context(), *exported, texts::excel_file);
        } else {
            dialogs().tell(when_none);
        }
    });
}

Grid* master_grid(std::string_view name, Columns columns) {
    return (new Grid(name, std::move(columns)))->chosen_colour(colours::chosen_in_report);
}

Grid* plain_grid(std::string_view name, Columns columns) {
    return (new Grid(name, std::move(columns)))->chosen_colour(std::nullopt);
}

}  // namespace velmar::reporting
