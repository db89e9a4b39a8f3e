#include "QtSerialPort.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

QString DefaultDeviceForPort(int portNumber) {
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(portNumber);
#else
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
#endif
}

QString DeviceForBareName(const QString& name) {
#ifdef Q_OS_WIN
    return name;
#else
    return QStringLiteral("/dev/") + name;
#endif
}

QtSerialPort::QtSerialPort(DeviceResolver resolver) : resolver_(std::move(resolver)) {
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                     [this](QSerialPort::SerialPortError error) { onError(error); });
}

QtSerialPort::~QtSerialPort() {
    close();
}

void QtSerialPort::setPortNumber(int portNumber) {
    portNumber_ = portNumber;
}

void QtSerialPort::setBaudRate(qint32 baudRate) {
    baudRate_ = baudRate;
    if (port_.isOpen()) port_.setBaudRate(baudRate_);
}

QString QtSerialPort::deviceFor(int portNumber) const {
    if (resolver_) {
        const QString named = resolver_(portNumber);
        if (!named.isEmpty()) return named;
    }
    return DefaultDeviceForPort(portNumber);
}

bool QtSerialPort::open() {
    if (port_.isOpen()) return true;
    const QString device = deviceName();
    port_.setPortName(device);
    port_.setBaudRate(baudRate_);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        openError_ = openFailure(device);
        return false;
    }
    openError_ = {};
    openDevice_ = device;
    port_.clear(QSerialPort::AllDirections);
    return true;
}

void QtSerialPort::close() {
    if (port_.isOpen()) port_.close();
}

void QtSerialPort::discardInput() {
    if (!port_.isOpen()) return;
    port_.clear(QSerialPort::Input);
    port_.readAll();
}

bool QtSerialPort::send(const QByteArray& bytes) {
    if (!port_.isOpen()) return false;
    if (port_.write(bytes) != bytes.size()) return false;
    // Hand the bytes to the driver now rather than at the next turn of the event loop.
    port_.flush();
    return true;
}

QByteArray QtSerialPort::takeInput() {
    if (!port_.isOpen()) return {};
    // Collect what the driver holds but no notification has delivered yet.
    port_.waitForReadyRead(0);
    // That look at the line may have found the device gone and closed the port.
    if (!port_.isOpen()) return {};
    QByteArray bytes = port_.readAll();
    // readAll() may hand over the read chunk itself, tens of kilobytes for a 45-byte reply;
    // whatever keeps the reply (the traffic log, a record) would keep the chunk with it.
    bytes.squeeze();
    return bytes;
}

QByteArray QtSerialPort::peekInput() {
    if (!port_.isOpen()) return {};
    return port_.peek(port_.bytesAvailable());
}

namespace {

bool DeviceExists(const QString& device) {
#ifdef Q_OS_UNIX
    // Follows links, so a /dev/serial/by-id name or a simulator's link counts only while the
    // device behind it exists.
    return QFileInfo::exists(device);
#else
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (info.portName().compare(device, Qt::CaseInsensitive) == 0 ||
            info.systemLocation().compare(device, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
#endif
}

}  // namespace

bool QtSerialPort::deviceIsPresent() const {
    return DeviceExists(deviceName());
}

bool QtSerialPort::lineHungUp() const {
#ifdef Q_OS_UNIX
    // A tty whose other end went away reads as ended and polls as hung up, again and again.
    pollfd line{static_cast<int>(port_.handle()), POLLIN, 0};
    if (::poll(&line, 1, 0) == 1 && (line.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        return true;
    }
#endif
    // The device it has open, which a changed device table does not move.
    return !DeviceExists(openDevice_);
}

void QtSerialPort::onError(QSerialPort::SerialPortError error) {
    if (!port_.isOpen()) return;
    const bool lost =
        error == QSerialPort::ResourceError ||
        ((error == QSerialPort::ReadError || error == QSerialPort::WriteError) && lineHungUp());
    if (!lost) return;
    const PortProblem why =
        PortProblem::Of(PortProblem::Kind::DeviceLost, portNumber_, openDevice_);
    // Closed at once: a hung-up line left open wakes the event loop without end.
    port_.close();
    reportLoss(why);
}

PortProblem QtSerialPort::openFailure(const QString& device) const {
    using Kind = PortProblem::Kind;
    PortProblem problem = PortProblem::Of(Kind::None, portNumber_, device);
    switch (port_.error()) {
        case QSerialPort::DeviceNotFoundError:
            problem.kind = Kind::NoDevice;
            return problem;
        case QSerialPort::PermissionError:
            // Qt says the same for a device another program holds: only a device this user
            // may not use is a matter of permission.
            problem.kind = Kind::Busy;
#ifdef Q_OS_UNIX
            if (const QByteArray path = QFile::encodeName(device);
                ::access(path.constData(), R_OK | W_OK) != 0) {
                problem.kind = Kind::NoPermission;
                struct stat info {};
                if (::stat(path.constData(), &info) == 0) {
                    if (const struct group* owner = ::getgrgid(info.st_gid))
                        problem.group = QString::fromLocal8Bit(owner->gr_name);
                }
            }
#endif
            return problem;
        case QSerialPort::OpenError:
            problem.kind = Kind::AlreadyOpen;
            return problem;
        default:
            problem.kind = Kind::OpenFailed;
            problem.systemError = int(port_.error());
            problem.systemText = port_.errorString();
            return problem;
    }
}
