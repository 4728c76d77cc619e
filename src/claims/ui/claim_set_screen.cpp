/*
 * Imports a zipped claim set, lets the user match its rights and charges to the target's codes,
 * checks it by fixed rules and exports it. One class serves two kinds of claim set; kind_ decides
 * which controls exist and is passed on to opening, import, checking and export. Import fills
 * workspace tables, and the grids show them by name: files, rights and audit rules on the left
 * lead to the matching rows in one shared grid. `start` opens the claim set before anything reads
 * from it, and `closing` closes it again.
 */
#include "claims/claim_export.h"
#include "claims/code_maps.h"
#include "claims/pre_audit.h"
#include "claims/texts.h"
#include "claims/ui/screens.h"
#include "core/clinic_question.h"
#include "core/ui/import_controls.h"

namespace velmar::ui {
namespace {

using namespace claims;

class ClaimSetScreen : public Screen {
public:
    ClaimSetScreen(Shell& shell, ClaimSetKind kind)
        : Screen(shell, {.caption = "นำเข้าข้อมูล 12/16 แฟ้ม", .modal = true, .size = large}), kind_(kind) {
        // Both day boxes are disabled because the period is not a choice here: show_period sets
        // it, after an import from the visits themselves.
        zip_->in_lower_case()->prompting(texts::zip_prompt);
        first_day_->setEnabled(false);
        last_day_->setEnabled(false);
        // The tabname of the selected file is itself the name of the workspace table, so it is
        // passed on as the rows to show.
        files_->on_select([this](const Row& file) { rows_->show_rows({file.text("tabname")}); });
        // The callback reports whether it listed anything. On the name or code column it gives
        // false and the shared grid keeps its rows.
        rights_->on_select_if_shown([this](const Row& right) { return list_rows_of(right); });
        // The failing rows are worked out when a rule is selected, not stored with the rule.
        audit_->on_select([this](const Row& rule) { rows_->show_rows(failing_rows(context().workspace, rule)); });
        share_details({files_, rights_, audit_});
        lay_out({
            import_card(),
            grow(row({grow(card({files_}), 4), grow(card("เปรียบเทียบ : รหัสสิทธิหลัก", {rights_}), 5),
                      grow(card("เปรียบเทียบ : รหัสค่าใช้จ่าย", {charges_}), 4)}),
                 4),
            grow(row({grow(card("การตรวจสอบขั้นต้น", {audit_})), grow(card({rows_}))}), 5),
            last_steps(),
        });
        // Works without any import, as it needs nothing but the context.
        on_key(Qt::Key_F5, [this] { offer_clinic_copy(context()); });
    }

private:
    bool is_common() const { return kind_ == ClaimSetKind::common; }

    QWidget* import_card() {
        // Created here and not at its declaration, because the unit's claim set offers no choice
        // of encoding. It then stays null, which import_zip tests for. The assignment must come
        // before the row below uses it.
        encoding_ = is_common() ? new OptionGroup("encoding", {"UTF-8", "ANSI"}) : nullptr;
        return card({row({new Label("ข้อมูล 12/16 แฟ้ม", Role::heading), grow(zip_),
                          is_common() ? Item("รหัสภาษาของข้อมูลที่นำเข้า") : Item(), encoding_,
                          new btkorin2("import", "นำเข้าข้อมูล", "file_upload", [this] { import_zip(); })})});
    }

    QLayout* last_steps() {
        return row({
            new btkorin("excel", "Excel", "grid_on", [this] { write_sheet(); }),
            is_common() ? nullptr : new btkorin("print", "พิมพ์รายการ error", "print", [this] { print(); }),
            spring(),
            "ข้อมูลตั้งแต่วันที่",
            first_day_,
            "ถึง",
            last_day_,
            spring(),
            form_,
            new btkorin2("export", is_common() ? "ส่งออกให้ Brevon Online" : "ส่งออกให้ Brevon (VUG)", "send",
                         [this] { export_files(); }),
        });
    }

    void start() override {
        // Comes first, since both lists of choices below are read from the workspace it opens.
        open_claim_set(context(), kind_);
        rights_->set_choices("ins_name", choices_of(main_right_choices(context().workspace)));
        charges_->set_choices("Brevon", choices_of(charge_category_choices(context().workspace)));
        const Date today = context().clock.today();
        // A provisional period, from ten days ago until today, which stands until an import puts
        // the real one in its place.
        show_period({today.plus_days(-10), today});
    }

    void closing() override { close_claim_set(context()); }

