#pragma once

#include <QAbstractTableModel>
#include <map>

#include "core/ui/grid_column.h"

namespace velmar::ui {

/// The rows of a Grid. It keeps only their record numbers and reads the cells a window at a time, so that a million
/// rows open at once. When its table is closed or replaced, it is empty.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(QObject* parent) : QAbstractTableModel(parent) {}

    /// With no columns, every field but the last `hidden_tail` is shown under its own name.
    void describe(Columns columns);
    void bind(Workspace& workspace, const Selection& selection, int hidden_tail);
    void unbind();
    /// Runs the selection again.
    void requery();
    void forget_cells();

    /// The row's fields and its "rowid"; null where there is no such row, or no longer.
    const Row* row_at(int position) const;
    /// -1 when the record is not among the rows.
    int position_of(std::int64_t rowid) const;
    const Columns& described_columns() const { return described_; }
    const Column& column_at(int position) const { return shown_.at(position).column; }
    const Field& field_at(int position) const { return shown_.at(position).field; }
    bool is_number(int column) const;

    /// Puts what the user has entered into the table.
    void write(const QModelIndex& cell, const std::string& entered);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& cell, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& cell) const override;

private:
    struct Shown {
        Column column;
        Field field;
        std::size_t position_in_row = 0;
    };
    using Window = std::vector<std::optional<Row>>;

    static std::vector<Shown> shown_of(Columns columns, const Fields& fields, int hidden_tail);
    Window read_window(std::size_t first) const;
    Qt::Alignment alignment(int column) const;

    Columns described_;
    std::vector<Shown> shown_;
    Workspace* workspace_ = nullptr;
    Selection selection_;
    int hidden_tail_ = 0;
    std::shared_ptr<Workspace::Watcher> watcher_;
    std::vector<std::int64_t> rowids_;
    mutable std::map<std::size_t, Window> windows_;
};

}  // namespace velmar::ui
