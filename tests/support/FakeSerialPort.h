#pragma once

#include <QMap>

#include "SerialPort.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class VirtualClock;

/// A serial port on virtual time with scripted replies. It logs every operation and counts
/// the times a transaction touched the line while another one waited for its reply.
class FakeSerialPort : public SerialPort {
public:
    /// Bytes that arrive delayMs after the frame was sent.
    struct Arrival {
        qint64 delayMs;
        QByteArray bytes;
    };
    using Responder = std::function<std::vector<Arrival>(const QByteArray& frame)>;

    struct Event {
        enum class Kind { Open, Close, Discard, Send, Take };
        Kind kind;
        qint64 timeMs;
        QByteArray bytes;
    };

    explicit FakeSerialPort(VirtualClock& clock);

    /// Every frame sent from now on is answered by the responder.
    void setResponder(Responder responder) { responder_ = std::move(responder); }
    /// Every frame sent is answered with these bytes after delayMs.
    void replyWith(const QByteArray& bytes, qint64 delayMs = 40);
    /// The device stays silent.
    void silent() { responder_ = nullptr; }
    /// Bytes that arrive now, unasked (a late answer to an earlier request).
    void arrive(const QByteArray& bytes) { input_.append(bytes); }

    /// Whether open() succeeds, and the kind of reason it gives, for its port and device, when
    /// it does not.
    void setOpenable(bool openable, PortProblem::Kind why = PortProblem::Kind::NoDevice);
    /// Opens at once, as a test set-up.
    void forceOpen() {
        open_ = true;
        openDevice_ = deviceName();
    }
    /// The device goes away (unplugged): an open port closes itself and reports the loss;
    /// open() fails until comeBack().
    void vanish();
    void comeBack() { present_ = true; }

    const std::vector<Event>& events() const { return events_; }
    std::vector<QByteArray> sent() const;
    std::vector<qint64> sendTimes() const;
    int interleavings() const { return interleavings_; }
    void clearLog() { events_.clear(); }

    void setPortNumber(int portNumber) override { portNumber_ = portNumber; }
    int portNumber() const override { return portNumber_; }
    void setBaudRate(qint32 baudRate) override { baudRate_ = baudRate; }
    qint32 baudRate() const override { return baudRate_; }
    QString deviceFor(int portNumber) const override;
    /// The device a port number names, instead of /dev/fake<n>.
    void setDevice(int portNumber, const QString& device) { devices_[portNumber] = device; }
    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    PortProblem openError() const override { return openError_; }
    QString openDevice() const override { return open_ ? openDevice_ : QString(); }
    void discardInput() override;
    bool send(const QByteArray& bytes) override;
    QByteArray takeInput() override;
    QByteArray peekInput() override { return input_; }
    bool deviceIsPresent() const override { return present_; }
    /// A line that guards its frames itself (a Modbus TCP gateway) when given FrameCheck::Line.
    void setFrameCheck(FrameCheck check) { frameCheck_ = check; }
    FrameCheck frameCheck() const override { return frameCheck_; }

private:
    void log(Event::Kind kind, const QByteArray& bytes = {});

    VirtualClock& clock_;
    Responder responder_;
    QString openDevice_;
    QByteArray input_;
    std::vector<Event> events_;
    bool open_ = false;
    bool openable_ = true;
    bool present_ = true;
    PortProblem::Kind openFailure_ = PortProblem::Kind::NoDevice;
    PortProblem openError_;
    bool awaitingTake_ = false;
    int interleavings_ = 0;
    int portNumber_ = 1;
    qint32 baudRate_ = 9600;
    quint64 generation_ = 0;
    QMap<int, QString> devices_;
    FrameCheck frameCheck_ = FrameCheck::Crc;
};
