/*
 * Paints a grid's cells and carries entries from its editors back to the grid. Colours come from
 * the grid and texts from the model, with the stored value under Qt::UserRole and the shown one
 * under the display role. An editor's result does not go to the model from here but through
 * enter_, so that the grid can write it and run its edit action.
 */
#include "core/ui/grid_delegate.h"

#include <QPainter>

#include "core/ui/grid_model.h"

namespace velmar::ui {
namespace {

constexpr int icon_size = 18;

void paint_tick(QPainter* painter, const QRect& area, bool ticked, bool editable) {
    QRect square(0, 0, icon_size, icon_size);
    square.moveCenter(area.center());
    const QRgb colour = !ticked ? colours::grey : editable ? colours::accent : colours::green;
    icon(ticked ? "check_box" : "check_box_outline_blank", colour).paint(painter, square);
}

}  // namespace

GridDelegate::GridDelegate(Grid& grid, const GridModel& model, Enter enter)
    : QStyledItemDelegate(&grid), grid_(grid), model_(model), enter_(std::move(enter)) {}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& cell) const {
    const Column& column = model_.column_at(cell.column());
    painter->save();
    // The ground comes first, since the marker, the text and the focus frame are painted over it.
    painter->fillRect(option.rect, QColor(grid_.colour_of_row(cell.row())));
    // The current row stays recognisable in a grid whose colours say something else.
    if (cell.row() == grid_.currentIndex().row() && cell.column() == 0) {
        painter->fillRect(QRect(option.rect.topLeft(), QSize(3, option.rect.height())), QColor(colours::accent));
    }
    QRect area = option.rect.adjusted(padding, 0, -padding, 0);
    if (column.editable && !column.choices.empty()) {
        // The text area gives up the arrow's room, so a long text is elided before it reaches the
        // arrow.
        area.setRight(area.right() - icon_size);
        icon("arrow_drop_down", colours::grey)
            .paint(painter, QRect(area.topRight(), QSize(icon_size + padding, area.height())));
    }
    if (column.format == Format::tick) {
        paint_tick(painter, area, cell.data(Qt::UserRole).toString() == "1", column.editable);
    } else {
        // A line break becomes a space, as the cell shows a single line.
        const QString text = cell.data().toString().replace('\n', ' ');
        painter->setPen(QColor(grid_.ink_of_row(cell.row()).value_or(option.palette.color(QPalette::Text).rgb())));
        painter->drawText(area, cell.data(Qt::TextAlignmentRole).toInt() | Qt::TextSingleLine | Qt::TextDontClip,
                          option.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
    }
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QColor(colours::accent));
        // One pixel less each way, because drawRect with a thin pen draws its right and bottom
        // lines just outside the given size.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                    const QModelIndex& cell) const {
    const Column& column = model_.column_at(cell.column());
    if (column.choices.empty()) {
        auto* box = new QLineEdit(parent);
        const Field& field = model_.field_at(cell.column());
        // The field's width limits typing just where the text is stored as entered. A date of 8
        // stored characters, yyyymmdd, is typed with 10, dd/mm/yyyy, and a limit of 8 would cut
        // it.
        if (field.type == FieldType::text && field.width > 0 && column.format == Format::automatic) {
            box->setMaxLength(field.width);
        }
        return box;
    }
    DropDown* list = (new DropDown("cell_editor"))->offer(column.choices);
    list->setParent(parent);
    // Picking an entry enters it at once, without waiting for the focus to leave; the commit must
    // come before the editor closes. createEditor is const and the signals are not, hence the
    // cast.
    connect(list, &QComboBox::activated, [self = const_cast<GridDelegate*>(this), list] {
        Q_EMIT self->commitData(list);
        Q_EMIT self->closeEditor(list);
    });
    return list;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& cell) const {
    if (auto* list = dynamic_cast<DropDown*>(editor)) {
        // The list is set by the stored value, since its entries' texts may differ from it; a line
        // edit starts from the text the user saw.
        list->set(cell.data(Qt::UserRole).toString().toStdString());
    } else {
        static_cast<QLineEdit*>(editor)->setText(cell.data().toString());
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/, const QModelIndex& cell) const {
    if (auto* list = dynamic_cast<DropDown*>(editor)) {
        // Nothing is entered when no entry is chosen or the value is the stored one, so opening
        // and leaving a list causes no write and no edit action.
        if (list->currentIndex() >= 0 && qt(list->value()) != cell.data(Qt::UserRole).toString()) {
            enter_(cell, list->value());
        }
    } else if (auto* box = static_cast<QLineEdit*>(editor); box->isModified()) {
        // A message about the entry takes the focus away, which would enter it a second time.
        box->setModified(false);
        enter_(cell, box->text().toStdString());
    }
}

}  // namespace velmar::ui
