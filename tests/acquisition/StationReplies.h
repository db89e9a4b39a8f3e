#pragma once

#include "FakeSerialPort.h"
#include "Frames.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <vector>

/// Station s answers a read of n registers with register k holding s * 100 + k, so a test
/// sees which device answered; with fewer `registers` than asked, the reply is short.
inline std::vector<FakeSerialPort::Arrival> StationReply(const QByteArray& frame,
                                                         int registers = 255) {
    const int station = std::uint8_t(frame[0]);
    const int count = std::min<int>(std::uint8_t(frame[5]), registers);
    QByteArray head;
    head.append(frame[0]).append(frame[1]).append(char(2 * count));
    for (int k = 0; k < count; ++k) {
        const int value = station * 100 + k;
        head.append(char(value >> 8)).append(char(value & 0xFF));
    }
    return {{40, WithCrc(head)}};
}
