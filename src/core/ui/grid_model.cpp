/*
 * Feeds a grid from a table of the workspace, holding the rowids of all its rows but the cells of
 * a few windows only. bind runs the selection and fixes the order of the rows; row_at then reads
 * cells by rowid when the view asks for them. write updates the table and drops the windows, so
 * the next painting reads anew. The order in rowids_ stays until the next bind, and a watcher on
 * the workspace unbinds the model when its table goes.
 */
#include "core/ui/grid_model.h"

#include <algorithm>

#include "core/ui/qt_text.h"
#include "core/zetudf/dates.h"
#include "platform/texts.h"

namespace velmar::ui {
namespace {

constexpr std::size_t window_rows = 64;
// At most 16 windows of 64 rows, 1,024 rows, are held at a time.
constexpr std::size_t windows_kept = 16;

Format format_of(const Column& column, const Field& field) {
    if (column.format == Format::automatic && field.type == FieldType::date) {
        return Format::date;
    }
    return column.format == Format::automatic && field.type == FieldType::date_time ? Format::date_time : column.format;
}

std::string shown_text(const Value& cell, const Column& column, const Field& field) {
    std::string text = cell.text();
    // Choices are looked up before the blank test, so an entry whose value is blank can still show
    // its text.
    if (const auto choice = std::ranges::find(column.choices, text, &Choice::value); choice != column.choices.end()) {
        return choice->text;
    }
    if (is_blank(text)) {
        return "";
    }
    switch (format_of(column, field)) {
    case Format::count: return grouped(cell.number());
    case Format::one_decimal: return grouped(cell.number(), 1);
    case Format::money: return grouped(cell.number(), 2);
    // A text that is no date is shown as it stands: it may be the very mistake that the user looks for.
    case Format::date: return text2date(text).empty() ? text : datethai(text2date(text));
    case Format::date_time: return text2date(text).empty() ? text : datetime_thai(text2datetime(text));
    case Format::tick: return "";
    case Format::automatic: break;
    }
    // Decimals are added for real numbers alone; a text in a field with decimals stays as it is.
    return field.decimals > 0 && cell.is_number() ? fixed(cell.number(), field.decimals) : text;
}

Value stored_value(const std::string& entered, const Column& column, const Field& field) {
    if (field.type == FieldType::number || column.format == Format::tick) {
        // Grouping commas go first, or "1,234.50" would be read as 1. Rounding needs a field with
        // a known width, as without one its decimals say nothing.
        const double number = leading_number(replace_all(entered, ",", ""));
        return field.width > 0 ? round_to(number, field.decimals) : number;
    }
    if (format_of(column, field) == Format::date) {
        return is_blank(entered) ? "" : d2c(read_date(entered));
    }
    return cut_to_width(entered, field.width);
}

}  // namespace

void GridModel::describe(Columns columns) {
    described_ = std::move(columns);
    unbind();
}

std::vector<GridModel::Shown> GridModel::shown_of(Columns columns, const Fields& fields, int hidden_tail) {
    if (columns.empty()) {
        // With 10 fields and a hidden tail of 2, the first 8 become columns.
        for (int at = 0; at < std::ssize(fields) - hidden_tail; ++at) {
            columns.push_back({fields[at].name, fields[at].name});
        }
    }
    std::vector<Shown> shown;
    for (Column& column : columns) {
        const Field* field = find_field(fields, column.field);
        if (field == nullptr) {
            throw Error(platform_texts::no_such_column(column.field));
        }
        // The field's place in the table's list is also its place in a row read later, since both
        // follow the selection's columns.
        shown.push_back({std::move(column), *field, static_cast<std::size_t>(field - fields.data())});
    }
    return shown;
}

void GridModel::bind(Workspace& workspace, const Selection& selection, int hidden_tail) {
    if (!workspace.has_table(selection.table)) {
        unbind();
        return;
    }
    // All queries run before the reset starts, so an error thrown here leaves the model and the
    // view as they were.
    std::vector<Shown> shown = shown_of(described_, workspace.prepare(selection.query()).fields(), hidden_tail);
    std::vector<std::int64_t> rowids;
    Statement query = workspace.prepare(selection.query("rowid"));
    for (query.bind(selection.parameters); query.next();) {
        rowids.push_back(query.value(0).integer());
    }

    beginResetModel();
    workspace_ = &workspace;
    selection_ = selection;
    hidden_tail_ = hidden_tail;
    shown_ = std::move(shown);
    rowids_ = std::move(rowids);
    windows_.clear();
    watcher_ = workspace.watch([this](const TableName& gone) {
        if (gone.schema == selection_.table.schema && equals_ignoring_case(gone.name, selection_.table.name)) {
            unbind();
        }
    });
    endResetModel();
}

void GridModel::unbind() {
    beginResetModel();
    workspace_ = nullptr;
    watcher_.reset();
    rowids_.clear();
    windows_.clear();
    shown_.clear();
    // The described columns stay with default fields, so an empty grid still shows its headings.
    for (const Column& column : described_) {
        shown_.push_back({column});
    }
    endResetModel();
}

void GridModel::requery() {
    if (workspace_ != nullptr) {
        // The selection is copied, because bind assigns to selection_ while it still holds a
        // reference to its argument.
        bind(*workspace_, Selection(selection_), hidden_tail_);
    }
}

void GridModel::forget_cells() {
    windows_.clear();
    // Reading row 0 at once is the probe: it comes back null when its record is gone or the query
    // fails. An error in requery empties the grid instead of reaching the caller.
    if (!rowids_.empty() && row_at(0) == nullptr) {
        // Rows have been deleted, or the store that held the table has been closed.
        try {
            requery();
        } catch (const Error&) {
            unbind();
        }
    }
}

GridModel::Window GridModel::read_window(std::size_t first) const {
    // The last window may be shorter: of 100 rows, the one that starts at 64 holds 36.
    Window window(std::min(window_rows, rowids_.size() - first));
    try {
        const Values wanted(rowids_.begin() + first, rowids_.begin() + first + window.size());
        const std::string query = fmt::format("SELECT {}, rowid AS rowid FROM {} WHERE rowid IN ({})",
                                              selection_.columns, selection_.table, placeholders(wanted.size()));
        // SQL promises no order for IN, so each row is put where its rowid, the last value, stands
        // in wanted. A place whose record no longer exists stays empty.
        for (Row& row : workspace_->rows(query, wanted)) {
            window[std::ranges::find(wanted, row.values().back()) - wanted.begin()] = std::move(row);
        }
    } catch (const Error&) {
        // Painting is no place for a message: the cells stay empty.
    }
    return window;
}

// Position 130 lies in the window that starts at 130 - 130 % 64 = 128. The pointer holds until the
// windows are cleared, which a later call for a row in another window can do, so copy the row to
// keep it.
const Row* GridModel::row_at(int position) const {
    if (position < 0 || position >= rowCount()) {
        return nullptr;
    }
    const std::size_t first = position - position % window_rows;
    if (!windows_.contains(first)) {
        if (windows_.size() >= windows_kept) {
            windows_.clear();
        }
        windows_[first] = read_window(first);
    }
    const std::optional<Row>& row = windows_[first][position - first];
    return row ? &*row : nullptr;
}

int GridModel::position_of(std::int64_t rowid) const {
    const auto found = std::ranges::find(rowids_, rowid);
    return found == rowids_.end() ? -1 : static_cast<int>(found - rowids_.begin());
}

bool GridModel::is_number(int column) const {
    if (column_at(column).right_aligned) {
        return true;
    }
    const Format format = column_at(column).format;
    // A given format decides by itself, and a drop-down in automatic format counts as text, since
    // its entry's text is shown and not the number.
    if (format != Format::automatic || !column_at(column).choices.empty()) {
        return format == Format::count || format == Format::one_decimal || format == Format::money;
    }
    // A field without a fixed type, such as a computed one, is judged by the value in the first
    // row.
    const Row* first = field_at(column).type == FieldType::any ? row_at(0) : nullptr;
    return field_at(column).type == FieldType::number ||
           (first != nullptr && (*first)[shown_[column].position_in_row].is_number());
}

void GridModel::write(const QModelIndex& cell, const std::string& entered) {
    const Shown& shown = shown_.at(cell.column());
    workspace_->execute(
        fmt::format("UPDATE {} SET {} = ? WHERE rowid = ?", selection_.table, quote_name(shown.field.name)),
        {stored_value(entered, shown.column, shown.field), rowids_.at(cell.row())});
    // All windows go, but rowids_ does not: a row whose sort value has changed keeps its place
    // until the next requery.
    windows_.clear();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rowids_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

Qt::Alignment GridModel::alignment(int column) const {
    if (column_at(column).format == Format::tick) {
        return Qt::AlignCenter;
    }
    return Qt::AlignVCenter | (is_number(column) ? Qt::AlignRight : Qt::AlignLeft);
}

QVariant GridModel::data(const QModelIndex& cell, int role) const {
    if (role == Qt::TextAlignmentRole) {
        return alignment(cell.column()).toInt();
    }
    // Other roles end here with an empty value and cause no reading from the table.
    const Row* row = role == Qt::DisplayRole || role == Qt::UserRole ? row_at(cell.row()) : nullptr;
    if (row == nullptr) {
        return {};
    }
    const Shown& shown = shown_[cell.column()];
    const Value& value = (*row)[shown.position_in_row];
    return qt(role == Qt::UserRole ? value.text() : shown_text(value, shown.column, shown.field));
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return alignment(section).toInt();
    }
    return role == Qt::DisplayRole ? qt(column_at(section).heading) : QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& cell) const {
    const bool typed_in =
        cell.isValid() && column_at(cell.column()).editable && column_at(cell.column()).format != Format::tick;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | (typed_in ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

}  // namespace velmar::ui
