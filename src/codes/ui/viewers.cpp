/*
 * Three modal screens for looking through code tables, lookup lists and file structures. Each
 * screen makes its controls as members, wires them in its constructor and opens its data in
 * `start`. A choice in one control changes the model, and the grid is then refilled from what the
 * model shows. The two browsing screens hold their model in an optional that stays empty until
 * `start`, so no handler may run before it. The functions at the end each return a screen made
 * with `new`.
 */
#include "codes/code_tables.h"
#include "codes/lookup_browser.h"
#include "codes/structures.h"
#include "codes/ui/grids.h"
#include "codes/ui/screens.h"
#include "core/ui/kit.h"

namespace velmar::codes {
namespace {

using namespace ui;

constexpr std::string_view viewer_heading = "ข้อมูลที่ใช้ตรวจสอบ";

// The action is only stored here and runs on the button press, so a caller's lambda may refer to a
// model that `start` has yet to create.
QLayout* export_and_close(Action export_rows) {
    return row({spring(), new btkorin2("export", "ส่งข้อมูลออกเป็น Excel", "grid_on", std::move(export_rows)),
                exit_button("Close")});
}

// Narrows in three steps: the file limits the fields, the selected field picks the codes, and the
// search box narrows those. `tables_` remembers what is in view, so the grid and the export work
// from the same state.
class CodeTableScreen : public Screen {
public:
    explicit CodeTableScreen(Shell& shell)
        : Screen(shell, {.caption = "แฟ้มที่ใช้ในการตรวจสอบข้อมูล 43 แฟ้ม", .modal = true, .size = large}) {
        file_->on_change([this] { show_file(); });
        fields_->on_select([this](const Row& field) { show_codes(field); });
        codes_->chosen_colour(std::nullopt);
        find_->on_change([this] {
            tables_->search(find_->value());
            show_in(codes_, tables_->shown());
        });
        lay_out({
            new Label(viewer_heading, Role::title),
            row({grow(card("แฟ้มข้อมูลรหัส", {row({"ชื่อแฟ้ม", grow(file_)}), fields_}), 4),
                 grow(card("รายการรหัส", {row({"ค้นหา", find_}), codes_}), 5)}),
            export_and_close([this] { tables_->export_shown(); }),
        });
    }

private:
    void start() override {
        // The tables are opened before the fields are listed, because a selected field leads to
        // `show_codes`, which dereferences them. Index -1 leaves no file chosen.
        file_->offer(choices_of(tables_.emplace(context()).files()))->setCurrentIndex(-1);
        fields_->show_rows(CodeTables::fields());
        fields_->setFocus();
    }

    void show_file() {
        fields_->show_rows(CodeTables::fields_of(file_->value()));
        // An empty grid has no row to select, so the codes of the field before would stay in view.
        // The `{}` is an empty optional, which makes `show_codes` pass two empty names.
        if (fields_->row_count() == 0) {
            show_codes({});
        }
    }

    void show_codes(const std::optional<Row>& field) {
        tables_->show_codes(field ? field->text("tabname") : "", field ? field->text("fieldname") : "");
        // The old search text belongs to the field before. The grid is filled last, from whatever
        // the tables show by then.
        find_->clear();
        show_in(codes_, tables_->shown());
    }

    std::optional<CodeTables> tables_;
    DropDown* file_ = new DropDown("file");
    Grid* fields_ = new Grid("fields", {{"tabname", "ชื่อแฟ้ม"}, {"fieldname", "FIELD"}, wide("caption", "ความหมาย")});
    TextBox* find_ = new TextBox("find");
    Grid* codes_ = new Grid("codes", {{"code", "รหัสมาตรฐาน"}, wide("name1", "ชื่อ"), wide("name2", "คำอธิบาย")});
};

// The list on the left decides which rows are browsed, and code, text and check box narrow them.
// All the filtering is done by `browser_`; the screen only passes on values and shows the result.
class LookupBrowserScreen : public Screen {
public:
    explicit LookupBrowserScreen(Shell& shell)
        : Screen(shell, {.caption = "แฟ้มที่ใช้ในการตรวจสอบ", .modal = true, .size = large}) {
        lists_->on_select([this](const Row& list) { show_list(list); });
        rows_->chosen_colour(std::nullopt);
        code_->on_change(and_show([this] { browser_->search_code(code_->value()); }));
        text_->on_change(and_show([this] { browser_->search_text(text_->value()); }));
        traditional_->on_change(and_show([this] { browser_->restrict_to_traditional(traditional_->value()); }));
        lay_out({
            new Label(viewer_heading, Role::title),
            row({grow(card({lists_})),
                 grow(card("ค้นหารหัส", {row({"Code", code_, "คำอธิบาย", text_, traditional_}), rows_}), 3)}),
            export_and_close([this] { browser_->export_list(); }),
        });
    }

private:
    void start() override {
        // The browser must exist before the lists are shown, since selecting a list leads to
        // `show_list`, which dereferences it.
        browser_.emplace(context());
        // A query of the first list that fails must not keep the other lists from being shown.
        shell().act([this] { lists_->show_rows(LookupBrowser::lists()); });
        lists_->setFocus();
    }

