#pragma once

#include <QDateTime>

#include <array>
#include <cstdint>
#include <optional>

/// The recorder's clock: the system clock plus the offset last set, read and set as four
/// registers of BCD bytes (minute:second, day:hour, weekday:month, 0x20:year).
class RecorderClock {
public:
    using Registers = std::array<std::uint16_t, 4>;

    /// The clock's present for the given system time.
    QDateTime now(const QDateTime& system) const { return system.addMSecs(offsetMs_); }
    /// Sets the clock so that it shows target at the given system time.
    void setTo(const QDateTime& target, const QDateTime& system);

    /// The four registers for a moment (weekday 1 = Sunday ... 7 = Saturday).
    static Registers Encode(const QDateTime& moment);
    /// The moment four set registers name; nothing when a byte is no BCD, the century byte
    /// is not 0x20, a field is out of range or the date does not exist.
    static std::optional<QDateTime> Decode(const Registers& registers);

    /// Two decimal digits as one BCD byte: 45 gives 0x45.
    static std::uint8_t ToBcd(int value) {
        return static_cast<std::uint8_t>(((value / 10) % 10) << 4 | (value % 10));
    }

private:
    qint64 offsetMs_ = 0;
};
