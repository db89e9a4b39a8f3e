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
    // 15 03 28 ...: station 21, function 3, 40 bytes: 20 registers, then the CRC.
    QByteArray reply = QByteArray::fromHex("150328");
    const std::uint16_t raws[] = {2500, 0xFFFF, 40000, 40001, 65534};
    for (int k = 0; k < 20; ++k) {
        const std::uint16_t raw = k < 5 ? raws[k] : std::uint16_t(k);
        reply.append(char(raw >> 8));
        reply.append(char(raw & 0xFF));
    }
    reply.append("\x00\x00", 2);
    const QDateTime time(QDate(2026, 12, 31), QTime(8, 0, 1, 250), QTimeZone(8 * 3600));
    const LiveValues values = Payloads::FromReply(21, time, reply, 20);
    EXPECT_EQ(values.came.count(), 20u);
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

TEST(Payloads, NoReplyLeavesEveryPointMissingAndNull) {
    const LiveValues values = Payloads::FromReply(3, QDateTime::currentDateTime(), {}, 20);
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
