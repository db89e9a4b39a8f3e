#pragma once

#include "RecordSeries.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

/// The narrowest span of dates the chart shows, whatever the interval.
inline constexpr qint64 kShortestSpanMs = 5 * 60'000;

/// What the record chart shows: the time range, the points (0..19) and a title.
struct RecordChartView {
    qint64 fromMs = 0;
    qint64 toMs = 0;
    std::vector<int> points;
    QString title;

    /// The whole series, every point.
    static RecordChartView Whole(const RecordSeries& series, const QString& title);
};

/// The plot area of a picture drawn into bounds: what lies inside the axes.
QRectF RecordPlotArea(const QRectF& bounds);

/// Draws the record chart into bounds: the title, the value and date axes with their grid,
/// one curve a point with its gaps, and the legend of the points shown. The window paints
/// with it and recorder-cli draws its picture with it, so both look alike.
void PaintRecordChart(QPainter& painter, const QRectF& bounds, const RecordSeries& series,
                      const RecordChartView& view);

/// The picture of the chart at size, as PaintRecordChart draws it.
QImage RecordChartImage(const RecordSeries& series, const RecordChartView& view, QSize size);

/// The picture as PNG bytes; empty when it could not be encoded.
QByteArray PngBytes(const QImage& image);
