/*
 * Draws the record chart with a painter, for a widget or an image alike. The legend is built first
 * because its width decides how much room the plot gets; the value axis then follows from the
 * values in sight. Drawing goes from back to front: grid, shaded spans, curves, legend. The view
 * carries the range, the points and the spans, so nothing is kept between two drawings.
 */
#include "RecordPicture.h"

#include "CurvePaint.h"
#include "PointStats.h"
#include "RecordCurves.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLeft = 64;
// The narrowest legend: "20#" beside its colour.
constexpr double kRight = 64;
// The colour's bar and the gaps around it, left of a legend entry's text.
constexpr double kLegendText = 26;
constexpr double kTop = 32;
constexpr double kBottom = 40;
const QColor kGrid(225, 225, 225);
const QColor kAxis(90, 90, 90);
// The marked rows' colour in the window's figures table.
const QColor kMarked(255, 236, 179);
// A span outside: its point's colour, faint enough that the curves over it read well.
constexpr int kShadeAlpha = 48;
constexpr double kNarrowestSpan = 4;

// A step of 1, 2 or 5 times a power of ten that cuts span into about `parts`.
double NiceStep(double span, int parts) {
    // The span must be above zero for the logarithm; ValueAxis sees to that. A span of 22 in 6
    // parts gives raw 3.67 and power 1, so 1 and 2 are too small and the step is 5.
    const double raw = span / std::max(1, parts);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (raw <= factor * power) return factor * power;
    // Reached only if rounding in the logarithm left the power too low.
    return 10 * power;
}

// The step between date labels: whole minutes, hours or days that leave about `parts` labels.
qint64 DateStep(qint64 spanMs, int parts) {
    constexpr qint64 kMinute = 60'000;
    constexpr qint64 kHour = 60 * kMinute;
    constexpr qint64 kDay = 24 * kHour;
    constexpr qint64 kSteps[] = {kMinute,      2 * kMinute,  5 * kMinute, 10 * kMinute,
                                 15 * kMinute, 30 * kMinute, kHour,       2 * kHour,
                                 3 * kHour,    6 * kHour,    12 * kHour,  kDay,
                                 2 * kDay,     7 * kDay,     14 * kDay,   30 * kDay};
    // The first step that is coarse enough wins: 7 days in 6 parts pass over one day (7 labels)
    // and take 2 days (3 by whole division).
    for (const qint64 step : kSteps)
        if (spanMs / step <= parts) return step;
    // Past the table the step is whole days, rounded up: 400 days in 6 parts give 66 + 1 = 67
    // days.
    return (spanMs / parts / kDay + 1) * kDay;
}

// The value axis: what the points show, a little room above and below.
std::pair<double, double> ValueAxis(const RecordSeries& series, const RecordChartView& view) {
    auto [low, high] = ValueRange(series, view.points, view.fromMs, view.toMs);
    // A flat curve gets a range of its own, or the scale would have no height. A constant 25.00
    // becomes 24 to 26 here, and 23.9 to 26.1 with the room added below.
    if (high - low < 0.02) {
        low -= 1;
        high += 1;
    }
    const double room = (high - low) * 0.05;
    return {low - room, high + room};
}

}  // namespace

RecordChartView RecordChartView::Whole(const RecordSeries& series, const QString& title) {
    RecordChartView view;
    // Earliest to latest, not first to last: records out of date order are in sight too.
    view.fromMs = series.earliestMs();
    // A single record, or an empty series whose dates both read 0, still gets a range of some
    // width.
    view.toMs = std::max(series.latestMs(), series.earliestMs() + kShortestSpanMs);
    for (int point = 0; point < kChartPoints; ++point)
        view.points.push_back(point);
    view.title = title;
    return view;
}

std::vector<LegendEntry> RecordLegend(const RecordSeries& series, const RecordChartView& view) {
    std::vector<LegendEntry> legend;
    for (const PointStats& stats : StatsOf(series, view.points, view.fromMs, view.toMs)) {
        QStringList marks;
        if (stats.constant()) marks << QCoreApplication::translate("RecordPicture", "数值不变");
        if (stats.missingSensor())
            marks << QCoreApplication::translate("RecordPicture", "缺传感器");
        marks << OutsideMarks(view, stats.point);
        LegendEntry entry{stats.point, QStringLiteral("%1#").arg(stats.point + 1),
                          !marks.isEmpty()};
        if (entry.marked)
            entry.text +=
                QLatin1Char(' ') + marks.join(QCoreApplication::translate("RecordPicture", "，"));
        legend.push_back(entry);
    }
    return legend;
}

