/*
 * Stands in for a serial line: a sent frame goes to the responder, and each arrival it returns is
 * put on the virtual clock and lands in the input buffer when its time comes. Operations are
 * logged with their virtual time, and sent() and sendTimes() are read out of that log. A send
 * opens a wait that only takeInput() closes; a send or discard during the wait counts as an
 * interleaving.
 */
#include "FakeSerialPort.h"

#include "VirtualClock.h"

FakeSerialPort::FakeSerialPort(VirtualClock& clock) : clock_(clock) {}

void FakeSerialPort::replyWith(const QByteArray& bytes, qint64 delayMs) {
    responder_ = [bytes, delayMs](const QByteArray&) {
        return std::vector<Arrival>{{delayMs, bytes}};
    };
}

void FakeSerialPort::setOpenable(bool openable, PortProblem::Kind why) {
    openable_ = openable;
    openFailure_ = why;
}

std::vector<QByteArray> FakeSerialPort::sent() const {
    std::vector<QByteArray> frames;
    for (const Event& event : events_) {
        if (event.kind == Event::Kind::Send) frames.push_back(event.bytes);
    }
    return frames;
}

std::vector<qint64> FakeSerialPort::sendTimes() const {
    std::vector<qint64> times;
    for (const Event& event : events_) {
        if (event.kind == Event::Kind::Send) times.push_back(event.timeMs);
    }
    return times;
}

QString FakeSerialPort::deviceFor(int portNumber) const {
    if (devices_.contains(portNumber)) return devices_.value(portNumber);
    return QStringLiteral("/dev/fake%1").arg(portNumber);
}

void FakeSerialPort::vanish() {
    // Set before the close and the report, so that a listener that tries to open the port again at
    // once is refused.
    present_ = false;
    if (!open_) return;
    const QString device = openDevice_;
    close();
    reportLoss(PortProblem::Of(PortProblem::Kind::DeviceLost, portNumber_, device));
}

bool FakeSerialPort::open() {
    log(Event::Kind::Open);
    if (!openable_ || !present_) {
        // A missing device outranks the reason given to setOpenable().
        openError_ = PortProblem::Of(present_ ? openFailure_ : PortProblem::Kind::NoDevice,
                                     portNumber_, deviceName());
        return false;
    }
    openError_ = {};
    open_ = true;
    openDevice_ = deviceName();
    return true;
}

void FakeSerialPort::close() {
    log(Event::Kind::Close);
    open_ = false;
    input_.clear();
    // Replies still on the clock belong to the old generation and are dropped, even if the port is
    // open again when they fall due.
    ++generation_;
}

void FakeSerialPort::discardInput() {
    log(Event::Kind::Discard);
    if (awaitingTake_) ++interleavings_;
    input_.clear();
}

bool FakeSerialPort::send(const QByteArray& bytes) {
    // Logged before the check for an open port, so sent() also lists frames that a closed port
    // refused.
    log(Event::Kind::Send, bytes);
    if (awaitingTake_) ++interleavings_;
    awaitingTake_ = true;
    if (!open_) return false;
    if (responder_) {
        const quint64 generation = generation_;
        for (const Arrival& arrival : responder_(bytes)) {
            clock_.after(arrival.delayMs, [this, generation, bytes = arrival.bytes] {
                if (open_ && generation == generation_) input_.append(bytes);
            });
        }
    }
    return true;
}

QByteArray FakeSerialPort::takeInput() {
    QByteArray taken = input_;
    input_.clear();
    log(Event::Kind::Take, taken);
    awaitingTake_ = false;
    return taken;
}

void FakeSerialPort::log(Event::Kind kind, const QByteArray& bytes) {
    events_.push_back({kind, clock_.nowMs(), bytes});
}
