/*
 * Lays out and drives the frame that check screens share. A derived screen calls `describe` in its
 * constructor; `start` then has it open its tables and fills the period and the summary. The run
 * button calls the derived `run` and shows the totals that it returns. Choosing a row of the
 * summary passes its table on to the error panel.
 */
#include "checking/ui/check_screen.h"

#include "checking/error_exports.h"

namespace velmar::ui {

CheckScreen::CheckScreen(Shell& shell)
    : Screen(shell, {.caption = "ตรวจสอบข้อมูล Velmar", .modal = true, .size = large}) {}

void CheckScreen::describe(ErrorStyle style, const CheckScreenLook& look) {
    // Only kept here, since the summary does not exist yet; `start` shows it. The condition "1"
    // holds for every row.
    listed_tables_ = {summary_table, look.lists_empty_tables ? "1" : "rec_all > 0"};
    // The panel must exist before the layout takes it in and before a selection in the summary can
    // reach the handler below.
    errors_ = new ErrorPanel(std::move(style), look.errors, tables_, look.error_corner);
    tables_->on_select([this, lists_passed = look.has_points_and_passed_rows](const Row& table) {
        // The column under the cursor decides: "rec_all" brings up the passed rows, any other
        // column the failing rules.
        if (lists_passed && tables_->current_field() == "rec_all") {
            errors_->list_passed_rows(checked_table_of(table));
        } else {
            errors_->list_failing_rules(checked_table_of(table));
        }
    });
    lay_out({
        row({"ข้อมูลตั้งแต่", first_day_->read_only(), "ถึง", last_day_->read_only(), row(look.switches),
             new btkorin2("run", "ประมวลผลข้อมูล", "play_arrow", [this] { run_and_show_totals(); }), spring(),
             (new Label("ผลการประมวลผลข้อมูลเป็นเพียงการตรวจสอบเบื้องต้นเท่านั้น ", Role::warning))->blinking()}),
        look.second_line.empty() ? Item() : row(look.second_line),
        grow(row({grow(tables_card(look), 12), grow(errors_, 13)})),
        bottom_line(look),
    });
}

QWidget* CheckScreen::tables_card(const CheckScreenLook& look) {
    Columns columns{{"tabname", "FileName"},
                    {.field = "descript", .heading = "Descript", .stretches = true},
                    {"rec_all", "Record", Format::count},
                    {"rec_err", "Error", Format::count},
                    {"pok", "ผ่านร้อยละ", Format::money}};
    if (look.has_points_and_passed_rows) {
        columns.push_back({"point", "Point", Format::money});
    }
    tables_->set_columns(std::move(columns));
    return card("รายการแฟ้มข้อมูลที่ประมวลผล",
                {tables_, row({"รวมทุกแฟ้ม", all_, "รายการ", "ผ่าน", passed_, "รายการ", "คิดเป็นร้อยละ", share_, spring()}),
                 row({new btkorin("export_summary", "ส่งออก Excel", "grid_on", [this] { export_summary(context()); }),
                      spring(), row(look.below_totals)})});
}

// The print layout and the name of the store screen are copied into the actions, because these run
// long after `look`, which is only borrowed for the call.
QLayout* CheckScreen::bottom_line(const CheckScreenLook& look) {
    return row({
        new btkorin("related", look.related_caption, "content_copy", [this] { errors_->open_related_records(); }),
        new btkorin("print_summary", "พิมพ์รายงาน", "print",
                    [this, layout = look.summary_layout] { print_summary(context(), layout); }),
        row(look.buttons),
        spring(),
        new btkorin2("store", "จัดเก็บข้อมูล", "save", [this, name = look.store_screen] { open(name); }),
        exit_button(),
    });
}

void CheckScreen::start() {
    // Opening also builds the summary, so the period and the list below depend on it. On failure
    // the screen is left before anything reads those tables.
    if (!open_tables()) {
        leave();
        return;
    }
    const Period period = service_period(context().workspace);
    first_day_->set_date(period.first);
    last_day_->set_date(period.last);
    tables_->show_rows(listed_tables_);
}

void CheckScreen::run_and_show_totals() {
    ProgressPanel progress(this, "เงื่อนไขที่ตรวจ : ", "กำลังตรวจสอบ : ");
    // Without totals the boxes and the list stay as they were, so a run that did not take place
    // does not wipe earlier figures.
    if (const std::optional<Totals> totals = run(progress)) {
        all_->set(static_cast<double>(totals->all));
        passed_->set(static_cast<double>(totals->passed));
        // The share comes from the summed rows and is no average of the tables. With 5 of 10 and
        // 90 of 90 passed it is 95, not 75.
        share_->set(pass_share(totals->passed, totals->all));
        tables_->refresh();
    }
}

// The sum is reckoned here from the same totals, so the three boxes agree as long as they are set
// together. The constructor calls this with empty totals to start them at 0.
void PointBoxes::show(const Totals& totals) const {
    point->set(totals.point);
    quality->set(totals.point_per);
    sum->set(totals.point + totals.point_per);
}

QLayout* PointBoxes::line() const {
    return row({"OP Point ", point, "Point คุณภาพ", quality, "รวม", sum});
}

QWidget* DeathCheckBoxes::line() const {
    return panel("death_check_line", row({wanted, "Username", user, "Password", password}));
}

CheckBox* mod11_switch() {
    return new CheckBox("mod11", "ตรวจสอบเลขประชาชน (MOD11)");
}

}  // namespace velmar::ui
