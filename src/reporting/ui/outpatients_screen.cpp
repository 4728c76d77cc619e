/*
 * Draws the outpatients of a unit as two bar charts, by month and by disease, and lists the visits
 * behind a clicked bar. Processing draws both charts from one count and ties them to their unit,
 * so a click still reads that unit's store after another has been chosen. The visits listed last
 * are also kept in listed_, from which the Excel button exports.
 */
#include "reporting/outpatients.h"
#include "reporting/ui/bar_chart.h"
#include "reporting/ui/report_screen.h"
#include "reporting/ui/screens.h"

namespace velmar::reporting {
namespace {

using namespace ui;

ChartLook months_look(std::string title) {
    return {.first_legend = "ทั้งหมด", .second_legend = "UC", .title = std::move(title), .gap = 2};
}

ChartLook diseases_look(std::string title) {
    return {.style = ChartStyle::rows,
            .first_legend = "ทั้งหมด",
            .second_legend = "UC",
            .category_caption = "รหัสโรค",
            .title = std::move(title),
            .legend_place = Qt::AlignRight};
}

class OutpatientsScreen : public ReportScreen {
public:
    explicit OutpatientsScreen(Shell& shell) : ReportScreen(shell, outpatients_frame(), {"รายงานผู้ป่วยนอก"}) {
        // The chart reports a position, not a key. The label of the bar at that position is what
        // the query looks for, so labels must stay in the form that outpatients_of_month expects.
        drill_down(months_, [this](const Records& records, std::size_t month, Series series) {
            list(outpatients_of_month(records, months_->bars().at(month).label, series));
        });
        // The series is ignored, so both bars of a disease list the same visits.
        drill_down(diseases_, [this](const Records& records, std::size_t disease, Series) {
            list(outpatients_with_disease(records, diseases_->bars().at(disease).label));
        });
        // A bar whose first figure is 12 shows its name and, on the next line, 12 without
        // decimals.
        diseases_->tooltips([](const Bar& bar) { return bar.name + "\n" + fixed(bar.first, 0); }, "No shape selected");
        // Both charts are drawn without bars or title at first, so that their legends stand there
        // before the first run.
        months_->draw(months_look(""));
        diseases_->draw(diseases_look(""));

        lay_out({
            toolbar({}, {excel_button([this] { return listed_; }, texts::click_bar_first), exit_button()}),
            grow(row({grow(card("รายงานผู้ป่วยนอกรับบริการแยกรายเดือน", {months_})),
                      grow(card("รายงานผู้ป่วยนอกรับบริการแยกรายโรค", {diseases_}))}),
                 7),
            grow(card("ข้อมูลการบริการ", {visits_}), 3),
        });
    }

private:
    void process(const Records& records) override {
        const Outpatients counted = count_outpatients(records);
        months_->draw(months_look("จำนวนผู้รับบริการแยกรายเดือน"), counted.months);
        diseases_->draw(diseases_look("จำนวนผู้รับบริการแยกรายโรค"), counted.diseases);
        tie_to_unit(months_, records);
        tie_to_unit(diseases_, records);
    }

    // The one place that changes the list, which keeps the export equal to what the grid shows.
    void list(const Selection& visits) {
        listed_ = visits;
        visits_->show_rows(visits);
    }

    // Empty until a bar is clicked; the Excel button then tells the user to click one. A new run
    // does not clear it.
    std::optional<Selection> listed_;
    BarChart* months_ = new BarChart("months");
    BarChart* diseases_ = new BarChart("diseases");
    Grid* visits_ = plain_grid("visits");
};

}  // namespace

Screen* outpatients_screen(Shell& shell) {
    return new OutpatientsScreen(shell);
}

}  // namespace velmar::reporting
