#pragma once

#include "core/printing.h"
#include "core/ui/kit.h"
#include "reporting/frame.h"

namespace velmar::reporting {

enum class PeriodBoxes {
    none,
    /// With calendars. Until a unit is chosen they reach from 1 April 2013 to today.
    pickers,
    /// Plain, and empty until a unit is chosen.
    typed,
    /// They only tell what the store covers.
    read_only
};

struct Look {
    std::string caption;
    PeriodBoxes period = PeriodBoxes::none;
    /// Whether the boxes are labelled as the span of the data, or as dates of service.
    bool labelled_as_span = period != PeriodBoxes::pickers;
    bool names_units = true;
    std::string process_caption = "ประมวลผลข้อมูล";
};

/// The frame of every report: the choice of a unit and a period, and the button that runs the report.
class ReportScreen : public ui::Screen {
protected:
    ReportScreen(ui::Shell& shell, Frame frame, const Look& look);

    /// The frame's controls in one line, with the report's options before the process button and its buttons after.
    QLayout* toolbar(const ui::Items& options, const ui::Items& buttons);

    virtual void process(const Records& records) = 0;
    void start() override;
    void closing() override;

    /// Null while no unit is open.
    const Records* records() const { return records_ ? &*records_ : nullptr; }
    /// The same, after asking the user for a unit where none is open.
    const Records* required_records();
    Bounds period() const;
    bool has_run() const { return !last_run_.empty(); }

    /// A grid's action that reads the store, and so does nothing while no unit is open.
    ui::Grid::RowAction drill_down(std::function<void(const Records&, const Row&)> action);

    /// Prints the table of the last run. The layout also has `unit`, `mdate_start` and `mdate_end` of that run.
    ui::btkorin* print_button(std::string layout, Selection rows);
    /// Exports the rows that `rows` gives, or tells `when_none`.
    ui::btkorin* excel_button(std::function<std::optional<Selection>()> rows, Message when_none);

private:
    void choose_unit();
    void run();

    Frame frame_;
    Look look_;
    std::optional<Records> records_;
    LayoutValues last_run_;
    ui::DropDown* unit_;
    ui::DateBox* first_;
    ui::DateBox* last_;
};

/// A striped grid that marks the row whose drill-down is shown.
ui::Grid* master_grid(std::string_view name, ui::Columns columns);
/// A striped grid without a mark. With no columns it shows every field.
ui::Grid* plain_grid(std::string_view name, ui::Columns columns = {});

}  // namespace velmar::reporting
