// The reports on Thai traditional medicine and on dental services, which both lead from a figure over the person list
// to a visit.

#include <array>

#include "reporting/dental.h"
#include "reporting/thai_medicine.h"
#include "reporting/ui/report_screen.h"
#include "reporting/ui/screens.h"
#include "reporting/ui/visit_panel.h"

namespace velmar::reporting {
namespace {

using namespace ui;

// Holds what both reports share: the list of persons and the panel for the visit chosen in it. A
// derived screen makes its own figures, fills persons_ from them with show_tied, and calls
// assemble at the end of its constructor. The layout cannot be built in this constructor, because
// the grids of the derived class do not exist yet.
class ServiceScreen : public ReportScreen {
protected:
    // The generation decides on the period boxes, typed for f21 and pickers for f43, and on the
    // fields of the visit panel. The span labels are asked for outright, since a look with pickers
    // would otherwise speak of dates of service.
    ServiceScreen(Shell& shell, const Frame& frame, std::string caption)
        : ReportScreen(shell, frame,
                       {.caption = std::move(caption),
                        .period = frame.generation == Generation::f21 ? PeriodBoxes::typed : PeriodBoxes::pickers,
                        .labelled_as_span = true}),
          detail_(new VisitPanel(VisitPanel::with_provider(frame.generation))) {
        // A row of persons_ stands for a visit, found by its seq. That number means something only
        // in the store it came from, which is why the derived screens fill this grid with
        // show_tied.
        drill_down(persons_, [this](const Records& records, const Row& visit) {
            detail_->show_visit(records, visit.text("seq"));
        });
    }

    // Figures take the upper half and persons with details the lower, as both grow by 10. Within
    // the lower half the widths are 4 to 5. What stands over the persons differs: a colour key in
    // one report, a heading in the other.
    void assemble(btkorin* print, const Item& figures, QLayout* over_persons) {
        lay_out({
            toolbar({}, {print, exit_button()}),
            grow(figures, 10),
            grow(row({grow(card({over_persons, persons_}), 4), grow(card("รายละเอียดการรับบริการ", {detail_}), 5)}), 10),
        });
    }

    Grid* persons_ = person_grid();

private:
    VisitPanel* detail_;
};

// A label on a coloured ground, for a key to row colours. QColor::name gives the form that style
// sheets take, so white becomes #ffffff; any transparency in the colour is lost.
Label* swatch(std::string_view text, QRgb colour) {
    auto* label = new Label(text);
    label->setStyleSheet(QString("background: %1; border: 1px solid %2; padding: 0 8px")
                             .arg(QColor(colour).name(), QColor(colours::border).name()));
    return label;
}

Column count_column(std::string field, std::string heading) {
    return {std::move(field), std::move(heading), Format::count};
}

// Shows three grids by day, for services inside the facility, services outside it and herbal
// drugs, all leading to the one list of persons. The group option applies to the services outside
// alone, both to their counts and to the visits listed from them.
class ThaiMedicineScreen : public ServiceScreen {
public:
    ThaiMedicineScreen(Shell& shell, Generation generation)
        : ServiceScreen(shell, thai_medicine_frame(generation), "รายงานบริการแพทย์แผนไทย") {
        list_visits_behind(inside_, visits_inside);
        list_visits_behind(herbal_, visits_with_herbal_drugs);
        // A lambda rather than a plain function, since this query also needs the group. It is read
        // at the choice of a day, so the visits follow the option set then.
        list_visits_behind(outside_, [this](const Records& records, const std::string& date) {
            return visits_outside(records, date, group());
        });
        groups_->on_change([this] {
            // Uses the unit outside_ is tied to, so changing the group after choosing another unit
            // still recounts the figures on screen. Before the first run nothing has been gathered
            // to count, hence has_run().
            if (const std::optional<Records> records = records_behind(outside_); records && has_run()) {
                // The unit stays the same, so the existing tie holds and show_rows is enough.
                outside_->show_rows(services_outside(*records, group()));
            }
        });
        share_details({inside_, outside_, herbal_});
        // These colours must match the two swatches over the list, which explain them: instype
        // 0100 takes the colour captioned UC, and any other value takes white.
        persons_->chosen_colour(std::nullopt)->unstriped()->highlight([](const Row& visit) {
            return visit.text("instype") == "0100" ? colours::stored : colours::white;
        });

        const auto headed = [](std::string_view heading, Grid* days, int width) {
            return grow(column({new Label(heading, Role::heading), days}), width);
        };
        assemble(print_button("re_ttm_01", {"tmp_re_diag"}),
                 card({row({headed("รายงานบริการแพทย์แผนไทย ในสถานบริการ", inside_, 5),
                            headed("รายงานบริการแพทย์แผนไทย นอกสถานบริการ", outside_, 4),
                            headed("รายงานการใช้ยาสมุนไพร", herbal_, 4)}),
                       row({spring(), "กลุ่มผู้รับบริการ", groups_, spring()})}),
                 row({new Label("รายชื่อ", Role::heading), spring(), swatch("สิทธิ UC", colours::stored),
                      swatch("สิทธิอื่น ๆ", colours::white)}));
    }

private:
    // Gives a grid of days its own query for visits, with the rest of the handler in common. The
    // date is read from date_serv, although inside_ and herbal_ show date_serv_c, so their rows
    // must carry both fields.
    void list_visits_behind(Grid* days, std::function<Selection(const Records&, const std::string&)> visits) {
        drill_down(days, [this, visits = std::move(visits)](const Records& records, const Row& day) {
            show_tied(persons_, records, visits(records, day.text("date_serv")));
        });
    }

