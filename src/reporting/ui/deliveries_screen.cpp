/*
 * Shows deliveries by month as a drill-down in three steps. Processing draws the chart and the
 * totals, a click on a bar lists the births behind it, and a click on a birth shows its antenatal
 * visits. Each step works from what the one before has left on the screen: the bars of the chart,
 * then the row of the list. Both generations share the class, which hands the generation on to the
 * frame and, through the records, to the export.
 */
#include "reporting/deliveries.h"
#include "reporting/ui/bar_chart.h"
#include "reporting/ui/report_screen.h"
#include "reporting/ui/screens.h"

namespace velmar::reporting {
namespace {

using namespace ui;

// Used for the 43-file form before processing and for both forms after it, so the former keeps its
// look when the figures arrive.
ChartLook months_look() {
    return {.first_legend = "คลอดทั้งหมด", .second_legend = "น้ำหนัก >=2500", .turns_labels = true};
}

class DeliveriesScreen : public ReportScreen {
public:
    DeliveriesScreen(Shell& shell, Generation generation)
        : ReportScreen(shell, deliveries_frame(generation), {"รายงานการคลอด", PeriodBoxes::pickers}) {
        // The 21-file form starts with the legends that its charts share with the antibiotic report.
        chart_->draw(generation == Generation::f21 ? ChartLook{.first_legend = "URI", .second_legend = "DIARRHEA"}
                                                   : months_look());
        // The controls are created by their member initialisers, which run before this body, so
        // they can be wired up here before being laid out.
        drill_down(chart_, [this](const Records& records, std::size_t month, Series series) {
            list_births(records, month, series);
        });
        drill_down(births_, [this](const Records& records, const Row& birth) {
            care_->show_rows(antenatal_visits(records, birth));
        });

        QLayout* totals = table_of({{"จำนวนคลอดทั้งหมด", all_}, {"น้ำหนัก 2500 กรัมขึ้นไป", heavy_}, {"ร้อยละ", per_cent_}});
        lay_out({
            toolbar({}, {excel_button([this] { return listed_; }, texts::click_bar_first), exit_button()}),
            grow(card("รายงานการคลอดรายเดือน", {row({grow(chart_), column({spring(), totals, spring()})})}), 6),
            grow(row({
                     grow(card({row({new Label("รายชื่อผู้รับบริการคลอด", Role::heading), spring(), title_}), births_}), 6),
                     grow(card("รายการฝากครรภ์", {care_}), 5),
                 }),
                 5),
        });
    }

private:
    void process(const Records& records) override {
        chart_->draw(months_look(), count_deliveries(records, period()));
        // Taken from the bars just drawn, so the totals cannot differ from the chart. With 40
        // births, 36 of them of 2500 grams or more, the boxes show 40, 36 and 90 per cent.
        const Share share = total_of(chart_->bars());
        all_->set(share.whole);
        heavy_->set(share.part);
        per_cent_->set(share.per_cent());
    }

    // `month` is a position in the chart's bars, whose label selects the month; at() throws if the
    // position is out of range.
    void list_births(const Records& records, std::size_t month, Series series) {
        show_tied(births_, records, births_of_month(records, chart_->bars().at(month).label, series));
        // The export is told only the generation, neither the month nor the series, so this has to
        // stay after the call that lists the births.
        listed_ = births_to_export(records.generation());
        title_->set(series == Series::first ? "ทั้งหมด" : "น้ำหนัก >= 2500");
    }

    // Empty until a bar is clicked. Processing again does not clear it here.
    std::optional<Selection> listed_;
    BarChart* chart_ = new BarChart("months");
    FigureBox* all_ = new FigureBox("all");
    FigureBox* heavy_ = new FigureBox("heavy");
    FigureBox* per_cent_ = new FigureBox("per_cent", 2);
    Label* title_ = (new Label)->named("title");
    // The field names must match the columns that births_of_month selects, and `who` holds
    // whatever the generation tells persons apart by.
    Grid* births_ = master_grid("births", {{"who", "เลขประชาชน"},
                                           {.field = "flname", .heading = "ชื่อ - สกุล", .stretches = true},
                                           {"bdate", "วันคลอด"},
                                           {"agepreg", "อายุครรภ์", Format::money},
                                           {"bweight", "น้ำหนัก", Format::count},
                                           {"num", "จำนวน ANC", Format::count}});
    Grid* care_ = plain_grid("antenatal", {{"ancno", "ช่วงที่ฝากครรภ์"},
                                           {"date_serv", "วันที่"},
                                           {.field = "name", .heading = "สถานที่ฝากครรภ์", .stretches = true},
                                           {"ga", "อายุครรภ์"},
                                           {"ancresult", "ผลการตรวจ"}});
};

}  // namespace

Screen* deliveries21_screen(Shell& shell) {
    return new DeliveriesScreen(shell, Generation::f21);
}

Screen* deliveries43_screen(Shell& shell) {
    return new DeliveriesScreen(shell, Generation::f43);
}

}  // namespace velmar::reporting
