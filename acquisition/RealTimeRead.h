#pragma once

#include "ModbusRequests.h"
#include "TransactionEngine.h"

#include <QByteArray>

#include <cstdint>

/// The five bytes ReadModule puts into the real-time request.
struct RealTimeRequest {
    std::uint8_t D1 = 0;  ///< frame byte 0: device address
    std::uint8_t d2 = 0;  ///< frame byte 1: function code
    std::uint8_t d3 = 0;  ///< frame byte 3: start register low byte (txtStartID less 1)
    std::uint8_t d4 = 0;  ///< frame byte 5: count low byte
    std::uint8_t d5 = 0;  ///< frame byte 2: start register high byte, always 0
    bool operator==(const RealTimeRequest&) const = default;

    /// The read the bytes ask for, laid out as D1, d2, d5, d3, 0, d4.
    RegisterRead read() const { return {D1, d2, std::uint16_t(d5 << 8 | d3), d4}; }
};

/// The real-time read's cycle: indicator variant, 200 ms to imgConnected, 300 ms more.
TransactionSpec RealTimeSpec();

/// ReadModule: one real-time read through the engine, its reply checked. Call it from a
/// command or a tick; the reply is for DoData.
RequestOutcome ReadModule(TransactionEngine& engine, const RealTimeRequest& request);
