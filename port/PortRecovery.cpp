#include "PortRecovery.h"

#include "Clock.h"
#include "SerialPort.h"
#include "TransactionEngine.h"

#include <QCoreApplication>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PortRecovery)
};

}  // namespace

PortRecovery::PortRecovery(TransactionEngine& engine, Wanted wanted, Changed changed)
    : engine_(engine),
      wanted_(std::move(wanted)),
      changed_(std::move(changed)),
      ticker_(engine.clock().makeTicker()) {
    ticker_->setIntervalMs(kLookEveryMs);
    ticker_->setCallback([this] { look(); });
}

PortRecovery::~PortRecovery() {
    ticker_->stop();
}

void PortRecovery::setNotice(const QString& text) {
    notice_ = text;
    if (changed_) changed_();
}

void PortRecovery::lost(const QString& why) {
    problem_ = true;
    lostWhy_ = why;
    // A network line is tried again once a second; a device is looked for once a second.
    setNotice((engine_.port().isNetworkLine() ? Texts::tr("%1将每秒重新连接一次。")
                                              : Texts::tr("%1设备回来后将自动重新打开。"))
                  .arg(why));
    ticker_->start();
}

void PortRecovery::forget() {
    ticker_->stop();
    problem_ = false;
    if (!notice_.isEmpty()) setNotice(QString());
}

void PortRecovery::look() {
    SerialPort& port = engine_.port();
    if (port.isOpen()) {
        // Opened again by the user meanwhile.
        forget();
        return;
    }
    if (!wanted_()) {
        // Closed by the user: the loss stays on show, nothing is reopened.
        ticker_->stop();
        setNotice(lostWhy_);
        return;
    }
    if (!port.deviceIsPresent()) return;
    // Opened as a tick would run: never inside a transaction, and tried again next second
    // when the port is busy or the device is not ready yet.
    engine_.runIfIdle([this] {
        SerialPort& line = engine_.port();
        if (line.isOpen() || !wanted_() || !line.open()) return;
        line.discardInput();
        ticker_->stop();
        problem_ = false;
        setNotice((line.isNetworkLine()
                       ? Texts::tr("网络端口 COM%1（%2）已重新连上。")
                       : Texts::tr("串口 COM%1（%2）的设备已回来，串口已自动重新打开。"))
                      .arg(line.portNumber())
                      .arg(line.deviceName()));
    });
}
