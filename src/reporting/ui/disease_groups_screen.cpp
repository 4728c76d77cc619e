/*
 * Counts one unit's visits by disease, by drug and by repeat attendance, and leads from a row to
 * persons, then to dates of service, then to a single visit. Processing fills the three lists;
 * everything below them is filled by drill-down handlers that connect_lists sets up. The chosen
 * disease or drug is kept in subject_, which later steps read to tell the dates of that subject
 * from all dates. One class makes both screens, and a null filter_ marks the one without the
 * service filter.
 */
#include "checking/error_exports.h"
#include "reporting/disease_groups.h"
#include "reporting/ui/number_box.h"
#include "reporting/ui/report_screen.h"
#include "reporting/ui/screens.h"
#include "reporting/ui/visit_panel.h"

namespace velmar::reporting {
namespace {

using namespace ui;

class DiseaseGroupsScreen : public ReportScreen {
public:
    DiseaseGroupsScreen(Shell& shell, bool with_filter)
        : ReportScreen(
              shell, disease_groups_frame(),
              {.caption = "โปรแกรมตรวจสอบข้อมูลประชากร", .period = PeriodBoxes::read_only, .names_units = false}),
          filter_(with_filter ? new OptionGroup("filter", {"ทั้งหมด", "แพทย์แผนไทย", "DM/HT"}) : nullptr) {
        // Runs in the constructor body, when the member initialisers have already made every grid
        // that the handlers capture or fill.
        connect_lists();
        // The lists of each pair lead to the same details: diseases_ and drugs_ both fill
        // persons_, while persons_ and repeats_ both fill all_dates_.
        share_details({diseases_, drugs_});
        share_details({persons_, repeats_});
        // threshold_ has no handler of its own; its value is read when within_ changes.
        within_->on_change([this] { count_repeats(); });
        if (filter_ != nullptr) {
            filter_->on_change([this] { apply_filter(); });
            detail_->add_to_procedures({"provider", "Header1"});
        }

        auto* print = new btkorin("print", "พิมพ์รายงาน", "print", [this] { print_summary(context(), "54_restruc"); });
        QLayout* counts = row({"จำนวนที่มากกว่า 1 ครั้ง", over_one_, "จำนวนที่มากกว่า 2 ครั้ง", over_two_, spring()});
        auto* lists =
            new Pages("lists", {{"รายงานแยกตามกลุ่มโรค", {filter_, diseases_}},
                                {"ข้อมูลการให้ยาและเวชภัณฑ์", {drugs_}},
                                {"ผู้รับบริการซ้ำ", {row({within_, spring(), "จำนวนครั้ง", threshold_}), repeats_, counts}}});
        lay_out({
            toolbar({}, {print, exit_button()}),
            grow(row({grow(lists), grow(card({heading_, persons_}))}), 1),
            grow(card("รายละเอียดการรับบริการ", {row({grow(same_dates_, 2), grow(all_dates_, 2), grow(detail_, 10)})}), 1),
        });
    }

private:
    void connect_lists() {
        // subject_ has to be set before show_tied. A grid may show the drill-down of its first row
        // at once, and the handler of persons_ reads subject_ to find the dates. A row with icd10
        // E119 makes the heading end in "> E119 : " and the trimmed name.
        drill_down(diseases_, [this](const Records& records, const Row& disease) {
            subject_ = {Subject::Kind::disease, disease.text("icd10")};
            show_tied(persons_, records, persons_with(records, subject_, filter()));
            heading_->set("รายชื่อผู้ป่วยด้วยโรค > " + subject_.code + " : " + trim(disease.text("name")));
        });
        // A drug is looked up by its didstd code, not by the did shown beside it. The service
        // filter does not narrow these persons, as it does those of a disease.
        drill_down(drugs_, [this](const Records& records, const Row& drug) {
            subject_ = {Subject::Kind::drug, drug.text("didstd")};
            show_tied(persons_, records, persons_with(records, subject_));
            heading_->set("รายชื่อผู้ป่วยรับยา > " + trim(drug.text("dname")));
        });
        // The same person is looked up twice: with subject_ for the dates of the chosen disease or
        // drug, and by cid alone for all dates.
        drill_down(persons_, [this](const Records& records, const Row& person) {
            show_tied(same_dates_, records, dates_with(records, subject_, person.text("cid")));
            show_tied(all_dates_, records, all_dates(records, person.text("cid")));
        });
        // A repeat row belongs to no disease or drug, so subject_ plays no part and same_dates_ is
        // left as it was.
        drill_down(repeats_, [this](const Records& records, const Row& person) {
            show_tied(all_dates_, records, all_dates(records, person.text("cid")));
        });
        show_visits_of(same_dates_, "provider");
        show_visits_of(all_dates_, "p_result");
    }

