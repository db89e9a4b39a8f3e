#include "CurvePaint.h"

#include "RecorderModel.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <numeric>

namespace {

// A value alone between two gaps is drawn as a dot this wide either side of it.
constexpr double kDotRadius = 2.5;
// A hue for each point of the built recorder; neighbours seven hues apart, which visits every
// hue once while seven and the points share no factor.
constexpr int kPoints = kBuiltRecorder.points;
constexpr int kHueStep = 7;
static_assert(std::gcd(kHueStep, kPoints) == 1);

}  // namespace

QPointF CurveScale::map(const QPointF& point) const {
    return {area.left() + (point.x() - fromMs) * area.width() / (toMs - fromMs),
            area.bottom() - (point.y() - low) * area.height() / (high - low)};
}

void PaintRuns(QPainter& painter, const CurveScale& scale, const QColor& color,
               const TrendRuns& runs) {
    if (!scale.drawable()) return;
    const double xScale = scale.area.width() / (scale.toMs - scale.fromMs);
    const double yScale = scale.area.height() / (scale.high - scale.low);
    painter.save();
    painter.setClipRect(scale.area);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(color, 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    QPolygonF line;
    for (const auto& run : runs) {
        line.resize(qsizetype(run.size()));
        for (size_t i = 0; i < run.size(); ++i) {
            line[qsizetype(i)] = QPointF(scale.area.left() + (run[i].x() - scale.fromMs) * xScale,
                                         scale.area.bottom() - (run[i].y() - scale.low) * yScale);
        }
        if (line.size() == 1) {
            // A pixel alone is lost among the grid lines: a dot a few pixels across.
            painter.setBrush(color);
            painter.drawEllipse(line[0], kDotRadius, kDotRadius);
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.drawPolyline(line);
        }
    }
    painter.restore();
}

QColor PointColor(int point) {
    return QColor::fromHsv((point * kHueStep % kPoints) * 360 / kPoints, 230,
                           point % 2 ? 150 : 230);
}

ZoomSpan ZoomAbout(ZoomSpan span, double at, double factor) {
    at = std::clamp(at, span.from, span.to);
    const double from = at - (at - span.from) / factor;
    return {from, from + (span.to - span.from) / factor};
}
