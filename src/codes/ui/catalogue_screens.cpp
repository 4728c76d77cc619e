/*
 * Builds the two catalogue screens on a common base, which holds the catalogue, its list, the grid
 * and the detail panel. Each button handler passes that shared state to an editing or workbook
 * function, and the result decides how much of the screen is brought up to date. The handlers
 * dereference catalogue_ and list_ unchecked, so both must hold a value before a button is
 * pressed.
 */
#include "codes/catalogue_editing.h"
#include "codes/catalogue_workbooks.h"
#include "codes/texts.h"
#include "codes/ui/catalogue_screen.h"
#include "codes/ui/screens.h"
#include "core/ui/screens.h"

namespace velmar::codes {
namespace {

using namespace ui;

class ApprovedCatalogue : public CatalogueScreen {
public:
    explicit ApprovedCatalogue(Shell& shell) : CatalogueScreen(shell, DetailKey::version) {
        lay_out_with(nullptr, {
                                  new btkorin2("import", "นำเข้ารายการยาที่ Approv แล้ว", "file_download",
                                               [this] { import_workbook(); }),
                                  spring(),
                                  new btkorin2("empty", "ล้างข้อมูล", "delete_sweep", [this] { empty(); }),
                              });
    }

private:
    void import_workbook() {
        if (import_approved_drugs(*catalogue_)) {
            sh_list();
        }
    }

    // Calls list_all() and not sh_list(), which would rebuild the list from the three filters.
    void empty() {
        if (empty_catalogue(*catalogue_)) {
            list_->list_all();
            show_list();
        }
    }
};

class CatalogueEditor : public CatalogueScreen {
public:
    explicit CatalogueEditor(Shell& shell) : CatalogueScreen(shell, DetailKey::code) {
        CheckBox* tick_all = (new CheckBox("tick_all", "เลือกทั้งหมด"))->on_change([this] { list_->tick_all_ready(); });
        // Save passes the panel's texts along because the combo and date boxes, unlike the text
        // boxes, do not write into the detail row as the user types.
        lay_out_with(
            tick_all,
            {
                new btkorin2("import", "นำเข้ารายการยา รพ.", "file_download", [this] { import_workbook(); }),
                new btkorin2("map", "24  to TMT", "compare_arrows", [this] { map_to_tmt(); }),
                spring(),
                new btkorin2("add", "เพิ่ม", "add", [this] { add(); }),
                new btkorin2("delete", "ลบ", "delete", [this] { remove(); }),
                new btkorin2("save", "บันทึก", "save", [this] { save_drug(*catalogue_, *list_, panel_.texts()); }),
                spring(),
                new btkorin2("export", "ส่งออกให้ Tulk./สกส.", "file_upload",
                             [this] { export_ticked_drugs(*catalogue_); }),
            });
    }

private:
    void import_workbook() {
        if (import_unit_drugs(*catalogue_, [this](const Selection& rows) { browse(shell(), rows); })) {
            sh_list();
        }
    }

    void map_to_tmt() {
        // An empty result leaves the list alone, while a count of 0 still rebuilds it and is
        // reported: the test is on the optional, not on the number.
        if (const std::optional<std::int64_t> mapped = map_ndc24_to_tmt(*catalogue_)) {
            sh_list();
            dialogs().tell(texts::mapped(*mapped));
        }
    }

    void add() {
        if (const std::optional<std::int64_t> record = add_drug(*catalogue_, *list_)) {
            // The refresh comes first, so that the new record can be among the rows when go_to()
            // looks for it.
            grid_->refresh();
            grid_->go_to(*record);
            grid_->setFocus();
            count_->set(grid_->row_count());
            select(*record);
        }
    }

    void remove() {
        const std::optional<Row> drug = chosen_drug();
        // No chosen row counts as declined, so delete_drug() is not called without a row id. A
        // cancelled removal only redraws the panel.
        switch (drug ? delete_drug(*catalogue_, *list_, drug->integer("rowid")) : Removal::declined) {
        case Removal::cancelled: panel_.show_data(); break;
        case Removal::deleted: sh_list(); break;
        case Removal::declined: break;
        }
    }
};

}  // namespace

Screen* approved_catalogue_screen(Shell& shell) {
    return new ApprovedCatalogue(shell);
}

Screen* catalogue_editor_screen(Shell& shell) {
    return new CatalogueEditor(shell);
}

}  // namespace velmar::codes
