#pragma once

#include "SerialPort.h"

#include <QSerialPort>

#include <functional>

/// The device a port number means on this platform when no setting names one:
/// /dev/ttyS<n-1> on Linux, COMn on Windows.
QString DefaultDeviceForPort(int portNumber);

/// The device a bare name without a folder means, as QSerialPort opens it: /dev/<name> on
/// Linux, the name itself on Windows.
QString DeviceForBareName(const QString& name);

/// The serial port over QSerialPort. Port numbers become devices through the resolver
/// (the program's port table), falling back to the platform's own naming. Port number 0
/// means a device that the resolver names directly, without a number of its own.
class QtSerialPort : public SerialPort {
public:
    using DeviceResolver = std::function<QString(int portNumber)>;

    explicit QtSerialPort(DeviceResolver resolver = {});
    ~QtSerialPort() override;

    void setPortNumber(int portNumber) override;
    int portNumber() const override { return portNumber_; }
    void setBaudRate(qint32 baudRate) override;
    qint32 baudRate() const override { return baudRate_; }
    QString deviceFor(int portNumber) const override;

    bool open() override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    PortProblem openError() const override { return openError_; }
    QString openDevice() const override { return port_.isOpen() ? openDevice_ : QString(); }

    void discardInput() override;
    bool send(const QByteArray& bytes) override;
    QByteArray takeInput() override;
    QByteArray peekInput() override;
    bool deviceIsPresent() const override;

private:
    PortProblem openFailure(const QString& device) const;
    void onError(QSerialPort::SerialPortError error);
    bool lineHungUp() const;

    DeviceResolver resolver_;
    QSerialPort port_;
    int portNumber_ = 1;
    qint32 baudRate_ = 9600;
    PortProblem openError_;
    QString openDevice_;
};
