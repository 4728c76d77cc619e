#include "core/ui/printed_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QTextLayout>
#include <QTextTable>

#include "core/texts.h"
#include "core/ui/qt_text.h"
#include "core/ui/theme.h"
#include "platform/error.h"

namespace velmar::ui {
namespace {

constexpr double footer_height = 26;

QFont printed_font(int points) {
    QFont font(QApplication::font().family(), points);
    // Hinted for the display, letters would stand unevenly on paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

/// Every table of the frame and of the frames within it.
void collect_tables(QTextFrame* frame, std::vector<QTextTable*>& tables) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            tables.push_back(table);
        }
        collect_tables(child, tables);
    }
}

/// The bottom of the row's cells.
double bottom_of_row(const QTextTable& table, int row) {
    const QAbstractTextDocumentLayout& layout = *table.document()->documentLayout();
    double bottom = 0;
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        const QTextTableCellFormat format = cell.format().toTableCellFormat();
        bottom = std::max(bottom, layout.blockBoundingRect(cell.lastCursorPosition().block()).bottom() +
                                      format.bottomPadding() + format.bottomBorder());
    }
    return bottom;
}

/// Of the row's cells, the lowest bottom under a line with something to read that starts between the two heights; the
/// top when there is none.
double bottom_of_text_between(const QTextTable& table, int row, double top, double bottom) {
    const QAbstractTextDocumentLayout& layout = *table.document()->documentLayout();
    double lowest = top;
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        const QTextTableCellFormat format = cell.format().toTableCellFormat();
        const QTextBlock end = cell.lastCursorPosition().block().next();
        for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid() && block != end;
             block = block.next()) {
            const QTextLayout& lines = *block.layout();
            const double first = layout.blockBoundingRect(block).top() - lines.boundingRect().top();
            for (int at = 0; at < lines.lineCount(); ++at) {
                const QTextLine line = lines.lineAt(at);
                const double y = first + line.y();
                if (y >= top && y < bottom &&
                    !block.text().mid(line.textStart(), line.textLength()).trimmed().isEmpty()) {
                    lowest = std::max(lowest, y + line.height() + format.bottomPadding() + format.bottomBorder());
                }
            }
        }
    }
    return lowest;
}

/// The outer edges of a row's first and last cells.
std::pair<double, double> sides_of_row(const QTextTable& table, int row) {
    const QAbstractTextDocumentLayout& layout = *table.document()->documentLayout();
    const QTextTableCell first = table.cellAt(row, 0);
    const QTextTableCell last = table.cellAt(row, table.columns() - 1);
    const QTextTableCellFormat first_format = first.format().toTableCellFormat();
    const QTextTableCellFormat last_format = last.format().toTableCellFormat();
    return {layout.blockBoundingRect(first.firstCursorPosition().block()).left() - first_format.leftPadding() -
                first_format.leftBorder(),
            layout.blockBoundingRect(last.firstCursorPosition().block()).right() + last_format.rightPadding() +
                last_format.rightBorder()};
}

}  // namespace

PrintedPages::PrintedPages(const Printout& printout) : footer_(qt(printout.footer)), landscape_(printout.landscape) {
    document_.setUndoRedoEnabled(false);
    document_.setUseDesignMetrics(true);
    document_.setDocumentMargin(1);
    document_.setDefaultFont(printed_font(9));
    document_.setDefaultStyleSheet(qt(printout.style_sheet));
    document_.setHtml(qt(printout.html));
}

void PrintedPages::prepare(QPrinter& printer) const {
    printer.setDocName(document_.metaInformation(QTextDocument::DocumentTitle));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins({14, 14, 14, 10}, QPageLayout::Millimeter);
}

void PrintedPages::print_on(QPrinter& printer) {
    // Thousands of rows take some seconds.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore_cursor = qScopeGuard(QApplication::restoreOverrideCursor);
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw Error(core_texts::printer_failed);
    }
    // The document is laid out in the display's dots.
    const double scale = printer.logicalDpiY() / QApplication::primaryScreen()->logicalDotsPerInchY();
    const QSizeF body = printer.pageRect(QPrinter::DevicePixel).size() / scale - QSizeF(0, footer_height);
    if (document_.pageSize() != body) {
        document_.setPageSize(body);
    }
    painter.scale(scale, scale);

    const int pages = document_.pageCount();
    const std::vector<std::optional<TableEnd>> ends = table_ends(body.height());
    const int first = std::max(printer.fromPage(), 1);
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), pages) : pages;
    for (int page = first; page <= last && (page == first || printer.newPage()); ++page) {
        const double top = (page - 1) * body.height();
        const std::optional<TableEnd>& end = ends.at(page - 1);
        painter.translate(0, -top);
        // Below the last whole row of a table that goes on over the page, its cells would run on empty to the foot.
        document_.drawContents(&painter, QRectF(QPointF(0, top), end ? QSizeF(body.width(), end->bottom - top) : body));
        if (end) {
            painter.setPen(end->rule);
            painter.drawLine(QLineF(end->left, end->bottom - end->rule.widthF() / 2, end->right,
                                    end->bottom - end->rule.widthF() / 2));
        }
        painter.translate(0, top);

        QFont small = printed_font(8);
        small.setPixelSize(11);
        painter.setFont(small);
        painter.setPen(QColor(colours::grey));
        const QRectF foot(0, body.height(), body.width(), footer_height);
        painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, footer_);
        painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, QString("หน้า %1 / %2").arg(page).arg(pages));
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        throw Error(core_texts::printer_failed);
    }
}

std::vector<std::optional<PrintedPages::TableEnd>> PrintedPages::table_ends(double page_height) const {
    std::vector<std::optional<TableEnd>> ends(static_cast<std::size_t>(document_.pageCount()));
    std::vector<QTextTable*> tables;
    collect_tables(document_.rootFrame(), tables);
    const auto page_of = [page_height](double y) { return static_cast<std::size_t>(y / page_height); };
    for (QTextTable* table : tables) {
        const QTextTableFormat format = table->format();
        for (int row = std::max(format.headerRowCount(), 1); row < table->rows(); ++row) {
            // A row that goes on over the page shows there only what it has to read, and the table is closed under it.
            const double before = bottom_of_row(*table, row - 1);
            const std::size_t page = page_of(before);
            if (page_of(bottom_of_row(*table, row)) == page || page >= ends.size() || ends[page]) {
                continue;
            }
            const double end = bottom_of_text_between(*table, row, before, static_cast<double>(page + 1) * page_height);
            const int last = end > before ? row : row - 1;
            const QTextTableCellFormat cell = table->cellAt(last, 0).format().toTableCellFormat();
            const auto [left, right] = sides_of_row(*table, last);
            const QBrush brush =
                cell.bottomBorderBrush().style() == Qt::NoBrush ? format.borderBrush() : cell.bottomBorderBrush();
            ends[page] = TableEnd{end, left, right, QPen(brush, std::max(cell.bottomBorder(), format.border()))};
        }
    }
    return ends;
}

}  // namespace velmar::ui
