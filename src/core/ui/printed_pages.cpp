#include "core/ui/printed_pages.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>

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
    const int first = std::max(printer.fromPage(), 1);
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), pages) : pages;
    for (int page = first; page <= last && (page == first || printer.newPage()); ++page) {
        const double top = (page - 1) * body.height();
        painter.translate(0, -top);
        document_.drawContents(&painter, QRectF(QPointF(0, top), body));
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

}  // namespace velmar::ui
