#pragma once

#include "NetworkLine.h"
#include "QtSerialPort.h"

/// The port as the program opens it: the line its device names. A device `tcp://HOST:PORT`
/// or `mbtcp://HOST:PORT` is a network line, anything else a serial device; the choice is
/// made at each open, so a port table that gives the port another device takes effect then.
class PortLine : public SerialPort {
public:
    using DeviceResolver = QtSerialPort::DeviceResolver;

    explicit PortLine(DeviceResolver resolver = {});
    ~PortLine() override;

    void setPortNumber(int portNumber) override;
    int portNumber() const override { return serial_.portNumber(); }
    void setBaudRate(qint32 baudRate) override;
    qint32 baudRate() const override { return serial_.baudRate(); }
    QString deviceFor(int portNumber) const override { return serial_.deviceFor(portNumber); }
    QString openDevice() const override { return active_->openDevice(); }

    bool open() override;
    void close() override { active_->close(); }
    bool isOpen() const override { return active_->isOpen(); }
    PortProblem openError() const override { return active_->openError(); }

    void discardInput() override { active_->discardInput(); }
    bool send(const QByteArray& bytes) override { return active_->send(bytes); }
    QByteArray takeInput() override { return active_->takeInput(); }
    QByteArray peekInput() override { return active_->peekInput(); }
    bool deviceIsPresent() const override;
    /// The open line's kind, or else the kind the port's device names.
    bool isNetworkLine() const override;
    FrameCheck frameCheck() const override { return active_->frameCheck(); }
    void setFramingObserver(LineFramingObserver* observer) override {
        network_.setFramingObserver(observer);
    }

    NetworkLine& network() { return network_; }

private:
    SerialPort& lineFor(const QString& device);

    QtSerialPort serial_;
    NetworkLine network_;
    SerialPort* active_;
};
