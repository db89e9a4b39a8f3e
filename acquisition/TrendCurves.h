#pragma once

#include "TrendCurve.h"

#include <QColor>
#include <QGraphicsItem>

#include <vector>

class QChart;
class QValueAxis;
class QDateTimeAxis;

/// The curves of the trend chart, drawn over the chart's plot area. The chart's own line
/// series cannot leave a gap, so they only carry the legend and the colours; this item draws
/// the curves (already cut down to the plot's width) with their gaps.
class TrendCurves : public QGraphicsItem {
public:
    struct Curve {
        QColor color;
        TrendRuns runs;
    };

    TrendCurves(QChart* chart, QDateTimeAxis* timeAxis, QValueAxis* valueAxis);

    void setCurves(std::vector<Curve> curves);
    const std::vector<Curve>& curves() const { return curves_; }
    /// Call when the plot area moved or changed size.
    void plotAreaChanged();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QChart* chart_;
    QDateTimeAxis* timeAxis_;
    QValueAxis* valueAxis_;
    QRectF area_;
    std::vector<Curve> curves_;
};
