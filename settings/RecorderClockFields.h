#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

/// The seven clock boxes txtTime(0) to txtTime(6): second, minute, hour, day of week
/// (Sunday = 1, hidden), day of month, month, year within the century.
inline constexpr int kClockBoxCount = 7;
using ClockTexts = std::array<std::optional<QString>, kClockBoxCount>;

/// A clock read's reply (function 3, 4 registers from 0075) as the boxes show it: each field
/// byte as hex digits without a leading zero, which for a BCD byte is its decimal value. A
/// reply whose function code is not 3 gives nothing; a box whose byte is missing gets nothing.
ClockTexts DecodeClockReply(const QByteArray& reply);

/// One register write of the clock: the register and its two BCD bytes.
struct ClockWrite {
    std::uint16_t reg;
    std::uint8_t high;
    std::uint8_t low;
    const char* part;  ///< which part of the clock, for the user
};

/// The recorder's clock setting for one moment of the computer's clock.
struct ClockSetting {
    std::array<QString, kClockBoxCount> texts;  ///< what the boxes show
    std::array<ClockWrite, 4> writes;           ///< in the order 0081, 0080, 007F, 007E
};

/// The setting for a moment, or nothing when its year lies outside 2000 to 2099, which the
/// year register's century byte 20 cannot hold.
std::optional<ClockSetting> ClockSettingFor(const QDateTime& moment);

/// The moment a clock write that starts at start commits, when it needs at least leadMs to get
/// there: the first whole second from start plus leadMs, so that the recorder's seconds
/// begin with the computer's.
QDateTime CommitMoment(const QDateTime& start, int leadMs);

/// Two decimal digits as one BCD byte: 26 gives hex 26.
std::uint8_t Bcd(int value);
