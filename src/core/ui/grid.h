#pragma once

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

    /// When the user moves to another cell, or clicks the current one.
    Grid* on_select(RowAction action);
    /// For a grid whose current row leads to details beside it: `show_rows` calls `on_select` too, for the row it
    /// stands on, unless the grid is on a page that is not in view.
    Grid* select_when_shown();
    /// A double click, or Enter.
    Grid* on_activate(RowAction action);
    /// A double click below the last row.
    Grid* on_activate_nothing(Action action);
    /// Gives Esc this meaning, in place of closing the screen.
    Grid* on_escape(Action action);
    /// After the user's change has gone into the table; `current_field` tells where.
    Grid* on_edit(RowAction action);

    /// Stands on the first row, calling `on_select` only as `select_when_shown` says. A table that is not open gives an
    /// empty grid.
    /// `hidden_tail` leaves out the table's last fields, in a grid without columns of its own.
    void show_rows(const Selection& selection, int hidden_tail = 0);
    void clear();
    /// Looks for the rows again and stays on the current one.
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
    void move_silently(int row, int column);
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
    bool selects_when_shown_ = false;
    RowAction select_action_;
    RowAction activate_action_;
    RowAction edit_action_;
    Action activate_nothing_action_;
    Action escape_action_;
};

}  // namespace velmar::ui