    // Wraps a change of filter so that the grid is refilled right after it; without this the
    // browser would change and the grid would still show the old rows. The returned action owns
    // `change` but only points to the screen.
    Action and_show(Action change) {
        return [this, change = std::move(change)] {
            change();
            show_in(rows_, browser_->shown());
        };
    }

    void show_list(const Row& list) {
        // The controls are reset before the browser changes lists, so a handler that this sets off
        // still works on the old list, and the new list has the last word.
        code_->clear();
        text_->clear();
        traditional_->set(false);
        browser_->show_list(list);
        show_in(rows_, browser_->shown());
    }

    std::optional<LookupBrowser> browser_;
    Grid* lists_ = new Grid("lists", {wide("caption", "รายการ")});
    TextBox* code_ = new TextBox("code", 12);
    TextBox* text_ = new TextBox("text");
    CheckBox* traditional_ = new CheckBox("traditional", "แพทย์แผนไทย");
    // One grid serves every list of the browser, so no columns are fixed here.
    Grid* rows_ = new Grid("rows");
};

/// The files of one set, and the fields of the chosen file in the chosen year.
class StructurePanel {
public:
    // The names of the controls are built from the set's own table list, since two panels stand on
    // one screen.
    StructurePanel(Context& context, const StructureSet& set)
        : context_(context),
          set_(set),
          tables_(new Grid(set.table_list, {{"tabname", "แฟ้ม"}, wide("descript", "รายละเอียด")})),
          year_(new OptionGroup(set.table_list + "_year", set.years)),
          fields_(new Grid(set.table_list + "_fields", {{"id", "ลำดับ"},
                                                        {"name", "Field Name"},
                                                        {"width", "ความยาว"},
                                                        wide("caption", "ความหมาย"),
                                                        wide("descriptio", "คำอธิบาย")})) {
        tables_->on_select([this](const Row& /*table*/) { show_fields(); });
        // Presets the last year: with three years this is index 2. Should setting it call the
        // handler, the file grid is still empty and `show_fields` has nothing to show.
        year_->on_change([this] { show_fields(); })->set(static_cast<int>(set.years.size()) - 1);
        fields_->chosen_colour(std::nullopt);
    }

    QWidget* card_of(std::string_view heading) const {
        return card({row({new Label(heading, Role::heading), spring(), "โครงสร้างปี", year_}),
                     row({grow(tables_), grow(fields_, 2)})});
    }

    void start() { show_in(tables_, open_table_list(context_, set_)); }

private:
    // Reached from the file grid and from the year, and a year can be changed while no file is
    // selected. `at` throws for an index outside the years instead of reading past them.
    void show_fields() {
        if (const std::optional<Row> table = tables_->current_row()) {
            show_in(fields_, open_structure(context_, set_, table->text("tabname"), set_.years.at(year_->value())));
        }
    }

    // Both references are kept and not copied, so the context and the set must outlive the panel.
    Context& context_;
    const StructureSet& set_;
    Grid* tables_;
    OptionGroup* year_;
    Grid* fields_;
};

class StructureScreen : public Screen {
public:
    explicit StructureScreen(Shell& shell) : Screen(shell, {.caption = "โครงสร้างข้อมูล", .modal = true, .size = large}) {
        lay_out({files21_.card_of("โครงสร้างข้อมูล 18 แฟ้ม"), files12_.card_of("โครงสร้างข้อมูล 12 แฟ้ม"),
                 row({spring(), exit_button()})});
    }

private:
    void start() override {
        // Must come first: closing the tables after the panels have started would take away the
        // lists that they have just opened.
        context().workspace.close_all();
        files12_.start();
        files21_.start();
    }

    // The handlers of a panel capture its address, so a panel is built in place and must not be
    // copied or moved. Both are ready before the constructor's body lays them out.
    StructurePanel files21_{context(), structures_21};
    StructurePanel files12_{context(), structures_12};
};

}  // namespace

Screen* code_table_screen(Shell& shell) {
    return new CodeTableScreen(shell);
}

Screen* lookup_browser_screen(Shell& shell) {
    return new LookupBrowserScreen(shell);
}

Screen* structure_screen(Shell& shell) {
    return new StructureScreen(shell);
}

}  // namespace velmar::codes
