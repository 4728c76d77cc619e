#pragma once

#include "checking/error_lists.h"
#include "core/ui/kit.h"

namespace velmar::ui {

struct ErrorPanelLook {
    std::string heading;
    /// The heading once a table's errors are listed; empty to keep the first.
    std::string heading_of_errors;
    /// Above the failing rows; empty for none.
    std::string heading_of_rows;
    bool shows_control_columns = false;
    /// Without this there are only "Excel" and "พิมพ์รายการ Error", and Esc closes the screen from the rows too.
    bool has_all_actions = true;
};

/// The card of a check screen that leads from a table's failing rules to their rows and how to fix them, with the
/// buttons that export and print them.
class ErrorPanel : public QWidget {
public:
    /// `tables` is the screen's grid of tables, with `tabname` and `descript`; the buttons act on its current row.
    /// `corner` stands at the right of the heading.
    ErrorPanel(ErrorStyle style, ErrorPanelLook look, const Grid* tables, QWidget* corner = nullptr);

    /// Chooses the table's first failing rule, with its rows and how to fix it.
    void list_failing_rules(const CheckedTable& table);
    /// Shows them in place of the failing rules. Unless a rule of this table is chosen, its first one is.
    void list_passed_rows(const CheckedTable& table);
    /// Lists nothing, until a table is chosen again.
    void clear();
    /// Opens the dialog with the records related to the row chosen in the list shown, failing or passed.
    void open_related_records();

private:
    struct ChosenRule {
        std::string table;
        Row rule;
    };

    Context& context() const { return screen_of(this)->context(); }
    QLayout* buttons();
    Action on_current_table(std::function<void(const CheckedTable&)> action);
    Grid* rows_grid(std::string_view name);
    void show_rows(Grid* grid, const Selection& rows) const;
    void choose_table(const CheckedTable& table);
    void choose_rule(const Row& rule);
    void browse_linked_records(const Grid* rows);

    const ErrorStyle style_;
    const ErrorPanelLook look_;
    const Grid* tables_;
    Label* heading_;
    Grid* rules_;
    MemoBox* how_to_fix_ = new MemoBox("howedit", 3);
    Grid* failing_rows_ = rows_grid("failing_rows");
    Grid* passed_rows_ = rows_grid("passed_rows");
    /// The list of rows in view, whose current row the related records are of.
    const Grid* shown_rows_ = failing_rows_;
    QWidget* errors_;
    std::optional<CheckedTable> listed_table_;
    std::optional<ChosenRule> chosen_;
};

}  // namespace velmar::ui
