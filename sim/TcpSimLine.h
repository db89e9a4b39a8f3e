#pragma once

#include "FrameSplitter.h"
#include "SimLine.h"

/// A TCP port on the loopback address (IPv4 and, where there is one, IPv6), serving one
/// client at a time, the newest: a serial device server that passes the RTU bytes through
/// (tcp), or a Modbus TCP gateway (mbtcp) whose MBAP frames stand for RTU frames. The line
/// behind it runs at a set rate, as a device server's serial side does.
class TcpSimLine : public SimLine {
public:
    enum class Framing { Rtu, Mbap };

    TcpSimLine(Framing framing, int lineRate);
    ~TcpSimLine() override;
    TcpSimLine(const TcpSimLine&) = delete;
    TcpSimLine& operator=(const TcpSimLine&) = delete;

    /// Listens on the port (0: one the system picks). False with why() on failure.
    bool listen(int port);
    const QString& why() const { return why_; }
    int port() const { return port_; }

    void watch(std::vector<pollfd>& fds) const override;
    std::vector<SimRequest> read(qint64 nowMs) override;
    std::vector<SimRequest> flushIfSilent(qint64 nowMs) override;
    qint64 silenceDeadline() const override;
    void send(const QByteArray& bytes, quint16 transaction) override;
    int lineRate() const override { return lineRate_; }
    bool carriesBytes() const override { return framing_ == Framing::Rtu; }
    QString name() const override;

    /// The MBAP frame for an RTU reply; empty when the reply has no good CRC, which a gateway
    /// would not pass on.
    static QByteArray MbapReply(const QByteArray& rtu, quint16 transaction);
    /// Whole MBAP frames off the front of stream as RTU requests; a stream that cannot be
    /// MBAP is dropped whole.
    static std::vector<SimRequest> TakeMbapRequests(QByteArray& stream);

private:
    void accept(int listener);
    void dropClient();

    Framing framing_;
    int lineRate_;
    int listeners_[2] = {-1, -1};
    int client_ = -1;
    int port_ = 0;
    FrameSplitter splitter_;
    QByteArray stream_;
    QString why_;
};
