/*
 * Turns mouse, wheel and key gestures into a span of dates and paints the records of that span.
 * The gestures end in zoomTo, which holds the span within the series; changes to the view then run
 * through viewUpdated, which measures the legend, schedules a repaint and emits viewChanged. The
 * legend's width sets the plot area, and msecsAt converts pixels to dates by that area, so a view
 * changed without viewUpdated could put drags on the wrong dates. The series belongs to the caller
 * and may be null; an empty one is painted then.
 */
#include "RecordChartWidget.h"

#include "CurvePaint.h"
#include "RecordCurves.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QWheelEvent>

#include <algorithm>

RecordChartWidget::RecordChartWidget(QWidget* parent)
    : QWidget(parent), band_(new QRubberBand(QRubberBand::Rectangle, this)) {
    setFocusPolicy(Qt::StrongFocus);
    // hovered needs move events while no button is pressed.
    setMouseTracking(true);
    setMinimumSize(320, 200);
    // Qt then leaves the background unerased, so the painting has to cover the whole rect.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RecordChartWidget::setSeries(const RecordSeries* series, RecordChartView view) {
    series_ = series;
    view_ = std::move(view);
    viewUpdated();
}

void RecordChartWidget::setPoints(std::vector<int> points) {
    view_.points = std::move(points);
    viewUpdated();
}

void RecordChartWidget::setOutside(std::vector<OutsideSpan> outside, QString title) {
    view_.outside = std::move(outside);
    view_.title = std::move(title);
    viewUpdated();
}

void RecordChartWidget::viewUpdated() {
    static const RecordSeries kNone;
    legendWidth_ = LegendWidth(RecordLegend(series_ ? *series_ : kNone, view_), font());
    update();
    emit viewChanged();
}

void RecordChartWidget::zoomTo(qint64 fromMs, qint64 toMs) {
    if (!series_ || series_->empty()) return;
    const qint64 first = series_->earliestMs();
    // A series shorter than the smallest span is padded here, which keeps the bounds of both
    // clamps below in order.
    const qint64 last = std::max(series_->latestMs(), first + kShortestSpanMs);
    if (toMs < fromMs) std::swap(fromMs, toMs);
    const qint64 span = std::clamp(toMs - fromMs, kShortestSpanMs, last - first);
    // Past an end the span slides instead of shrinking: with records over 0 h to 100 h, a request
    // for 90 h to 110 h shows 80 h to 100 h.
    fromMs = std::clamp(fromMs, first, last - span);
    view_.fromMs = fromMs;
    view_.toMs = fromMs + span;
    viewUpdated();
}

qint64 RecordChartWidget::msecsAt(double x) const {
    const QRectF plot = plotArea();
    if (plot.width() <= 0) return view_.fromMs;
    return view_.fromMs +
           qint64((x - plot.left()) / plot.width() * double(view_.toMs - view_.fromMs));
}

void RecordChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    static const RecordSeries kNone;
    PaintRecordChart(painter, QRectF(rect()), series_ ? *series_ : kNone, view_);
}

void RecordChartWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && plotArea().contains(at)) {
        // From here until the release this is the start of the drag in pixels; -1 means no drag.
        dragFrom_ = at.x();
        band_->setGeometry(QRect(at.x(), int(plotArea().top()), 0, int(plotArea().height())));
        band_->show();
    } else if (event->button() == Qt::RightButton) {
        zoomAbout(plotArea().center().x(), 0.5);
    }
    event->accept();
}

void RecordChartWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (dragFrom_ >= 0) {
        const QRectF plot = plotArea();
        // The pointer may leave the plot while the button is held; the band stops at the edge.
        const int x = int(std::clamp(at.x(), plot.left(), plot.right()));
        band_->setGeometry(QRect(QPoint(std::min(dragFrom_, x), int(plot.top())),
                                 QPoint(std::max(dragFrom_, x), int(plot.bottom()))));
    }
    if (!series_ || !plotArea().contains(at)) {
        emit hovered(-1);
        return;
    }
    emit hovered(NearestRecord(*series_, msecsAt(at.x())));
}

void RecordChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || dragFrom_ < 0) return;
    band_->hide();
    const double to = std::clamp(event->position().x(), plotArea().left(), plotArea().right());
    const double from = dragFrom_;
    dragFrom_ = -1;
    // A click is no zoom.
    if (std::abs(to - from) < 4) return;
    // Both dates are worked out from the old view before zoomTo replaces it. A drag to the left
    // counts like one to the right.
    zoomTo(msecsAt(std::min(from, to)), msecsAt(std::max(from, to)));
}

void RecordChartWidget::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) return QWidget::wheelEvent(event);
    zoomAbout(event->position().x(), steps > 0 ? 1.25 : 0.8);
    event->accept();
}

void RecordChartWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            scrollBy(-0.1);
            break;
        case Qt::Key_Right:
            scrollBy(0.1);
            break;
        case Qt::Key_Plus:
            zoomAbout(plotArea().center().x(), 1.25);
            break;
        case Qt::Key_Minus:
            zoomAbout(plotArea().center().x(), 0.8);
            break;
        default:
            return QWidget::keyPressEvent(event);
    }
    event->accept();
}

void RecordChartWidget::leaveEvent(QEvent*) {
    emit hovered(-1);
}

void RecordChartWidget::changeEvent(QEvent* event) {
    // The legend is measured in the widget's font, so a new font can move the plot area.
    if (event->type() == QEvent::FontChange) viewUpdated();
    QWidget::changeEvent(event);
}

void RecordChartWidget::zoomAbout(double x, double factor) {
    const ZoomSpan zoomed =
        ZoomAbout({double(view_.fromMs), double(view_.toMs)}, double(msecsAt(x)), factor);
    zoomTo(qint64(zoomed.from), qint64(zoomed.to));
}

void RecordChartWidget::scrollBy(double fraction) {
    const qint64 step = qint64(double(view_.toMs - view_.fromMs) * fraction);
    // Both ends move alike, so at the edge of the series zoomTo keeps the length and the view just
    // stops.
    zoomTo(view_.fromMs + step, view_.toMs + step);
}
