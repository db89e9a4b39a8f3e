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
            resyncWhy_ = {LineRefusal::Kind::NotMbap};
            continue;
        }
        if (!frame) break;
        using Kind = LineRefusal::Kind;
        std::optional<LineRefusal> why;
        if (!awaited_) {
            why = LineRefusal{Kind::Unasked};
        } else if (frame->transaction != awaited_->transaction) {
            why = LineRefusal{Kind::OtherTransaction, frame->transaction, awaited_->transaction};
        } else if (frame->unit != awaited_->unit) {
            why = LineRefusal{Kind::OtherUnit, frame->unit, awaited_->unit};
        }
        if (!why) {
            pieces.push_back({true, frame->header, ToPdu(*frame), {}});
        } else {
            pieces.push_back({false, {}, frame->header + frame->pdu, *why});
        }
    }
    return pieces;
}

std::optional<Stream::Piece> Stream::endWait() {
    if (stream_.isEmpty()) return std::nullopt;
    // Whatever its length field claims, the frame goes: its rest, should it come, is passed
    // over up to the header of the frame awaited next.
    LineRefusal why{LineRefusal::Kind::HeaderCut};
    if (stream_.size() >= kHeaderBytes) {
        why.kind = LineRefusal::Kind::FrameCut;
        why.claimed = quint8(stream_[4]) << 8 | quint8(stream_[5]);
        why.came = int(stream_.size() - 6);
    }
    Piece dropped{false, {}, stream_, why};
    stream_.clear();
    resync_ = true;
    resyncWhy_ = {LineRefusal::Kind::BeforeHeader};
    return dropped;
}

}  // namespace Mbap
