/*
 * Builds two screens that read a list file into a grid, show its counts and offer a button to
 * receive or save it. The base class lays out the screen and runs the choice of a file, while the
 * derived class does the reading in read(). Both derived classes create their import object in
 * start(), and their handlers dereference it unchecked, so none of them may run earlier.
 */
#include "codes/drug_list_import.h"
#include "codes/ui/grids.h"
#include "codes/ui/screens.h"
#include "codes/unit_import.h"
#include "core/ui/kit.h"

namespace velmar::codes {
namespace {

using namespace ui;

/// A list file to choose, its rows and their counts. The path shown is always that of the file whose rows and counts
/// are shown, and which the screen's buttons act on: a file that is refused leaves the one read before.
class ListImportScreen : public Screen {
protected:
    ListImportScreen(Shell& shell, const char* heading, Columns columns)
        : Screen(shell, {.caption = heading, .modal = true, .size = large}),
          rows_(new Grid("rows", std::move(columns))),
          heading_(heading) {}

    /// False, or an Error, when the file is refused and the screen is to stay as it was.
    virtual bool read(const Path& file) = 0;

    // Called by the derived constructors, which supply the buttons. The spring goes in front and
    // pushes the buttons to the right, and Close is added last.
    void lay_out_with(const char* file_label, const Item& above_rows, Items buttons) {
        buttons.insert(buttons.begin(), spring());
        buttons.emplace_back(exit_button("Close"));
        lay_out({
            new Label(heading_, Role::title),
            card({row(
                {file_label, path_, new btkorin2("choose", "เลือกแฟ้ม", "folder_open", [this] { choose_file(); })})}),
            card({above_rows, rows_,
                  row({"จำนวนข้อมูล", count_, "รายการ", spring(), "จำนวนข้อมูลใหม่", new_count_, "รายการ"})}),
            row(buttons),
        });
    }

    Grid* rows_;
    FigureBox* count_ = new FigureBox("count");
    FigureBox* new_count_ = new FigureBox("new_count");

private:
    void choose_file() {
        // Cancelling the dialog, a false from read() and an exception thrown there all skip the
        // line that sets the path, so the old path stays with the old rows.
        if (const std::optional<Path> file = dialogs().choose_file({}); file && read(*file)) {
            path_->set(to_text(*file));
        }
    }

    const char* heading_;
    TextBox* path_ = (new TextBox("path"))->read_only();
};

class DrugListImportScreen : public ListImportScreen {
public:
    explicit DrugListImportScreen(Shell& shell)
        : ListImportScreen(shell, "รับข้อมูลรหัสยามาตรฐานเพื่อใช้ในการตรวจสอบ",
                           {{"std_code", "Code"},
                            wide("drugname", "DrugName"),
                            wide("tradename", "TradeName"),
                            {"strength", "Strength"}}) {
        lay_out_with("แฟ้มข้อมูลยา", {}, {new btkorin2("receive", "รับข้อมูล", "save", [this] { import_->receive(); })});
    }

private:
    void start() override { import_.emplace(context()); }

    bool read(const Path& file) override {
        // An empty preview means a refused file, and the grid and count are left as they were. The
        // count is taken from the grid, so the rows must be shown first.
        const std::optional<Selection> preview = import_->read(file);
        if (preview) {
            rows_->show_rows(*preview);
            count_->set(rows_->row_count());
        }
        return preview.has_value();
    }

    std::optional<DrugListImport> import_;
};

class UnitImportScreen : public ListImportScreen {
public:
    explicit UnitImportScreen(Shell& shell)
        : ListImportScreen(
              shell, "ปรับปรุงรหัสหน่วยบริการเพื่อใช้ในการตรวจสอบ",
              {editable({"pcucode", "Code"}), editable(wide("name", "ชื่อ")), editable(wide("n_prov", "จังหวัด"))}) {
        find_->on_change([this] { search(); });
        rows_->chosen_colour(std::nullopt)->on_edit([this](const Row& unit) {
            import_->set_province(unit.integer("rowid"), unit.text("n_prov"));
        });
        lay_out_with("นำเข้าแฟ้มข้อมูลหน่วยบริการ", row({"ค้นหา", find_, spring()}),
                     {new btkorin2("add", "เพิ่มข้อมูล", "add", [this] { add(); }),
                      new btkorin2("save", "บันทึก", "save", [this] { import_->save(); })});
    }

private:
    void start() override {
        // The import comes first because the provinces and the rows are both taken from it. The
        // empty counts then let show_counts() display what the import holds before a file is read.
        import_.emplace(context());
        rows_->set_choices("n_prov", choices_of(import_->provinces()));
        show_counts({});
    }

    bool read(const Path& file) override {
        const std::optional<UnitImport::Counts> counts = import_->read(file);
        if (counts) {
            show_counts(*counts);
        }
        return counts.has_value();
    }

    void show_counts(const UnitImport::Counts& counts) {
        rows_->show_rows(import_->shown());
        count_->set(static_cast<double>(counts.lines));
        new_count_->set(static_cast<double>(counts.new_units));
    }

    // Only the rows change here. The counts still describe the file last read, so they can differ
    // from the number of rows found.
    void search() {
        import_->search(find_->value());
        rows_->show_rows(import_->shown());
    }

    void add() {
        // The grid is filled again before go_to(), since the new record is not yet among its rows.
        // The counts stay, as they belong to the file.
        const std::int64_t record = import_->add();
        rows_->show_rows(import_->shown());
        rows_->go_to(record);
        rows_->setFocus();
    }

    std::optional<UnitImport> import_;
    TextBox* find_ = new TextBox("find", 40);
};

}  // namespace

Screen* drug_list_import_screen(Shell& shell) {
    return new DrugListImportScreen(shell);
}

Screen* unit_import_screen(Shell& shell) {
    return new UnitImportScreen(shell);
}

}  // namespace velmar::codes
