/*
 * Draws two series of bars over shared categories with Qt Charts and reports clicks and hovering
 * in terms of the caller's categories. Each draw discards the old series and axes, then adds bars,
 * then axes, then fits the widths; the order matters, since the axes attach to the new series and
 * the fitting changes both. The fitting runs again when the plot area changes. The category labels
 * of the axis are transparent and only reserve space, while drawForeground paints the visible
 * ones.
 */
#include "reporting/ui/bar_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QHelpEvent>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QToolTip>
#include <cmath>

#include "core/ui/qt_text.h"
#include "core/ui/screen.h"
#include "core/ui/theme.h"

namespace velmar::reporting {

using namespace ui;

namespace {

constexpr QRgb first_colour = qRgb(64, 120, 230);
constexpr QRgb second_colour = qRgb(255, 128, 0);
constexpr QRgb second_colour_of_pyramid = qRgb(200, 120, 64);

// In pixels. A pair is the two bars of one category.
constexpr int label_size = 11;
// Keeps a chart of one or two categories from filling its whole width with two slabs.
constexpr double widest_pair = 110;
// An upright category narrower than this has its label slanted, and one narrower than the next
// constant has it vertical.
constexpr double room_for_a_label = 44;
constexpr double room_for_a_turned_label = 22;

QFont sized(QFont font, int pixels, bool bold = false) {
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A pyramid is a stacked series: the negative values of one set and the positive ones of the other
// share a row and grow apart from zero.
QAbstractBarSeries* series_of(ChartStyle style) {
    switch (style) {
    case ChartStyle::columns: return new QBarSeries;
    case ChartStyle::rows: return new QHorizontalBarSeries;
    case ChartStyle::pyramid: break;
    }
    return new QHorizontalStackedBarSeries;
}

QBarSet* bar_set(const std::string& legend, QColor colour, const QFont& font) {
    QLinearGradient fill(0, 0, 1, 1);
    // The gradient runs from 0 to 1 across each bar, whatever its size in pixels.
    fill.setCoordinateMode(QGradient::ObjectMode);
    fill.setStops({{0, colour.lighter(120)}, {1, colour}});
    // Qt Charts renders legends as rich text, so a character such as the ">" in ">=2500" has to be
    // escaped.
    auto* set = new QBarSet(qt(legend).toHtmlEscaped());
    set->setBrush(fill);
    set->setPen(QPen(Qt::transparent, 0));
    set->setLabelFont(sized(font, label_size));
    set->setLabelColor(colours::text);
    return set;
}

/// The whole number 1, 2 or 5 times a power of ten that parts the scale into at most five steps.
double step_for(double highest) {
    // For 120, a fifth is 24 and the power 10; steps of 10 and 20 reach only 50 and 100, so the
    // step is 50. For 300 even 50 falls short, and the last line gives 100. The lower bound of 1
    // keeps the step a whole number.
    const double power = std::pow(10, std::floor(std::log10(std::max(highest / 5, 1.0))));
    for (const double factor : {1, 2, 5}) {
        if (factor * power * 5 >= highest) {
            return factor * power;
        }
    }
    return 10 * power;
}

double highest_of(const Bars& bars) {
    // Starting from 1 gives an empty or all-zero chart a usable scale, from 0 to 2.
    double highest = 1;
    for (const Bar& bar : bars) {
        highest = std::max({highest, bar.first, bar.second});
    }
    return highest;
}

/// Its labels are written out, since the left side of a pyramid counts up as well.
QAbstractAxis* scale_for(const Bars& bars, bool two_sided) {
    // Room for the figure at the end of the longest bar.
    const double highest = highest_of(bars) * 1.2;
    const double step = step_for(highest);
    // A longest bar of 100 becomes 120 with its room, the step is 50, and 2.4 steps round up to 3:
    // the scale runs to 150, and in a pyramid from -150 to 150.
    const int steps = static_cast<int>(std::ceil(highest / step));
    const int lowest = two_sided ? -steps : 0;

    auto* scale = new QCategoryAxis;
    scale->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // A label sits at the upper end of its interval, so the first interval has to begin one step
    // below the lowest mark. The range set afterwards hides it.
    scale->setStartValue((lowest - 1) * step);
    for (int at = lowest; at <= steps; ++at) {
        // No two labels may be equal; the mark that sets the left ones apart has no width.
        scale->append(qt(fixed(std::abs(at) * step, 0) + (at < 0 ? "\u200b" : "")), at * step);
    }
    scale->setRange(lowest * step, steps * step);
    scale->setGridLineColor(colours::border);
    return scale;
}

void dress(QAbstractAxis* axis, const std::string& caption, const QFont& font) {
    axis->setTitleText(qt(caption));
    axis->setTitleFont(sized(font, 12));
    axis->setTitleBrush(QColor(colours::grey));
    axis->setLabelsFont(sized(font, label_size));
    axis->setLabelsColor(colours::text);
    axis->setLinePenColor(colours::border);
    axis->setTruncateLabels(false);
}

}  // namespace

BarChart::BarChart(std::string_view name) {
    setObjectName(qt(name));
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(260, 180);
    // drawForeground paints all labels whatever part is exposed, so the view is always repainted
    // as a whole.
    setViewportUpdateMode(FullViewportUpdate);
    setBackgroundBrush(Qt::white);
    chart()->layout()->setContentsMargins(0, 0, 0, 0);
    chart()->setMargins({2, 0, 10, 0});
    chart()->setBackgroundRoundness(0);
    chart()->setTitleFont(sized(font(), 14, true));
    chart()->setTitleBrush(QColor(colours::heading));
    chart()->legend()->setFont(sized(font(), 13));
    chart()->legend()->layout()->setContentsMargins(0, 0, 0, 0);
    // Queued, because the plot area changes in the midst of the chart's own layout.
    connect(
        chart(), &QChart::plotAreaChanged, this, [this] { fit_bars(); }, Qt::QueuedConnection);
}

BarChart* BarChart::on_click(BarAction action) {
    click_action_ = std::move(action);
    return this;
}

// Without `over_bar` no tooltip of either kind appears, because viewportEvent then leaves the
// event to Qt.
BarChart* BarChart::tooltips(std::function<std::string(const Bar&)> over_bar, std::string elsewhere) {
    bar_tooltip_ = std::move(over_bar);
    other_tooltip_ = std::move(elsewhere);
    return this;
}

const std::string& BarChart::legend(Series series) const {
    return series == Series::first ? look_.first_legend : look_.second_legend;
}

void BarChart::draw(const ChartLook& look, Bars bars) {
    look_ = look;
    bars_ = std::move(bars);
    // The old position may lie beyond the end of the new bars, where the tooltip's at() would
    // throw.
    hovered_.reset();
    // This deletes the series too, so series_ must not be used again until add_bars has replaced
    // it.
    chart()->removeAllSeries();
    for (QAbstractAxis* axis : chart()->axes()) {
        // removeAxis hands the axis back to the caller, who has to delete it.
        chart()->removeAxis(axis);
        delete axis;
    }
    chart()->setTitle(qt(look_.title));
    chart()->legend()->setAlignment(look_.legend_place);
    add_bars();
    add_axes();
    fit_bars();
}

// Its own inverse: of 12 lying bars, category 0 has place 11, and place 11 gives category 0. The
// argument must be below the number of bars, or the unsigned subtraction wraps around.
std::size_t BarChart::drawn_place(std::size_t category) const {
    return is_upright() ? category : bars_.size() - 1 - category;
}

void BarChart::add_bars() {
    const bool pyramid = look_.style == ChartStyle::pyramid;
    QBarSet* first = bar_set(look_.first_legend, first_colour, font());
    QBarSet* second = bar_set(look_.second_legend, pyramid ? second_colour_of_pyramid : second_colour, font());
    for (std::size_t place = 0; place < bars_.size(); ++place) {
        const Bar& bar = bars_[drawn_place(place)];
        first->append(pyramid ? -bar.first : bar.first);
        second->append(bar.second);
    }
    series_ = series_of(look_.style);
    // Lying bars are piled from the bottom, and the first series is to lie on top.
    const bool reversed = look_.style == ChartStyle::rows;
    series_->append(reversed ? QList{second, first} : QList{first, second});
    chart()->legend()->setReverseMarkers(reversed);
    series_->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    // Counts significant digits, so that a figure such as 1234567 is written in full and not with
    // an exponent.
    series_->setLabelsPrecision(9);
    // The series is told by the pointer to its set, not by its position, which is reversed for
    // rows. The chart deletes the set together with this series, so the captured pointer lives as
    // long as the signal can come.
    connect(series_, &QAbstractBarSeries::clicked, this, [this, first](int place, const QBarSet* set) {
        act(this, [&] { click_action_(drawn_place(place), set == first ? Series::first : Series::second); });
    });
    connect(series_, &QAbstractBarSeries::hovered, this, [this](bool entered, int place) {
        hovered_ = entered ? std::optional(drawn_place(place)) : std::nullopt;
        viewport()->setCursor(entered ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
    chart()->addSeries(series_);
}

void BarChart::add_axes() {
    auto* categories = new QBarCategoryAxis;
    // The labels must differ from one another, because the axis does not take a category twice,
    // and the later bars would then stand against the wrong ones.
    for (std::size_t place = 0; place < bars_.size(); ++place) {
        // The blank keeps the axis from dropping the category of an empty code.
        categories->append(qt(bars_[drawn_place(place)].label + " ").toHtmlEscaped());
    }
    if (bars_.empty()) {
        // An axis without categories is not laid out, and leaves its caption in a corner.
        categories->append("-");
    }
    categories->setGridLineVisible(false);
    // Has to come before the transparent colour is set, since dress gives the labels a visible
    // one.
    dress(categories, look_.category_caption, font());
    // They only keep the room free for drawForeground.
    categories->setLabelsColor(Qt::transparent);
    // An axis must belong to the chart before a series can attach to it.
    chart()->addAxis(categories, is_upright() ? Qt::AlignBottom : Qt::AlignLeft);
    series_->attachAxis(categories);

    QAbstractAxis* scale = scale_for(bars_, look_.style == ChartStyle::pyramid);
    dress(scale, "จำนวน", font());
    chart()->addAxis(scale, is_upright() ? Qt::AlignLeft : Qt::AlignBottom);
    series_->attachAxis(scale);
}

double BarChart::room_for_a_category() const {
    const QRectF area = chart()->plotArea();
    return bars_.empty() ? 0 : (is_upright() ? area.width() : area.height()) / static_cast<double>(bars_.size());
}

void BarChart::fit_bars() {
    const double room = room_for_a_category();
    // Also covers the time before the first draw, when there are no bars and series_ is still
    // null.
    if (room <= 0) {
        return;
    }
    // The gap gives way before the bars do: with 50 pixels a category and a gap of 20, the pair
    // gets 35, not 30. With 200 pixels it would get 180 and is held to 110. Qt takes the width as
    // a fraction of the category, here 0.7 and 0.55.
    const double pair = std::min(std::max(room - look_.gap, room * 0.7), widest_pair);
    series_->setBarWidth(pair / room);
    const int widest_figure =
        QFontMetrics(sized(font(), label_size)).horizontalAdvance(qt(fixed(highest_of(bars_), 0)));
    // A figure needs its width across an upright bar but only its height across a lying one. If
    // the widest figure does not fit, none is shown.
    const int room_for_a_figure = is_upright() ? widest_figure + 4 : label_size - 1;
    series_->setLabelsVisible(look_.style != ChartStyle::pyramid && pair / 2 >= room_for_a_figure);
    if (is_upright()) {
        const bool turned = look_.turns_labels || room < room_for_a_label;
        // The angle makes the axis reserve enough height, and drawForeground reads it back for the
        // visible labels.
        chart()->axes(Qt::Horizontal).front()->setLabelsAngle(room < room_for_a_turned_label ? -90 : turned ? -45 : 0);
    }
}

// Qt Charts drops the labels at the ends, and all whose line boxes touch, which with a Thai font is every second one.
void BarChart::drawForeground(QPainter* painter, const QRectF& /*exposed*/) {
    const double room = room_for_a_category();
    if (room <= 0) {
        return;
    }
    const QRectF area = chart()->plotArea();
    const int angle = is_upright() ? chart()->axes(Qt::Horizontal).front()->labelsAngle() : 0;
    // Skips labels that would overlap: at 4 pixels a category, 11 / 4 rounds up to 3, and every
    // third label is drawn. From 11 pixels on, all are.
    const auto stride = static_cast<std::size_t>(std::ceil(label_size / room));
    painter->setFont(sized(font(), label_size));
    painter->setPen(colours::text);
    for (std::size_t category = 0; category < bars_.size(); category += stride) {
        // Counts from the left or from the top, which is the order of bars_ itself, so drawn_place
        // is not needed here.
        const double along = (static_cast<double>(category) + 0.5) * room;
        painter->save();
        painter->translate(is_upright() ? area.bottomLeft() + QPointF(along, angle == 0 ? 14 : 8)
                                        : area.topLeft() + QPointF(-8, along));
        painter->rotate(angle);
        const int side = is_upright() && angle == 0 ? Qt::AlignHCenter : Qt::AlignRight;
        // The rectangle is empty, so the alignment places the text around the translated origin:
        // centred on it, or ending at it when turned or beside a lying bar.
        painter->drawText(QRectF(), side | Qt::AlignVCenter | Qt::TextDontClip, qt(trim(bars_[category].label)));
        painter->restore();
    }
}

bool BarChart::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && bar_tooltip_) {
        // An empty text makes Qt hide the tooltip.
        const std::string text = hovered_ ? bar_tooltip_(bars_.at(*hovered_)) : other_tooltip_;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), qt(text), this);
        return true;
    }
    return QChartView::viewportEvent(event);
}

}  // namespace velmar::reporting
