/*
 * Lets the user pick a period, gather stored rows, tick files and write them as a package of the
 * 21 or 43 file set. A common frame builds the layout and opens the send list, and the two derived
 * screens supply the steps that differ, which the frame's buttons and table selection call as
 * virtual methods. Control runs from the list in `cur2send2` to gathering, then to the package,
 * with the grids shown again after each step that changes them. The 43 screen adds an online check
 * that narrows the view to the rows still to be sent.
 */
#include "core/ui/kit.h"
#include "core/working_tables.h"
#include "store_export/export.h"
#include "store_export/received_check.h"
#include "store_export/texts.h"
#include "store_export/ui/screens.h"
#include "store_export/ui/ticked_rows.h"

namespace velmar::store_export {
namespace {

using namespace ui;

/// What the export screens of both file sets share: the period, the table list and the gathered rows.
class ExportFrame : public Screen {
protected:
    /// What a screen adds to the frame.
    struct Additions {
        Items options;
        Columns table_columns;
        Items below_tables;
        Items below_rows;
    };

    ExportFrame(Shell& shell, Generation generation)
        : Screen(shell, {.caption = "เลือกข้อมูลที่ส่ง", .size = large}), generation_(generation) {}

    // Called from the bodies of the derived constructors, since the additions hold widgets that
    // are members of the derived class and do not exist while the base is being built. The extra
    // table columns come after the tick column.
    void assemble(const Additions& additions) {
        Columns columns{{"tabname", "FileName"},
                        {.field = "descript", .heading = "Descript", .stretches = true},
                        {"rec_all", "ทั้งหมด", Format::count},
                        send_tick("ส่ง")};
        columns.insert(columns.end(), additions.table_columns.begin(), additions.table_columns.end());
        tables_->set_columns(columns);
        tables_->chosen_colour(std::nullopt)->highlight(colour_when_ticked)->on_select([this](const Row&) {
            show_gathered();
        });
        all_->on_change([this] { tick_all(context().workspace, all_->value()); });

        lay_out({
            card({row({
                table_of({{new Label("เงื่อนไขการส่ง", Role::heading), basis_},
                          {"ตั้งแต่", row({first_, "ถึง", last_, which_rows_})}}),
                spring(),
                column(additions.options),
                spring(),
                new btkorin2("gather", "รวบรวม", "playlist_add_check", [this] { gather(); }),
                help_picture(),
            })}),
            grow(row({
                grow(card("แฟ้มข้อมูลที่ส่ง", {tables_, row({all_, spring(), row(additions.below_tables)})})),
                grow(card("รายการข้อมูลที่ส่ง", {rows_, row(additions.below_rows)})),
            })),
            row({new Label("หมายเหตุ : ข้อมูล CIDCHK จะถูกส่งไปทั้งหมดแม้จะตรวจสอบเลขประชาชนไม่ผ่าน", Role::warning), spring(),
                 new btkorin2("export", "ส่งข้อมูล", "send", [this] { write_package(); })}),
        });
    }

    virtual void gather() = 0;
    virtual void write_package() = 0;
    /// Shows the gathered rows of the current table.
    virtual void show_gathered() = 0;

    // The numbers are positions in the option groups below: basis 0 is the processing date and 1
    // the service date, and 1 in `which_rows_` leaves out rows already exported. Changing the
    // order of the labels changes the meaning here. The remaining options are left for each screen
    // to fill in.
    GatherOptions chosen_options() const {
        return {.period = {period_of(first_, last_), basis_->value() == 0 ? DateBasis::processing : DateBasis::service},
                .only_unexported = which_rows_->value() == 1};
    }

    // Empty when the grid has no current row, which callers must allow for.
    std::optional<ListedTable> current_table() const {
        const std::optional<Row> row = tables_->current_row();
        return row ? std::optional(listed_table(*row)) : std::nullopt;
    }

    // Makes a new box at each call, which the screen keeps in its own member. It uses nothing of
    // the object, so member initialisers can call it.
    static CheckBox* residents_box() { return new CheckBox("residents", "ส่งข้อมูล Person  เฉพาะ Typearea = 1,3"); }

