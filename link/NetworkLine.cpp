#include "NetworkLine.h"

#include "Mbap.h"

#include <QEventLoop>
#include <QTimer>

NetworkLine::NetworkLine(DeviceResolver resolver) : resolver_(std::move(resolver)) {
    QObject::connect(&socket_, &QIODevice::readyRead, &socket_, [this] { pump(); });
    QObject::connect(&socket_, &QAbstractSocket::errorOccurred, &socket_,
                     [this](QAbstractSocket::SocketError error) { onError(error); });
}

NetworkLine::~NetworkLine() {
    QObject::disconnect(&socket_, nullptr, &socket_, nullptr);
    socket_.abort();
}

QString NetworkLine::deviceFor(int portNumber) const {
    return resolver_ ? resolver_(portNumber) : QString();
}

QString NetworkLine::where(const QString& device) const {
    // Port 0 stands for a line named directly, which has no number to show.
    return portNumber_ > 0 ? QStringLiteral("网络端口 COM%1（%2）").arg(portNumber_).arg(device)
                           : QStringLiteral("网络端口 %1 ").arg(device);
}

bool NetworkLine::open() {
    if (open_) return true;
    const QString device = deviceName();
    const std::optional<NetworkAddress> address = NetworkAddress::Parse(device, &openError_);
    if (!address) return false;
    address_ = *address;
    hangUp();
    input_.clear();

    // The window stays live while the connect runs, and the connect has a limit of its own:
    // a gateway that never answers costs the limit, not a hung window.
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    const auto done = [&loop] { loop.quit(); };
    const QMetaObject::Connection connected =
        QObject::connect(&socket_, &QAbstractSocket::connected, &loop, done);
    const QMetaObject::Connection failed =
        QObject::connect(&socket_, &QAbstractSocket::errorOccurred, &loop, done);
    QObject::connect(&limit, &QTimer::timeout, &loop, done);
    connecting_ = true;
    socket_.connectToHost(address_.host, address_.port);
    limit.start(connectLimitMs_);
    if (socket_.state() != QAbstractSocket::ConnectedState &&
        socket_.state() != QAbstractSocket::UnconnectedState) {
        loop.exec();
    }
    connecting_ = false;
    QObject::disconnect(connected);
    QObject::disconnect(failed);

    if (socket_.state() != QAbstractSocket::ConnectedState) {
        const QAbstractSocket::SocketError error = socket_.error();
        const bool gaveUp = socket_.state() != QAbstractSocket::UnconnectedState;
        const QString text = socket_.errorString();
        socket_.abort();
        if (gaveUp) {
            openError_ = QStringLiteral("%1在 %2 秒内没有连上。")
                             .arg(where(device))
                             .arg(connectLimitMs_ / 1000.0, 0, 'g', 3);
        } else if (error == QAbstractSocket::ConnectionRefusedError) {
            openError_ =
                QStringLiteral("%1拒绝连接：对方没有在这个端口上服务。").arg(where(device));
        } else if (error == QAbstractSocket::HostNotFoundError) {
            openError_ =
                QStringLiteral("%1的主机名“%2”无法解析。").arg(where(device), address_.host);
        } else {
            openError_ = QStringLiteral("%1无法连接：%2").arg(where(device), text);
        }
        return false;
    }
    // Each frame goes out at once rather than waiting for more to fill a segment.
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    open_ = true;
    openDevice_ = device;
    openError_.clear();
    return true;
}

void NetworkLine::close() {
    if (!open_) return;
    hangUp();
    input_.clear();
}

void NetworkLine::hangUp() {
    open_ = false;
    socket_.abort();
    stream_.clear();
}

void NetworkLine::onError(QAbstractSocket::SocketError error) {
    if (!open_ || connecting_ || error == QAbstractSocket::SocketTimeoutError) return;
    // Qt's own words are English; the two a user meets every day are said here.
    const QString reason = error == QAbstractSocket::RemoteHostClosedError
                               ? QStringLiteral("对方关闭了连接")
                           : error == QAbstractSocket::NetworkError ? QStringLiteral("网络中断")
                                                                    : socket_.errorString();
    const QString why = QStringLiteral("%1的连接已断开（%2）。").arg(where(openDevice_), reason);
    // A whole reply that came before the far end closed is still the reply: what is in stays
    // to be taken, only a frame half in goes.
    pump();
    hangUp();
    reportLoss(why);
}

void NetworkLine::pump() {
    if (!open_) return;
    const QByteArray bytes = socket_.readAll();
    if (bytes.isEmpty()) return;
    if (address_.framing == NetworkAddress::Framing::RtuOverTcp) {
        input_ += bytes;
        return;
    }
    report(stream_.add(bytes));
}

void NetworkLine::report(const std::vector<Mbap::Stream::Piece>& pieces) {
    for (const Mbap::Stream::Piece& piece : pieces) {
        if (!piece.reply) {
            if (framing_) framing_->refused(piece.bytes, piece.why);
            continue;
        }
        if (framing_) framing_->framed(false, piece.header);
        input_ += piece.bytes;
    }
}

void NetworkLine::discardInput() {
    pump();
    input_.clear();
    // A frame still half in when its time is over goes: a length that lies must not swallow
    // the replies after it.
    if (const std::optional<Mbap::Stream::Piece> dropped = stream_.endWait()) report({*dropped});
}

bool NetworkLine::send(const QByteArray& bytes) {
    if (!open_) return false;
    QByteArray wire = bytes;
    if (address_.framing == NetworkAddress::Framing::ModbusTcp) {
        const quint16 transaction = ++transaction_;
        wire = Mbap::FromPdu(bytes, transaction);
        if (wire.isEmpty()) return false;
        stream_.await(transaction, quint8(bytes[0]));
        if (framing_) framing_->framed(true, wire.left(Mbap::kHeaderBytes));
    }
    if (socket_.write(wire) != wire.size()) return false;
    socket_.flush();
    return true;
}

QByteArray NetworkLine::takeInput() {
    pump();
    QByteArray bytes;
    bytes.swap(input_);
    return bytes;
}

QByteArray NetworkLine::peekInput() {
    pump();
    return input_;
}
