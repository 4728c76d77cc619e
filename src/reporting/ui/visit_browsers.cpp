/*
 * Two screens list visits beside the rows of the one selected and, below, the meaning of its error
 * codes; both host the same browser widget. A screen first has the widget load the error texts,
 * then gathers visits into a workspace table and hands over the selection. From there clicks drive
 * everything: a visit fills the detail grids and explains its own codes, and a detail row with
 * errors explains those instead. Since the visits live in a named table that other screens can
 * replace, the widget watches that table and drops its selection when it goes.
 */
#include <array>

#include "reporting/texts.h"
#include "reporting/ui/report_screen.h"
#include "reporting/ui/screens.h"
#include "reporting/ui/visit_panel.h"
#include "reporting/visit_browser.h"

namespace velmar::reporting {
namespace {

using namespace ui;

constexpr const char* browser_caption = "ตรวจสอบรายการข้อมูลที่ประมวลผลแล้ว";

// Result 9 gets the `stored` tint and 0 the `failed` one; a visit with result 1 stays untinted.
// The partly failed case has to be tested here, because `colour_when_failed` reacts to 0 alone.
std::optional<QRgb> colour_of_visit(const Row& visit) {
    const bool partly = static_cast<VisitResult>(visit.integer("p_result")) == VisitResult::partly_failed;
    return partly ? colours::stored : colour_when_failed(visit);
}

// The empty form takes the defaults of `VisitPanel::Form`: no grid of charges, and both drug
// codes. For the 43 files there is a third line with the charges and just the standard code.
VisitPanel::Form detail_form(Generation generation) {
    if (generation == Generation::f21) {
        return {};
    }
    return {.lines = {{Detail::diagnoses, Detail::procedures}, {Detail::drugs}, {Detail::charges}},
            .drug_codes = DrugCodes::standard};
}

/// The visits, the rows of the chosen one, and the texts of their errors.
class VisitBrowser : public QWidget {
public:
    /// `records` gives none while there is nothing to read. `when_closed` tells what to do once another screen has
    /// closed the list.
    VisitBrowser(Generation generation, std::function<std::optional<Records>()> records, std::string when_closed)
        : generation_(generation),
          records_(std::move(records)),
          when_closed_(std::move(when_closed)),
          detail_(new VisitPanel(detail_form(generation))) {
        closed_->hide();
        visits_->unstriped()->highlight(colour_of_visit)->on_select([this](const Row& visit) { show_visit(visit); });
        status_->on_change([this] { filter_by_status(); });
        // Search and status each start from the full `gathered_` and replace the whole condition,
        // so they do not add up: the one used last decides what is listed.
        search_->on_change([this] {
            if (gathered_) {
                visits_->show_rows(with_pid_beginning(*gathered_, search_->value()));
            }
        });
        detail_->on_select([this](Detail detail, const Row& row) {
            // Indexed by the value of `Detail`, so the names must stay in the order of that enum:
            // a row of drugs has index 2 and gives "[ DRUG ]". A further kind without a name here
            // would make `at` throw.
            constexpr std::array files{"[ DIAG ]", "[ PROCED ]", "[ DRUG ]", "[ CHARGE ]"};
            // A row without codes leaves the error list as it was, still showing the codes of the
            // visit or row chosen before.
            if (!is_blank(row.text("errcode"))) {
                explain(files.at(static_cast<std::size_t>(detail)), row, CodeMatch::beginning);
            }
        });

        setLayout(column({
            grow(row({
                     grow(card({row({new Label("ข้อมูลการบริการ", Role::heading), spring(), "ค้นหาตามเลขประชาชน", search_}),
                                row({"สถานะ", status_, spring()}), closed_, visits_}),
                          4),
                     grow(card({detail_}), 5),
                 }),
                 3),
            grow(card({row({new Label("รายการข้อมูลผิดพลาด แฟ้ม > ", Role::heading), file_, spring()}), errors_})),
        }));
    }

    // Kept out of the constructor because it needs the context, which the screens pass from
    // `start`. Until it has run, `texts_` is empty and `explain` lists nothing.
    void read_error_texts(Context& context) { texts_ = ErrorTexts(context, generation_); }

    // Takes over freshly gathered visits. The watcher refers to the name in `gathered_`, so that
    // is set first.
    void show_visits(const Selection& visits) {
        gathered_ = visits;
        // Another browser may put its own visits under the same name.
        watcher_ = screen_of(this)->context().workspace.watch([this](const TableName& gone) {
            // Once the table is gone the selection would point at nothing or at someone else's
            // rows. Resetting it turns search and status filter into no-ops, and the warning says
            // why.
            if (gathered_ && gone.name == gathered_->table.name) {
                gathered_.reset();
                closed_->set(when_closed_);
                closed_->show();
            }
        });
        // The notice may still be up from an earlier loss of the table, so a new list has to take
        // it down.
        closed_->hide();
        visits_->show_rows(visits);
    }

private:
    void filter_by_status() {
        // In the order of the captions of `status_`, less the first one, which means all. Option 2
        // thus reads index 1, `failed`, and lists the visits with `p_result` 0.
        constexpr std::array results{VisitResult::passed, VisitResult::failed, VisitResult::partly_failed};
        if (gathered_) {
            const int option = status_->value();
            visits_->show_rows(option == 0 ? *gathered_ : with_result(*gathered_, results.at(option - 1)));
        }
    }

