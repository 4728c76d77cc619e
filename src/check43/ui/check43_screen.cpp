/*
 * Fits the common check screen to the 43 files, once for each rule set. The constructor describes
 * the look, and the base class then works through the two overrides, which hand the screen's
 * strictness to open_check and run_check, so that both use the same rules.
 */
#include "check43/check.h"
#include "check43/ui/screens.h"
#include "checking/error_exports.h"
#include "checking/ui/check_screen.h"

namespace velmar::ui {
namespace {

/// The points and the on-line death check belong to the 21 files: here their boxes stay at rest.
Items resting_boxes() {
    QWidget* death_check = DeathCheckBoxes().line();
    death_check->setEnabled(false);
    return {death_check, spring(), PointBoxes().line()};
}

class Check43Screen : public CheckScreen {
public:
    Check43Screen(Shell& shell, Strictness strictness) : CheckScreen(shell), strictness_(strictness) {
        CheckScreenLook look{
            .errors = {.heading = "รายการข้อมูลที่ไม่ผ่านการตรวจสอบ", .heading_of_errors = "ข้อมูลที่ไม่ผ่านการตรวจสอบ"},
            .summary_layout = "58_restruc",
            .store_screen = "58_savedata",
            .switches = {mod11_}};
        // One button serves both forms: the stricter screen has it in the corner of the error
        // list, the other in its row of buttons.
        auto* export_all = new btkorin("export_all", "ส่งออกข้อมูล Error ทุกแฟ้ม", "file_download",
                                       [this] { export_all_errors(context()); });
        if (strictness == Strictness::stricter) {
            look.second_line = resting_boxes();
            look.error_corner = export_all;
        } else {
            look.related_caption = "รายการข้อมูลที่ซ้ำซ้อน";
            look.buttons = {export_all};
        }
        describe(error_style(strictness), look);
    }

private:
    bool open_tables() override { return open_check(context(), strictness_); }

    std::optional<Totals> run(Progress& progress) override {
        // The switch is passed on under both rule sets; flow_for reads it only under the stricter
        // one.
        return run_check(context(), {.strictness = strictness_, .mod11 = mod11_->value()}, progress);
    }

    Strictness strictness_;
    // Made by its initialiser, before the constructor's body puts it among the switches.
    CheckBox* mod11_ = mod11_switch();
};

}  // namespace

Screen* organisation_check_screen(Shell& shell) {
    return new Check43Screen(shell, Strictness::organisation);
}

Screen* stricter_check_screen(Shell& shell) {
    return new Check43Screen(shell, Strictness::stricter);
}

}  // namespace velmar::ui
