/*
 * Shows antibiotic use for two indications as a chain of drill-downs. Processing fills a monthly
 * chart and the share figures of each indication, a click on a bar lists the visits behind it, and
 * a click on a visit shows its diagnoses and drugs. One class serves both forms: the current one
 * adds an age band and the cost of the drugs, and in the earlier one the pointers to those boxes
 * are null. The last listed selection feeds both the grid and the Excel export.
 */
#include <array>

#include "reporting/antibiotics.h"
#include "reporting/ui/bar_chart.h"
#include "reporting/ui/number_box.h"
#include "reporting/ui/report_screen.h"
#include "reporting/ui/screens.h"
#include "reporting/ui/visit_panel.h"

namespace velmar::reporting {
namespace {

using namespace ui;

// The boxes for one Share. The name prefixes theirs, so "both" gives both_visits, both_treated and
// both_per_cent.
struct ShareBoxes {
    explicit ShareBoxes(const std::string& name)
        : visits(new FigureBox(name + "_visits", 0, 7)),
          treated(new FigureBox(name + "_treated", 0, 7)),
          per_cent(new FigureBox(name + "_per_cent", 2, 6)) {}

    void set(const Share& share) const {
        visits->set(share.whole);
        treated->set(share.part);
        per_cent->set(share.per_cent());
    }

    FigureBox* visits;
    FigureBox* treated;
    FigureBox* per_cent;
};

/// The controls of one indication.
struct Group {
    // Members are initialised in the order of their declaration, so `name` must stay first: the
    // chart and the boxes take their own names from it, and `icdgroup` has been moved from by
    // then.
    Group(std::string icdgroup, bool with_cost)
        : name(std::move(icdgroup)),
          chart(new BarChart(lower(name))),
          share(lower(name)),
          cost(with_cost ? new FigureBox(lower(name) + "_cost", 0, 10) : nullptr) {}

    // The row gains a caption and a box only where the form has a cost, so the nullptr never
    // reaches the layout.
    Items figures(const char* visits_caption, const char* treated_caption) const {
        Items items{visits_caption, share.visits, treated_caption, share.treated, "ร้อยละ", share.per_cent};
        if (cost != nullptr) {
            items.insert(items.end(), {"ค่าใช้จ่ายเฉพาะยา", cost});
        }
        return items;
    }

    std::string name;
    BarChart* chart;
    ShareBoxes share;
    FigureBox* cost;
};

class AntibioticsScreen : public ReportScreen {
public:
    AntibioticsScreen(Shell& shell, AntibioticsForm form)
        : ReportScreen(shell, antibiotics_frame(form), {"รายงานการใช้ยาปฏิชีวนะ", PeriodBoxes::pickers}), form_(form) {
        Items charts;
        for (const Group& group : groups_) {
            // The handler keeps a reference to the element of groups_, not a copy. That holds
            // because the array is a member of fixed size; a container that moves its elements
            // would leave the reference dangling.
            drill_down(group.chart, [this, &group](const Records& records, std::size_t month, Series series) {
                list_visits(records, group, month, series);
            });
            // An empty chart for the time before processing; process then draws it anew with other
            // legends.
            group.chart->draw({.first_legend = "URI", .second_legend = "DIARRHEA", .gap = 2});
            charts.push_back(grow(card(group.name, {group.chart})));
        }
        drill_down(visits_, [this](const Records& records, const Row& visit) {
            detail_->show_visit(records, visit.text("seq"));
        });

        QLayout* figures = table_of({
            groups_[0].figures("จำนวนใบสั่งยา URI", "URI รับยาปฏิชีวนะ"),
            groups_[1].figures("จำนวนใบสั่งยา Diarrhea", "Diarrhea รับยาปฏิชีวนะ"),
            {"รวม", both_.visits, "รวม", both_.treated, "ร้อยละ", both_.per_cent},
        });
        lay_out({
            toolbar(is_current() ? Items{"อายุ", youngest_, "ถึง", oldest_, "ปี"} : Items{},
                    {excel_button([this] { return visits_to_export(); }, texts::click_bar_first), exit_button()}),
            grow(row(charts), 10),
            card({figures}),
            grow(row({
                     grow(card({row({new Label("รายชื่อผู้รับบริการที่มีการจ่ายยาปฏิชีวนะ", Role::heading), spring(), title_}),
                                visits_}),
                          1),
                     grow(card({detail_}), 2),
                 }),
                 7),
        });
    }

private:
    bool is_current() const { return form_ == AntibioticsForm::current; }