QStringList OutsideMarks(const RecordChartView& view, int point) {
    bool high = false;
    bool low = false;
    for (const OutsideSpan& span : view.outside) {
        // The ends of a span can be in either order when the records are out of date order, hence
        // the min and max. A span that only touches the edge of the view counts as in sight.
        if (span.point != point || std::max(span.fromMs, span.toMs) < view.fromMs ||
            std::min(span.fromMs, span.toMs) > view.toMs)
            continue;
        (span.limit == AlarmLimit::High ? high : low) = true;
    }
    QStringList marks;
    if (high) marks << QCoreApplication::translate("RecordPicture", "超上限");
    if (low) marks << QCoreApplication::translate("RecordPicture", "超下限");
    return marks;
}

double LegendWidth(const std::vector<LegendEntry>& legend, const QFont& font) {
    const QFontMetricsF metrics(font);
    double width = kRight;
    for (const LegendEntry& entry : legend)
        width = std::max(width, kLegendText + metrics.horizontalAdvance(entry.text) + 6);
    return std::ceil(width);
}

QRectF RecordPlotArea(const QRectF& bounds, double legendWidth) {
    return bounds.adjusted(kLeft, kTop, -legendWidth, -kBottom);
}

void PaintRecordChart(QPainter& painter, const QRectF& bounds, const RecordSeries& series,
                      const RecordChartView& view) {
    // Each way out of this function must restore the painter, the early returns too.
    painter.save();
    painter.fillRect(bounds, Qt::white);
    const std::vector<LegendEntry> legend = RecordLegend(series, view);
    const double legendWidth = LegendWidth(legend, painter.font());
    const QRectF plot = RecordPlotArea(bounds, legendWidth);
    const QFontMetricsF metrics(painter.font());
    painter.setPen(Qt::black);
    painter.drawText(QRectF(bounds.left(), bounds.top(), bounds.width(), kTop), Qt::AlignCenter,
                     view.title);
    // Too little room for axes: the picture is left with its title on white.
    if (plot.width() < 10 || plot.height() < 10) {
        painter.restore();
        return;
    }
    painter.setPen(kAxis);
    painter.drawRect(plot);
    // Past this check the range of dates is above zero, which the steps and the scale below rely
    // on.
    if (series.empty() || view.toMs <= view.fromMs) {
        painter.drawText(plot, Qt::AlignCenter,
                         QCoreApplication::translate("RecordPicture", "没有记录"));
        painter.restore();
        return;
    }

    const auto [low, high] = ValueAxis(series, view);
    const CurveScale scale{plot, double(view.fromMs), double(view.toMs), low, high};

    // The value axis and its grid.
    const double valueStep = NiceStep(high - low, int(plot.height() / 50));
    // Starts on the first multiple of the step at or above low. With 23.9 to 26.1 and a plot 300
    // high the step is 0.5, and the first line is at 48 * 0.5 = 24.0.
    for (double value = std::ceil(low / valueStep) * valueStep; value <= high; value += valueStep) {
        const double y = scale.map({scale.fromMs, value}).y();
        painter.setPen(kGrid);
        painter.drawLine(QPointF(plot.left() + 1, y), QPointF(plot.right() - 1, y));
        painter.setPen(kAxis);
        // As many decimals as the step needs to keep neighbouring labels apart: two for 0.05, one
        // for 0.5, none for 5.
        const int decimals = valueStep < 0.1 ? 2 : valueStep < 1 ? 1 : 0;
        // Adding the step again and again leaves a tiny remainder where zero should be; whatever
        // is nearer to zero than half a step is written as 0, so no label reads "-0.0".
        painter.drawText(
            QRectF(bounds.left(), y - 10, kLeft - 6, 20), Qt::AlignRight | Qt::AlignVCenter,
            QString::number(std::abs(value) < valueStep / 2 ? 0.0 : value, 'f', decimals));
    }

    // The date axis: labels on whole steps of the records' own clock.
    const qint64 span = view.toMs - view.fromMs;
    // Some 120 pixels a label, and at least one part, since DateStep divides by it.
    const qint64 dateStep = DateStep(span, std::max(1, int(plot.width() / 120)));
    const QString format =
        dateStep >= 24 * 3600'000LL ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("MM-dd HH:mm");
    // Rounds the start up to a multiple of the step: from 10:05 with 15 minutes the first label is
    // 10:15. As the records' clock is kept as UTC, steps of a day fall on midnight.
    for (qint64 at = (view.fromMs / dateStep + (view.fromMs % dateStep ? 1 : 0)) * dateStep;
         at <= view.toMs; at += dateStep) {
        const double x = scale.map({double(at), low}).x();
        painter.setPen(kGrid);
        painter.drawLine(QPointF(x, plot.top() + 1), QPointF(x, plot.bottom() - 1));
        painter.setPen(kAxis);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
        const QString label = QDateTime::fromMSecsSinceEpoch(at, QTimeZone::utc()).toString(format);
        const double width = metrics.horizontalAdvance(label) + 8;
        painter.drawText(QRectF(x - width / 2, plot.bottom() + 6, width, 18), Qt::AlignCenter,
                         label);
    }

    // The spans outside under the curves, each in its point's colour, its limit dashed.
    painter.save();
    // The limit is not part of the value axis and may lie above or below the plot, and a span may
    // begin before it. The clip cuts both off, and has its own save and restore because the legend
    // is drawn outside the plot.
    painter.setClipRect(plot.adjusted(1, 1, -1, -1));
    for (const OutsideSpan& span : view.outside) {
        // The view may hold spans of points that are not shown.
        if (std::find(view.points.begin(), view.points.end(), span.point) == view.points.end())
            continue;
        double left = scale.map({double(std::min(span.fromMs, span.toMs)), low}).x();
        double right = scale.map({double(std::max(span.fromMs, span.toMs)), low}).x();
        if (right < plot.left() || left > plot.right()) continue;
        // A span of one record is still seen.
        if (right - left < kNarrowestSpan) {
            // Widened evenly about its middle, so a span at x 200 is drawn from 198 to 202.
            const double middle = (left + right) / 2;
            left = middle - kNarrowestSpan / 2;
            right = middle + kNarrowestSpan / 2;
        }
        QColor shade = PointColor(span.point);
        shade.setAlpha(kShadeAlpha);
        painter.fillRect(QRectF(left, plot.top(), right - left, plot.height()), shade);
        if (span.limitValue) {
            const double y = scale.map({scale.fromMs, double(*span.limitValue) / 100.0}).y();
            painter.setPen(QPen(PointColor(span.point), 1, Qt::DashLine));
            painter.drawLine(QPointF(left, y), QPointF(right, y));
        }
    }
    painter.restore();

    // The curves over the grid.
    const std::vector<TrendRuns> curves =
        RecordCurves(series, view.points, view.fromMs, view.toMs, int(plot.width()));
    // RecordCurves returns one curve a point in the order asked, so the same k gives the colour.
    for (size_t k = 0; k < curves.size(); ++k)
        PaintRuns(painter, scale, PointColor(view.points[k]), curves[k]);

    // The legend: the points shown, in their colours, beside the plot; a point the figures
    // table marks is marked here on the table's colour.
    const double line = std::max(12.0, std::min(metrics.height() + 2, plot.height() / 20));
    for (size_t k = 0; k < legend.size(); ++k) {
        const double y = plot.top() + double(k) * line;
        const QColor color = PointColor(legend[k].point);
        // The text starts where LegendWidth assumed it, right of the colour bar; the two must use
        // the same kLegendText.
        const QRectF text(plot.right() + kLegendText, y, legendWidth - kLegendText, line);
        if (legend[k].marked) painter.fillRect(text.adjusted(-2, 1, -2, -1), kMarked);
        painter.fillRect(QRectF(plot.right() + 8, y + line / 2 - 2, 14, 4), color);
        painter.setPen(color);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, legend[k].text);
    }
    painter.restore();
}

QImage RecordChartImage(const RecordSeries& series, const RecordChartView& view, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintRecordChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), series, view);
    return image;
}

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding returns nothing rather than the bytes written so far.
    if (image.isNull() || !image.save(&buffer, "PNG")) return {};
    return bytes;
}
