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

bool NetworkLine::open() {
    if (open_) return true;
    const QString device = deviceName();
    AddressProblem refused;
    const std::optional<NetworkAddress> address = NetworkAddress::Parse(device, &refused);
    if (!address) {
        openError_ = PortProblem::Of(PortProblem::Kind::BadAddress, portNumber_, device);
        openError_.address = refused;
        return false;
    }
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
        using Kind = PortProblem::Kind;
        if (gaveUp) {
            openError_ = PortProblem::Of(Kind::ConnectTimedOut, portNumber_, device);
            openError_.limitMs = connectLimitMs_;
        } else if (error == QAbstractSocket::ConnectionRefusedError) {
            openError_ = PortProblem::Of(Kind::ConnectionRefused, portNumber_, device);
        } else if (error == QAbstractSocket::HostNotFoundError) {
            openError_ = PortProblem::Of(Kind::HostNotFound, portNumber_, device);
            openError_.host = address_.host;
        } else {
            openError_ = PortProblem::Of(Kind::ConnectFailed, portNumber_, device);
            openError_.systemError = int(error);
            openError_.systemText = text;
        }
        return false;
    }
    // Each frame goes out at once rather than waiting for more to fill a segment.
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    open_ = true;
    openDevice_ = device;
    openError_ = {};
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
    PortProblem why = PortProblem::Of(PortProblem::Kind::ConnectionLost, portNumber_, openDevice_);
    // The two a user meets every day are named; for the rest the socket's own words stay.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        why.cause = PortProblem::Cause::PeerClosed;
    } else if (error == QAbstractSocket::NetworkError) {
        why.cause = PortProblem::Cause::NetworkDown;
    } else {
        why.systemError = int(error);
        why.systemText = socket_.errorString();
    }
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
