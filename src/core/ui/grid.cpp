/*
 * Shows the rows of a GridModel and turns clicks, keys and entries into the actions that a screen
 * has registered. A move of the current cell reaches select through currentChanged unless silent_
 * is set, which is how the grid moves its own mark without running the action. An entry goes from
 * the delegate or a toggled tick through enter into the model, and then to the edit action. Each
 * model reset drops the column widths, measures them afresh and fits them to the viewport. Grids
 * that share details clear and restore each other's marks, so that one mark stands for the details
 * in view.
 */
#include "core/ui/grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QToolTip>
#include <numeric>

#include "core/ui/grid_delegate.h"
#include "core/ui/grid_model.h"
#include "core/ui/screen.h"

namespace velmar::ui {
namespace {

constexpr int row_height = 26;
constexpr int rows_measured = 60;
constexpr int widest_column = 380;
constexpr int narrowest_stretching_column = 120;
// 2 * 6 + 3 = 15 pixels: the delegate's padding on both sides and a little more, so that a text
// that just fits is not elided.
constexpr int cell_margins = 2 * GridDelegate::padding + 3;

}  // namespace

Grid::Grid(std::string_view name, Columns columns) : model_(new GridModel(this)) {
    setObjectName(qt(name));
    setModel(model_);
    setItemDelegate(
        new GridDelegate(*this, *model_, [this](const auto& cell, const auto& text) { enter(cell, text); }));
    setSelectionMode(NoSelection);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setShowGrid(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setMinimumHeight(3 * row_height + 10);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(row_height);
    verticalHeader()->setDefaultSectionSize(row_height);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // The old widths go before the columns change: fit_columns looks up a column for each width,
    // and a resize during the reset would otherwise ask for columns that are gone.
    connect(model_, &GridModel::modelAboutToBeReset, this, [this] { natural_widths_.clear(); });
    connect(model_, &GridModel::modelReset, this, [this] { measure_columns(); });
    // This comes after the connections, since it resets the model and that reset measures the
    // first columns.
    set_columns(std::move(columns));
}

void Grid::set_columns(Columns columns) {
    model_->describe(std::move(columns));
}

void Grid::set_choices(std::string_view field, Choices choices) {
    // Works on a copy of the described columns and hands it back whole, so the model resets as for
    // new columns. The field must be one of those described; a grid that takes its columns from
    // the table has none here.
    Columns columns = model_->described_columns();
    std::ranges::find(columns, field, &Column::field)->choices = std::move(choices);
    set_columns(std::move(columns));
}

Grid* Grid::chosen_colour(std::optional<QRgb> colour) {
    chosen_colour_ = colour;
    return this;
}

Grid* Grid::highlight(Highlight highlight) {
    highlight_ = std::move(highlight);
    return this;
}

Grid* Grid::unstriped() {
    return striped_with(colours::white);
}

Grid* Grid::striped_with(QRgb colour) {
    stripe_ = colour;
    return this;
}

Grid* Grid::ink(Highlight ink) {
    ink_ = std::move(ink);
    return this;
}

Grid* Grid::on_select(RowAction action) {
    return on_select_if_shown([action = std::move(action)](const Row& row) {
        action(row);
        return true;
    });
}

Grid* Grid::on_select_if_shown(RowChoice action) {
    select_action_ = std::move(action);
    return this;
}

Grid* Grid::selects_only_when_moved() {
    selects_when_shown_ = false;
    return this;
}

Grid* Grid::on_activate(RowAction action) {
    activate_action_ = std::move(action);
    return this;
}

Grid* Grid::on_activate_nothing(Action action) {
    activate_nothing_action_ = std::move(action);
    return this;
}

Grid* Grid::on_escape(Action action) {
    escape_action_ = std::move(action);
    return this;
}

Grid* Grid::on_edit(RowAction action) {
    edit_action_ = std::move(action);
    return this;
}

void Grid::show_rows(const Selection& selection, int hidden_tail) {
    model_->bind(screen_of(this)->context().workspace, selection, hidden_tail);
    move_silently(0, 0);
    if (selects_when_shown_) {
        select_shown_row();
    }
}

void Grid::clear() {
    model_->unbind();
}

void Grid::refresh() {
    const QModelIndex before = currentIndex();
    // The row is copied before requery, because the reset invalidates the current index and drops
    // the cached rows. Of the old index just the row and column numbers are used afterwards.
    const std::optional<Row> row = current_row();
    const bool marked_none = !before.isValid() && row_count() > 0;
    model_->requery();
    // Rows were there but none was marked, as when another grid shows the shared details. Standing
    // on a row now would take the details over.
    if (marked_none) {
        return;
    }
    const int position = row ? model_->position_of(row->integer("rowid")) : -1;
    // If the record is gone, the mark stays at its old place or moves to the last row: with the
    // last of 6 rows deleted, min(5, 4) gives 4. A grid that was empty has -1 here, which
    // move_silently raises to 0.
    move_silently(position >= 0 ? position : std::min(before.row(), row_count() - 1), before.column());
    select_shown_row();
}

void Grid::reread_cells() {
    // The rows keep their places and the model need not reset, so the view has to be told to
    // repaint.
    model_->forget_cells();
    viewport()->update();
}

int Grid::row_count() const {
    return model_->rowCount();
}

std::optional<Row> Grid::current_row() const {
    const Row* row = model_->row_at(currentIndex().row());
    return row == nullptr ? std::nullopt : std::optional(*row);
}

std::string Grid::current_field() const {
    return currentIndex().isValid() ? model_->column_at(currentIndex().column()).field : "";
}

void Grid::go_to(std::int64_t rowid) {
    if (const int position = model_->position_of(rowid); position >= 0) {
        move_silently(position, currentIndex().column());
    }
}

QRgb Grid::colour_of_row(int position) const {
    // The chosen colour wins over the highlight, and the highlight over the stripe. Stripes fall
    // on positions 0, 2, 4 and so on.
    if (chosen_colour_ && position == currentIndex().row()) {
        return *chosen_colour_;
    }
    const QRgb plain = position % 2 == 0 ? stripe_ : colours::white;
    const Row* row = highlight_ ? model_->row_at(position) : nullptr;
    return row == nullptr ? plain : highlight_(*row).value_or(plain);
}

std::optional<QRgb> Grid::ink_of_row(int position) const {
    const Row* row = ink_ ? model_->row_at(position) : nullptr;
    return row == nullptr ? std::nullopt : ink_(*row);
}

void Grid::move_silently(int row, int column) {
    // The rollback restores the earlier value and not plain false, so a silent move inside another
    // silent stretch does not end it.
    const QScopedValueRollback silence(silent_, true);
    setCurrentIndex(model_->index(std::max(row, 0), std::max(column, 0)));
}

void Grid::mark_no_row() {
    const QScopedValueRollback silence(silent_, true);
    setCurrentIndex({});
    shown_ = QPersistentModelIndex();
    viewport()->update();
}

// isVisibleTo(window()) asks whether the grid would be seen once its window is, so a window not
// yet shown does not count as hidden, but a page behind another does.
void Grid::select_shown_row() {
    // Within the action that shows the rows, so that a failure ends that action.
    if (const std::optional<Row> row = current_row(); row && select_action_ && isVisibleTo(window())) {
        select(*row);
    }
}

void Grid::select_current_row() {
    if (const std::optional<Row> row = current_row(); row && select_action_) {
        act(this, [&] { select(*row); });
    }
}

// Runs the action as a trial: the marks of the other grids are cleared first, and put back if the
// action returns false. shown_ moves on only when the details have really changed, so it remains
// the place to return to after any number of refusals.
void Grid::select(const Row& row) {
    struct Marks {
        QPersistentModelIndex current;
        QPersistentModelIndex shown;
    };
    // This grid has already moved; its cell whose details were shown is the one to go back to.
    const QPersistentModelIndex shown = shown_;
    // Persistent indexes, because the action may reset a model. An index into rows that were reset
    // turns invalid and is then not restored.
    std::vector<Marks> others;
    for (Grid* other : sharing_details_) {
        others.push_back({other->currentIndex(), other->shown_});
        other->mark_no_row();
    }
    if (select_action_(row)) {
        // Read again after the action, which may itself have moved the current cell.
        shown_ = currentIndex();
        return;
    }
    for (std::size_t other = 0; other < others.size(); ++other) {
        // A grid that had no mark before stays without one. In a sharing group this normally
        // leaves one grid to restore.
        if (others[other].current.isValid()) {
            sharing_details_[other]->move_silently(others[other].current.row(), others[other].current.column());
            sharing_details_[other]->shown_ = others[other].shown;
            sharing_details_[other]->viewport()->update();
        }
    }
    // With no details shown earlier, or their cell lost in a reset, there is nothing to go back to
    // and the row just entered loses its mark.
    if (shown.isValid()) {
        move_silently(shown.row(), shown.column());
        shown_ = shown;
        viewport()->update();
    } else {
        mark_no_row();
    }
}

void Grid::act_on_current_row(const RowAction& action) {
    // current_row gives a copy, so the action may requery or clear this grid while it still reads
    // the row.
    if (const std::optional<Row> row = current_row(); row && action) {
        act(this, [&] { action(*row); });
    }
}

void Grid::enter(const QModelIndex& cell, const std::string& text) {
    act(this, [&] {
        model_->write(cell, text);
        if (const Row* row = model_->row_at(cell.row()); row != nullptr && edit_action_) {
            // The copy outlives the model's cache, which the action may drop by writing or by
            // showing other rows; the pointer from row_at would not.
            edit_action_(Row(*row));
        }
    });
}

// Returns whether the cell is an editable tick, so that callers know the click or key is used up.
// The stored value decides: "1" becomes "0", and anything else, an empty cell included, becomes
// "1".
bool Grid::toggle_tick(const QModelIndex& cell) {
    const bool is_tick = cell.isValid() && model_->column_at(cell.column()).format == Format::tick &&
                         model_->column_at(cell.column()).editable;
    if (is_tick) {
        enter(cell, cell.data(Qt::UserRole).toString() == "1" ? "0" : "1");
    }
    return is_tick;
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // The whole viewport, since colours go by row and the old and new rows change in all their
    // columns.
    viewport()->update();
    if (!silent_) {
        select_current_row();
    }
}

void Grid::mousePressEvent(QMouseEvent* event) {
    // Persistent, because the select action below may reset the model; the second isValid test
    // then stops work on a cell that no longer exists.
    const QPersistentModelIndex cell = indexAt(event->pos());
    {
        // Silenced so that a click runs the select action once. The call below does it instead,
        // which also covers a click on the cell that is already current, where currentChanged does
        // not come.
        const QScopedValueRollback silence(silent_, true);
        QTableView::mousePressEvent(event);
    }
    if (!cell.isValid()) {
        return;
    }
    select_current_row();
    if (event->button() != Qt::LeftButton || !cell.isValid() || toggle_tick(cell)) {
        return;
    }
    if (model_->column_at(cell.column()).editable && !model_->column_at(cell.column()).choices.empty()) {
        // One click opens the list. edit makes the editor synchronously, so indexWidget can find
        // it at once.
        edit(cell);
        if (auto* list = qobject_cast<QComboBox*>(indexWidget(cell))) {
            list->showPopup();
        }
    }
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends this event in place of the second press, so a tick has to be toggled here as well
    // to count both clicks.
    const QModelIndex cell = indexAt(event->pos());
    if (!cell.isValid()) {
        act(this, activate_nothing_action_);
    } else if (cell.flags().testFlag(Qt::ItemIsEditable) && !model_->column_at(cell.column()).activates) {
        QTableView::mouseDoubleClickEvent(event);
    } else if (!toggle_tick(cell)) {
        // The select action may have refused the first click and moved the mark away. It is put on
        // the clicked row again, silently, so that activation acts on this row.
        move_silently(cell.row(), cell.column());
        act_on_current_row(activate_action_);
    }
}

void Grid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool typed = !event->text().isEmpty() && event->text().front().isPrint();
    if (state() == EditingState) {
        // The editor has dealt with it.
    } else if (key == Qt::Key_Escape && escape_action_) {
        act(this, escape_action_);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        act_on_current_row(activate_action_);
    } else if (typed && !currentIndex().flags().testFlag(Qt::ItemIsEditable)) {
        // Left to the view, a letter would search every row; left to the screen, it may be one of its keys.
        event->setAccepted(key == Qt::Key_Space && toggle_tick(currentIndex()));
    } else {
        QTableView::keyPressEvent(event);
    }
}

bool Grid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* pointer = static_cast<QHelpEvent*>(event);
        const QModelIndex cell = indexAt(pointer->pos());
        const QString text = cell.data().toString();
        // The same padding as in painting, so the tip appears for texts that the delegate had to
        // elide. An empty text hides a tip still open from another cell.
        const bool is_cut =
            fontMetrics().horizontalAdvance(text) + 2 * GridDelegate::padding > columnWidth(cell.column());
        QToolTip::showText(pointer->globalPos(), is_cut && !text.isEmpty() ? "<p>" + text.toHtmlEscaped() + "</p>" : "",
                           this);
        return true;
    }
    if (event->type() == QEvent::Resize) {
        // The viewport's own resize is watched, so a scroll bar that comes or goes also leads to
        // new widths.
        fit_columns();
    }
    return QTableView::viewportEvent(event);
}

