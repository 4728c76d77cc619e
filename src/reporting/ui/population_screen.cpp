/*
 * Counts the population of a unit by village and as an age pyramid of both sexes, limited to the
 * ticked residence statuses. A village row or a pyramid bar then lists its persons. Processing
 * fills the village grid, the totals and the pyramid from one count, and keeps the village rows in
 * counted_ for Excel. One class serves both generations, which differ in their frame, in the code
 * for homeless persons, in the toolbar and in what closing does.
 */
#include "reporting/population.h"
#include "reporting/ui/bar_chart.h"
#include "reporting/ui/report_screen.h"
#include "reporting/ui/screens.h"

namespace velmar::reporting {
namespace {

using namespace ui;

ChartLook pyramid_look(std::string title) {
    return {.style = ChartStyle::pyramid,
            .first_legend = "ชาย",
            .second_legend = "หญิง",
            .category_caption = "อายุ",
            .title = std::move(title),
            .gap = 2};
}

class PopulationScreen : public ReportScreen {
public:
    PopulationScreen(Shell& shell, Generation generation)
        : ReportScreen(shell, population_frame(generation), {.caption = "รายงานประชากร"}), generation_(generation) {
        // The village is found by vhid, which is not among the columns of villages_, so the rows
        // must carry it as a further field. The ticks are read at the moment of the choice, not
        // kept from the run.
        drill_down(villages_, [this](const Records& records, const Row& village) {
            persons_->show_rows(persons_of_village(records, village.text("vhid"), ticked_statuses()));
        });
        drill_down(pyramid_, [this](const Records& records, std::size_t band, Series sex) {
            persons_->show_rows(persons_of_band(records, band, sex, ticked_statuses()));
        });
        // Until a run replaces it, the chart shows the model pyramid without a title.
        pyramid_->draw(pyramid_look(""), model_pyramid());

        // Building this table also fills statuses_, through status(). The code for homeless
        // persons depends on the generation, so it is asked for both as the key and as the start
        // of the caption.
        QLayout* statuses = table_of({
            {status("1", "1 = มีชื่ออยู่ในทะเบียนบ้านและอาศัยอยู่จริง"), status("2", "2 = มีชื่ออยู่ในทะเบียนบ้านและไม่ได้อาศัยอยู่จริง")},
            {status("3", "3 = มาอาศัยอยู่ในเขตแต่ทะเบียนบ้านอยู่นอกเขต"), status("4", "4 = มาอาศัยอยู่นอกเขตแต่เข้ามารับบริการ")},
            {status(homeless_status(generation), homeless_status(generation) + " = คนเร่ร่อน ไม่มีทีพักอาศัย")},
        });
        QLayout* totals =
            row({new Label("รวม", Role::heading), spring(), "ชาย", males_, "หญิง", females_, "ทั้งหมด", all_});
        lay_out({
            toolbar(generation == Generation::f21 ? Items{new DropDown("second_box", 8)} : Items{},
                    {excel_button([this] { return counted_; }, texts::process_first), exit_button()}),
            grow(row({
                     grow(column({card("สถานะอยู่อาศัย", {statuses}),
                                  grow(card("รายงานประชากรแยกตามหมู่บ้าน", {villages_, totals}))})),
                     grow(card({pyramid_})),
                 }),
                 7),
            grow(card("รายชื่อ", {persons_}), 3),
        });
    }

private:
    // Makes the box and files it under its code in one step. Code 1 gives a box named status1.
    // Codes must differ, or the later box would take the place of the earlier one in statuses_ and
    // the earlier tick would no longer count.
    CheckBox* status(const std::string& code, const std::string& caption) {
        return statuses_[code] = new CheckBox("status" + code, caption);
    }

    // The codes come in the order of the map's keys, not in that of the screen: ticks at 3 and 1
    // give 1, 3. The result is empty when nothing is ticked.
    Strings ticked_statuses() const {
        Strings codes;
        for (const auto& [code, box] : statuses_) {
            if (box->value()) {
                codes.push_back(code);
            }
        }
        return codes;
    }

    void process(const Records& records) override {
        // Without a status there is nothing to count. Leaving here keeps the former figures,
        // pyramid and counted_ as they are.
        if (ticked_statuses().empty()) {
            dialogs().tell(texts::choose_status);
            return;
        }
        const Population population = count_population(records, ticked_statuses());
        // The same selection goes to the grid and to the export, so Excel gets the village table
        // and not the list of persons.
        counted_ = population.villages;
        show_tied(villages_, records, population.villages);
        males_->set(population.males);
        females_->set(population.females);
        all_->set(population.all);
        pyramid_->draw(pyramid_look("ปิรามิดโครงสร้างประชากรหน่วยบริการ"), population.pyramid);
    }

    void closing() override {
        // The base class drops the open records first, so this screen holds none when the tables
        // of the workspace are closed below.
        ReportScreen::closing();
        if (generation_ == Generation::f43) {
            context().workspace.close_all();
        }
    }

    Generation generation_;
    // The villages of the last count; empty until one is made, and the Excel button then asks the
    // user to process first.
    std::optional<Selection> counted_;
    // Filled by status() while the constructor builds the layout, and read by ticked_statuses()
    // from then on.
    std::map<std::string, CheckBox*> statuses_;
    Grid* villages_ =
        master_grid("villages", {{"nummoo", "ลำดับ"},
                                 {.field = "name", .heading = "ตำบล", .stretches = true},
                                 {"moo", "หมู่ที่"},
                                 {.field = "males", .heading = "ชาย", .format = Format::count, .least_digits = 9},
                                 {.field = "females", .heading = "หญิง", .format = Format::count, .least_digits = 9},
                                 {.field = "num", .heading = "รวม", .format = Format::count, .least_digits = 9}});
    FigureBox* males_ = new FigureBox("males");
    FigureBox* females_ = new FigureBox("females");
    FigureBox* all_ = new FigureBox("all");
    BarChart* pyramid_ = new BarChart("pyramid");
    Grid* persons_ = plain_grid("persons");
};

}  // namespace

Screen* population21_screen(Shell& shell) {
    return new PopulationScreen(shell, Generation::f21);
}

Screen* population43_screen(Shell& shell) {
    return new PopulationScreen(shell, Generation::f43);
}

}  // namespace velmar::reporting
