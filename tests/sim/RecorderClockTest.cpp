// The recorder clock's BCD registers.

#include <RecorderClock.h>

#include <gtest/gtest.h>

namespace {

// A moment and the four registers it must become.
struct Encoding {
    QDateTime moment;
    RecorderClock::Registers registers;
};

// Each register packs two BCD bytes, so its hex digits read as the decimal number. Weekdays count
// from Sunday as 1, which makes Saturday 7. The century byte stays 20, so 2100 is written as 2000.
TEST(RecorderClockTest, EncodesMinuteSecondDayHourWeekdayMonthCenturyYear) {
    const Encoding cases[] = {
        // Saturday 26 December 2026, 14:05:09: 05 09 | 26 14 | 07 12 | 20 26.
        {QDateTime(QDate(2026, 12, 26), QTime(14, 5, 9)), {0x0509, 0x2614, 0x0712, 0x2026}},
        // Sunday 1 January 2023, midnight: weekday 1.
        {QDateTime(QDate(2023, 1, 1), QTime(0, 0, 0)), {0x0000, 0x0100, 0x0101, 0x2023}},
        // Monday 29 February 2100... is no leap day; Monday 1 March 2100 keeps year 00.
        {QDateTime(QDate(2100, 3, 1), QTime(23, 59, 59)), {0x5959, 0x0123, 0x0203, 0x2000}},
    };
    for (const Encoding& encoding : cases) {
        EXPECT_EQ(RecorderClock::Encode(encoding.moment), encoding.registers)
            << encoding.moment.toString(Qt::ISODate).toStdString();
    }
}

// The fields are checked together as well as one by one: 29 February passes with year 2024 and
// fails with 2026, though the day and month bytes are the same.
TEST(RecorderClockTest, DecodesOnlyDatesThatExist) {
    const std::pair<RecorderClock::Registers, bool> cases[] = {
        {{0x0509, 0x2614, 0x0712, 0x2026}, true},
        {{0x0000, 0x2900, 0x0502, 0x2024}, true},   // 29 February 2024
        {{0x0000, 0x2900, 0x0502, 0x2026}, false},  // 29 February 2026
        {{0x0000, 0x3100, 0x0504, 0x2026}, false},  // 31 April
        {{0x0000, 0x0100, 0x0001, 0x2026}, false},  // weekday 0
        {{0x0000, 0x0100, 0x0801, 0x2026}, false},  // weekday 8
        {{0x0000, 0x0000, 0x0101, 0x2026}, false},  // day 0
        {{0x00A0, 0x0100, 0x0101, 0x2026}, false},  // A0 is no BCD
    };
    for (const auto& [registers, valid] : cases) {
        EXPECT_EQ(RecorderClock::Decode(registers).has_value(), valid)
            << std::hex << registers[0] << ' ' << registers[1] << ' ' << registers[2] << ' '
            << registers[3];
    }
}

// The clock keeps the offset between the target and the system time given with it. The system time
// is passed in, so nothing has to wait: 61 s later, 14:05:09 has become 14:06:10.
TEST(RecorderClockTest, SetClockRunsOnWithTheSystemClock) {
    RecorderClock clock;
    const QDateTime system(QDate(2030, 6, 1), QTime(8, 0, 0));
    const QDateTime target(QDate(2026, 12, 26), QTime(14, 5, 9));
    clock.setTo(target, system);
    EXPECT_EQ(clock.now(system.addSecs(61)), target.addSecs(61));
}

}  // namespace
