/*
 * Turns the port group's requests into commands for the transaction engine. A command ends any
 * recovery, closes the port, sets number and rate, then goes through openPort, which either clears
 * the stored reason or records it with the port and device it concerns. portIsOpen_ holds what the
 * user wants as well as what is: recovery_ asks it once a second whether to go on trying, so each
 * command must leave it right. Changes to the port, the reason or the recovery notice reach the
 * window through statusChanged.
 */
#include "PortSettings.h"

#include "LinkOptionsFile.h"
#include "LinkStatus.h"
#include "Messages.h"
#include "PortRecovery.h"
#include "PortTexts.h"
#include "ProgramValues.h"
#include "SerialPort.h"
#include "SettingsFiles.h"
#include "TransactionEngine.h"

#include <QCoreApplication>

namespace {

// Lends tr() with the context PortSettings to the free functions here and to a class that is no
// QObject.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PortSettings)
};

}  // namespace

namespace PortLists {

QString PortEntry(int position) {
    return QStringLiteral("COM%1").arg(position + 1);
}

// Guards the range before converting: 1 gives 0, 25 gives 24, while 0 and 26 give nullopt.
std::optional<int> PortPosition(int portNumber) {
    if (portNumber < 1 || portNumber > kPortEntries) return std::nullopt;
    return portNumber - 1;
}

// Exact match only: 19200 gives 3, 57600 gives nullopt.
std::optional<int> RatePosition(qint32 rate) {
    for (int i = 0; i < kRateEntries; ++i) {
        if (kRates[i] == rate) return i;
    }
    return std::nullopt;
}

}  // namespace PortLists

namespace {

Message PortUsed() {
    return {Texts::tr("Selected serial port has been used by other devices!"),
            Texts::tr("System Information"), Message::Icon::Exclamation};
}

}  // namespace

// The callbacks given to recovery_ read portIsOpen_ and statusListener_ through this. recovery_ is
// declared last in the class, so it is destroyed first and its ticker stops while both still
// exist; keep that order.
PortSettings::PortSettings(TransactionEngine& engine, LinkStatus& status, ProgramValues& values,
                           Messages& messages, QString programFolder)
    : engine_(engine),
      status_(status),
      values_(values),
      messages_(messages),
      programFolder_(std::move(programFolder)),
      recovery_(std::make_unique<PortRecovery>(
          engine, [this] { return portIsOpen_; }, [this] { statusChanged(); })) {
    // PortIsOpen stays set: the user still wants the port, and it reopens when the device
    // is back.
    engine_.port().setLossHandler(
        [this](const PortProblem& why) { recovery_->lost(PortProblemText(why)); });
}

// The handler captures this and uses recovery_, so it is taken off before the members go. The
// engine must therefore still be alive here.
PortSettings::~PortSettings() {
    engine_.port().setLossHandler({});
}

// Until setStatusListener is called there is no listener, and a change is simply not shown.
void PortSettings::statusChanged() {
    if (statusListener_) statusListener_();
}

void PortSettings::setUp() {
    SerialPort& port = engine_.port();
    port.setPortNumber(values_.PortNumber);
    port.setBaudRate(values_.BaudRate);
    port.discardInput();
    engine_.setEndOnWholeReply(LinkOptionsFile::ReadEndOnWholeReply(programFolder_));
    statusChanged();
}

bool PortSettings::endOnWholeReply() const {
    return engine_.endOnWholeReply();
}

void PortSettings::setEndOnWholeReply(bool on) {
    // Not a transaction: the next one to start takes the option as it is then.
    engine_.setEndOnWholeReply(on);
    QString why;
    if (!LinkOptionsFile::WriteEndOnWholeReply(programFolder_, on, &why)) {
        messages_.show({Texts::tr("“应答完整即结束”未能保存到 replyend.set：%1").arg(why),
                        Texts::tr("System Information"), Message::Icon::Critical});
    }
}

// forget() comes first, so no retry timer or old notice outlives the port it was about.
// portIsOpen_ is left alone; the caller settles it.
void PortSettings::closeForReopen() {
    recovery_->forget();
    SerialPort& port = engine_.port();
    if (port.isOpen()) port.close();
}

// Callers settle portIsOpen_ after this returns. If a failed network connect has started the
// recovery, its first look comes a second later and reads that flag: true keeps it trying, false
// stops it and leaves only the reason on show.
void PortSettings::openPort() {
    SerialPort& port = engine_.port();
    if (port.open()) {
        openProblem_.clear();
        status_.portOpened();
    } else {
        const PortProblem problem = port.openError();
        openProblem_ = PortProblemText(problem);
        problemPort_ = port.portNumber();
        problemDevice_ = port.deviceName();
        // A refused or unanswered connect is a line that went away: it is tried again once a
        // second for as long as the user wants the port.
        // An address that cannot be right is not tried again.
        if (problem.network() && problem.kind != PortProblem::Kind::BadAddress) {
            recovery_->lost(openProblem_);
        }
    }
    statusChanged();
}

// Both number and device must match, so a reason recorded for COM4 on one device is not shown once
// COM4 means another. After a successful open the stored reason is empty, and so is the result.
QString PortSettings::openProblemFor(int portNumber, const QString& device) const {
    if (portNumber != problemPort_ || device != problemDevice_) return {};
    return openProblem_;
}

