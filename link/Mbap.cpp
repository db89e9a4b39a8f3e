#include "Mbap.h"

#include <algorithm>

namespace Mbap {

namespace {

quint16 Word(const QByteArray& bytes, int at) {
    return static_cast<quint16>((quint8(bytes[at]) << 8) | quint8(bytes[at + 1]));
}

void AppendWord(QByteArray& bytes, quint16 word) {
    bytes.append(char(word >> 8));
    bytes.append(char(word & 0xFF));
}

/// Whether the bytes from at (as many as there are, up to a header) can begin a frame: protocol
/// 0 and a length of a unit id and function code at the least, no more than the longest PDU.
bool CanBeginFrame(const QByteArray& bytes, qsizetype end, qsizetype at = 0) {
    const qsizetype have = end - at;
    if (have >= 3 && bytes[at + 2] != 0) return false;
    if (have >= 4 && bytes[at + 3] != 0) return false;
    if (have >= 6) {
        const quint16 length = Word(bytes, int(at + 4));
        if (length < 2 || length > kLongestLength) return false;
    }
    return true;
}

}  // namespace

QByteArray FromPdu(const QByteArray& unitAndPdu, quint16 transaction) {
    // Station and function at the least.
    if (unitAndPdu.size() < 2 || unitAndPdu.size() > kLongestLength) return {};
    QByteArray frame;
    AppendWord(frame, transaction);
    AppendWord(frame, 0);
    AppendWord(frame, static_cast<quint16>(unitAndPdu.size()));
    return frame + unitAndPdu;
}

std::optional<Frame> TakeFrame(QByteArray& stream, QByteArray* broken) {
    // A length no reply can have is refused when it is in, not after waiting for its bytes.
    if (!CanBeginFrame(stream, stream.size())) {
        if (broken) *broken = stream;
        stream.clear();
        return std::nullopt;
    }
    if (stream.size() < kHeaderBytes) return std::nullopt;
    const quint16 length = Word(stream, 4);
    if (stream.size() < 6 + length) return std::nullopt;
    Frame frame;
    frame.header = stream.left(kHeaderBytes);
    frame.transaction = Word(stream, 0);
    frame.unit = quint8(stream[6]);
    frame.pdu = stream.mid(kHeaderBytes, length - 1);
    stream.remove(0, 6 + length);
    return frame;
}

qsizetype SyncPoint(const QByteArray& stream, quint16 transaction, quint8 unit) {
    const qsizetype size = stream.size();
    const auto fits = [&](qsizetype at) {
        const qsizetype have = std::min<qsizetype>(size - at, kHeaderBytes);
        if (!CanBeginFrame(stream, at + have, at)) return false;
        if (quint8(stream[at]) != transaction >> 8) return false;
        if (have >= 2 && quint8(stream[at + 1]) != (transaction & 0xFF)) return false;
        return have < kHeaderBytes || quint8(stream[at + 6]) == unit;
    };
    for (qsizetype at = 0; at < size; ++at) {
        if (fits(at)) return at;
    }
    return size;
}

QByteArray ToPdu(const Frame& frame) {
    return QByteArray(1, char(frame.unit)) + frame.pdu;
}

}  // namespace Mbap
