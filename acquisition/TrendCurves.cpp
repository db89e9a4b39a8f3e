#include "TrendCurves.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QPainter>
#include <QPolygonF>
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
        prepareGeometryChange();
        area_ = area;
    }
    update();
}

QRectF TrendCurves::boundingRect() const {
    return area_;
}

void TrendCurves::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const double fromMs = double(timeAxis_->min().toMSecsSinceEpoch());
    const double toMs = double(timeAxis_->max().toMSecsSinceEpoch());
    const double low = valueAxis_->min();
    const double high = valueAxis_->max();
    if (area_.isEmpty() || toMs <= fromMs || high <= low) return;
    const double xScale = area_.width() / (toMs - fromMs);
    const double yScale = area_.height() / (high - low);

    painter->save();
    painter->setClipRect(area_);
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPolygonF line;
    for (const Curve& curve : curves_) {
        QPen pen(curve.color, 1);
        pen.setCosmetic(true);
        painter->setPen(pen);
        for (const auto& run : curve.runs) {
            line.resize(qsizetype(run.size()));
            for (size_t i = 0; i < run.size(); ++i) {
                line[qsizetype(i)] = QPointF(area_.left() + (run[i].x() - fromMs) * xScale,
                                             area_.bottom() - (run[i].y() - low) * yScale);
            }
            if (line.size() == 1) {
                // A value between two gaps: a dot, or it would not show at all.
                painter->drawPoint(line[0]);
            } else {
                painter->drawPolyline(line);
            }
        }
    }
    painter->restore();
}
