/*
 * Feeds a hand-built reply frame through the decoding of live values and checks the one CSV line
 * that comes out, so decoding and formatting are tested together.
 */
#include "Frames.h"
#include "LiveValuesRead.h"
#include "OutcomeOf.h"
#include "ReadCommand.h"

#include <gtest/gtest.h>

namespace {

TEST(LiveValuesCsv, TimeStationAndTwentyValuesInThePagesFormat) {
    // 15 03 28: station 21, 40 data bytes; registers 09C4 (2500), FFFF (no sensor),
    // 9C41 (40001, negative), FFFE (-2), then 16 registers of 0101 (257).
    QByteArray reply = QByteArray::fromHex("15032809C4FFFF9C41FFFE");
    for (int i = 0; i < 16; ++i)
        reply += QByteArray::fromHex("0101");
    // The checksum covers the bytes before it, so it goes on after the last register.
    reply = WithCrc(reply);
    const QDateTime time(QDate(2026, 12, 26), QTime(14, 5, 9));
    // 9C41 is 40001 - 65536 = -25535 hundredths, hence -255.35.
    QString expected = QStringLiteral("2026-12-26 14:05:09,21,25.00,00.00,-255.35,-00.02");
    for (int i = 0; i < 16; ++i)
        expected += QStringLiteral(",02.57");
    const RealTimeRequest read{21, 3, 0, 20, 0};
    const RequestOutcome outcome = OutcomeOf(read.read(), reply);
    EXPECT_EQ(ReadCommand::CsvLine(TakeLiveValues(read, 20, outcome, time, kRecorder20).values),
              expected + QLatin1Char('\n'));
}

}  // namespace
