#include "Payloads.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

QJsonObject Json(const QByteArray& bytes) {
    return QJsonDocument::fromJson(bytes).object();
}

TEST(Payloads, LiveValuesCarryNumbersTimeWithItsOffsetAndWhatWasMissing) {
    LiveValues values;
    values.station = 21;
    values.time = QDateTime(QDate(2026, 12, 31), QTime(8, 0, 1, 250), QTimeZone(8 * 3600));
    values.asked = 20;
    const qint32 hundredths[] = {2500, 0, 40000, -25535, -2};
    for (int k = 0; k < 20; ++k) {
        values.hundredths[size_t(k)] = k < 5 ? hundredths[k] : k;
        values.came.set(size_t(k));
    }
    const QJsonObject json = Json(Payloads::Live(QStringLiteral("hall1"), values));
    EXPECT_EQ(json["line"].toString(), "hall1");
    EXPECT_EQ(json["station"].toInt(), 21);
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
    EXPECT_EQ(json["missing"].toArray()[0].toInt(), 1);
    EXPECT_TRUE(json["values"].toArray()[19].isNull());
}

TEST(Payloads, RecordCarriesItsOwnDateNumberAndTheValuesAsTheExportWritesThem) {
    // 5B, 26-12-31 08:05, then point 1 = 09C4 (25.00), point 2 = FF38 (-2.00), 18 zeros.
    QString piece = QStringLiteral(" 5B 26 12 31 08 05 09 C4 FF 38");
    for (int p = 2; p < 20; ++p)
        piece += QStringLiteral(" 00 00");
    const QJsonObject json =
        Json(Payloads::Record(QStringLiteral("hall1"), 21, CollectedRecord{2, 17, piece}));
    EXPECT_EQ(json["station"].toInt(), 21);
    EXPECT_EQ(json["series"].toInt(), 2);
    EXPECT_EQ(json["number"].toInt(), 17);
    EXPECT_EQ(json["date"].toString(), "2026-12-31 08:05");
    const QJsonArray values = json["values"].toArray();
    ASSERT_EQ(values.size(), 20);
    EXPECT_EQ(values[0].toString(), "25.00");
    EXPECT_EQ(values[1].toString(), "-02.00");
    EXPECT_EQ(values[19].toString(), "00.00");
}

TEST(Payloads, WillSaysOfflineWithoutATime) {
    const QJsonObject will = Json(Payloads::Presence(false, QDateTime()));
    EXPECT_EQ(will["state"].toString(), "offline");
    EXPECT_FALSE(will.contains("time"));
    EXPECT_EQ(Json(Payloads::Presence(true, QDateTime::currentDateTime()))["state"].toString(),
              "online");
}

}  // namespace
