#pragma once

#include <cstdint>

/// The Modbus function codes the recorder answers, as byte 1 of a request carries them.
namespace FunctionCode {

inline constexpr std::uint8_t kReadHoldingRegisters = 3;
inline constexpr std::uint8_t kReadInputRegisters = 4;
inline constexpr std::uint8_t kWriteCoil = 5;
inline constexpr std::uint8_t kWriteRegister = 6;
inline constexpr std::uint8_t kWriteRegisters = 16;
/// Set in an exception reply's function byte, over the function it refuses.
inline constexpr std::uint8_t kExceptionBit = 0x80;

/// Functions 3 and 4: the reply carries registers rather than an echo.
constexpr bool IsRead(std::uint8_t function) {
    return function == kReadHoldingRegisters || function == kReadInputRegisters;
}

/// Every function the recorder answers.
constexpr bool IsAnswered(std::uint8_t function) {
    return IsRead(function) || function == kWriteCoil || function == kWriteRegister ||
           function == kWriteRegisters;
}

}  // namespace FunctionCode