    Grid* tables_ = new Grid("tables");
    Grid* rows_ = new Grid("rows");
    CheckBox* all_ = new CheckBox("all", "เลือกส่งทั้งหมด");

private:
    void start() override {
        const Period period = month_so_far(context().clock.today());
        first_->set_date(period.first);
        last_->set_date(period.last);
        // The grid reads `cur2send2` only once the list has been opened. When that fails, the
        // screen closes rather than show a list that is not its own.
        if (open_send_list(context(), generation_)) {
            tables_->show_rows({"cur2send2"});
        } else {
            leave();
        }
    }

    Generation generation_;
    OptionGroup* basis_ = new OptionGroup("basis", {"วันที่ประมวลผลข้อมูล", "วันที่รับบริการ"});
    DateBox* first_ = new DateBox("first");
    DateBox* last_ = new DateBox("last");
    OptionGroup* which_rows_ = new OptionGroup("which_rows", {"ข้อมูลทั้งหมด", "เฉพาะที่ยังไม่ส่งออก"});
};

class Export21Screen : public ExportFrame {
public:
    // The province screen has no residents box, so `residents_` is null there and must be tested
    // before it is read.
    Export21Screen(Shell& shell, bool for_province)
        : ExportFrame(shell, Generation::f21),
          for_province_(for_province),
          residents_(for_province ? nullptr : residents_box()) {
        chunk_->digits(5)->right_aligned()->set("20000");
        split_->on_change([this] { split_changed(); });
        assemble({.options = {valid_cid_, residents_, row({split_, chunk_, "รายการ"})}});
    }

private:
    void split_changed() {
        if (split_->value()) {
            chunk_->setFocus();
        }
    }

    void gather() override {
        GatherOptions options = chosen_options();
        // Without the box, on the province screen, the option is false and gathering is not
        // limited to residents.
        options.residents = residents_ != nullptr && residents_->value();
        options.only_valid_cid = valid_cid_->value();
        ProgressPanel progress(this);
        gather21(context(), options, progress);
        tables_->refresh();
        show_gathered();
    }

    void write_package() override {
        // The size is read in either case but passed on only when the split is ticked: "20000"
        // gives 20000 with the tick and no size without it.
        const auto chunk = static_cast<std::int64_t>(leading_number(chunk_->value()));
        ProgressPanel progress(this);
        export21(context(), {for_province_, split_->value() ? std::optional(chunk) : std::nullopt}, progress);
    }

    void show_gathered() override {
        // With no current table the rows grid keeps what it last showed.
        if (const std::optional<ListedTable> table = current_table()) {
            rows_->show_rows({table->gathered()});
        }
    }

    bool for_province_;
    CheckBox* residents_;
    CheckBox* valid_cid_ = new CheckBox("valid_cid", "ไม่ต้องส่งข้อมูลเลขประชาชนที่ไม่ถูกต้อง (CIDCHK)");
    CheckBox* split_ = new CheckBox("split", "ตัดจำนวนข้อมูล Person เพื่อลดขนาดแฟ้ม ทีละ ");
    TextBox* chunk_ = new TextBox("chunk", 6);
};

class Export43Screen : public ExportFrame {
public:
    Export43Screen(Shell& shell, Sender sender) : ExportFrame(shell, Generation::f43), sender_(sender) {
        left_->set(0);
        filter_->on_change([this] { show_gathered(); });
        // Marks the same rows that the filter for unsent rows keeps, those with `pro_result` 0, so
        // they stand out when all rows are shown.
        rows_->chosen_colour(std::nullopt)->highlight([](const Row& row) {
            return row.integer("pro_result") == 0 ? colours::ticked : colours::stripe;
        });
        auto* check_one = new btkorin("check_one", "", "cloud_done", [this] { check_current_table(); });
        check_one->setToolTip("ตรวจสอบกับ Tulk. เฉพาะแฟ้มที่เลือก");
        assemble({
            .options = {residents_, with_services_},
            .table_columns = {{"Tulk", "Check", Format::tick}, {"nots", "ยังไม่ส่ง", Format::count}},
            .below_tables = {new btkorin("check_all", "Tulk Check", "cloud_sync", [this] { check_all(); }), check_one},
            .below_rows = {filter_, spring(), "ข้อมูลยังไม่ส่ง Tulk.", left_, "รายการ"},
        });
    }

private:
    // The position of the second label in `filter_`.
    static constexpr int only_to_send = 1;

