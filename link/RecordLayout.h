#pragma once

#include <cstdint>

/// Where the records lie in the recorder's input registers. Record n (counted from 1) of S
/// values is S + 3 registers (marker and date first) starting at register (n - 1) * (S + 3).
namespace RecordLayout {

/// The input registers a 16-bit address can reach.
inline constexpr int kRegisterSpace = 65536;
/// One function-4 reply carries at most 125 registers: its byte count is a single byte.
inline constexpr int kMaxRequestRegisters = 125;
/// Marker and year, month and day, hour and minute.
inline constexpr int kHeaderRegisters = 3;
inline constexpr int kMaxSensors = kMaxRequestRegisters - kHeaderRegisters;
inline constexpr std::uint8_t kRecordMarker = 0x5B;

constexpr int RecordRegisters(int sensors) {
    return sensors + kHeaderRegisters;
}

/// The highest record number whose registers all lie in the register space: 2849 for 20
/// sensors (record 2850 would start at 65527 and run past the end).
constexpr int MaxRecords(int sensors) {
    return kRegisterSpace / RecordRegisters(sensors);
}

/// The first register of record number.
constexpr int StartRegister(int number, int sensors) {
    return (number - 1) * RecordRegisters(sensors);
}

}  // namespace RecordLayout
