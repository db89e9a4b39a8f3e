#include "ProgramIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// The sizes the window system is offered.
const QList<QSize> kSizes = {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};

// Draws a size on demand and keeps it. Images, not pixmaps, so that the one icon may outlive
// the application at the end of the run.
class ProgramIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::max(1, std::min(size.width(), size.height()));
        auto drawn = drawn_.find(side);
        if (drawn == drawn_.end()) drawn = drawn_.insert(side, ProgramIconPixmap(side).toImage());
        return QPixmap::fromImage(*drawn);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return kSizes; }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }

private:
    QMap<int, QImage> drawn_;
};

}  // namespace

QPixmap ProgramIconPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);

    // A dark blue tile, the recorder's face.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x4e, 0x8c));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);

    // The recorded curve across the tile.
    QPainterPath curve;
    curve.moveTo(4, 22);
    curve.cubicTo(9, 12, 13, 26, 18, 17);
    curve.cubicTo(21, 12, 24, 15, 28, 9);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x7f, 0xe0, 0x8a), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(curve);

    // The thermometer: white tube and bulb with a red column.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(9, 4, 6, 19), 3, 3);
    painter.drawEllipse(QPointF(12, 24), 5, 5);
    painter.setBrush(QColor(0xe0, 0x30, 0x30));
    painter.drawRect(QRectF(11, 11, 2, 12));
    painter.drawEllipse(QPointF(12, 24), 3.2, 3.2);
    return pixmap;
}

QIcon ProgramIcon() {
    static const QIcon icon(new ProgramIconEngine);
    return icon;
}
