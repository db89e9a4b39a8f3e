/*
 * Assembles the live values page and connects its buttons to the polling controller. The page
 * itself serves as the controller's AcquisitionBoxes, passing reads and writes on to the window's
 * request boxes, the polling group and the value group. Published reads reach the value boxes
 * first, then the history, then an open chart, because they subscribe to the hub in that order.
 * The chart draws from the history, so changing the order would have it redraw without the newest
 * read.
 */
#include "RealTimePage.h"

#include "AcquisitionTexts.h"
#include "Clock.h"
#include "LiveValuesHub.h"
#include "PollingController.h"
#include "PollingGroup.h"
#include "RequestBoxes.h"
#include "TrendWindow.h"
#include "ValueGroup.h"
#include "WidgetNames.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

RealTimePage::RealTimePage(TransactionEngine& engine, LinkStatus& status, LiveValuesHub& liveValues,
                           RequestBoxes* requestBoxes, Messages& messages,
                           std::function<bool()> portIsOpen, Clock& clock, QWidget* parent)
    : QWidget(parent),
      requestBoxes_(requestBoxes),
      Frame2_(new ValueGroup),
      Frame11_(new PollingGroup),
      Label3_(Named(new QLabel(AcquisitionTexts::tr("特别注意：记录仪默认设备地址为21")),
                    QStringLiteral("Label3"))),
      storageSlot_(new QVBoxLayout),
      liveValues_(liveValues),
      messages_(messages) {
    QFont notice = Label3_->font();
    notice.setBold(true);
    notice.setPointSizeF(notice.pointSizeF() * 1.6);
    Label3_->setFont(notice);
    QPalette red = Label3_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label3_->setPalette(red);

    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(Frame11_);
    storageSlot_->setContentsMargins(0, 0, 0, 0);
    rightColumn->addLayout(storageSlot_);
    rightColumn->addStretch();

    auto* grid = new QGridLayout(this);
    grid->addWidget(Frame2_, 0, 0);
    grid->addLayout(rightColumn, 0, 1);
    grid->addWidget(Label3_, 1, 0, 1, 2);
    // Row 2 and column 2 hold nothing; they take the spare space, which keeps the groups together
    // at the top left.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);

    // Created once the frames exist, since it works through this page's box methods. The cast is
    // possible only inside the class, as the base is private.
    polling_ = std::make_unique<PollingController>(
        engine, status, static_cast<AcquisitionBoxes&>(*this), liveValues_, std::move(portIsOpen),
        messages, clock.makeTicker(), clock.makeTicker());
    PollingController* polling = polling_.get();
    connect(Frame11_->comDoOnce(), &QPushButton::clicked, this,
            [polling] { polling->comDoOnce_Click(); });
    connect(Frame11_->cmdOneM(), &QPushButton::clicked, this,
            [polling] { polling->cmdOneM_Click(); });
    connect(Frame11_->cmdStopOnce(), &QPushButton::clicked, this,
            [polling] { polling->cmdStopOnce_Click(); });
    connect(Frame11_->cmdLoop(), &QPushButton::clicked, this,
            [polling] { polling->cmdLoop_Click(); });
    connect(Frame11_->cmdTrend(), &QPushButton::clicked, this, [this] { cmdTrend_Click(); });
    // Kept from the first read on, so that the chart shows what came while it was closed.
    historySubscription_ =
        liveValues_.subscribe([this](const LiveValues& values) { trendHistory_.add(values); });
}

// The chart goes before the history it draws, and both leave the hub that outlives them.
RealTimePage::~RealTimePage() {
    // Deleted while the page is still whole, so that the destroyed handler set in cmdTrend_Click
    // can still unsubscribe the chart. If the chart is already closed, trend_ is null and nothing
    // is deleted.
    delete trend_;
    liveValues_.unsubscribe(historySubscription_);
}

TrendWindow* RealTimePage::trendWindow() const {
    return trend_;
}

void RealTimePage::cmdTrend_Click() {
    // The QPointer goes null when the closed window is deleted, so the next click builds a new
    // chart, while a click with the chart open only brings it to the front.
    if (!trend_) {
        // A window of its own beside the main window; closed, it is gone and costs nothing.
        trend_ = new TrendWindow(trendHistory_, messages_, {}, {}, this);
        trend_->setAttribute(Qt::WA_DeleteOnClose);
        // The subscriber holds its own QPointer, so a read published after the window is gone
        // finds null instead of a dangling pointer.
        const QPointer<TrendWindow> trend = trend_;
        // Subscribed after the history, so the read is in the history when it is drawn.
        const int subscription = liveValues_.subscribe([trend](const LiveValues& values) {
            if (trend) trend->readAdded(values.station);
        });
        // The number is captured by value, so each chart takes off its own subscription; without
        // this, every opening would leave one more dead subscriber on the hub.
        connect(trend_, &QObject::destroyed, this,
                [this, subscription] { liveValues_.unsubscribe(subscription); });
        // Beside the main window where the screen has room, else where the system puts it.
        const QRect main = window()->frameGeometry();
        const QRect screen = window()->screen()->availableGeometry();
        // For example, with the main window's right edge at 1199 and a chart 700 wide, 1199 + 8 +
        // 700 = 1907 fits a screen whose right edge is 1919; a chart 800 wide would not, and is
        // not moved.
        if (main.right() + 8 + trend_->width() <= screen.right()) {
            trend_->move(main.right() + 8, main.top());
        }
    }
    trend_->show();
    trend_->raise();
    trend_->activateWindow();
}

void RealTimePage::addStorageMonitor(QWidget* frame8) {
    storageSlot_->addWidget(frame8);
}

void RealTimePage::addAlarmGroup(QWidget* group) {
    // Shares one slot with addStorageMonitor, so the order of the calls is the order on screen:
    // the storage monitor has to be added first for this group to sit below it.
    storageSlot_->addWidget(group);
}

// This and the other getters below return the text as it stands at the moment of the call,
// unchecked; the range checks are left to BoxReadings. That is how an edit made during polling
// reaches the next tick.
QString RealTimePage::txtStationID() const {
    return requestBoxes_->txtStationID()->text();
}
QString RealTimePage::txtFunID() const {
    return requestBoxes_->txtFunID()->text();
}
QString RealTimePage::txtStartID() const {
    return requestBoxes_->txtStartID()->text();
}
QString RealTimePage::txtDataLength() const {
    return requestBoxes_->txtDataLength()->text();
}
void RealTimePage::setTxtDataLength(const QString& text) {
    requestBoxes_->txtDataLength()->setText(text);
}
QString RealTimePage::txtTimerSet() const {
    return Frame11_->txtTimerSet()->text();
}
QString RealTimePage::txtStrarid() const {
    return Frame11_->txtStrarid()->text();
}
QString RealTimePage::txtEndId() const {
    return Frame11_->txtEndId()->text();
}
void RealTimePage::showValue(int index, const QString& text) {
    Frame2_->showValue(index, text);
}
