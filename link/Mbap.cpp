#include "Mbap.h"

namespace Mbap {

namespace {

quint16 Word(const QByteArray& bytes, int at) {
    return static_cast<quint16>((quint8(bytes[at]) << 8) | quint8(bytes[at + 1]));
}

void AppendWord(QByteArray& bytes, quint16 word) {
    bytes.append(char(word >> 8));
    bytes.append(char(word & 0xFF));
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
    if (stream.size() < kHeaderBytes) return std::nullopt;
    const quint16 length = Word(stream, 4);
    // Unit id and function code at the least.
    if (Word(stream, 2) != 0 || length < 2 || length > kLongestLength) {
        if (broken) *broken = stream;
        stream.clear();
        return std::nullopt;
    }
    if (stream.size() < 6 + length) return std::nullopt;
    Frame frame;
    frame.header = stream.left(kHeaderBytes);
    frame.transaction = Word(stream, 0);
    frame.unit = quint8(stream[6]);
    frame.pdu = stream.mid(kHeaderBytes, length - 1);
    stream.remove(0, 6 + length);
    return frame;
}

QByteArray ToPdu(const Frame& frame) {
    return QByteArray(1, char(frame.unit)) + frame.pdu;
}

}  // namespace Mbap
