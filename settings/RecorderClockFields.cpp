/*
 * Translates between the recorder's BCD clock bytes and the seven box texts, without state or I/O.
 * Reading goes from a reply's bytes to texts; setting goes from a moment to texts and four
 * register writes. Both directions index the boxes alike, from the second at 0 to the year at 6.
 */
#include "RecorderClockFields.h"

#include "FunctionCode.h"
#include "RecorderMap.h"
#include "SettingsTexts.h"

namespace {

// The reply byte each box shows: 02 03 08 | mm ss | DD hh | ww MM | 20 YY.
constexpr std::array<int, kClockBoxCount> kReplyByte{4, 3, 6, 7, 5, 8, 10};

}  // namespace

std::uint8_t Bcd(int value) {
    // Only the last two digits count: 126 gives the same byte as 26.
    return std::uint8_t((value / 10 % 10) << 4 | value % 10);
}

ClockTexts DecodeClockReply(const QByteArray& reply) {
    ClockTexts texts;
    // The size test comes first because reply[1] is read right after it. A Modbus exception reply
    // has the top bit of its function code set, so it fails here too and leaves every text unset.
    if (reply.size() < 2 || std::uint8_t(reply[1]) != FunctionCode::kReadHoldingRegisters) {
        return texts;
    }
    for (int box = 0; box < kClockBoxCount; ++box) {
        const int at = kReplyByte[std::size_t(box)];
        if (at < reply.size())
            texts[std::size_t(box)] = QString::number(std::uint8_t(reply[at]), 16).toUpper();
    }
    return texts;
}

QDateTime CommitMoment(const QDateTime& start, int leadMs) {
    const QDateTime earliest = start.addMSecs(leadMs);
    // From 10:00:00.300 with a lead of 500 ms, earliest is 10:00:00.800, and 200 ms more give
    // 10:00:01.000.
    const int intoSecond = earliest.time().msec();
    return intoSecond == 0 ? earliest : earliest.addMSecs(1000 - intoSecond);
}

std::optional<ClockSetting> ClockSettingFor(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    if (date.year() < 2000 || date.year() > 2099) return std::nullopt;
    // Qt counts Monday as 1 and Sunday as 7; the recorder counts Sunday as 1.
    const int weekday = date.dayOfWeek() % 7 + 1;
    const std::array<int, kClockBoxCount> fields{time.second(),     time.minute(), time.hour(),
                                                 weekday,           date.day(),    date.month(),
                                                 date.year() - 2000};
    ClockSetting setting;
    for (int box = 0; box < kClockBoxCount; ++box) {
        setting.texts[std::size_t(box)] = QString::number(fields[std::size_t(box)]);
    }
    using namespace RecorderMap;
    // The weekday shares the month's register and the day shares the hour's. The seconds go last.
    setting.writes = {
        ClockWrite{kClockSetYear, 0x20, Bcd(fields[6]), QT_TRANSLATE_NOOP("Settings", "年")},
        ClockWrite{kClockSetMonth, Bcd(fields[3]), Bcd(fields[5]),
                   QT_TRANSLATE_NOOP("Settings", "月")},
        ClockWrite{kClockSetHour, Bcd(fields[4]), Bcd(fields[2]),
                   QT_TRANSLATE_NOOP("Settings", "日、时")},
        ClockWrite{kClockSetSecond, Bcd(fields[1]), Bcd(fields[0]),
                   QT_TRANSLATE_NOOP("Settings", "分、秒")},
    };
    return setting;
}
