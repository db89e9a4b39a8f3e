#pragma once

#include "LineRefusal.h"
#include "Mbap.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace Mbap {

/// What a Modbus TCP gateway sends, as the network line reads it: whole frames off the front,
/// each the reply to the request out (its transaction and unit id) or refused with why. A
/// frame still half in when its time is over is dropped, and what follows it is passed over
/// up to the header awaited next, so that a length field that lies costs one reply, not the
/// replies after it.
class Stream {
public:
    /// One thing the bytes came to, in the order they came.
    struct Piece {
        /// The reply awaited: header holds its MBAP header, bytes its unit id and PDU, which
        /// the gateway's framing checked (no CRC). Otherwise bytes are refused, for why.
        bool reply = false;
        QByteArray header;
        QByteArray bytes;
        LineRefusal why;
    };

    /// The request now out, whose reply is awaited from here on.
    void await(quint16 transaction, quint8 unit);
    /// Bytes off the socket; the pieces they complete.
    std::vector<Piece> add(const QByteArray& bytes);
    /// The time for the reply is over: a frame half in is dropped (its piece), and the stream
    /// is searched for the next header awaited.
    std::optional<Piece> endWait();
    /// Everything forgotten, as on a new connection.
    void clear();

    /// Bytes in that are no piece yet.
    qsizetype pending() const { return stream_.size(); }

private:
    /// Passes over the stream up to the header awaited; false while it is not all in.
    bool resynchronise(std::vector<Piece>& pieces);

    QByteArray stream_;
    /// The front of stream_ cannot be trusted to begin a frame (a frame dropped half in, bytes
    /// that were none): it is passed over, for resyncWhy_, up to the header awaited.
    bool resync_ = false;
    LineRefusal resyncWhy_;
    struct Awaited {
        quint16 transaction;
        quint8 unit;
    };
    std::optional<Awaited> awaited_;
};

}  // namespace Mbap
