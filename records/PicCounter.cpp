#include "PicCounter.h"

#include "RecordProgress.h"
#include "RecordsTexts.h"
#include "WidgetNames.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

PicCounter::PicCounter(QWidget* parent)
    : QFrame(parent),
      label5_(Named(new QLabel(RecordsTexts::tr("已处理")), QStringLiteral("Label5(0)"))),
      lblCountIC_(Named(new QLabel(QStringLiteral("0")), QStringLiteral("lblCountIC"))),
      label4_(Named(new QLabel(RecordsTexts::tr("条", "after the count of records done")),
                    QStringLiteral("Label4(3)"))),
      label21_(
          Named(new QLabel(RecordsTexts::tr("系统正在转换处理...")), QStringLiteral("Label21"))),
      bar_(Named(new QProgressBar, QStringLiteral("PicCounterProgress"))),
      timeLeft_(Named(new QLabel, QStringLiteral("PicCounterTimeLeft"))) {
    setObjectName(QStringLiteral("PicCounter"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    lblCountIC_->setAlignment(Qt::AlignCenter);
    // A size of its own: a label whose size may follow its text asks the page to lay itself
    // out again at every new number, and the whole page is repainted for each record.
    lblCountIC_->setFixedSize(lblCountIC_->fontMetrics().horizontalAdvance(QStringLiteral("00000")),
                              lblCountIC_->sizeHint().height());
    QPalette red = lblCountIC_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblCountIC_->setPalette(red);

    auto* labels = new QHBoxLayout;
    labels->addWidget(label5_);
    labels->addWidget(lblCountIC_);
    labels->addWidget(label4_);
    labels->addSpacing(12);
    labels->addWidget(label21_);

    // Room for the longest time left, for the same reason: a text of another width would lay
    // the panel out anew, and with it the whole tab beneath, once a second.
    const QFontMetrics metrics = timeLeft_->fontMetrics();
    timeLeft_->setFixedSize(
        std::max(metrics.horizontalAdvance(RecordProgress::TimeLeftText(3599000)),
                 metrics.horizontalAdvance(RecordProgress::TimeLeftText(359940000))),
        metrics.height());

    bar_->setTextVisible(true);
    bar_->setFormat(QStringLiteral("%v / %m"));
    auto* progress = new QHBoxLayout;
    progress->addWidget(bar_, 1);
    progress->addWidget(timeLeft_);

    auto* column = new QVBoxLayout(this);
    column->addLayout(labels);
    column->addLayout(progress);
    hideProgress();
    hide();

    if (parent) parent->installEventFilter(this);
}

void PicCounter::showProgress(int value, int total, const QString& timeLeft) {
    // A bar repaints itself there and then at a new value, and with it everything else the
    // window has to paint: between two requests, where it holds the next one up. With its
    // updates off for the change, it is painted in the window's next paint, inside the wait.
    bar_->setUpdatesEnabled(false);
    bar_->setRange(0, total > 0 ? total : 1);
    bar_->setValue(value);
    bar_->setUpdatesEnabled(true);
    timeLeft_->setText(timeLeft);
    bar_->show();
    timeLeft_->show();
    placeOverParent();
}

void PicCounter::hideProgress() {
    bar_->hide();
    timeLeft_->hide();
    placeOverParent();
}

bool PicCounter::progressShown() const {
    return !bar_->isHidden();
}

void PicCounter::placeOverParent() {
    QWidget* over = parentWidget();
    if (!over) return;
    const QSize size = sizeHint().expandedTo(QSize(bar_->isHidden() ? 0 : 420, 0));
    setGeometry(QRect(
        QPoint((over->width() - size.width()) / 2, (over->height() - size.height()) / 2), size));
    raise();
}

bool PicCounter::eventFilter(QObject* watched, QEvent* event) {
    // Stay centred when the page is resized while the panel is up.
    if (watched == parentWidget() && event->type() == QEvent::Resize) placeOverParent();
    return QFrame::eventFilter(watched, event);
}
