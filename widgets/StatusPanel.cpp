/*
 * Shows the state held by a LinkStatus as one row: a 16 by 16 picture with four images stacked in
 * it, then the replies and the requests counted. The constructor builds the row, reads the present
 * state once and then follows the status through its signals. A change of the front image goes
 * through showFront(), which raises one label above its siblings; the counters simply take the new
 * number as text.
 */
#include "StatusPanel.h"

#include "WidgetNames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

QPixmap Lamp(const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(160), 1));
    painter.setBrush(colour);
    // The circle runs from 1.5 to 14.5 and the pen adds half a pixel on each side, so the smoothed
    // edge stays inside the 16 pixels.
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return pixmap;
}

// An open port that has had no exchange yet: a green ring, lit only once a reply came.
QPixmap Ring(const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The wide pen reaches 1.25 pixels beyond the circle, to 1.25 and 14.75, which makes the ring
    // about as large as a lamp.
    painter.setPen(QPen(colour, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return pixmap;
}

// The images are placed by hand at the same spot, since no layout manages the picture; their
// stacking order alone tells which is in front.
QLabel* StackedImage(QWidget* picture, const QString& name, const QPixmap& look,
                     const QString& tip) {
    auto* image = Named(new QLabel(picture), name);
    image->setPixmap(look);
    image->setGeometry(0, 0, 16, 16);
    image->setToolTip(tip);
    return image;
}

/// Line1: the short slanted line between the two counters.
class SlantedLine : public QWidget {
public:
    explicit SlantedLine(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(12, 18); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().windowText().color(), 1));
        // From the top right to the bottom left: at 12 by 18 pixels from (10, 1) to (2, 17).
        painter.drawLine(QPointF(width() - 2, 1), QPointF(2, height() - 1));
    }
};

QLabel* Counter(const QString& name) {
    auto* label = Named(new QLabel(QStringLiteral("0")), name);
    label->setAlignment(Qt::AlignCenter);
    // Keeps the row from shifting as a short number gains digits.
    label->setMinimumWidth(44);
    return label;
}

}  // namespace

StatusPanel::StatusPanel(LinkStatus& status, QWidget* parent)
    : QGroupBox(tr("运行状态栏"), parent) {
    setObjectName(QStringLiteral("Frame6"));
    auto* picture = Named(new QWidget, QStringLiteral("Picture2"));
    picture->setFixedSize(16, 16);
    const QString tip = tr("数据采集通讯状态指示");
    imgPortOpen_ =
        StackedImage(picture, QStringLiteral("imgPortOpen"), Ring(QColor(0, 170, 0)), tip);
    imgConnected_ =
        StackedImage(picture, QStringLiteral("imgConnected"), Lamp(QColor(0, 190, 0)), tip);
    ImgYellow_ = StackedImage(picture, QStringLiteral("ImgYellow"), Lamp(QColor(245, 200, 0)), tip);
    imgNotConnected_ =
        StackedImage(picture, QStringLiteral("imgNotConnected"), Lamp(QColor(200, 0, 0)), tip);

    lblRecCount_ = Counter(QStringLiteral("lblRecCount"));
    lblCounter_ = Counter(QStringLiteral("lblCounter"));
    lblRecCount_->setToolTip(tr("收到的响应"));
    lblCounter_->setToolTip(tr("发出的请求"));
    auto* line = Named(new SlantedLine, QStringLiteral("Line1"));
    auto* lblCicle = Named(new QLabel(QStringLiteral("0")), QStringLiteral("lblCicle"));
    lblCicle->hide();

    auto* row = new QHBoxLayout(this);
    row->addWidget(picture);
    row->addSpacing(8);
    row->addWidget(lblRecCount_);
    row->addWidget(line);
    row->addWidget(lblCounter_);
    row->addWidget(lblCicle);
    row->addStretch();

    // The signals tell of changes only, so the front image and, below, both counts are also read
    // once; otherwise a panel made later than the status would start out wrong.
    showFront(status.front());
    connect(&status, &LinkStatus::frontChanged, this, &StatusPanel::showFront);
    connect(&status, &LinkStatus::requestsChanged, this,
            [this](qint64 value) { lblCounter_->setText(QString::number(value)); });
    connect(&status, &LinkStatus::repliesChanged, this,
            [this](qint64 value) { lblRecCount_->setText(QString::number(value)); });
    lblCounter_->setText(QString::number(status.requests()));
    lblRecCount_->setText(QString::number(status.replies()));
}

// The switch has no default, so a compiler can warn when an image is added to the enum and
// forgotten here. NotConnected leaves the switch and shares the final return.
QLabel* StatusPanel::image(LinkStatus::Image which) const {
    switch (which) {
        case LinkStatus::Image::Connected:
            return imgConnected_;
        case LinkStatus::Image::Yellow:
            return ImgYellow_;
        case LinkStatus::Image::PortOpen:
            return imgPortOpen_;
        case LinkStatus::Image::NotConnected:
            break;
    }
    return imgNotConnected_;
}

// Relies on the constructor having set a QHBoxLayout that ends in a stretch. The first indicator
// finds 7 items and goes in at index 6, which moves the stretch to 7; later ones follow in the
// order they are added.
void StatusPanel::addIndicator(QWidget* indicator) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    // Before the stretch that ends the row.
    row->insertWidget(row->count() - 1, indicator);
}

// Not null once the constructor is done, as that calls showFront().
QLabel* StatusPanel::frontImage() const {
    return front_;
}

void StatusPanel::showFront(LinkStatus::Image which) {
    front_ = image(which);
    front_->raise();
    // Painted at the next turn of the event loop, which the transaction's wait gives it: a
    // repaint here and now would paint the whole window's pending changes with it, twice a
    // transaction.
    front_->update();
}
