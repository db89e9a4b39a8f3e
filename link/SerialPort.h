#pragma once

#include "Frames.h"
#include "LineRefusal.h"
#include "PortProblem.h"

#include <QByteArray>
#include <QString>

#include <functional>

/// What a line puts around the frames it carries, or refuses, beside the RTU frames the engine
/// sees: the MBAP header of a Modbus TCP gateway. The traffic monitor shows it.
class LineFramingObserver {
public:
    virtual ~LineFramingObserver() = default;
    /// The header of the frame sent now (sent) or of the reply that came (not sent).
    virtual void framed(bool sent, const QByteArray& header) = 0;
    /// Bytes from the line that answer no request of ours, and why; they never reach the engine.
    virtual void refused(const QByteArray& bytes, const LineRefusal& why) = 0;
};

/// The serial line as the transaction cycle and the port settings use it: a port number,
/// a line speed (always N,8,1), byte input that is read all at once.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    virtual void setPortNumber(int portNumber) = 0;
    virtual int portNumber() const = 0;
    virtual void setBaudRate(qint32 baudRate) = 0;
    virtual qint32 baudRate() const = 0;
    /// The device a port number means.
    virtual QString deviceFor(int portNumber) const = 0;
    QString deviceName() const { return deviceFor(portNumber()); }
    /// The device the open port has open, which stays the same when the table of devices
    /// changes meanwhile; empty while the port is closed.
    virtual QString openDevice() const { return isOpen() ? deviceName() : QString(); }

    /// Opens the device at the current settings. On failure openError() tells why.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    /// Why the last open() failed, as a kind with its numbers (PortProblemText words it); of
    /// kind None after a success.
    virtual PortProblem openError() const = 0;

    /// Drops everything received so far.
    virtual void discardInput() = 0;
    /// Hands the bytes to the line. False when the port refused them.
    virtual bool send(const QByteArray& bytes) = 0;
    /// Every byte received since the last discard or take; empty when nothing came.
    virtual QByteArray takeInput() = 0;
    /// The bytes takeInput() would give now, left in place; empty where a port cannot tell.
    virtual QByteArray peekInput() { return {}; }

    /// Whether the device of the current port number is present on the system now.
    virtual bool deviceIsPresent() const { return true; }

    /// True for a line behind the network (tcp://, mbtcp://), whose rate is the far end's.
    virtual bool isNetworkLine() const { return false; }
    /// How the open line guards its frames: a CRC behind each, unless the line hands over
    /// whole frames itself (a Modbus TCP gateway), which then go without one either way.
    virtual FrameCheck frameCheck() const { return FrameCheck::Crc; }
    /// Sees the framing of a network line; nullptr for none. A serial line has none to show.
    virtual void setFramingObserver(LineFramingObserver* observer) { (void)observer; }

    /// Called when an open port loses its device (unplugged, the line hung up). The port has
    /// closed itself by then; why tells what happened.
    using LossHandler = std::function<void(const PortProblem& why)>;
    void setLossHandler(LossHandler handler) { lossHandler_ = std::move(handler); }

protected:
    void reportLoss(const PortProblem& why) {
        if (lossHandler_) lossHandler_(why);
    }

private:
    LossHandler lossHandler_;
};

/// Text of the line settings for a speed: "19200,N,8,1".
inline QString LineSettings(qint32 baudRate) {
    return QString::number(baudRate) + QStringLiteral(",N,8,1");
}
