#pragma once

#include "Frames.h"
#include "ModbusRequests.h"

#include <QByteArray>

#include <cstdint>

/// What the bytes taken for a request are to that request. The one judgement every read and
/// write makes before it lets a reply change a box, a file or a setting.
struct CheckedReply {
    enum class Kind {
        Registers,      ///< a whole read reply: data holds the registers asked for
        Echo,           ///< a whole write acknowledgement, the request's own fields
        Exception,      ///< the request's exception reply; exceptionCode holds its code
        NoReply,        ///< nothing came
        Short,          ///< the start of a reply; the rest did not come
        CrcWrong,       ///< a reply's length, but its CRC does not match
        OtherStation,   ///< it begins with another station's address
        OtherFunction,  ///< it answers another function
        WrongCount,     ///< a read reply with a byte count other than the one asked for
        WrongEcho,      ///< a write acknowledgement whose fields differ from the write
        ExtraBytes,     ///< a whole reply with more bytes after it
        NotARequest     ///< the request is none the recorder answers (not 3, 4, 5, 6, 16)
    };

    Kind kind = Kind::NoReply;
    /// Registers: the data bytes, two a register, high byte first.
    QByteArray data;
    int exceptionCode = 0;
    /// The bytes are one frame whose guard holds (GuardHolds), whatever they answer.
    bool intact = false;

    /// The request was answered: its registers, its echo or its exception.
    bool answered() const {
        return kind == Kind::Registers || kind == Kind::Echo || kind == Kind::Exception;
    }
    /// A whole frame with a good CRC from the station asked that still does not answer the
    /// request: the wrong count, the wrong echo, or bytes after the reply.
    bool mismatched() const {
        return kind == Kind::WrongCount || kind == Kind::WrongEcho || kind == Kind::ExtraBytes;
    }
    /// Register index of the data as a 16-bit value, high byte first; 0 beyond the data.
    std::uint16_t registerAt(int index) const;
};

/// Judges the reply against the request (a frame or its head: only its first six bytes are
/// read). A read must come from the station asked, with the function asked, the byte count
/// of the registers asked and a good CRC; a write must come back as its own first six bytes
/// with their CRC; an exception is five bytes with a good CRC. Nothing may follow. On a line
/// that guards its frames itself (check Line) the frames carry no CRC and are two bytes
/// shorter.
CheckedReply CheckReply(const QByteArray& request, const QByteArray& reply,
                        FrameCheck check = FrameCheck::Crc);

/// The same judgement against the request value it was sent for.
CheckedReply CheckReply(const ModbusRequest& request, const QByteArray& reply,
                        FrameCheck check = FrameCheck::Crc);

/// True when a whole reply to one request would pass CheckReply for the other too: the same
/// station, function and count of a read, the same first six bytes of a write.
bool RepliesAlike(const QByteArray& request, const QByteArray& other);

/// True when the reply is the write's own acknowledgement (CheckReply gives an Echo).
bool Acknowledges(const QByteArray& write, const QByteArray& reply);
bool Acknowledges(const ModbusRequest& write, const QByteArray& reply);

/// The value a register read from the recorder stands for (hundredths for a live value): 65535
/// (no sensor) is 0, and above 40000 the value is negative (v - 65536), so 40001 to 65534
/// become -25535 to -2.
int RegisterValue(std::uint16_t raw);
