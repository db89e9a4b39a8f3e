#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThread;
class GatewayWorker;

/// A device server (tcp://) or a Modbus TCP gateway (mbtcp://) of the test's own on the
/// loopback address, answering each request as its script says. It runs in a thread of its
/// own, so that it answers while the test waits on a child process as well as while it runs
/// the engine.
class ScriptedGateway {
public:
    enum class Framing { Rtu, Mbap };

    /// One request as it came: its RTU frame (for a gateway: the unit id, the PDU and their
    /// CRC) and, for a gateway, its transaction id.
    struct Request {
        Framing framing = Framing::Rtu;
        int number = 0;  ///< 1 for the first request of the run
        QByteArray rtu;
        quint16 transaction = 0;

        /// A reply in the gateway's framing: rtuHead is the RTU reply without its CRC
        /// (station first); a gateway sends it behind an MBAP header with the request's
        /// transaction id.
        QByteArray reply(const QByteArray& rtuHead) const;
        /// The good reply to a read of registers, each holding value.
        QByteArray registers(quint16 value) const;
    };

    /// What goes back: the bytes as they go on the wire, a part held back until the next
    /// request comes (written just before that one's answer), and whether the far end then
    /// closes the connection, after how many milliseconds.
    struct Answer {
        Answer(QByteArray bytes = {}, QByteArray beforeNext = {}, int closeAfterMs = -1)
            : bytes(std::move(bytes)),
              beforeNext(std::move(beforeNext)),
              closeAfterMs(closeAfterMs) {}
        QByteArray bytes;
        QByteArray beforeNext;
        int closeAfterMs;  ///< -1: the connection stays
    };
    using Script = std::function<Answer(const Request& request)>;

    ScriptedGateway(Framing framing, Script script);
    ~ScriptedGateway();
    ScriptedGateway(const ScriptedGateway&) = delete;
    ScriptedGateway& operator=(const ScriptedGateway&) = delete;

    /// "tcp://127.0.0.1:PORT" or "mbtcp://127.0.0.1:PORT".
    QString address() const;
    /// Requests answered so far.
    int requests() const { return requests_.load(); }

private:
    friend class GatewayWorker;

    Framing framing_;
    Script script_;
    std::atomic<int> requests_{0};
    quint16 port_ = 0;
    std::unique_ptr<QThread> thread_;
    GatewayWorker* worker_ = nullptr;
};
