/*
 * Turns a chart name, category and series into pointer events on the report screens and reads back
 * what they show. place_of works out the spot from the drawn chart, and click_bar clicks there. A
 * screen must be open first, and its chart must already hold bars.
 */
#pragma once

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "reporting/stores.h"
#include "reporting/ui/bar_chart.h"
#include "support/table_files.h"

namespace velmar::test {

using reporting::BarChart;
using reporting::Series;

/// Drives the report screens, charts included.
class ReportScreens : public StoreTest {
protected:
    void open_with_unit(std::string_view name) {
        open(name);
        pick("unit", sample_unit_entry);
    }

    /// The middle of a bar, where it is drawn.
    QPoint place_of(const BarChart& view, std::size_t category, Series series) {
        // Pending events run first, so that the layout is current when positions are mapped.
        QTest::qWait(0);
        auto* bars = static_cast<QAbstractBarSeries*>(view.chart()->series().front());
        const bool upright = bars->type() == QAbstractSeries::SeriesTypeBar;
        const bool stacked = bars->type() == QAbstractSeries::SeriesTypeHorizontalStackedBar;
        // Flat bars are counted from the bottom: with three categories, category 0 is at place 2.
        const int place = static_cast<int>(upright ? category : view.bars().size() - 1 - category);
        const int set = bars->barSets().front()->label() == ui::qt(view.legend(series)).toHtmlEscaped() ? 0 : 1;
        // Bars side by side share barWidth, so each centre is a quarter of it off the category:
        // with 0.8, at -0.2 and +0.2.
        const double across = place + (stacked ? 0 : bars->barWidth() / (set == 0 ? -4 : 4));
        const double along = bars->barSets().at(set)->at(place) / 2;
        return view.mapFromScene(
            view.chart()->mapToPosition(upright ? QPointF(across, along) : QPointF(along, across)));
    }

    void click_bar(std::string_view chart, std::size_t category, Series series) {
        const BarChart& view = control<BarChart>(chart);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, place_of(view, category, series));
    }

    std::string tooltip_at(const BarChart& view, QPoint place) {
        const QPoint on_display = view.viewport()->mapToGlobal(place);
        // The move goes first, so the chart knows what is under the pointer when the tooltip is
        // asked for.
        QMouseEvent move(QEvent::MouseMove, place, on_display, Qt::NoButton, Qt::NoButton, {});
        QHelpEvent rest(QEvent::ToolTip, place, on_display);
        QCoreApplication::sendEvent(view.viewport(), &move);
        QCoreApplication::sendEvent(view.viewport(), &rest);
        return QToolTip::text().toStdString();
    }

    Strings exported() {
        // The path must be waiting before the click, which asks for it.
        dialogs.paths = {folder / "report.xls"};
        click("excel");
        return read_xls(folder / "report.xls");
    }

    QRgb colour(std::string_view grid, int row) { return control<ui::Grid>(grid).colour_of_row(row); }
};

}  // namespace velmar::test