void Grid::measure_columns() {
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics heading_metrics(bold);
    const QFontMetrics metrics = fontMetrics();

    // The last row too, since running numbers and totals are widest there.
    std::vector<int> rows(std::min(row_count(), rows_measured));
    std::iota(rows.begin(), rows.end(), 0);
    // In an empty grid this adds -1, whose index is invalid and gives an empty text, so the
    // headings and minimum widths decide.
    rows.push_back(row_count() - 1);

    natural_widths_.clear();
    for (int at = 0; at < model_->columnCount(); ++at) {
        const Column& column = model_->column_at(at);
        int cells = column.editable && column.format != Format::tick ? 70 : 0;
        cells = std::max(cells, metrics.horizontalAdvance(QString(column.least_digits, '0')));
        for (const int row : rows) {
            cells = std::max(cells, metrics.horizontalAdvance(model_->index(row, at).data().toString()));
        }
        const int arrow = column.editable && !column.choices.empty() ? 20 : 0;
        const int heading = heading_metrics.size(0, qt(column.heading)).width();
        // The cap applies to the cell texts alone: a text 500 wide counts as 380, and an arrow of
        // 20 and the margins of 15 make 415. A heading wider than that is still shown in full.
        natural_widths_.push_back(std::max(std::min(cells, widest_column) + arrow, heading) + cell_margins);
    }
    fit_columns();
}

