/*
 * Lets the user collect and check tables and see which rules fail in the selected one. The check
 * button runs `collect_and_check` with the entered criteria, and the save button passes the
 * results to `save_results`. Selecting a table and finishing a check both end in
 * `list_failing_rules`, which fills the error panel from the working table.
 */
#include "checking/ui/error_panel.h"
#include "datacentre/rule_check.h"
#include "datacentre/ui/frame.h"
#include "datacentre/ui/screens.h"
#include "datacentre/write_back.h"

namespace velmar::datacentre {
namespace {

using namespace ui;

class CentreCheckScreen : public Frame {
public:
    explicit CentreCheckScreen(Shell& shell) : Frame(shell, Purpose::check) {
        tables_->on_select([this](const Row&) { list_failing_rules(); });
        QWidget* tables =
            tables_card({tick_column(),
                         {"tabname", "FileName"},
                         {.field = "descript", .heading = "Descript", .stretches = true},
                         {.field = "rec_all", .heading = "ทั้งหมด", .format = Format::count, .least_digits = 8},
                         {.field = "rec_new", .heading = "Error", .format = Format::count, .least_digits = 7},
                         {.field = "pcent", .heading = "%", .format = Format::money, .least_digits = 6}});
        assemble(row({grow(column({grow(units_card(), 2), grow(tables, 3)}), 6), grow(errors_, 5)}),
                 new btkorin2("check", "รวบรวมและตรวจสอบข้อมูล", "play_arrow", [this] { check(); }),
                 new btkorin2("save", "บันทึกผลการตรวจสอบ", "save", [this] { save(); }));
    }

private:
    void start() override {
        Frame::start();
        // `Frame::start` can leave the screen closed, and then there is no list to tick. Otherwise
        // the list has just been opened unticked, so the toggle ticks it.
        if (!is_closed()) {
            toggle_all_tables();
        }
    }

    void forget_results() override { errors_->clear(); }

    void check() {
        ProgressPanel progress(this);
        collect_and_check(context(), centre_, criteria(), progress);
        // The selection has not changed, so the panel would go on showing the rules of the run
        // before. An exception from the check skips this.
        list_failing_rules();
    }

    void list_failing_rules() {
        const std::optional<Row> table = tables_->current_row();
        // A table that was not collected has no working table to read, and the panel stays as it
        // is.
        if (table && context().workspace.has_table(table->text("tabname"))) {
            errors_->list_failing_rules(checked_table_of(*table));
        }
    }

    void save() {
        ProgressPanel progress(this);
        save_results(context(), centre_, progress);
    }

    // Initialised after `Frame`, whose `tables_` it takes, and before the constructor body, which
    // lays it out.
    ErrorPanel* errors_ =
        new ErrorPanel(error_style(), {.heading = "ประเภทความผิดพลาดของข้อมูล", .has_all_actions = false}, tables_);
};

}  // namespace

Screen* check_screen(Shell& shell) {
    return new CentreCheckScreen(shell);
}

}  // namespace velmar::datacentre
