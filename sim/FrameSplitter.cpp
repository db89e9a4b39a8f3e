/*
 * Collects bytes until they make whole request frames. feed cuts off each frame whose length its
 * content tells; what remains waits for more bytes or for flushIfSilent, which the caller has to
 * call once silenceDeadline is reached. Both take their time from the caller, so they need the
 * same clock.
 */
#include "FrameSplitter.h"

#include <modbus/modbus.h>

namespace {

// No RTU frame is longer; a longer run without silence is noise.
constexpr int kMaxFrame = 256;

}  // namespace

bool FrameSplitter::HasKnownLength(int function) {
    return (function >= 1 && function <= MODBUS_FC_WRITE_SINGLE_REGISTER) ||
           function == MODBUS_FC_WRITE_MULTIPLE_COILS ||
           function == MODBUS_FC_WRITE_MULTIPLE_REGISTERS ||
           function == MODBUS_FC_MASK_WRITE_REGISTER ||
           function == MODBUS_FC_WRITE_AND_READ_REGISTERS;
}

int FrameSplitter::RequestLength(const QByteArray& head) {
    if (head.size() < 2) return 0;
    const int function = static_cast<std::uint8_t>(head[1]);
    const auto withCount = [&head](int countIndex, int fixed) {
        return head.size() > countIndex ? fixed + static_cast<std::uint8_t>(head[countIndex]) : 0;
    };
    // libmodbus reads function 0 like the single reads and writes.
    if (function <= MODBUS_FC_WRITE_SINGLE_REGISTER) return 8;
    switch (function) {
        case MODBUS_FC_WRITE_MULTIPLE_COILS:
        case MODBUS_FC_WRITE_MULTIPLE_REGISTERS:
            // Byte 6 is the byte count; the other 9 are station, function, address, quantity, the
            // count itself and the CRC. Writing two registers gives 9 + 4 = 13.
            return withCount(6, 9);
        case MODBUS_FC_MASK_WRITE_REGISTER:
            return 10;
        case MODBUS_FC_WRITE_AND_READ_REGISTERS:
            return withCount(10, 13);
        default:
            return 4;
    }
}

QList<QByteArray> FrameSplitter::feed(const QByteArray& bytes, qint64 nowMs) {
    QList<QByteArray> frames;
    if (bytes.isEmpty()) return frames;
    held_.append(bytes);
    lastByteMs_ = nowMs;
    while (held_.size() >= 2) {
        const int function = static_cast<std::uint8_t>(held_[1]);
        // An unknown function counts as length 0 here, not the 4 of RequestLength, so that its
        // data stays with it until the silence.
        const int length = HasKnownLength(function) ? RequestLength(held_) : 0;
        if (length == 0 || held_.size() < length) break;
        frames.append(held_.left(length));
        held_.remove(0, length);
    }
    // Reached only when no frame could be cut; the run leaves as one frame, which bounds the
    // buffer.
    if (held_.size() > kMaxFrame) {
        frames.append(held_);
        held_.clear();
    }
    return frames;
}

QByteArray FrameSplitter::flushIfSilent(qint64 nowMs) {
    if (held_.isEmpty() || nowMs - lastByteMs_ < silenceMs_) return {};
    QByteArray frame = held_;
    held_.clear();
    return frame;
}

qint64 FrameSplitter::silenceDeadline() const {
    return held_.isEmpty() ? -1 : lastByteMs_ + silenceMs_;
}
