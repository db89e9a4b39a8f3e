/*
 * Draws prepared curves as one graphics item that is a child of the chart. The window hands over
 * the runs with setCurves and reports layout changes through plotAreaChanged; paint reads the axes
 * afresh each time, so the scale follows their current ranges.
 */
#include "TrendCurves.h"

#include "CurvePaint.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QValueAxis>

TrendCurves::TrendCurves(QChart* chart, QDateTimeAxis* timeAxis, QValueAxis* valueAxis)
    : QGraphicsItem(chart), chart_(chart), timeAxis_(timeAxis), valueAxis_(valueAxis) {
    // Above the (empty) series, below the legend.
    setZValue(5);
    plotAreaChanged();
}

void TrendCurves::setCurves(std::vector<Curve> curves) {
    curves_ = std::move(curves);
    update();
}

void TrendCurves::plotAreaChanged() {
    const QRectF area = chart_->mapRectToItem(this, chart_->plotArea());
    if (area != area_) {
        // The scene must hear of the change while boundingRect still returns the old area, or its
        // index goes stale.
        prepareGeometryChange();
        area_ = area;
    }
    update();
}

QRectF TrendCurves::boundingRect() const {
    return area_;
}

void TrendCurves::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const CurveScale scale{area_, double(timeAxis_->min().toMSecsSinceEpoch()),
                           double(timeAxis_->max().toMSecsSinceEpoch()), valueAxis_->min(),
                           valueAxis_->max()};
    for (const Curve& curve : curves_)
        PaintRuns(*painter, scale, curve.color, curve.runs);
}
