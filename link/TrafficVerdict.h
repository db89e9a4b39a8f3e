#pragma once

#include "Frames.h"
#include "LineRefusal.h"
#include "ReplyCheck.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

/// What the traffic monitor says about the bytes of a reply: they are cut into frames by the
/// Modbus length rules, and each piece gets a verdict, a kind with the numbers its words need
/// (the words are VerdictText's, at the edge).
namespace TrafficVerdict {

enum class Kind {
    Good,          ///< the whole reply to the request, CRC right
    Exception,     ///< the request's exception reply, CRC right
    CrcWrong,      ///< the reply's length, but the CRC does not match
    Short,         ///< the start of the reply; the rest did not come in time
    NoReply,       ///< nothing came
    OtherStation,  ///< a whole frame from another station, or for another request
    Late,          ///< a reply to the request before, that came after its time limit
    Mismatch,      ///< a frame from the station asked that does not answer the request
    Unframed,      ///< bytes that make no frame
    Refused        ///< bytes the line itself refused (a gateway's frame for no request of ours)
};

/// One piece's verdict.
struct Verdict {
    Kind kind = Kind::NoReply;
    bool dropped = false;  ///< found waiting before a request went out, and dropped
    bool unasked = false;  ///< dropped when no request had gone out before it
    qint64 lateMs = -1;    ///< Late: how long after its request's limit it came; -1: not known
    int station = 0;       ///< OtherStation: the station whose frame it is
    /// OtherStation: the station asked; -1 when no request is known.
    int askedStation = -1;
    int function = 0;       ///< OtherStation: the function the frame answers
    int exceptionCode = 0;  ///< Exception: its code
    int have = 0;           ///< Short: the bytes that came
    int length = 0;         ///< Short: the length of the whole frame
    /// Mismatch: why the reads refuse the reply.
    CheckedReply::Kind refusal = CheckedReply::Kind::NoReply;
    int byteCount = -1;  ///< Mismatch by its count: the reply's byte count; -1 otherwise
    int askedBytes = 0;  ///< Mismatch by its count: the bytes asked for
    LineRefusal why;     ///< Refused: why the line refused the bytes
};

struct Piece : Verdict {
    QByteArray bytes;
};

/// Where a piece lies in the bytes it was cut from.
struct Span {
    qsizetype at = 0;
    qsizetype size = 0;
};

/// The pieces of Judge or JudgeDropped one at a time, each as its verdict and where it lies,
/// with no copy of the bytes: the traffic log cuts a reply while its transaction waits for
/// it. The request and the bytes must outlive it.
class Cutter {
public:
    /// The bytes taken for a request, as Judge cuts them.
    static Cutter Taken(const QByteArray& request, const QByteArray& taken,
                        const CheckedReply& checked, FrameCheck check = FrameCheck::Crc);
    /// Bytes dropped before a request, as JudgeDropped cuts them.
    static Cutter Dropped(const QByteArray& previousRequest, const QByteArray& bytes,
                          std::optional<qint64> lateMs = std::nullopt,
                          FrameCheck check = FrameCheck::Crc);

    /// The next piece; false once every byte is in one.
    bool next(Verdict& verdict, Span& span);

private:
    Cutter(const QByteArray& request, const QByteArray& bytes, FrameCheck check)
        : request_(request), bytes_(bytes), check_(check) {}
    void cut(Verdict& verdict, Span& span);

    const QByteArray& request_;
    const QByteArray& bytes_;
    FrameCheck check_;
    bool dropped_ = false;
    bool answered_ = true;  ///< taken: the engine's judgement passed the reply
    CheckedReply::Kind refusal_ = CheckedReply::Kind::NoReply;
    qint64 lateMs_ = -1;
    qsizetype at_ = 0;
    bool done_ = false;
};

/// The pieces of the bytes taken for a request, in order; a lone NoReply piece when empty.
/// checked is the engine's judgement of the bytes after the other stations' frames
/// (CheckReply): only a reply that passed is good; one that failed with a frame from the
/// station asked is a Mismatch.
std::vector<Piece> Judge(const QByteArray& request, const QByteArray& taken,
                         const CheckedReply& checked, FrameCheck check = FrameCheck::Crc);

/// Bytes found waiting before a request and dropped: their pieces judged against the request
/// before (a reply to it came after its time limit), each marked dropped with, when lateMs is
/// known, how long after the limit it came.
std::vector<Piece> JudgeDropped(const QByteArray& previousRequest, const QByteArray& bytes,
                                std::optional<qint64> lateMs = std::nullopt,
                                FrameCheck check = FrameCheck::Crc);

}  // namespace TrafficVerdict
