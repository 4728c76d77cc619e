/*
 * Lets the user choose a zip, import it, and go on to a check or a claims screen. import_zip
 * gathers the controls into Import43Options, runs the import under a progress panel and shows the
 * result list. The buttons of step 3 work on the tables that are then open, and each passes
 * through a launcher that may refuse and tell why. A card for relabelling the data stays hidden
 * until a key brings it up.
 */
#include "check43/import.h"
#include "check43/launchers.h"
#include "check43/ui/screens.h"
#include "core/clinic_question.h"
#include "core/ui/import_controls.h"
#include "core/unit_list.h"

namespace velmar::ui {
namespace {

class Import43Screen : public Screen {
public:
    explicit Import43Screen(Shell& shell) : Screen(shell, {.caption = "โปรแกรมตรวจสอบข้อมูลประชากร", .size = large}) {
        lay_out({
            card("ข้อมูล 43 แฟ้ม",
                 {zip_, row({"รหัสภาษาของข้อมูลที่นำเข้า", encoding_, spring(), period_, spring(),
                             new btkorin2("import", "2. รับข้อมูล", "file_upload", [this] { import_zip(); })})}),
            relabel_card(),
            grow(card({files_})),
            row({new btkorin2("check", "3. ตรวจสอบตาม Tulk.", "playlist_add_check",
                              [this] { go_on_to("58_2_checkall", Strictness::organisation); }),
                 new btkorin2("check_strictly", "3. ตรวจสอบแบบละเอียด ", "search",
                              [this] { go_on_to("58_3_checkme", Strictness::stricter); }),
                 new btkorin("claims_ipd", "3. Brevon Check IPD", "hotel", [this] { open_in_zone("60_Brevonsend"); }),
                 new btkorin("claims_opd", "3. Brevon Check OPD", "local_hospital",
                             [this] { open_in_zone("60_Brevonsend_op"); }),
                 spring(), exit_button()}),
        });
        // Only after lay_out, which calls relabel_card() and so sets the pointer. Shift+H brings
        // the card back.
        relabel_card_->hide();
        on_key(Qt::SHIFT | Qt::Key_H, [this] { relabel_card_->show(); });
        on_key(Qt::Key_F5, [this] { offer_clinic_copy(context()); });
    }

private:
    void start() override {
        // Each start begins with cleared state, and the unit lists opened here serve the name
        // lookup of the relabel card.
        clear_mem(context());
        open_unit_lists(context());
        period_->start_on(context().clock.today());
    }

    QWidget* relabel_card() {
        // On leaving the box, shows the name of the first unit whose code begins with what was
        // typed. Without a match, the empty Unit clears the name.
        new_unit_->on_leave([this] {
            new_unit_name_->set(first_unit_beginning_with(context(), new_unit_->value()).value_or(Unit()).name);
        });
        // Keeps the card in the field as well as returning it, since the close button, the key and
        // the constructor need it later.
        relabel_card_ = card({row({relabel_, "ให้เป็นหน่วยบริการ", new_unit_, new_unit_name_, spring(),
                                   new btkorin("close_relabel", "Close", "close", [this] { relabel_card_->hide(); })}),
                              new Label("ฟังก์ชั่นนี้ใช้เพื่อช่วยเหลือหน่วยบริการใหม่ที่ยังไม่มีงบด้านซอฟแวร์ HIS", Role::note)});
        return relabel_card_;
    }

    void import_zip() {
        // The encoding is the position in the option group: 0 is UTF-8 and 1, shown as ANSI, is
        // the Thai code page. The new unit counts only when its box is ticked; otherwise the
        // import gets nothing and leaves the codes alone.
        const Import43Options options{.zip = zip_->value(),
                                      .encoding = encoding_->value() == 0 ? Encoding::utf8 : Encoding::thai_code_page,
                                      .period = period_->value(),
                                      .new_unit = relabel_->value() ? std::optional(new_unit_->value()) : std::nullopt};
        ProgressPanel progress(this);
        import43(context(), options, progress);
        files_->show_files({"cur43"});
    }

    void go_on_to(std::string_view check_screen, Strictness strictness) {
        // The launcher reduces the tables before the check screen opens on them. When it refuses,
        // this screen stays, so that the user can import again.
        if (launch_check(context(), strictness)) {
            leave();
            shell().open(check_screen);
        }
    }

    void open_in_zone(std::string_view claims_screen) {
        // Unlike go_on_to, this does not leave the import screen.
        if (passes_zone_gate(context())) {
            open(claims_screen);
        }
    }

    // These controls are made by their initialisers, before the constructor's body, so lay_out can
    // place them.
    FileChooser* zip_ = new FileChooser("zip", "1.เลือกแฟ้ม", {.extensions = "zip"});
    // The order matters: import_zip reads the position, not the caption.
    OptionGroup* encoding_ = new OptionGroup("encoding", {"UTF-8", "ANSI"});
    PeriodChoice* period_ = new PeriodChoice;
    LoadedFiles* files_ = new LoadedFiles("files", stored_and_new_columns(), ControlColumns::hidden);

    // Null until relabel_card() has run.
    QWidget* relabel_card_ = nullptr;
    CheckBox* relabel_ = new CheckBox("relabel", "ต้องการเปลี่ยนข้อมูลให้เป็นหน่วยงานใหม่ !!!");
    TextBox* new_unit_ = (new TextBox("new_unit", 7))->at_most(5);
    Label* new_unit_name_ = (new Label)->named("new_unit_name");
};

}  // namespace

Screen* import43_screen(Shell& shell) {
    return new Import43Screen(shell);
}

}  // namespace velmar::ui