    // Reads the age boxes at each call, for the counts as well as for the lists. The earlier form
    // has no boxes to read and passes a default AgeBand.
    Indication indication_of(const Group& group) const {
        return {group.name, form_, is_current() ? AgeBand{youngest_->value(), oldest_->value()} : AgeBand{}};
    }

    void process(const Records& records) override {
        Share both;
        for (const Group& group : groups_) {
            const AntibioticUse use = count_antibiotic_use(records, indication_of(group), period());
            // In the current form one or two months are drawn as lying bars, and three or more as
            // columns.
            const bool few_months = is_current() && use.months.size() <= 2;
            group.chart->draw({few_months ? ChartStyle::rows : ChartStyle::columns, "ทั้งหมด", "รับยาปฏิชีวนะ"}, use.months);
            group.share.set(total_of(use.months));
            if (group.cost != nullptr) {
                group.cost->set(use.cost);
            }
            // The counts are added, and the percentage is taken from the sums. With 10 of 100 and
            // 10 of 20 treated, the total is 20 of 120, or 16.67 per cent, not the 30 that
            // averaging the two percentages would give.
            both = both + total_of(use.months);
        }
        both_.set(both);
    }

    // `month` is a position in the chart's bars, and the label of that bar is what selects the
    // month in the query. The bars must therefore still be those of the last processing.
    void list_visits(const Records& records, const Group& group, std::size_t month, Series series) {
        listed_ = visits_of_month(records, indication_of(group), group.chart->bars().at(month).label, series);
        show_tied(visits_, records, *listed_);
        title_->set(group.name + "  " + group.chart->legend(series));
    }

    // Empty until a bar has been clicked. The current form exports a written-out version when the
    // records behind the grid are at hand; in all other cases the listed selection itself is
    // exported.
    std::optional<Selection> visits_to_export() {
        const std::optional<Records> records = records_behind(visits_);
        return listed_ && is_current() && records ? visits_written_out(*records) : listed_;
    }

    // Must be declared before the controls below, whose initialisers call is_current().
    AntibioticsForm form_;
    std::optional<Selection> listed_;
    QSpinBox* youngest_ = is_current() ? number_box("Spinner1", 100) : nullptr;
    QSpinBox* oldest_ = is_current() ? number_box("Spinner2", 999) : nullptr;
    std::array<Group, 2> groups_{Group("URI", is_current()), Group("DIARRHEA", is_current())};
    ShareBoxes both_{"both"};
    Label* title_ = (new Label)->named("title");
    Grid* visits_ = master_grid("visits", {{"date_serv", "วันที่"},
                                           {"hn", "HN"},
                                           {.field = "name", .heading = "ชื่อ - สกุล", .stretches = true},
                                           {"age", "อายุ", Format::money},
                                           {"seq", "SEQ"}});
    VisitPanel* detail_ = new VisitPanel(
        {.lines = {{Detail::diagnoses, Detail::drugs}}, .drug_codes = is_current() ? DrugCodes::own : DrugCodes::both});
};

}  // namespace

Screen* antibiotics_screen(Shell& shell) {
    return new AntibioticsScreen(shell, AntibioticsForm::current);
}

Screen* earlier_antibiotics_screen(Shell& shell) {
    return new AntibioticsScreen(shell, AntibioticsForm::earlier);
}

}  // namespace velmar::reporting
