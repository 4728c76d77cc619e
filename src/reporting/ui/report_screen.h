#pragma once

#include <map>

#include "core/printing.h"
#include "core/ui/kit.h"
#include "reporting/bars.h"
#include "reporting/frame.h"

namespace velmar::reporting {

class BarChart;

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

    /// Of the open unit. While there is none it asks the user for one, and gives null.
    const Records* required_records();
    Bounds period() const;
    bool has_run() const { return !last_run_.empty(); }

    /// For a result that leads on through visit or person numbers. It stays on screen when another unit is chosen or
    /// processed, in whose store the same numbers are other patients'.
    void tie_to_unit(const QWidget* result, const Records& records);
    /// Shows the rows, and ties the grid to their unit.
    void show_tied(ui::Grid* grid, const Records& records, const Selection& rows);
    /// Those of the unit that the result is tied to, or else of the open one; none while no unit is open.
    std::optional<Records> records_behind(const QWidget* result);

    // What a chosen row or a clicked bar does with the records behind it.
    void drill_down(ui::Grid* grid, std::function<void(const Records&, const Row&)> action);
    void drill_down(BarChart* chart, std::function<void(const Records&, std::size_t category, Series)> action);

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
    std::map<const QWidget*, std::string> tied_units_;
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
