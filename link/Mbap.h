#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

/// The MBAP framing of Modbus TCP: a seven-byte header (transaction id, protocol 0, the
/// length of what follows, the unit id) before each PDU, and no CRC.
namespace Mbap {

constexpr int kHeaderBytes = 7;
/// The unit id and the longest PDU, 253 bytes.
constexpr int kLongestLength = 254;

/// One frame off the socket.
struct Frame {
    QByteArray header;  ///< the seven header bytes as they came
    quint16 transaction = 0;
    quint8 unit = 0;
    QByteArray pdu;
};

/// The MBAP frame of a request (the station as unit id, then the PDU; no CRC). Empty when
/// it holds no function code.
QByteArray FromPdu(const QByteArray& unitAndPdu, quint16 transaction);

/// Takes the first whole frame off the front of stream. Nothing while the frame is not all
/// in. Bytes that cannot begin a frame (another protocol id, a length no PDU has) leave the
/// stream as broken, all of it, as soon as the header's bytes that show it are in, since
/// nothing after them can be trusted to begin one.
std::optional<Frame> TakeFrame(QByteArray& stream, QByteArray* broken);

/// Where the header of the frame awaited (its transaction and unit id, protocol 0, a length a
/// PDU can have) begins in stream, or else where a tail begins that may still grow into one;
/// stream.size() when there is neither. What lies before it belongs to no frame awaited.
qsizetype SyncPoint(const QByteArray& stream, quint16 transaction, quint8 unit);

/// What the engine takes of a frame: the unit id and the PDU, as checked by its framing.
QByteArray ToPdu(const Frame& frame);

}  // namespace Mbap
