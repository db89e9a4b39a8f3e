#include "MbapStream.h"

namespace Mbap {

void Stream::await(quint16 transaction, quint8 unit) {
    awaited_ = Awaited{transaction, unit};
}

void Stream::clear() {
    stream_.clear();
    resync_ = false;
    awaited_.reset();
}

bool Stream::resynchronise(std::vector<Piece>& pieces) {
    const qsizetype at =
        awaited_ ? SyncPoint(stream_, awaited_->transaction, awaited_->unit) : stream_.size();
    if (at > 0) {
        pieces.push_back({false, {}, stream_.left(at), resyncWhy_});
        stream_.remove(0, at);
    }
    // The header awaited may still be coming.
    if (stream_.size() < kHeaderBytes) return false;
    resync_ = false;
    return true;
}

std::vector<Stream::Piece> Stream::add(const QByteArray& bytes) {
    std::vector<Piece> pieces;
    stream_ += bytes;
    for (;;) {
        if (resync_ && !resynchronise(pieces)) break;
        QByteArray broken;
        const std::optional<Frame> frame = TakeFrame(stream_, &broken);
        if (!broken.isEmpty()) {
            // The frame awaited may follow in the same bytes: it is looked for in them.
            stream_ = broken;
            resync_ = true;
            resyncWhy_ = QStringLiteral("不是 Modbus TCP 帧（协议号或长度不对）");
            continue;
        }
        if (!frame) break;
        QString why;
        if (!awaited_) {
            why = QStringLiteral("网关发来的帧不应答任何请求");
        } else if (frame->transaction != awaited_->transaction) {
            why = QStringLiteral("网关应答的事务号 %1 不是请求的事务号 %2")
                      .arg(frame->transaction)
                      .arg(awaited_->transaction);
        } else if (frame->unit != awaited_->unit) {
            why = QStringLiteral("网关应答的单元号 %1 不是所问的站 %2")
                      .arg(frame->unit)
                      .arg(awaited_->unit);
        }
        if (why.isEmpty()) {
            pieces.push_back({true, frame->header, ToPdu(*frame), {}});
        } else {
            pieces.push_back({false, {}, frame->header + frame->pdu, why});
        }
    }
    return pieces;
}

std::optional<Stream::Piece> Stream::endWait() {
    if (stream_.isEmpty()) return std::nullopt;
    // Whatever its length field claims, the frame goes: its rest, should it come, is passed
    // over up to the header of the frame awaited next.
    const QString why =
        stream_.size() < kHeaderBytes
            ? QStringLiteral("网关的帧头没有在时限内收完，已舍弃")
            : QStringLiteral(
                  "网关的帧没有在时限内收完（长度字段说后面还有 %1 字节，只来了 %2），已舍弃")
                  .arg(quint8(stream_[4]) << 8 | quint8(stream_[5]))
                  .arg(stream_.size() - 6);
    Piece dropped{false, {}, stream_, why};
    stream_.clear();
    resync_ = true;
    resyncWhy_ = QStringLiteral("不完整的帧之后、所等的帧头之前的字节");
    return dropped;
}

}  // namespace Mbap
