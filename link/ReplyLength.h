#pragma once

#include "Frames.h"

#include <QByteArray>

/// The Modbus length rules of a reply, for ending a transaction as soon as the whole reply is
/// in rather than after a fixed wait. The lengths are those of RTU frames with their CRC, less
/// its two bytes on a line that guards its frames itself.
namespace ReplyLength {

/// Not yet known: more bytes must come before the length can be told.
inline constexpr int kNotYet = 0;
/// A function whose reply length these rules do not know.
inline constexpr int kUnknown = -1;

/// The whole length of the frame that begins with these bytes, read from its own function
/// code: 5 for an exception (function with the high bit set), 5 + byte count for functions
/// 3 and 4, 8 for 5, 6 and 16.
int FrameLength(const QByteArray& bytes, FrameCheck check = FrameCheck::Crc);

/// True when the bytes begin with a whole reply to the request: its station, its function
/// (or that function's exception), the length the rules give, and its guard holding.
bool StartsWithWholeReply(const QByteArray& request, const QByteArray& bytes,
                          FrameCheck check = FrameCheck::Crc);

/// The length of a whole frame whose guard holds at the start of the bytes that does not
/// answer the request (another station or another function); 0 when there is none.
int ForeignFrameLength(const QByteArray& request, const QByteArray& bytes,
                       FrameCheck check = FrameCheck::Crc);

/// The bytes without the whole frames of other stations or requests at their front.
QByteArray WithoutForeignFrames(const QByteArray& request, QByteArray bytes,
                                FrameCheck check = FrameCheck::Crc);

/// Milliseconds of 3.5 characters of 10 bits at the rate, rounded up: the silence that
/// must lie between a reply and the next request.
int QuietMs(qint32 baudRate);

}  // namespace ReplyLength
