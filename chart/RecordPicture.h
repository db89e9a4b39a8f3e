#pragma once

#include "RecordOutside.h"
#include "RecordSeries.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

/// The narrowest span of dates the chart shows, whatever the interval.
inline constexpr qint64 kShortestSpanMs = 5 * 60'000;

/// What the record chart shows: the time range, the points (0..19), a title and the spans
/// beyond the limits that it shades.
struct RecordChartView {
    qint64 fromMs = 0;
    qint64 toMs = 0;
    std::vector<int> points;
    QString title;
    std::vector<OutsideSpan> outside;

    /// The whole series, every point.
    static RecordChartView Whole(const RecordSeries& series, const QString& title);
};

/// One entry of the legend: a point shown, with the marks the window's figures table gives
/// it for the records on screen ("数值不变", "缺传感器", "超上限"), empty when it has none.
struct LegendEntry {
    int point = 0;
    QString text;  ///< "3#", or "3# 数值不变"
    bool marked = false;
};

/// The legend of the view: its points in order, each with its marks.
std::vector<LegendEntry> RecordLegend(const RecordSeries& series, const RecordChartView& view);

/// The marks of a point's spans beyond its limits that lie in the view: "超上限", "超下限".
QStringList OutsideMarks(const RecordChartView& view, int point);

/// The room right of the plot that the legend takes in font.
double LegendWidth(const std::vector<LegendEntry>& legend, const QFont& font);

/// The plot area of a picture drawn into bounds: what lies inside the axes, with
/// legendWidth to its right.
QRectF RecordPlotArea(const QRectF& bounds, double legendWidth);

/// Draws the record chart into bounds: the title, the value and date axes with their grid,
/// the spans beyond the limits shaded in the colour of their point with the limit dashed
/// across them, one curve a point with its gaps, and the legend of the points shown, a
/// constant or missing sensor or a span outside marked as in the window's figures table. The window
/// paints with it and recorder-cli draws its picture with it, so both look alike.
void PaintRecordChart(QPainter& painter, const QRectF& bounds, const RecordSeries& series,
                      const RecordChartView& view);

/// The picture of the chart at size, as PaintRecordChart draws it.
QImage RecordChartImage(const RecordSeries& series, const RecordChartView& view, QSize size);

/// The picture as PNG bytes; empty when it could not be encoded.
QByteArray PngBytes(const QImage& image);
