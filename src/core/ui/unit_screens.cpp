/*
 * Lets the user set the health unit of this installation and search the list of units. Both
 * screens open the lookup tables in start and leave the queries to the unit list functions. The
 * settings screen works on a Unit held only in its three text boxes, and writes it to the
 * configuration on saving. The search screen passes the row that the user activates to choose.
 */
#include "core/texts.h"
#include "core/ui/kit.h"
#include "core/ui/screens.h"
#include "core/unit_list.h"

namespace velmar::ui {
namespace {

// Stored values, a looked-up code and a row picked in the search all reach the boxes through fill.
// Nothing is kept until save runs.
class UnitSettings : public Screen {
public:
    explicit UnitSettings(Shell& shell) : Screen(shell, {.caption = "ตั้งค่าหน่วยงาน", .modal = true, .size = {620, 0}}) {
        // Leaving the box completes a partial code: "103" becomes the first listed unit whose code
        // begins with 103, and an empty box gets the first unit of the list.
        code_->digits(5)->on_leave([this] { look_up(); });
        lay_out({
            new Label("ตั้งค่าหน่วยงาน", Role::title),
            card({table_of({
                {"รหัสหน่วยบริการ",
                 row({code_, new btkorin2("search", "ประมวลผลข้อมูล", "search", [this] { search(); }), spring()})},
                {"ชื่อหน่วยบริการ", name_},
                {"จังหวัด", province_},
            })}),
            row({new btkorin2("export", "ส่งออก Excel", "grid_on",
                              [this] { dialogs().tell(core_texts::nothing_processed); }),
                 spring(), new btkorin2("save", "บันทึก", "save", [this] { save(); })}),
        });
    }

private:
    void start() override {
        open_unit_lists(context());
        // Without a configuration file the boxes start empty.
        fill(configured_unit(context()).value_or(Unit()));
        code_->setFocus();
    }

    // Overwrites all three boxes, including a name or province that the user has edited by hand.
    void fill(const Unit& unit) {
        code_->set(unit.code);
        name_->set(unit.name);
        province_->set(unit.province);
    }

    // Without a match the boxes stay as typed, so a unit that is not in the list can still be
    // entered and saved.
    void look_up() {
        if (const std::optional<Unit> unit = first_unit_beginning_with(context(), code_->value())) {
            fill(*unit);
        }
    }

    void search() {
        // The callback may get no row, and then the boxes keep their contents. A row has to carry
        // the columns that unit_of reads: pcucode_a, pcuname and pcu_prov.
        open("56_seekpcu", [this](const std::optional<Row>& sPcu) {
            if (sPcu) {
                fill(unit_of(*sPcu));
            }
        });
    }

    void save() {
        // Takes the text of the boxes, not a row of the list, so edits by hand are stored. The
        // call also updates the globals in the context.
        save_unit_config(context(), {code_->value(), name_->value(), province_->value()});
        dialogs().tell(core_texts::unit_saved);
        leave();
    }

    TextBox* code_ = new TextBox("code", 8);
    TextBox* name_ = new TextBox("name");
    TextBox* province_ = new TextBox("province");
};

// Each change in a box replaces the rows of the grid with the matches of that box alone; code and
// name are not combined.
class UnitSearchScreen : public Screen {
public:
    explicit UnitSearchScreen(Shell& shell) : Screen(shell, {.caption = "ค้นหารหัสหน่วยบริการ", .size = {860, 540}}) {
        code_->on_change([this] { search(UnitSearch::code_begins_with, code_); });
        name_->on_change([this] { search(UnitSearch::name_contains, name_); });
        units_->on_activate([this](const Row& unit) { choose(unit); });
        units_->on_activate_nothing([this] { leave_when_empty(); });
        lay_out({
            new Label("ค้นหารหัสหน่วยบริการ", Role::title),
            card({row({"Code", code_, "ชื่อหน่วยบริการ", name_}), units_}),
        });
    }

private:
    void start() override {
        open_unit_lists(context());
        code_->setFocus();
    }

    void search(UnitSearch by, const TextBox* box) { units_->show_rows(search_units(context(), by, box->value())); }

    void leave_when_empty() {
        // With rows on show the screen stays open, so that the user can still pick one.
        if (units_->row_count() == 0) {
            leave();
        }
    }

    TextBox* code_ = new TextBox("code", 8);
    TextBox* name_ = new TextBox("name");
    // The field names are the column aliases that the query of search_units produces; a renamed
    // alias has to change here too.
    Grid* units_ = new Grid("units", {
                                         {"pcucode_a", "รหัส"},
                                         {.field = "pcuname", .heading = "ชื่อหน่วยงาน", .stretches = true},
                                         {"pcu_amp", "อำเภอ"},
                                         {"pcu_prov", "จังหวัด"},
                                     });
};

}  // namespace

Screen* unit_settings_screen(Shell& shell) {
    return new UnitSettings(shell);
}

Screen* unit_search_screen(Shell& shell) {
    return new UnitSearchScreen(shell);
}

}  // namespace velmar::ui
