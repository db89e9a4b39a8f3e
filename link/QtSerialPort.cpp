#include "QtSerialPort.h"

#include "FileErrors.h"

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
        openError_ = describeOpenFailure(device);
        return false;
    }
    openError_.clear();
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
    const QString why =
        QStringLiteral("串口 COM%1（%2）的设备已断开。").arg(portNumber_).arg(openDevice_);
    // Closed at once: a hung-up line left open wakes the event loop without end.
    port_.close();
    reportLoss(why);
}

QString QtSerialPort::describeOpenFailure(const QString& device) const {
    // Port 0 stands for a device named directly, which has no number to show.
    const QString where = portNumber_ > 0
                              ? QStringLiteral("串口 COM%1（%2）").arg(portNumber_).arg(device)
                              : QStringLiteral("串口 %1 ").arg(device);
    switch (port_.error()) {
        case QSerialPort::DeviceNotFoundError:
            return QStringLiteral("%1不存在。").arg(where);
        case QSerialPort::PermissionError: {
#ifdef Q_OS_UNIX
            const QByteArray path = QFile::encodeName(device);
            if (::access(path.constData(), R_OK | W_OK) != 0) {
                struct stat info {};
                QString group;
                if (::stat(path.constData(), &info) == 0) {
                    if (const struct group* owner = ::getgrgid(info.st_gid)) {
                        group = QString::fromLocal8Bit(owner->gr_name);
                    }
                }
                if (!group.isEmpty()) {
                    return QStringLiteral(
                               "没有使用%1的权限：请把当前用户加入“%2”组"
                               "（sudo usermod -aG %2 $USER），然后重新登录。")
                        .arg(where, group);
                }
                return QStringLiteral("没有使用%1的权限。").arg(where);
            }
#endif
            return QStringLiteral("%1正被其他程序占用。").arg(where);
        }
        case QSerialPort::OpenError:
            return QStringLiteral("%1已经打开。").arg(where);
        default:
            return QStringLiteral("%1无法打开：%2")
                .arg(where, FileErrors::Reason(port_.errorString()));
    }
}
