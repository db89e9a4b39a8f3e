/*
 * Serves scripted Modbus answers on a loopback port, beside the test's own thread. The constructor
 * starts the thread, hands it a GatewayWorker and blocks until that has tried to listen. The
 * worker then cuts each connection's bytes into whole requests, calls the script for each and
 * writes what it returns. The script runs in the worker's thread, so data it shares with the test
 * needs synchronising.
 */
#include "ScriptedGateway.h"

#include "Frames.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace {

// High byte first: 01 2C gives 300. The quint8 casts keep bytes above 7F from being sign-extended,
// and both bytes must be present.
quint16 Word(const QByteArray& bytes, int at) {
    return quint16(quint8(bytes[at]) << 8 | quint8(bytes[at + 1]));
}

}  // namespace

/// The gateway's side in its own thread: the listener and every connection it accepted.
class GatewayWorker : public QObject {
public:
    explicit GatewayWorker(ScriptedGateway& gateway) : gateway_(gateway) {}

    quint16 listen() {
        if (!server_.listen(QHostAddress::LocalHost, 0)) return 0;
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections.
            while (QTcpSocket* client = server_.nextPendingConnection()) {
                QObject::connect(client, &QTcpSocket::readyRead, client,
                                 [this, client] { serve(client); });
                // The buffers are keyed by pointer, so they must go before a new socket can get
                // the same address. The socket is still emitting its signal here, hence
                // deleteLater.
                QObject::connect(client, &QTcpSocket::disconnected, this, [this, client] {
                    pending_.remove(client);
                    held_.remove(client);
                    client->deleteLater();
                });
            }
        });
        return server_.serverPort();
    }

private:
    /// The length of the request at the front of the bytes once it is all in; 0 before.
    qsizetype RequestLength(const QByteArray& bytes) const {
        if (gateway_.framing_ == ScriptedGateway::Framing::Mbap) {
            if (bytes.size() < 6) return 0;
            // The length field counts only what follows it: 6 for a register read, 12 bytes in
            // all.
            const qsizetype length = 6 + Word(bytes, 4);
            return bytes.size() >= length ? length : 0;
        }
        // The byte count of function 16 is the seventh byte. Two registers make 9 + 4 = 13 bytes,
        // CRC included.
        if (bytes.size() < 7) return 0;
        // Function 16 carries its byte count; every other request the recorder takes is 8.
        const qsizetype length = quint8(bytes[1]) == 16 ? 9 + quint8(bytes[6]) : 8;
        return bytes.size() >= length ? length : 0;
    }

    void serve(QTcpSocket* client) {
        QByteArray& in = pending_[client];
        in += client->readAll();
        // TCP may join or split requests, so whole ones are served in turn and the rest waits for
        // more bytes.
        while (const qsizetype length = RequestLength(in)) {
            ScriptedGateway::Request request;
            request.framing = gateway_.framing_;
            request.number = ++gateway_.requests_;
            if (gateway_.framing_ == ScriptedGateway::Framing::Mbap) {
                request.transaction = Word(in, 0);
                // The CRC is added so that a script sees the same frame in either framing.
                request.rtu = WithCrc(in.mid(6, length - 6));
            } else {
                request.rtu = in.left(length);
            }
            in.remove(0, length);
            const ScriptedGateway::Answer answer = gateway_.script_(request);
            // take() also clears the held part, so it goes out once.
            client->write(held_.take(client) + answer.bytes);
            if (!answer.beforeNext.isEmpty()) held_.insert(client, answer.beforeNext);
            client->flush();
            if (answer.closeAfterMs >= 0) {
                // The socket may be gone before the timer fires.
                const QPointer<QTcpSocket> open(client);
                QTimer::singleShot(answer.closeAfterMs, this, [open] {
                    if (open) open->disconnectFromHost();
                });
            }
        }
    }

    ScriptedGateway& gateway_;
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QHash<QTcpSocket*, QByteArray> held_;
};

ScriptedGateway::ScriptedGateway(Framing framing, Script script)
    : framing_(framing), script_(std::move(script)), thread_(std::make_unique<QThread>()) {
    worker_ = new GatewayWorker(*this);
    worker_->moveToThread(thread_.get());
    thread_->start();
    // Blocking makes port_ final before address() can be called.
    QMetaObject::invokeMethod(
        worker_, [this] { port_ = worker_->listen(); }, Qt::BlockingQueuedConnection);
}

ScriptedGateway::~ScriptedGateway() {
    // The worker goes first, while its event loop still runs; after quit() this blocking call
    // would never return.
    QMetaObject::invokeMethod(
        worker_, [this] { delete worker_; }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
}

QString ScriptedGateway::address() const {
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(framing_ == Framing::Mbap ? QStringLiteral("mbtcp") : QStringLiteral("tcp"))
        .arg(port_);
}

QByteArray ScriptedGateway::Request::reply(const QByteArray& rtuHead) const {
    if (framing == Framing::Rtu) return WithCrc(rtuHead);
    QByteArray wire;
    wire.append(char(transaction >> 8)).append(char(transaction & 0xFF));
    wire.append(char(0)).append(char(0));
    wire.append(char(rtuHead.size() >> 8)).append(char(rtuHead.size() & 0xFF));
    return wire + rtuHead;
}

QByteArray ScriptedGateway::Request::registers(quint16 value) const {
    // Expects a register read, with its count in bytes 4 and 5. Two registers of 300 give the data
    // bytes 04 01 2C 01 2C.
    const int count = Word(rtu, 4);
    QByteArray head = rtu.left(2);
    head.append(char(2 * count));
    for (int n = 0; n < count; ++n)
        head.append(char(value >> 8)).append(char(value & 0xFF));
    return reply(head);
}
