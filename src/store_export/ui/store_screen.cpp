/*
 * Shows the checked tables and stores those that the user ticks. One class serves both file sets,
 * and the generation from the factory function decides the note shown and how the rows are stored.
 * The screen passes no table names to `store_ticked_tables`: the ticks reach it through
 * `cur2send2` in the shared context, which `list_tables_to_store` must have built first.
 */
#include "core/ui/kit.h"
#include "store_export/store_run.h"
#include "store_export/ui/screens.h"
#include "store_export/ui/ticked_rows.h"

namespace velmar::store_export {
namespace {

using namespace ui;

class StoreScreen : public Screen {
public:
    // Only the 21 file set gets the note, since there only rows that passed the check are stored.
    // For 43 files a null takes its place in the layout.
    StoreScreen(Shell& shell, Generation generation)
        : Screen(shell, {.caption = "จัดเก็บข้อมูล", .size = {940, 680}}), generation_(generation) {
        tables_->chosen_colour(std::nullopt)->highlight(colour_when_ticked);
        lay_out({
            row({new Label("การจัดเก็บข้อมูล", Role::title), spring(), help_picture()}),
            card("แฟ้มข้อมูลที่ส่ง", {tables_}),
            generation == Generation::f21
                ? new Label("หมายเหตุ : ข้อมูลจะถูกจัดเก็บไว้เฉพาะที่ผ่านการตรวจสอบเบื้องต้นเพื่อรอส่งต่อไป", Role::warning)
                : nullptr,
            row({include_CIDCHK_, spring(),
                 new btkorin2("store", "จัดเก็บข้อมูลเพื่อรอส่งและทำรายงาน", "save", [this] { store(); })}),
        });
    }

private:
    void start() override { tables_->show_rows(list_tables_to_store(context())); }

    // The panel lasts until the method is left, also when storing throws.
    void store() {
        const ProgressPanel busy(this);
        store_ticked_tables(context(), {generation_, include_CIDCHK_->value()});
    }

    Generation generation_;
    Grid* tables_ = new Grid("tables", {
                                           {"tabname", "FileName"},
                                           {.field = "descript", .heading = "Descript", .stretches = true},
                                           {"rec_all", "ทั้งหมด", Format::count},
                                           {"rec_err", "Error", Format::count},
                                           send_tick("Save"),
                                           {"sendok", "สถานะจัดเก็บ", Format::tick},
                                       });
    CheckBox* include_CIDCHK_ = new CheckBox("include_CIDCHK", "รวมเลขประชาชนที่มีสถานะ CIDCHK");
};

}  // namespace

Screen* store21_screen(Shell& shell) {
    return new StoreScreen(shell, Generation::f21);
}

Screen* store43_screen(Shell& shell) {
    return new StoreScreen(shell, Generation::f43);
}

}  // namespace velmar::store_export
