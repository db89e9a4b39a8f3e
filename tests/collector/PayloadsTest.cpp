/*
 * Checks the JSON that Payloads builds for live values, stored records and the online or offline
 * state. The tests fill the input by hand, parse the resulting bytes back with Json() and compare
 * single fields, so the order of keys and the spacing do not matter.
 */
#include "Payloads.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Bytes that are no JSON object give an empty object, so the comparisons after it fail instead of
// crashing.
QJsonObject Json(const QByteArray& bytes) {
    return QJsonDocument::fromJson(bytes).object();
}

TEST(Payloads, LiveValuesCarryNumbersTimeWithItsOffsetAndWhatWasMissing) {
    LiveValues values;
    values.station = 21;
    values.time = QDateTime(QDate(2026, 12, 31), QTime(8, 0, 1, 250), QTimeZone(8 * 3600));
    values.asked = 20;
    // 40000 lies above 32767, the most a signed 16-bit number holds, so a narrower type on the way
    // would spoil the 400.0 expected below.
    const qint32 hundredths[] = {2500, 0, 40000, -25535, -2};
    for (int k = 0; k < 20; ++k) {
        values.hundredths[size_t(k)] = k < 5 ? hundredths[k] : k;
        // Marks the point as received. The next test sets none of these bits and gets all 20
        // points as missing.
        values.came.set(size_t(k));
    }
    const QJsonObject json = Json(Payloads::Live(QStringLiteral("hall1"), values));
    EXPECT_EQ(json["line"].toString(), "hall1");
    EXPECT_EQ(json["station"].toInt(), 21);
    // The offset of 8 * 3600 seconds appears as +08:00, and the milliseconds are kept.
    EXPECT_EQ(json["time"].toString(), "2026-12-31T08:00:01.250+08:00");
    const QJsonArray numbers = json["values"].toArray();
    ASSERT_EQ(numbers.size(), 20);
    EXPECT_DOUBLE_EQ(numbers[0].toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(numbers[1].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(numbers[2].toDouble(), 400.0);
    EXPECT_DOUBLE_EQ(numbers[3].toDouble(), -255.35);
    EXPECT_DOUBLE_EQ(numbers[4].toDouble(), -0.02);
    EXPECT_TRUE(json["missing"].toArray().isEmpty());
}

TEST(Payloads, ReadWithoutAReplyHasEveryPointMissingAndNull) {
    LiveValues values;
    values.station = 3;
    values.time = QDateTime::currentDateTime();
    values.asked = 20;
    const QJsonObject json = Json(Payloads::Live(QStringLiteral("l"), values));
    EXPECT_EQ(json["missing"].toArray().size(), 20);
    // Points count from 1 here, while the values array counts from 0: its index 19 is point 20.
    EXPECT_EQ(json["missing"].toArray()[0].toInt(), 1);
    EXPECT_TRUE(json["values"].toArray()[19].isNull());
}

TEST(Payloads, RecordCarriesItsOwnDateNumberAndItsValuesAsNumbers) {
    // 5B, 26-12-31 08:05, then point 1 = 09C4 (25.00), point 2 = FF38 (-2.00), point 3 = 30FF
    // (125.43, the largest positive), point 4 = 3100 (-529.92: a high byte above 30 is
    // negative), point 5 = FFFF (-0.01, no sensor), 15 zeros.
    QByteArray data = QByteArray::fromHex("5B 26 12 31 08 05 09C4 FF38 30FF 3100 FFFF");
    // Two bytes a point: 5 points above and 15 here make the 20 that FromData is told to expect.
    data += QByteArray(2 * 15, '\0');
    const Record record = *Record::FromData(17, data, 20);
    const QJsonObject json =
        Json(Payloads::Record(QStringLiteral("hall1"), 21, CollectedRecord{2, record}));
    EXPECT_EQ(json["format"].toInt(), 2);
    EXPECT_EQ(json["line"].toString(), "hall1");
    EXPECT_EQ(json["station"].toInt(), 21);
    EXPECT_EQ(json["series"].toInt(), 2);
    EXPECT_EQ(json["number"].toInt(), 17);
    EXPECT_EQ(json["date"].toString(), "2026-12-31 08:05");
    const QJsonArray values = json["values"].toArray();
    ASSERT_EQ(values.size(), 20);
    // From 3100 up, 65536 is taken off: 3100 is 12544, 12544 - 65536 = -52992, hence -529.92.
    const double expected[] = {25.0, -2.0, 125.43, -529.92, -0.01};
    for (int p = 0; p < 5; ++p) {
        ASSERT_TRUE(values[p].isDouble()) << p;
        EXPECT_DOUBLE_EQ(values[p].toDouble(), expected[p]) << p;
    }
    EXPECT_DOUBLE_EQ(values[19].toDouble(), 0.0);
    // Exactly the seven fields checked above; an added field fails here.
    EXPECT_EQ(json.size(), 7) << QJsonDocument(json).toJson().toStdString();
}

TEST(Payloads, WillSaysOfflineWithoutATime) {
    const QJsonObject will = Json(Payloads::Presence(false, QDateTime()));
    EXPECT_EQ(will["state"].toString(), "offline");
    EXPECT_FALSE(will.contains("time"));
    EXPECT_EQ(Json(Payloads::Presence(true, QDateTime::currentDateTime()))["state"].toString(),
              "online");
}

}  // namespace
