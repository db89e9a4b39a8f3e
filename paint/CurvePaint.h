#pragma once

#include "CurveRuns.h"

#include <QColor>
#include <QRectF>

class QPainter;

/// Where curves are drawn: the plot area in the painter's coordinates and the time (ms since
/// the epoch) and value ranges it spans.
struct CurveScale {
    QRectF area;
    double fromMs = 0;
    double toMs = 0;
    double low = 0;
    double high = 0;

    bool drawable() const { return !area.isEmpty() && toMs > fromMs && high > low; }
    QPointF map(const QPointF& point) const;
};

/// Draws the runs of one curve in color, clipped to the scale's area; a run of one point, a
/// value between two gaps, is drawn as a dot so that it shows at all.
void PaintRuns(QPainter& painter, const CurveScale& scale, const QColor& color,
               const TrendRuns& runs);

/// The colour of point 0..19 in every chart: a hue a point of the built recorder, every other
/// one darker, so that neighbours differ at a glance.
QColor PointColor(int point);

/// A span [from, to] zoomed by factor (above 1 zooms in) about the position at, which stays
/// where it is; at is held inside the span.
struct ZoomSpan {
    double from = 0;
    double to = 0;
};
ZoomSpan ZoomAbout(ZoomSpan span, double at, double factor);
