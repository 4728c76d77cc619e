#pragma once

#include <QStyledItemDelegate>

#include "core/ui/grid.h"

namespace velmar::ui {

/// Paints a Grid's cells and makes their editors.
class GridDelegate : public QStyledItemDelegate {
public:
    using Enter = std::function<void(const QModelIndex& cell, const std::string& text)>;
    /// To the left and right of a cell's text.
    static constexpr int padding = 6;

    GridDelegate(Grid& grid, const GridModel& model, Enter enter);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& cell) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& cell) const override;
    void setEditorData(QWidget* editor, const QModelIndex& cell) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& cell) const override;

private:
    const Grid& grid_;
    const GridModel& model_;
    Enter enter_;
};

}  // namespace velmar::ui