    void gather() override {
        GatherOptions options = chosen_options();
        options.residents = residents_->value();
        options.persons_with_services = with_services_->value();
        ProgressPanel progress(this);
        // When gathering reports false, both grids stay as they were. Otherwise tables without
        // rows are hidden from the grid by the condition, but they remain in `cur2send2`.
        if (gather43(context(), options, sender_, progress)) {
            tables_->show_rows({"cur2send2", "rec_all > 0"});
            all_->set(true);
            show_gathered();
        }
    }

    void write_package() override {
        ProgressPanel progress(this);
        // An empty result means that no package came about, so the grids are left alone. After a
        // package the list is shown again without the condition on `rec_all`.
        if (!export43(context(), sender_, progress).empty()) {
            tables_->show_rows({"cur2send2"});
            show_gathered();
        }
    }

    void show_gathered() override {
        const std::optional<ListedTable> table = current_table();
        // Before the first gathering the list can name a table whose gathered rows do not exist
        // yet, and counting them would then query a missing table.
        if (!table || !context().workspace.has_table(table->gathered())) {
            rows_->clear();
            left_->set(0);
            return;
        }
        // The count takes no account of the filter, so it stays the same whether all rows or only
        // the unsent ones are shown. The condition "1" holds for every row.
        left_->set(static_cast<double>(rows_to_send(context().workspace, *table)));
        rows_->show_rows({table->gathered(), filter_->value() == only_to_send ? "pro_result = 0" : "1"},
                         static_cast<int>(control_columns().size()));
    }

    void check_all() {
        ProgressPanel progress(this, texts::checking);
        check_all_tables(context(), sender_, progress, [this](std::int64_t left) { show_check(left); });
        rows_->refresh();
    }

    void check_current_table() {
        // Comes before the current row is read, because another screen may have replaced the
        // shared list since this one was opened.
        require_send_list(context().workspace, Generation::f43);
        ProgressPanel progress(this, texts::checking);
        const std::optional<ListedTable> table = current_table();
        // Empty either when no table is selected or when the check gave no count. A count of 0 is
        // still a value and goes to `show_check`, as nothing left to send.
        if (const auto left = table ? Tulkcheck(context(), *table, sender_, progress) : std::nullopt) {
            show_check(*left);
        } else {
            // A warning makes every row one to send again.
            show_gathered();
        }
    }

    // `show_gathered` writes its own count into `left_`, so the count from the check must be set
    // after it or it would be overwritten.
    void show_check(std::int64_t left) {
        filter_->set(only_to_send);
        show_gathered();
        left_->set(static_cast<double>(left));
    }

    Sender sender_;
    CheckBox* residents_ = residents_box();
    CheckBox* with_services_ = new CheckBox("with_services", "ส่งข้อมูล Person  เฉพาะที่มีบริการ", true);
    OptionGroup* filter_ = new OptionGroup("filter", {"ข้อมูลทั้งหมด", "เฉพาะที่ยังไม่ส่ง"});
    FigureBox* left_ = new FigureBox("left");
};

}  // namespace

Screen* export21_screen(Shell& shell) {
    return new Export21Screen(shell, false);
}

// The flag removes the residents box and is passed to `export21` with the package options.
Screen* export21_province_screen(Shell& shell) {
    return new Export21Screen(shell, true);
}

Screen* export43_screen(Shell& shell) {
    return new Export43Screen(shell, Sender::any_unit);
}

// Differs from the screen above only in the sender, which goes to gathering, checking and export
// alike.
Screen* export43_without_errors_screen(Shell& shell) {
    return new Export43Screen(shell, Sender::without_errors);
}

}  // namespace velmar::store_export
