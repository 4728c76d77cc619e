/*
 * Takes dental visits from a 43-file zip, lists them under a filter, lets the user tick them and
 * sends them to Brevon. The steps depend on each other through the shared context: the import
 * fills the visits, `list` shows them, ticking marks them in the workspace, and `send` passes on
 * no rows of its own. `listed_` records which filter the grid really shows, since that can differ
 * from the option on screen.
 */
#include "claims/dental_send.h"
#include "claims/dental_visits.h"
#include "claims/ui/claims_folder.h"
#include "claims/ui/screens.h"
#include "core/ui/import_controls.h"
#include "core/zetudf/tables.h"

namespace velmar::ui {
namespace {

using namespace claims;

constexpr QRgb sent_colour = qRgb(197, 225, 240);
constexpr QRgb faulty_colour = qRgb(255, 255, 159);

// Being sent outweighs a complaint: a visit with `esend` 1 and a text in `c_error` still gets the
// sent colour. Only an unsent visit without a complaint is white.
std::optional<QRgb> visit_colour(const Row& visit) {
    return visit.integer("esend") == 1 ? sent_colour : visit.text("c_error").empty() ? colours::white : faulty_colour;
}

QWidget* swatch(QRgb colour) {
    auto* square = new Label;
    square->setFixedSize(18, 18);
    // The legend is drawn from the same constants as the grid rows, so the two cannot drift apart.
    // The colour is written as hex for the style sheet: 197, 225, 240 becomes #c5e1f0.
    square->setStyleSheet(
        QString("background: %1; border: 1px solid %2").arg(QColor(colour).name(), QColor(colours::grey).name()));
    return square;
}

Columns visit_columns() {
    return {
        {"date_serv", "วันที่รับบริการ", Format::date},
        {.field = "flname", .heading = "ชื่อ - สกุล", .stretches = true},
        {"cid", "เลขประชาชน"},
        {"hn", "HN"},
        {.field = "age", .heading = "อายุ", .right_aligned = true},
        {.field = "procedcode", .heading = "รหัสหัตถการ", .stretches = true},
        {.field = "c_error", .heading = "การตรวจสอบเบื้องต้น", .stretches = true},
        {.field = "send", .heading = "ส่ง", .format = Format::tick, .editable = true},
    };
}

class SchoolDentalScreen : public Screen {
public:
    explicit SchoolDentalScreen(Shell& shell)
        : Screen(shell, {.caption = "ส่งข้อมูลการทันตกรรมนักเรียนให้โปรแกรม Brevon", .size = large}) {
        visits_->chosen_colour({})->highlight(visit_colour);
        // The option's number is cast straight to the enum, so the texts of `filter_` must stand
        // in the order of the values of `DentalFilter`.
        filter_->on_change([this] { list(static_cast<DentalFilter>(filter_->value())); });
        tick_all_->on_change([this] { tick_all(); });
        lay_out({
            card("ข้อมูล 43 แฟ้ม", {row({grow(zip_), grow(folder_)}),
                                 row({"รหัสภาษาของข้อมูลที่นำเข้า", encoding_, spring(), period_, spring(),
                                      new btkorin2("import", "2. รับข้อมูล", "file_upload", [this] { import_zip(); })})}),
            grow(card({row({filter_, spring(), "จำนวน", count_, "รายการ", spring(), tick_all_}), visits_})),
            row({swatch(sent_colour), "ข้อมูลส่งเข้า Brevon แล้ว", swatch(faulty_colour), "ข้อมูลไม่เป็นไปตามเงื่อนไข", spring(),
                 new btkorin2("send", "3. ส่งให้ Brevon", "send", [this] { send(); }), exit_button()}),
        });
    }

private:
    void start() override {
        clear_mem(context());
        opf(context(), "l_pcucode", folders::lookup);
        period_->start_on(context().clock.today());
        count_->set(0);
    }

    void list(DentalFilter filter) {
        // Remembered so that `tick_all` changes the visits in view.
        listed_ = filter;
        visits_->show_rows(dental_visits(filter));
        count_->set(visits_->row_count());
    }

    void import_zip() {
        const DentalImportOptions options{
            .claims_folder = folder_->value(),
            .zip = zip_->value(),
            .encoding = encoding_->value() == 0 ? Encoding::utf8 : Encoding::thai_code_page,
            .period = period_->value(),
        };
        ProgressPanel progress(this);
        if (import_dental_visits(context(), options, progress)) {
            list(DentalFilter::all);
        }
        // `list` has set the count after a successful import. After a failed one it has not run,
        // so the count is taken again from what the grid holds.
        count_->set(visits_->row_count());
    }

    void tick_all() {
        // Uses `listed_` and not the filter option: if the option shows sent visits and an import
        // then lists all, ticking must reach all of them.
        tick_dental_visits(context().workspace, listed_, tick_all_->value());
        // The caption names what the next click will do, so it changes to the cancelling text once
        // everything is ticked.
        tick_all_->setText(qt(tick_all_->value() ? "ยกเลิกทั้งหมด" : "ส่งทั้งหมด"));
    }

    void send() {
        ProgressPanel progress(this);
        send_dental_claims(context(), folder_->value(), progress);
    }

    FileChooser* zip_ = new FileChooser("zip", "1.เลือกแฟ้ม", {.extensions = "zip"});
    ClaimsFolder* folder_ = new ClaimsFolder;
    OptionGroup* encoding_ = new OptionGroup("encoding", {"UTF-8", "ANSI"});
    PeriodChoice* period_ = new PeriodChoice;
    OptionGroup* filter_ = new OptionGroup("filter", {"ข้อมูลทั้งหมด", "ข้อมูลใหม่", "ส่งเข้า Brevon แล้ว", "ข้อมูลผิดเงื่อนไข"});
    /// After an import it is `all`, whatever the options show.
    DentalFilter listed_ = DentalFilter::all;
    FigureBox* count_ = new FigureBox("count");
    CheckBox* tick_all_ = new CheckBox("tick_all", "ส่งทั้งหมด");
    Grid* visits_ = new Grid("visits", visit_columns());
};

}  // namespace

Screen* school_dental_screen(Shell& shell) {
    return new SchoolDentalScreen(shell);
}

}  // namespace velmar::ui