    // Turns the position of the chosen option into the code the queries take: position 3, DM-HT,
    // gives DMHT. The array must keep the order and number of the captions of groups_; with a
    // caption too many, at() would throw.
    std::string group() const { return std::array{"", "OLD", "STOKE", "DMHT", "PARA"}.at(groups_->value()); }

    void process(const Records& records) override {
        // Has to come first. The queries below take no period, so the dates in the boxes reach the
        // figures only through this step.
        gather_thai_medicine(records, period());
        // The person list follows the grid shown last: that of the services in the facility.
        show_tied(outside_, records, services_outside(records, group()));
        show_tied(herbal_, records, herbal_drugs(records));
        show_tied(inside_, records, services_inside(records));
    }

    Grid* inside_ = master_grid("inside", {{"date_serv_c", "วันที่บริการ"},
                                           count_column("all_num1", "นวด"),
                                           count_column("all_num2", "อบ"),
                                           count_column("all_num3", "ประคบ"),
                                           count_column("uc_num1", "นวด (UC)"),
                                           count_column("uc_num2", "อบ (UC)"),
                                           count_column("uc_num3", "ประคบ (UC)")});
    Grid* outside_ = master_grid("outside", {{"date_serv", "วันที่บริการ"},
                                             count_column("ttm1", "นวด"),
                                             count_column("ttm3", "ประคบ"),
                                             count_column("uc_ttm1", "นวด (UC)"),
                                             count_column("uc_ttm3", "ประคบ (UC)")});
    Grid* herbal_ = master_grid("herbal", {{"date_serv_c", "วันที่บริการ"},
                                           count_column("all_visit", "ครั้ง"),
                                           count_column("all_drug", "รายการ"),
                                           count_column("uc_visit", "ครั้ง (UC)"),
                                           count_column("uc_drug", "รายการ (UC)")});
    // A change in these captions needs the same change in the codes of group().
    OptionGroup* groups_ = new OptionGroup("groups", {"ทั้งหมด", "ผู้สูงอายุ", "STOKE", "DM-HT", "อัมพฤต/อัมพาต"});
};

// Shows one grid of report lines. Choosing a line lists the procedure codes that it counts and the
// visits behind it, and puts its name into the heading.
class DentalScreen : public ServiceScreen {
public:
    DentalScreen(Shell& shell, Generation generation)
        : ServiceScreen(shell, dental_frame(generation), "รายงานบริการทันตกรรม") {
        drill_down(lines_, [this](const Records& records, const Row& line) {
            // The codes lead no further, so they need no tie to a unit; the visits below do,
            // because the panel looks them up by number.
            codes_->show_rows(codes_of_line(records, line));
            show_tied(persons_, records, visits_of_line(records, line));
            heading_->set("รายชื่อผู้รับบริการ > " + line.text("rp_name"));
        });
        // The button prints only after a run and while the workspace has the table re_diag.
        assemble(print_button("56_redent", {"re_diag"}),
                 row({grow(card("รายงานบริการทันตกรรม แยกตามกลุ่ม", {lines_}), 3),
                      grow(card("รหัสหัตถการที่ใช้ประมวลผล", {codes_}), 2)}),
                 row({heading_}));
    }

private:
    // Takes the period directly, with no separate step to gather the data first.
    void process(const Records& records) override { lines_->show_rows(count_dental_services(records, period())); }

    Grid* lines_ = master_grid("lines", {{"no", "ลำดับ"},
                                         {.field = "rp_name", .heading = "ชื่อรายงาน", .stretches = true},
                                         count_column("numall", "จำนวนทั้งหมด"),
                                         count_column("numuc", "สิทธิ UC")});
    // The codes behind the chosen line only; a new run does not touch them by itself.
    Grid* codes_ =
        plain_grid("codes", {{"code", "รหัสหัตถการ"}, {.field = "desc_r", .heading = "ชื่อหัตถการ", .stretches = true}});
    Label* heading_ = list_heading();
};

}  // namespace

// With f21 the user types the period, and the boxes stay empty until a unit is chosen.
Screen* thai_medicine21_screen(Shell& shell) {
    return new ThaiMedicineScreen(shell, Generation::f21);
}

// With f43 the period has calendars, and start() fills in dates before a unit is chosen.
Screen* thai_medicine43_screen(Shell& shell) {
    return new ThaiMedicineScreen(shell, Generation::f43);
}

Screen* dental21_screen(Shell& shell) {
    return new DentalScreen(shell, Generation::f21);
}

Screen* dental43_screen(Shell& shell) {
    return new DentalScreen(shell, Generation::f43);
}

}  // namespace velmar::reporting
