#pragma once

#include "Frames.h"
#include "ReplyCheck.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

/// What the traffic monitor says about the bytes of a reply: they are cut into frames by the
/// Modbus RTU length rules, and each piece gets a verdict.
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
    Unframed       ///< bytes that make no frame
};

struct Piece {
    Kind kind;
    QByteArray bytes;
    QString text;
};

/// The pieces of the bytes taken for a request, in order; a lone NoReply piece when empty.
/// checked is the engine's judgement of the bytes after the other stations' frames
/// (CheckReply): only a reply that passed is good; one that failed with a frame from the
/// station asked is a Mismatch.
std::vector<Piece> Judge(const QByteArray& request, const QByteArray& taken,
                         const CheckedReply& checked, FrameCheck check = FrameCheck::Crc);

/// Bytes found waiting before a request and dropped: their pieces judged against the request
/// before (a reply to it came after its time limit), each text saying it was dropped and,
/// when lateMs is known, how long after the limit it came.
std::vector<Piece> JudgeDropped(const QByteArray& previousRequest, const QByteArray& bytes,
                                std::optional<qint64> lateMs = std::nullopt,
                                FrameCheck check = FrameCheck::Crc);

/// The name of a Modbus exception code, such as "非法数据地址" for 2; empty for others.
QString ExceptionName(int code);

}  // namespace TrafficVerdict
