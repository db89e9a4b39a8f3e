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

/// The MBAP frame an RTU request (with its CRC) stands for: unit id = the station, the PDU
/// without the CRC. Empty when the frame holds no function code.
QByteArray FromRtu(const QByteArray& rtuFrame, quint16 transaction);

/// Takes the first whole frame off the front of stream. Nothing while the frame is not all
/// in. Bytes that cannot begin a frame (another protocol id, a length no PDU has) leave the
/// stream as broken, all of it, since nothing after them can be trusted to begin one.
std::optional<Frame> TakeFrame(QByteArray& stream, QByteArray* broken);

/// The RTU frame a frame stands for: the unit id, the PDU and their CRC.
QByteArray ToRtu(const Frame& frame);

}  // namespace Mbap