    void show_period(const Period& period) {
        first_day_->set_date(period.first);
        last_day_->set_date(period.last);
    }

    void import_zip() {
        // The null test has to come first: without the option group, reading its value would
        // crash. Files of the unit's kind are thus read in the Thai code page, as are common files
        // when the second option is chosen.
        const bool is_utf8 = encoding_ != nullptr && encoding_->value() == 0;
        ProgressPanel progress(this);
        // When the import gives false, nothing below runs and the grids and the period stay as
        // they were.
        if (!import_claim_set(context(), {kind_, zip_->value(), is_utf8 ? Encoding::utf8 : Encoding::thai_code_page},
                              progress)) {
            return;
        }
        files_->show_rows({"cur12"});
        rights_->show_rows({"re_opip"});
        charges_->show_rows({"h_item"});
        // Replaces the provisional days by the period of the imported visits.
        show_period(visit_period(context().workspace));
        // Goes before the audit grid is filled, because building pre_audit is its work. It uses
        // the same progress panel as the import, which closes when this method ends.
        offer_pre_audit(context(), kind_, progress);
        audit_->show_rows({"pre_audit"});
    }

    /// Only the columns of visits and admissions list rows; the others leave the rows that are shown.
    bool list_rows_of(const Row& right) {
        const std::string field = rights_->current_field();
        if (field != "op" && field != "ip") {
            return false;
        }
        // The column picks the table and the row picks the right: selecting the outpatient count
        // of a right lists its rows of opd, the inpatient count those of ipd.
        rows_->show_rows(rows_of_right(context().workspace, field == "op" ? "opd" : "ipd", right.text("pttype")));
        return true;
    }

    void write_sheet() {
        // With no rule selected, or an empty audit list, there is no current row and the button
        // does nothing. `print` behaves the same way.
        if (const std::optional<Row> rule = audit_->current_row()) {
            export_failing_rows(context(), kind_, *rule);
        }
    }

    void print() {
        if (const std::optional<Row> rule = audit_->current_row()) {
            print_error_list(context(), *rule);
        }
    }

    void export_files() {
        ProgressPanel progress(this);
        // The first option, DBF, has position 0; the other gives text files. The matching of
        // rights and charges is not passed along here.
        export_claim_set(context(), kind_, form_->value() == 0 ? ExportForm::dbf : ExportForm::text, progress);
    }

    // Initialised before the constructor body, where is_common already decides which controls are
    // built.
    const ClaimSetKind kind_;
    FileChooser* zip_ = new FileChooser("zip", "เลือกแฟ้ม", {.extensions = "zip"});
    OptionGroup* encoding_ = nullptr;
    DateBox* first_day_ = new DateBox("first_day");
    DateBox* last_day_ = new DateBox("last_day");
    OptionGroup* form_ = new OptionGroup("form", {"DBF", "TEXT"});
    Grid* rows_ = new Grid("rows");
    Grid* files_ = new Grid("files", {
                                         {"tabname", "FileName"},
                                         {.field = "descript", .heading = "Descript", .stretches = true},
                                         {"recnum", "Record ", Format::count},
                                     });
    // Only the name column can be edited. Its choices are set in `start`, so the user picks a main
    // right and does not type one.
    Grid* rights_ =
        new Grid("rights", {
                               {"pttype", "รหัสสิทธิ รพ."},
                               {.field = "ins_name", .heading = "ชื่อสิทธิประโยชน์", .stretches = true, .editable = true},
                               {"op", "ผู้ป่วยนอก", Format::count},
                               {"ip", "ผู้ป่วยใน", Format::count},
                           });
    Grid* charges_ =
        new Grid("charges", {
                                {"hitem", "รหัสของ รพ."},
                                {.field = "Brevon", .heading = "รหัสของ Brevon", .stretches = true, .editable = true},
                            });
    Grid* audit_ = new Grid("audit", {
                                         {"errcode", "ErrorCode"},
                                         {"chktable", "แฟ้ม"},
                                         {"numerror", "จำนวนที่ผิด", Format::count},
                                         {.field = "descript", .heading = "รายการข้อผิดพลาด", .stretches = true},
                                     });
};

}  // namespace

Screen* claim_set_screen(Shell& shell) {
    return new ClaimSetScreen(shell, ClaimSetKind::common);
}

// The same screen for the other kind: no choice of encoding, no error printout, and another
// caption on the export button.
Screen* unit_claim_set_screen(Shell& shell) {
    return new ClaimSetScreen(shell, ClaimSetKind::unit_90358);
}

}  // namespace velmar::ui