    /// The screen with the filter shows one more field of a procedure, which depends on the list of dates.
    void show_visits_of(Grid* dates, const char* further_field) {
        drill_down(dates, [this, further_field](const Records& records, const Row& visit) {
            // Set before the visit is shown, so the field follows the grid of the chosen date:
            // provider from same_dates_, p_result from all_dates_. Without the filter the panel
            // keeps its own fields.
            if (filter_ != nullptr) {
                detail_->add_to_procedures({further_field, "Header1"});
            }
            detail_->show_visit(records, visit.text("seq"));
        });
    }

    // The cast takes the position of the chosen option as the value of the enumerator, so the
    // captions given to filter_ must stay in the order of ServiceFilter. A screen without the
    // filter counts all services.
    ServiceFilter filter() const {
        return filter_ == nullptr ? ServiceFilter::all : static_cast<ServiceFilter>(filter_->value());
    }

    void process(const Records& records) override { show_lists(records, ServiceFilter::all); }

    // The parameter hides the member function filter() in this body, so all three counts use the
    // value passed in. Only repeats_ is tied to its unit, because its rows lead on by a person's
    // cid; the other two lead on by disease and drug codes.
    void show_lists(const Records& records, ServiceFilter filter) {
        diseases_->show_rows(count_diseases(records, filter));
        show_tied(repeats_, records, count_person_days(records, filter));
        drugs_->show_rows(count_drugs(records, filter));
    }

    void apply_filter() {
        const Records* records = required_records();
        if (records == nullptr) {
            return;
        }
        // Only Thai medicine recounts all three lists. The other options replace the disease list
        // and leave repeats_ and drugs_ as they stand.
        if (filter() == ServiceFilter::thai_medicine) {
            show_lists(*records, filter());
        } else {
            diseases_->show_rows(count_diseases(*records, filter()));
        }
    }

    // Replaces the rows that show_lists put into repeats_ with those for the chosen span and
    // threshold. With no unit open, required_records has already told the user and nothing
    // changes.
    void count_repeats() {
        if (const Records* records = required_records()) {
            // The first option, at position 0, means the same day; the other means the same month.
            // The list and both figures come from this one count, so they agree with each other.
            const RepeatVisits visits =
                count_repeat_visits(*records, within_->value() == 0 ? Within::day : Within::month, threshold_->value());
            show_tied(repeats_, *records, visits.listed);
            over_one_->set(static_cast<double>(visits.more_than_one));
            over_two_->set(static_cast<double>(visits.more_than_two));
        }
    }

    // What persons_ was last filled from. Only the disease and drug handlers fill that grid, and
    // both set this first, so it is set whenever a person can be chosen.
    Subject subject_;
    // Null on the screen without the filter, so test it before use.
    OptionGroup* filter_;
    Grid* diseases_ = plain_grid("diseases", {{"no", "ลำดับ"},
                                              {"icd10", "ICD10"},
                                              {.field = "name", .heading = "ชื่อโรค", .stretches = true},
                                              {"num", "จำนวน", Format::count},
                                              {"per_cent", "ร้อยละ", Format::money}});
    Grid* drugs_ = plain_grid("drugs_given", {{"did", "DID"},
                                              {.field = "dname", .heading = "Drug Name", .stretches = true},
                                              {"didstd", "STDCODE"},
                                              {"num", "จำนวน", Format::count}});
    OptionGroup* within_ = new OptionGroup("within", {"วันเดียวกัน", "เดือนเดียวกัน"});
    // Accepts 0 to 999 and starts at 1.
    QSpinBox* threshold_ = number_box("threshold", 999, 1);
    FigureBox* over_one_ = new FigureBox("over_one");
    FigureBox* over_two_ = new FigureBox("over_two");
    Grid* repeats_ = master_grid("repeats", {{"no", "ลำดับ"},
                                             {"cid", "CID"},
                                             {.field = "name", .heading = "ชื่อ - สกุล", .stretches = true},
                                             {"num", "จำนวนครั้ง", Format::count}});
    Label* heading_ = list_heading();
    Grid* persons_ = master_grid("persons", {{"no", "ลำดับ"},
                                             {"cid", "CID"},
                                             {.field = "name", .heading = "ชื่อ - สกุล", .stretches = true},
                                             {"age", "อายุ (ปี.เดือน)", Format::money},
                                             {"num", "จำนวนครั้ง", Format::count}});
    // The date is the only column, but the handler also reads seq from the row, so the rows must
    // carry that field.
    Grid* same_dates_ = plain_grid("same_dates", {{"date_serv", "วันที่รับบริการโรคเดียวกัน"}});
    Grid* all_dates_ = plain_grid("all_dates", {{"date_serv", "วันที่รับบริการทั้งหมด"}});
    VisitPanel* detail_ = new VisitPanel({});
};

}  // namespace

Screen* disease_groups_screen(Shell& shell) {
    return new DiseaseGroupsScreen(shell, false);
}

Screen* filtered_disease_groups_screen(Shell& shell) {
    return new DiseaseGroupsScreen(shell, true);
}

}  // namespace velmar::reporting
