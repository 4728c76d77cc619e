/*
 * Sets up the check screen for the 21 files on top of the shared `CheckScreen`. The constructor
 * hands over the layout, switches and buttons, and the overrides open the tables and run the
 * check. A run turns the state of the boxes into `CheckOptions` and passes the totals on to the
 * points boxes and the base class.
 */
#include "check21/check.h"
#include "check21/texts.h"
#include "check21/ui/screens.h"
#include "checking/ui/check_screen.h"

namespace velmar::check21 {
namespace {

using namespace ui;

class Check21Screen : public CheckScreen {
public:
    explicit Check21Screen(Shell& shell) : CheckScreen(shell) {
        death_check_.wanted->on_change([this] { warn_of_death_check(); });
        // The member boxes used here already exist, since default member initialisers run before
        // the constructor's body.
        describe(error_style(),
                 {.errors = {.heading = "รายงานการตรวจสอบ",
                             .heading_of_rows = "รายการข้อมูลที่ไม่ผ่านการตรวจสอบ",
                             .shows_control_columns = true},
                  .summary_layout = "54_restruc",
                  .store_screen = "56_savedata",
                  .has_points_and_passed_rows = false,
                  .lists_empty_tables = true,
                  .switches = {mod11_},
                  .second_line = {second_visit_, death_check_.line(), spring()},
                  .below_totals = {points_.line()},
                  .buttons = {
                      new btkorin2("print_package", "พิมพ์รายงาน", "print", [this] { print_package_summary(context()); }),
                      new btkorin("visits", "ดูรายละเอียดข้อมูล OP ทั้งหมด", "list", [this] { open("55_checkrec"); })}});
    }

private:
    bool open_tables() override { return open_check(context()); }

    void warn_of_death_check() {
        // Unticking gives no warning. After the warning the focus goes to the user name, which the
        // death check needs next.
        if (death_check_.wanted->value()) {
            dialogs().tell(check21_texts::death_check_warning);
            death_check_.user->setFocus();
        }
    }

    std::optional<Totals> run(Progress& progress) override {
        CheckOptions options{.mod11 = mod11_->value(), .second_postnatal_visit = second_visit_->value()};
        // The login is read only when the check is wanted, so a name left in an unticked box is
        // not passed on.
        if (death_check_.wanted->value()) {
            options.death_check = {death_check_.user->value(), death_check_.password->value()};
        }
        const std::optional<Totals> totals = run_check(context(), options, progress);
        if (totals) {
            points_.show(*totals);
        } else {
            // Without totals the points boxes keep what they showed, and the focus returns to the
            // user name.
            death_check_.user->setFocus();
        }
        return totals;
    }

    CheckBox* mod11_ = mod11_switch();
    CheckBox* second_visit_ = new CheckBox("second_visit", "ตรวจสอบวันดูแลแม่และเด็กหลังคลอดครั้งที่ 2");
    DeathCheckBoxes death_check_;
    PointBoxes points_;
};

}  // namespace

ui::Screen* check_screen(ui::Shell& shell) {
    return new Check21Screen(shell);
}

}  // namespace velmar::check21
