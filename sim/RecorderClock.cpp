/*
 * Turns a date and time into the recorder's four BCD registers and back, and keeps the simulated
 * clock as an offset from the system clock. Decode checks digits, ranges and the date itself
 * before it gives a moment, so staged registers can be tested before the clock is set from them.
 */
#include "RecorderClock.h"

namespace {

std::optional<int> FromBcd(std::uint8_t byte) {
    const int high = byte >> 4;
    const int low = byte & 0x0F;
    if (high > 9 || low > 9) return std::nullopt;
    return high * 10 + low;
}

std::uint16_t Pair(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::uint16_t>(high << 8 | low);
}

}  // namespace

void RecorderClock::setTo(const QDateTime& target, const QDateTime& system) {
    // With the system at 12:00 and a target of 12:05 the offset is 300000 ms, which now adds to
    // each later system time.
    offsetMs_ = system.msecsTo(target);
}

RecorderClock::Registers RecorderClock::Encode(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Qt counts Monday as 1 and Sunday as 7; the recorder counts Sunday as 1.
    const int weekday = date.dayOfWeek() % 7 + 1;
    // Friday 17 May 2024, 09:30:15 gives 0x3015, 0x1709, 0x0605 and 0x2024.
    return {Pair(ToBcd(time.minute()), ToBcd(time.second())),
            Pair(ToBcd(date.day()), ToBcd(time.hour())), Pair(ToBcd(weekday), ToBcd(date.month())),
            Pair(0x20, ToBcd(date.year() % 100))};
}

std::optional<QDateTime> RecorderClock::Decode(const Registers& registers) {
    const auto minute = FromBcd(registers[0] >> 8);
    const auto second = FromBcd(registers[0] & 0xFF);
    const auto day = FromBcd(registers[1] >> 8);
    const auto hour = FromBcd(registers[1] & 0xFF);
    const auto weekday = FromBcd(registers[2] >> 8);
    const auto month = FromBcd(registers[2] & 0xFF);
    const auto year = FromBcd(registers[3] & 0xFF);
    if (!minute || !second || !day || !hour || !weekday || !month || !year) return std::nullopt;
    // Four registers of zero are valid BCD but stop here, at the century byte.
    if ((registers[3] >> 8) != 0x20) return std::nullopt;
    if (*weekday < 1 || *weekday > 7) return std::nullopt;
    // The weekday is only range-checked: the read side computes it from the date.
    const QDate date(2000 + *year, *month, *day);
    const QTime time(*hour, *minute, *second);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}
