/*
 * Shows the outcome of a check for one table: its failing rules with the rows and the remedy of
 * the chosen rule, or in their place the rows that passed. Choosing a table lists its rules and
 * leads on to `choose_rule`, which fills the rest. `listed_table_` and `chosen_` remember what is
 * shown for the buttons, and `shown_rows_` points to the grid in view. Reports and exports are
 * made by functions outside the panel, which get the table, rule or row from it.
 */
#include "checking/ui/error_panel.h"

#include <QLayout>

#include "checking/error_exports.h"
#include "core/ui/screens.h"
#include "core/working_tables.h"

namespace velmar::ui {

// `look` is moved into `look_`, so the later members read the member and not the emptied
// parameter. `errors_` is put together from `rules_`, `how_to_fix_` and `failing_rows_`, so the
// class must declare those before it.
ErrorPanel::ErrorPanel(ErrorStyle style, ErrorPanelLook look, const Grid* tables, QWidget* corner)
    : style_(std::move(style)),
      look_(std::move(look)),
      tables_(tables),
      heading_((new Label(look_.heading, Role::heading))->named("error_heading")),
      rules_(new Grid("rules", {{"errcode", "Error No."},
                                {.field = "caption", .heading = "รายการตรวจสอบที่ไม่ผ่าน", .stretches = true},
                                {"num", "จำนวน Error", Format::count}})),
      errors_(panel("errors",
                    column({grow(rules_, 4), row({new Label("วิธีแก้ไข", Role::heading), grow(how_to_fix_)}),
                            look_.heading_of_rows.empty() ? Item() : new Label(look_.heading_of_rows, Role::heading),
                            grow(failing_rows_, 5)}))) {
    rules_->on_select([this](const Row& rule) { choose_rule(rule); });
    setLayout(column({grow(card({row({heading_, spring(), corner}), grow(errors_), grow(passed_rows_), buttons()}))}));
    layout()->setContentsMargins({});
    // Passed rows and errors share one place, and the two list methods show one while hiding the
    // other.
    passed_rows_->hide();
}

QLayout* ErrorPanel::buttons() {
    const auto exporter = [this](ErrorFile kind) {
        return on_current_table(
            [this, kind](const auto& table) { export_failing_rows(context(), style_, table, kind); });
    };
    auto* excel = new btkorin("excel", "Excel", "grid_on", exporter(ErrorFile::noted_xls));
    auto* print =
        new btkorin("print_rows", "พิมพ์รายการ Error", "print",
                    on_current_table([this](const auto& table) { print_failing_rows(context(), style_, table); }));
    // The smaller set leaves out the report of rules and the plain exports.
    if (!look_.has_all_actions) {
        return row({excel, print, spring()});
    }
    // This report follows the table whose rules are listed, while the exports and the print of
    // rows follow the current row of the summary.
    const Action print_rules = [this] {
        if (listed_table_) {
            print_failing_rules(context(), *listed_table_);
        }
    };
    return row({new btkorin("print_rules", "พิมพ์รายงาน", "print", print_rules),
                new btkorin("to_excel", "ส่งเป็น Excel", "grid_on", exporter(ErrorFile::plain_xls)), excel,
                new btkorin("to_dbf", "ส่งเป็น DBF", "storage", exporter(ErrorFile::dbf)), print, spring()});
}

// The current row is looked up when the button is pressed, not when it is made, so one action
// serves whatever table is selected then. Without a selection it does nothing.
Action ErrorPanel::on_current_table(std::function<void(const CheckedTable&)> action) {
    return [this, action = std::move(action)] {
        if (const std::optional<Row> table = tables_->current_row()) {
            action(checked_table_of(*table));
        }
    };
}

// Escape and activation both open the linked records. The activated row is ignored, because
// `browse_linked_records` asks the grid for its current row.
Grid* ErrorPanel::rows_grid(std::string_view name) {
    auto* grid = new Grid(name);
    if (look_.has_all_actions) {
        grid->on_escape([this, grid] { browse_linked_records(grid); });
        grid->on_activate([this, grid](const Row&) { browse_linked_records(grid); });
    }
    return grid;
}

void ErrorPanel::show_rows(Grid* grid, const Selection& rows) const {
    // The number of control columns tells the grid how many to leave out; 0 leaves them in view.
    grid->show_rows(rows, look_.shows_control_columns ? 0 : static_cast<int>(control_columns().size()));
}

void ErrorPanel::list_failing_rules(const CheckedTable& table) {
    heading_->set(look_.heading_of_errors.empty() ? look_.heading : look_.heading_of_errors);
    passed_rows_->hide();
    errors_->show();
    // `open_related_records` takes its row from this grid, so it has to change together with what
    // is visible.
    shown_rows_ = failing_rows_;
    choose_table(table);
}

void ErrorPanel::list_passed_rows(const CheckedTable& table) {
    heading_->set("ข้อมูลที่ผ่านการตรวจสอบ");
    errors_->hide();
    passed_rows_->show();
    shown_rows_ = passed_rows_;
    // Behind them the table is chosen as well, for the buttons that act on its rules; a rule of its own stays.
    if (!listed_table_ || listed_table_->name != table.name) {
        choose_table(table);
    }
    show_rows(passed_rows_, passed_rows(context().workspace, style_, table.name));
}

void ErrorPanel::choose_table(const CheckedTable& table) {
    listed_table_ = table;
    // Must come before the list is filled. A choice found afterwards can then only have been made
    // by the list's own selection handler; a leftover from the previous table would end the method
    // early with that table's rows in view.
    chosen_.reset();
    // Its first failing rule is chosen with it, so that nothing belongs to another table: by the list itself while it
    // is in view.
    rules_->show_rows(failing_rules(context().workspace, style_, table.name));
    if (chosen_) {
        return;
    }
    // Reached when the list made no choice by itself, as when it is hidden behind the passed rows.
    if (const std::optional<Row> first = rules_->current_row()) {
        choose_rule(*first);
        return;
    }
    // The table has no failing rule, so the rows and the remedy of the table before it must go.
    failing_rows_->clear();
    how_to_fix_->set("");
    chosen_.reset();
}

void ErrorPanel::clear() {
    rules_->clear();
    failing_rows_->clear();
    passed_rows_->clear();
    how_to_fix_->set("");
    // The remembered choice goes after the grids are emptied, so a selection made while they empty
    // does not outlive the clearing.
    chosen_.reset();
    listed_table_.reset();
}

// A selection that arrives while no table is listed is ignored, since the rows could not be looked
// up. The rule is remembered with its table's name, so later actions need not ask the list again.
void ErrorPanel::choose_rule(const Row& rule) {
    if (!listed_table_) {
        return;
    }
    show_rows(failing_rows_, failing_rows(context().workspace, style_, listed_table_->name, rule.text("errcode")));
    how_to_fix_->set(trim(rule.text("howedit")));
    chosen_ = {listed_table_->name, rule};
}

// The records are built first, and the screen opens only if that succeeds. While passed rows are
// in view, the row comes from them and the rule is still the one chosen among the failing rules.
void ErrorPanel::open_related_records() {
    if (chosen_ &&
        build_related_records(context().workspace, style_, chosen_->table, chosen_->rule, shown_rows_->current_row())) {
        screen_of(this)->shell().open("53_tablink");
    }
}

void ErrorPanel::browse_linked_records(const Grid* rows) {
    if (!chosen_) {
        return;
    }
    // Takes the row from the grid in which the key was pressed, and browses `x_error` only when
    // the records could be built.
    if (build_linked_records(context().workspace, chosen_->rule, rows->current_row())) {
        browse(screen_of(this)->shell(), {"x_error"});
    }
}

}  // namespace velmar::ui
