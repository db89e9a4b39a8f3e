/*
 * Turns wheel and key input into scrolling and zooming along the time axis. The handlers work in
 * chart coordinates, zooms go through zoomAbout, and events that are not used here go on to
 * QChartView.
 */
#include "TrendChartView.h"

#include "CurvePaint.h"

#include <QChart>
#include <QKeyEvent>
#include <QWheelEvent>

TrendChartView::TrendChartView(QWidget* parent) : QChartView(parent) {
    setRubberBand(QChartView::HorizontalRubberBand);
    setFocusPolicy(Qt::StrongFocus);
}

void TrendChartView::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0 || !chart()) return QChartView::wheelEvent(event);
    // plotArea() is in chart coordinates, so the pointer has to go from view to scene to chart
    // before the two can be compared.
    const QPointF at = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    // 1.25 times 0.8 is 1, so a step in and a step out cancel.
    zoomAbout(at.x(), steps > 0 ? 1.25 : 0.8);
    event->accept();
}

void TrendChartView::keyPressEvent(QKeyEvent* event) {
    if (!chart()) return QChartView::keyPressEvent(event);
    const QRectF plot = chart()->plotArea();
    switch (event->key()) {
        case Qt::Key_Left:
            chart()->scroll(-plot.width() / 10, 0);
            break;
        case Qt::Key_Right:
            chart()->scroll(plot.width() / 10, 0);
            break;
        case Qt::Key_Plus:
            zoomAbout(plot.center().x(), 1.25);
            break;
        case Qt::Key_Minus:
            zoomAbout(plot.center().x(), 0.8);
            break;
        default:
            return QChartView::keyPressEvent(event);
    }
    event->accept();
}

void TrendChartView::zoomAbout(double x, double factor) {
    // Only the time axis: the value axis fits itself to what is shown.
    const QRectF plot = chart()->plotArea();
    const ZoomSpan zoomed = ZoomAbout({plot.left(), plot.right()}, x, factor);
    // A rectangle wider than the plot makes zoomIn zoom out.
    chart()->zoomIn(QRectF(zoomed.from, plot.top(), zoomed.to - zoomed.from, plot.height()));
}
