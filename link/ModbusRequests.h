#pragma once

#include "Frames.h"
#include "FunctionCode.h"

#include <QByteArray>

#include <cstdint>
#include <variant>
#include <vector>

/// The requests the recorder answers, one value type a kind. The transaction engine takes the
/// value and sends its head() (with the CRC behind it on an RTU line); frame() is the RTU
/// frame.

/// A read of count registers from start. The real-time page sends whichever function its box
/// names, so the code is a field here; the two kinds below fix it.
struct RegisterRead {
    std::uint8_t station = 0;
    std::uint8_t function = FunctionCode::kReadHoldingRegisters;
    std::uint16_t start = 0;
    std::uint16_t count = 0;

    /// station, function, start, count: six bytes.
    QByteArray head() const;
    RequestFrame frame() const;
    bool operator==(const RegisterRead&) const = default;
};

/// Function 3: the settings, the clock, the record count, the storage monitor.
struct ReadHoldingRegisters : RegisterRead {
    ReadHoldingRegisters(std::uint8_t station, std::uint16_t start, std::uint16_t count)
        : RegisterRead{station, FunctionCode::kReadHoldingRegisters, start, count} {}
};

/// Function 4: the stored records.
struct ReadInputRegisters : RegisterRead {
    ReadInputRegisters(std::uint8_t station, std::uint16_t start, std::uint16_t count)
        : RegisterRead{station, FunctionCode::kReadInputRegisters, start, count} {}
};

/// Function 6: register address := value.
struct WriteRegister {
    std::uint8_t station = 0;
    std::uint16_t address = 0;
    std::uint16_t value = 0;

    QByteArray head() const;
    RequestFrame frame() const;
    bool operator==(const WriteRegister&) const = default;
};

/// Function 5: the coil on (FF 00) or off (00 00).
struct WriteCoil {
    std::uint8_t station = 0;
    std::uint16_t address = 0;
    bool on = true;

    QByteArray head() const;
    RequestFrame frame() const;
    bool operator==(const WriteCoil&) const = default;
};

/// Function 16: data.size() / 2 registers from start, each high byte first.
struct WriteRegisters {
    std::uint8_t station = 0;
    std::uint16_t start = 0;
    QByteArray data;

    /// The write of these 16-bit values from start, in order.
    static WriteRegisters Of(std::uint8_t station, std::uint16_t start,
                             const std::vector<std::uint16_t>& values);

    /// Whole registers, 1 to 127 of them: the byte count 2N must fit its one byte.
    bool valid() const { return IsValidRegisterBlock(data); }
    int count() const { return int(data.size() / 2); }
    /// station, 10, start, N, 2N, data: 7 + 2N bytes; empty unless valid().
    QByteArray head() const;
    /// 9 + 2N bytes; empty unless valid().
    QByteArray frame() const;
    bool operator==(const WriteRegisters&) const = default;
};

/// Any request the engine takes: one of the kinds above.
using ModbusRequest = std::variant<RegisterRead, WriteRegister, WriteCoil, WriteRegisters>;

/// The head of the request: what it goes out as before its CRC. Empty for a function-16
/// write that is not whole registers of 1 to 127.
QByteArray HeadOf(const ModbusRequest& request);
/// The register or coil the request names: a read's or a block's first.
std::uint16_t AddressOf(const ModbusRequest& request);