// Starts from the natural widths each time, so that repeated resizing does not add up. If the
// columns are too wide and none stretches, they keep their widths and the view scrolls.
void Grid::fit_columns() {
    std::vector<int> stretching;
    for (int at = 0; at < std::ssize(natural_widths_); ++at) {
        if (model_->column_at(at).stretches) {
            stretching.push_back(at);
        }
    }
    std::vector<int> widths = natural_widths_;
    int spare = viewport()->width() - std::reduce(widths.begin(), widths.end());
    // With no column to take it, the spare width goes to all alike.
    if (stretching.empty() && spare > 0) {
        stretching.resize(widths.size());
        std::iota(stretching.begin(), stretching.end(), 0);
    }
    // A column naturally narrower than 120 is never squeezed; a wider one gives way down to 120.
    const auto least = [&widths](int at) { return std::min(widths[at], narrowest_stretching_column); };
    // Width to give up is asked first of those that can give least, so that what they cannot give falls to the others
    // and the last column stays in view.
    if (spare < 0) {
        std::ranges::stable_sort(stretching, {}, [&](int at) { return widths[at] - least(at); });
    }
    // Each column takes its share of what is left, so rounding ends in the last: 10 spare over
    // three gives 3, 3 and 4. When short by 100 with widths 130 and 300, the first stops at 120
    // and gives 10, and the second gives the other 90 and gets 210.
    for (int left = static_cast<int>(stretching.size()); const int at : stretching) {
        const int width = std::max(widths[at] + spare / left--, least(at));
        spare -= width - std::exchange(widths[at], width);
    }
    for (int at = 0; const int width : widths) {
        setColumnWidth(at++, width);
    }
}

// Gives each grid a list of the others, without itself. The lists are appended to, so call this
// once for a group; the pointers are not owned and the grids must live equally long.
void share_details(const std::vector<Grid*>& grids) {
    for (Grid* grid : grids) {
        std::ranges::copy_if(grids, std::back_inserter(grid->sharing_details_),
                             [grid](Grid* other) { return other != grid; });
    }
}

}  // namespace velmar::ui