void PortSettings::portTableChanged(int portNumber) {
    // Shows the new device at once, without waiting for the command below to run.
    statusChanged();
    engine_.submit([this, portNumber] {
        // inUse has to be worked out before closeForReopen, whose forget() resets
        // noticeIsProblem().
        SerialPort& port = engine_.port();
        // Open, or lost while the user still wants it: the port in use.
        const bool inUse = portIsOpen_ && (port.isOpen() || recovery_->noticeIsProblem());
        // Another port number, or a port that is not in use: it takes the new device when it
        // is next opened.
        if (port.portNumber() != portNumber || !inUse) {
            // A notice about this number's former device no longer applies.
            if (port.portNumber() == portNumber) recovery_->forget();
            statusChanged();
            return;
        }
        // The table still leads to the device already open, so the connection is not interrupted.
        if (port.isOpen() && port.openDevice() == port.deviceName()) return;
        closeForReopen();
        openPort();
        if (port.isOpen()) {
            port.discardInput();
            return;
        }
        // Also ends the retry that openPort may have begun for a network line, since the message
        // says the port is closed.
        portIsOpen_ = false;
        const QString text = port.isNetworkLine()
                                 ? Texts::tr("COM%1 已改用设备 %2，但未能打开，网络端口已关闭：%3")
                                 : Texts::tr("COM%1 已改用设备 %2，但未能打开，串口已关闭：%3");
        // Device and reason go in with one arg() call, so a % sequence inside the device name is
        // not taken for a place marker.
        messages_.show({text.arg(portNumber).arg(port.deviceName(), openProblem_),
                        Texts::tr("System Information"), Message::Icon::Exclamation});
        statusChanged();
    });
}

// Choosing an entry opens it straight away: position 3 closes the current port and opens COM4.
void PortSettings::portChosen(int position) {
    engine_.submit([this, position] {
        SerialPort& port = engine_.port();
        closeForReopen();
        port.setPortNumber(position + 1);
        if (port.isOpen()) {
            messages_.show(PortUsed());
            return;
        }
        // The port reopens at the rate it had; PortNumber changes only with Open or Save.
        openPort();
        // Set whatever openPort achieved, because the choice says the user wants the port; a
        // network line that did not answer is thus tried again.
        portIsOpen_ = true;
    });
}

// Position 3 with rate position 3 gives COM4 at 19200; no chosen rate takes position 0, 4800. A
// rate position must lie within kRates, which is indexed unchecked. values_ changes before the
// open is tried, so it keeps the new number and rate even if the port fails to open.
void PortSettings::applyChosen(int portPosition, std::optional<int> ratePosition) {
    SerialPort& port = engine_.port();
    closeForReopen();
    const int portNumber = portPosition + 1;
    port.setPortNumber(portNumber);
    values_.PortNumber = static_cast<qint16>(portNumber);
    values_.BaudRate = PortLists::kRates[ratePosition.value_or(0)];
    port.setBaudRate(values_.BaudRate);
}

void PortSettings::openClicked(std::optional<int> portPosition, std::optional<int> ratePosition) {
    engine_.submit([this, portPosition, ratePosition] {
        if (!portPosition) {
            portIsOpen_ = false;
            messages_.show({Texts::tr("请先在串口列表中选择一个串口。"),
                            Texts::tr("System Information"), Message::Icon::Exclamation});
            return;
        }
        applyChosen(*portPosition, ratePosition);
        openPort();
        SerialPort& port = engine_.port();
        port.discardInput();
        // Unlike portChosen and saveClicked, the flag follows the real result here.
        portIsOpen_ = port.isOpen();
        if (!portIsOpen_) {
            messages_.show(
                {openProblem_, Texts::tr("System Information"), Message::Icon::Exclamation});
        }
    });
}

void PortSettings::closeClicked() {
    engine_.submit([this] {
        SerialPort& port = engine_.port();
        // Done before the early return, so Close also ends the retries for a port that has already
        // closed itself.
        recovery_->forget();
        if (!port.isOpen()) return;
        port.close();
        portIsOpen_ = false;
        statusChanged();
    });
}

void PortSettings::saveClicked(std::optional<int> portPosition, std::optional<int> ratePosition) {
    engine_.submit([this, portPosition, ratePosition] {
        if (!portPosition) {
            // Without a chosen entry there is no port number to save.
            messages_.show({Texts::tr("请先在串口列表中选择一个串口，再保存。"),
                            Texts::tr("System Information"), Message::Icon::Exclamation});
            return;
        }
        applyChosen(*portPosition, ratePosition);
        if (engine_.port().isOpen()) {
            messages_.show(PortUsed());
            return;
        }
        // The file is written whether or not the port opens, so settings can be saved while the
        // device is absent; the success message speaks of comm.set alone.
        openPort();
        portIsOpen_ = true;
        QString why;
        if (!SettingsFiles::WriteComm(programFolder_, {values_.PortNumber, values_.BaudRate},
                                      &why)) {
            messages_.show({Texts::tr("串口设置未能保存到 comm.set：%1").arg(why),
                            Texts::tr("System Information"), Message::Icon::Critical});
            return;
        }
        messages_.show(
            {Texts::tr("Save successfully"), Texts::tr("System Prompted"), Message::Icon::None});
    });
}

// Replaces the flag portChosen sets regardless of success, so it must run after the start-up's
// choice has been carried out.
bool PortSettings::finishStartup() {
    portIsOpen_ = engine_.port().isOpen();
    if (!portIsOpen_) {
        // The three parts stand without blanks between them, as the recorder's software has it.
        messages_.show({Texts::tr("Please check the serial port, serial port%1Unable to open!")
                            .arg(values_.PortNumber),
                        Texts::tr("System Prompted"), Message::Icon::None});
    }
    return portIsOpen_;
}