    void show_visit(const Row& visit) {
        // While the owner has no records to offer, a click changes neither the detail grids nor
        // the error list.
        if (const std::optional<Records> records = records_()) {
            detail_->show_visit(*records, visit.text("seq"));
            // The codes of a 43-file visit must equal those of the rule table; for the 21 files a
            // common beginning is enough. Detail rows use the looser match for both generations.
            explain("[ SERVICE ]", visit, generation_ == Generation::f43 ? CodeMatch::exact : CodeMatch::beginning);
        }
    }

    // Needs the widget to sit in a screen, whose workspace receives the table of explanations.
    // Each call replaces what was listed before.
    void explain(std::string_view file, const Row& row, CodeMatch match) {
        file_->set(file);
        errors_->show_rows(texts_.explain(screen_of(this)->context().workspace, row.text("errcode"), match));
    }

    Generation generation_;
    std::function<std::optional<Records>()> records_;
    std::string when_closed_;
    ErrorTexts texts_;
    // The unfiltered visits; the filters work on copies. Empty before the first gathering and
    // after the table was lost.
    std::optional<Selection> gathered_;
    std::shared_ptr<Workspace::Watcher> watcher_;
    OptionGroup* status_ = new OptionGroup("status", {"ทั้งหมด", "ผ่านการตรวจสอบ", "ไม่ผ่านการตรวจสอบ", "ไม่ผ่านบางรายการ"});
    TextBox* search_ = new TextBox("search", 16);
    Label* closed_ = (new Label("", Role::warning))->named("closed")->wrapped();
    Grid* visits_ = plain_grid("visits", {{"no", "ลำดับ"},
                                          {"seq", "SEQ"},
                                          {"dateserv", "วันที่รับบริการ"},
                                          {.field = "flname", .heading = "ชื่อ - สกุล", .stretches = true},
                                          {"pid", "PID"}});
    // Created in the constructor, unlike the other widgets, because its form depends on the
    // generation.
    VisitPanel* detail_;
    Label* file_ = (new Label("รายการข้อมูลผิดพลาด"))->named("file");
    Grid* errors_ = plain_grid("errors", {{"errcode", "ErrorCode"},
                                          {.field = "descr", .heading = "คำอธิบาย", .stretches = true},
                                          {.field = "desedit", .heading = "วิธีแก้ไข", .stretches = true}});
};

// Visits of the 43-file store within a period that the user picks. They are gathered when
// `process` runs, not when the screen opens.
class StoredVisitsScreen : public ReportScreen {
public:
    explicit StoredVisitsScreen(Shell& shell)
        : ReportScreen(shell, stored_visits_frame(),
                       {.caption = browser_caption, .period = PeriodBoxes::pickers, .process_caption = "รวบรวมข้อมูล"}) {
        lay_out({toolbar({}, {}), grow(browser_)});
    }

private:
    void start() override {
        ReportScreen::start();
        browser_->read_error_texts(context());
    }

    void process(const Records& records) override {
        tie_to_unit(browser_, records);
        browser_->show_visits(gather_visits(records, period()));
    }

    // The lambda reads `browser_` when a visit is clicked, not while the member is being
    // initialised, so it may refer to the very widget under construction.
    VisitBrowser* browser_ = new VisitBrowser(
        Generation::f43, [this] { return records_behind(browser_); }, texts::stored_visits_closed);
};

// Visits of the 21-file check, gathered at once on start, with no period to choose.
class CheckedVisitsScreen : public Screen {
public:
    explicit CheckedVisitsScreen(Shell& shell) : Screen(shell, {.caption = browser_caption, .size = large}) {
        lay_out({grow(browser_)});
    }

private:
    void start() override {
        browser_->read_error_texts(context());
        // `emplace` builds the records in place and returns them, so the same object serves this
        // gathering and the later clicks through the lambda.
        browser_->show_visits(gather_visits(records_.emplace(context())));
    }

    // From here on the lambda of `browser_` gives none, so a late click finds nothing to read.
    void closing() override { records_.reset(); }

    std::optional<Records> records_;
    VisitBrowser* browser_ = new VisitBrowser(
        Generation::f21, [this] { return records_; }, texts::checked_visits_closed);
};

}  // namespace

Screen* stored_visits_screen(Shell& shell) {
    return new StoredVisitsScreen(shell);
}

Screen* checked_visits_screen(Shell& shell) {
    return new CheckedVisitsScreen(shell);
}

}  // namespace velmar::reporting
