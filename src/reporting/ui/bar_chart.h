#pragma once

#include <QChartView>
#include <functional>

#include "reporting/bars.h"

class QAbstractBarSeries;

namespace velmar::reporting {

enum class ChartStyle {
    /// Upright bars, the categories from left to right.
    columns,
    /// Lying bars, the categories from the top down.
    rows,
    /// As rows, with the first series to the left and the second to the right.
    pyramid
};

struct ChartLook {
    ChartStyle style = ChartStyle::columns;
    std::string first_legend;
    std::string second_legend;
    std::string category_caption = "เดือน";
    std::string title;
    /// In pixels, between the bars of two categories, as far as there is room.
    int gap = 20;
    /// Labels are also turned where they would not fit side by side.
    bool turns_labels = false;
    Qt::Alignment legend_place = Qt::AlignTop;
};

/// Two series of bars that the user can click.
class BarChart : public QChartView {
public:
    using BarAction = std::function<void(std::size_t category, Series series)>;

    explicit BarChart(std::string_view name);

    BarChart* on_click(BarAction action);
    /// The tooltip over a bar, and the one over the rest of the chart.
    BarChart* tooltips(std::function<std::string(const Bar&)> over_bar, std::string elsewhere);

    void draw(const ChartLook& look, Bars bars = {});
    const Bars& bars() const { return bars_; }
    const std::string& legend(Series series) const;

protected:
    void drawForeground(QPainter* painter, const QRectF& exposed) override;
    bool viewportEvent(QEvent* event) override;

private:
    bool is_upright() const { return look_.style == ChartStyle::columns; }
    /// Lying bars count from the bottom in Qt Charts. This converts both ways.
    std::size_t drawn_place(std::size_t category) const;
    void add_bars();
    void add_axes();
    /// In pixels; 0 while there is nothing to draw.
    double room_for_a_category() const;
    void fit_bars();

    ChartLook look_;
    Bars bars_;
    QAbstractBarSeries* series_ = nullptr;
    std::optional<std::size_t> hovered_;
    BarAction click_action_;
    std::function<std::string(const Bar&)> bar_tooltip_;
    std::string other_tooltip_;
};

}  // namespace velmar::reporting
