#include "Record.h"

#include "Hex.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Data bytes of a reply to the record read: 5B, 26-12-05 09:30, then 20 values.
// Point 1 00 7B (1.23), point 2 FF 38 (high byte above 30: -2.00), point 3 30 FF (125.43 is
// the largest positive, 30 39), the rest 00 00.
QByteArray TwentyPointData() {
    QByteArray data = Hex("5B 26 12 05 09 30 00 7B FF 38 30 39");
    data += QByteArray(2 * 17, '\0');
    return data;
}

TEST(RecordValue, DecodesNumberDateAndRawValuesFromTheDataBytes) {
    const std::optional<Record> record = Record::FromData(7, TwentyPointData(), 20);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->number, 7);
    EXPECT_EQ(record->dateText(), QStringLiteral("2026-12-05 09:30"));
    EXPECT_EQ(record->dateTime(), QDateTime(QDate(2026, 12, 5), QTime(9, 30)));
    ASSERT_EQ(record->values.size(), 20u);
    EXPECT_EQ(record->values[0], 0x007B);
    EXPECT_EQ(record->hundredths(0), 123);
    EXPECT_EQ(record->hundredths(1), 0xFF38 - 65536);
    EXPECT_EQ(record->hundredths(2), 12345);
    EXPECT_EQ(record->hundredths(19), 0);
}

struct StoredSign {
    const char* name;
    std::uint16_t raw;
    qint64 hundredths;
};

class StoredSignRule : public ::testing::TestWithParam<StoredSign> {};

TEST_P(StoredSignRule, NegativeOnlyAboveHighByteThirty) {
    EXPECT_EQ(StoredHundredths(GetParam().raw), GetParam().hundredths);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredSignRule,
                         ::testing::Values(StoredSign{"Zero", 0x0000, 0},
                                           StoredSign{"HighThirty", 0x30FF, 0x30FF},
                                           StoredSign{"HighThirtyOne", 0x3100, 0x3100 - 65536},
                                           StoredSign{"MissingSensor", 0xFFFF, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadData {
    const char* name;
    QByteArray data;
};

class RecordFromBadData : public ::testing::TestWithParam<BadData> {};

TEST_P(RecordFromBadData, GivesNothing) {
    EXPECT_FALSE(Record::FromData(1, GetParam().data, 20));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFromBadData,
    ::testing::Values(BadData{"Empty", {}}, BadData{"OneByteShort", TwentyPointData().chopped(1)},
                      BadData{"NoMarker", Hex("5C") + TwentyPointData().mid(1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordValue, DateThatIsNoBcdKeepsItsTextButHasNoTime) {
    // 1A is no decimal month: the text keeps the digits as the exports write them.
    QByteArray data = TwentyPointData();
    data[2] = char(0x1A);
    const std::optional<Record> record = Record::FromData(1, data, 20);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->dateText(), QStringLiteral("2026-1A-05 09:30"));
    EXPECT_FALSE(record->dateTime().isValid());
}

TEST(RecordValue, GivesBackTheBytesItCameInAndItsDateAsUtc) {
    const QByteArray data = TwentyPointData();
    const std::optional<Record> record = Record::FromData(3, data, 20);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->data(), data);
    EXPECT_EQ(record->dateMs(),
              QDateTime(QDate(2026, 12, 5), QTime(9, 30), QTimeZone::utc()).toMSecsSinceEpoch());
    // Hour 24, minute 60 and month 1A are no time of a record.
    for (const auto& [byte, value] : {std::pair{4, 0x24}, {5, 0x60}, {2, 0x1A}}) {
        QByteArray bad = data;
        bad[byte] = char(value);
        EXPECT_FALSE(Record::FromData(3, bad, 20)->dateMs()) << byte;
    }
}

// Every raw value a record can hold stands for one value in hundredths, and back.
TEST(StoredSignRule, StoredRawUndoesItForEveryRawValue) {
    for (int raw = 0; raw <= 0xFFFF; ++raw)
        ASSERT_EQ(StoredRaw(StoredHundredths(std::uint16_t(raw))), std::uint16_t(raw)) << raw;
    EXPECT_FALSE(StoredRaw(12544));
    EXPECT_FALSE(StoredRaw(-52993));
    // A high field read from text by hand may exceed a byte: the rule holds all the same.
    EXPECT_EQ(StoredHundredths(0x30, 0xFF), 12543);
    EXPECT_EQ(StoredHundredths(0x1234, 0x00), 0x1234 * 256 - 65536);
}

struct Formatted {
    qint64 hundredths;
    const char* text;
};

TEST(FormatHundredths, HasTwoIntegerDigitsAtLeastAndTwoDecimals) {
    for (const Formatted& c :
         {Formatted{0, "00.00"}, Formatted{250, "02.50"}, Formatted{-200, "-02.00"},
          Formatted{-1, "-00.01"}, Formatted{12345, "123.45"}, Formatted{-52992, "-529.92"}})
        EXPECT_EQ(FormatHundredths(c.hundredths).toStdString(), c.text);
}

}  // namespace
