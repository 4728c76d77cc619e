/*
 * Asks for a person's rights online and shows the answer as ten named labels. `check` sends what
 * stands in the boxes, while `draw` reads the latest answer back from the shared context, so the
 * two are linked only through that context. `draw` also runs at the start and whenever the window
 * becomes active again, which keeps the labels in step with an answer changed elsewhere.
 */
#include <QEvent>
#include <QScopeGuard>
#include <array>

#include "claims/rights_check.h"
#include "claims/ui/screens.h"
#include "core/ui/kit.h"

namespace velmar::ui {
namespace {

using namespace claims;

// The second text of each pair is both the label's name and the key under which `draw` looks up
// the value. The entry "la_status" must stay, because `draw` uses that label by name without
// testing for it.
constexpr std::array<std::pair<const char*, const char*>, 10> answer_lines{{
    {"ประเภทสิทธิหลัก :", "la_maininscl"},
    {"ประเภทสิทธิย่อย :", "la_subinscl"},
    {"เลขที่บัตร :", "la_cardid"},
    {"รพ.รับส่งต่อ :", "la_hmain"},
    {"หน่วยบริการปฐมภูมิ :", "la_hsub"},
    {"ออกบัตร :", "la_startdate"},
    {"หมดอายุ :", "la_expdate"},
    {"ชื่อผู้มีสิทธิ :", "la_flname"},
    {"เลขประชาชน :", "la_pid"},
    {"สถานะ :", "la_status"},
}};

class RightsCheckScreen : public Screen {
public:
    explicit RightsCheckScreen(Shell& shell)
        : Screen(shell, {.caption = "ตรวจสอบสิทธิออนไลน์", .modal = true, .size = {720, 0}}) {
        citizen_->digits(13)->on_enter([this] { check(); });
        lay_out({
            new Label("ตรวจสอบสิทธิออนไลน์", Role::title),
            card({table_of({
                {"Username", row({user_, "รหัส Web Service", token_})},
                {"เลขประชาชน",
                 row({citizen_, new btkorin2("check", "ตรวจสอบสิทธิ", "verified_user", [this] { check(); }), spring()})},
            })}),
            card("สิทธิหลักประกันสุขภาพ", {answer_table()}),
            row({new btkorin("print", "พิมพ์", "print", [this] { print_rights(context()); }), spring(),
                 exit_button("ปิด")}),
        });
    }

private:
    QLayout* answer_table() {
        std::vector<Items> lines;
        for (const auto& [caption, name] : answer_lines) {
            // The labels are created here, during construction, so that `values_` is complete
            // before `start` calls `draw`.
            values_[name] = (new Label)->named(name)->wrapped();
            lines.push_back({new Label(caption, Role::note), grow(values_[name])});
        }
        return table_of(lines);
    }

    void start() override {
        // The stored login is only a starting point: `check` sends the text in the boxes, so a
        // change made there counts at the next request.
        user_->set(trim(context().p_uc_user));
        token_->set(trim(context().p_uc_pass));
        draw();
    }

    void changeEvent(QEvent* event) override {
        Screen::changeEvent(event);
        // The event comes both when the window gains activation and when it loses it; the second
        // test keeps only the gain.
        if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
            act(this, [this] { draw(); });
        }
    }

    void check() {
        // A request that fails leaves no answer, and the one before must not stay in view.
        const auto redraw = qScopeGuard([this] { draw(); });
        // Every result other than a missing login puts the focus in the citizen box, a successful
        // check included, so the next number can be typed at once.
        const RightsInput input = check_rights(context(), {user_->value(), token_->value()}, citizen_->value());
        (input == RightsInput::login_missing ? user_ : citizen_)->setFocus();
    }

    void draw() {
        RightsAnswer answer = rights_answer(context());
        for (const auto& [name, label] : values_) {
            label->set(answer.values[name]);
        }
        values_["la_status"]->setStyleSheet(answer.is_alarming ? "color: red" : "color: black");
    }

    TextBox* user_ = new TextBox("user", 16);
    TextBox* token_ = (new TextBox("token"))->password();
    TextBox* citizen_ = new TextBox("citizen", 16);
    std::map<std::string, Label*> values_;
};

}  // namespace

Screen* rights_check_screen(Shell& shell) {
    return new RightsCheckScreen(shell);
}

}  // namespace velmar::ui
