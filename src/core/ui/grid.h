#pragma once

#include <QPersistentModelIndex>
#include <QTableView>

#include "core/ui/grid_column.h"
#include "core/ui/qt_text.h"
#include "core/ui/theme.h"

namespace velmar::ui {

class GridModel;

/// Shows rows of an open table. A Row that it hands out has every field of the table, and "rowid".
/// After each action it reads its cells anew by itself; `refresh` is for rows that have come or gone.
class Grid : public QTableView {
public:
    using RowAction = std::function<void(const Row&)>;
    /// True when it has shown the row's details.
    using RowChoice = std::function<bool(const Row&)>;
    /// A row's own colour, if it has one.
    using Highlight = std::function<std::optional<QRgb>(const Row&)>;

    /// With no columns, it shows the table's fields under their own names.
    explicit Grid(std::string_view name, Columns columns = {});

    /// Empties the grid and gives it other columns.
    void set_columns(Columns columns);
    /// The entries of a drop-down column, when they are known only once the screen has started. Empties the grid.
    void set_choices(std::string_view field, Choices choices);

    /// The colour of the current row, over any other; with none, only the current cell is outlined.
    Grid* chosen_colour(std::optional<QRgb> colour);
    Grid* highlight(Highlight highlight);
    Grid* unstriped();
    Grid* striped_with(QRgb colour);
    /// The colour of a row's text, where it is not the usual one.
    Grid* ink(Highlight ink);

    /// For a grid whose current row leads to details: whenever a row becomes the current one, as the user moves to
    /// another cell or clicks the current one, and as `show_rows` or `refresh` stand on a row, so that the row marked
    /// is the one whose details are shown. A grid out of view, as on a page behind another, stands on its first row
    /// without it.
    Grid* on_select(RowAction action);
    /// The same for an action that may leave the details as they were. Then the row is not marked: the mark goes back
    /// to the row whose details are still shown, on this grid or on another that shares them.
    Grid* on_select_if_shown(RowChoice action);
    /// For details that wait for the user's first move: `show_rows` calls no `on_select`.
    Grid* selects_only_when_moved();
    /// A double click, or Enter.
    Grid* on_activate(RowAction action);
    /// A double click below the last row.
    Grid* on_activate_nothing(Action action);
    /// Gives Esc this meaning, in place of closing the screen.
    Grid* on_escape(Action action);
    /// After the user's change has gone into the table; `current_field` tells where.
    Grid* on_edit(RowAction action);

    /// Stands on the first row. A table that is not open gives an empty grid.
    /// `hidden_tail` leaves out the table's last fields, in a grid without columns of its own.
    void show_rows(const Selection& selection, int hidden_tail = 0);
    void clear();
    /// Looks for the rows again and stays on the current one, or on none.
    void refresh();
    void reread_cells();

    int row_count() const;
    std::optional<Row> current_row() const;
    /// The field of the current column; empty when there is none.
    std::string current_field() const;
    /// Makes the record the current row, without calling `on_select`.
    void go_to(std::int64_t rowid);
    QRgb colour_of_row(int position) const;
    std::optional<QRgb> ink_of_row(int position) const;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend void share_details(const std::vector<Grid*>& grids);

    void move_silently(int row, int column);
    void mark_no_row();
    /// After the rows have been shown anew.
    void select_shown_row();
    void select_current_row();
    void select(const Row& row);
    void act_on_current_row(const RowAction& action);
    void enter(const QModelIndex& cell, const std::string& text);
    bool toggle_tick(const QModelIndex& cell);
    void measure_columns();
    void fit_columns();

    GridModel* model_;
    std::vector<int> natural_widths_;
    std::optional<QRgb> chosen_colour_ = colours::chosen;
    Highlight highlight_;
    Highlight ink_;
    QRgb stripe_ = colours::stripe;
    bool silent_ = false;
    bool selects_when_shown_ = true;
    std::vector<Grid*> sharing_details_;
    /// The cell whose details the grid shows; none once another grid of shared details has shown its own.
    QPersistentModelIndex shown_;
    RowChoice select_action_;
    RowAction activate_action_;
    RowAction edit_action_;
    Action activate_nothing_action_;
    Action escape_action_;
};

/// Grids whose chosen rows show their details in the same place: only the one whose details are shown marks a row.
void share_details(const std::vector<Grid*>& grids);

}  // namespace velmar::ui
