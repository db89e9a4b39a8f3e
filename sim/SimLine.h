#pragma once

#include <QByteArray>
#include <QString>

#include <poll.h>

#include <vector>

/// One request off a line, as the recorder's RTU frame, and what its reply must carry back
/// (a gateway's transaction id).
struct SimRequest {
    QByteArray frame;
    quint16 transaction = 0;
};

/// A way requests reach the simulator and replies leave it: the pseudo-terminal, a TCP
/// client of a serial device server (RTU bytes as they are), or of a Modbus TCP gateway.
class SimLine {
public:
    virtual ~SimLine() = default;

    /// The descriptors to wait on for input.
    virtual void watch(std::vector<pollfd>& fds) const = 0;
    /// Takes what has arrived (and new clients); returns the requests it completes.
    virtual std::vector<SimRequest> read(qint64 nowMs) = 0;
    /// Bytes held past a silence, as one request; none when nothing is held.
    virtual std::vector<SimRequest> flushIfSilent(qint64 nowMs) = 0;
    /// When held bytes will count as a request; -1 when none are held.
    virtual qint64 silenceDeadline() const = 0;
    /// Sends RTU bytes of a reply, as the line carries them.
    virtual void send(const QByteArray& bytes, quint16 transaction) = 0;
    /// The line's rate in bit/s; 0 when it cannot be told.
    virtual int lineRate() const = 0;
    /// False where a reply goes out as a whole frame (a gateway), not byte by byte.
    virtual bool carriesBytes() const { return true; }
    /// "ready" names it: the device, or the address.
    virtual QString name() const = 0;
};
