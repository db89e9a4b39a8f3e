// A recorder with another number of points is one more RecorderModel: the live decode, the
// record layout and decode, the record text's parse, the text export read back, the workbook's
// columns and the alarm evaluation take it as they take the 20-point one, with no constant of
// the tree changed.
#include "AlarmEvaluator.h"
#include "Frames.h"
#include "Hex.h"
#include "LimitsFile.h"
#include "LiveValuesRead.h"
#include "OutcomeOf.h"
#include "RecordParse.h"
#include "RecordRequests.h"
#include "RecordTextSource.h"
#include "RecorderModel.h"
#include "TextExport.h"
#include "TextExportRead.h"
#include "WorkbookExport.h"

#include <gtest/gtest.h>

namespace {

// A recorder of 32 points whose per-point blocks lie on from 0x18 without gaps.
constexpr RecorderModel kRecorder32{.points = 32,
                                    .liveValues = 0x0000,
                                    .sensorTypes = 0x0018,
                                    .deviceAddresses = 0x0038,
                                    .registerStarts = 0x0058,
                                    .multipliers = 0x0078,
                                    .dataLengths = 0x0099,
                                    .polledDevices = 0x0098};

// The raw value of point p (from 0) of record n: 25.00 + n + p/100, point 32 negative.
std::uint16_t RawValue(int n, int p) {
    return p == 31 ? std::uint16_t(0x3100 + n) : std::uint16_t(2500 + 100 * n + p);
}

// The high byte 5B of point 21 stands where a record of 20 points would have its next marker.
constexpr std::uint16_t kMarkerLike = 0x5B00;

// Record n of 32 points, dated 2026-12-05 09:3n.
Record RecordOf32(int n) {
    QByteArray data = Hex("5B2612050930");
    data[5] = char(0x30 + n);
    for (int p = 0; p < 32; ++p) {
        const std::uint16_t raw = p == 20 ? kMarkerLike : RawValue(n, p);
        data.append(char(raw >> 8)).append(char(raw & 0xFF));
    }
    return *Record::FromData(n, data, 32);
}

QString TextOf(const std::vector<Record>& records) {
    QString text;
    for (const Record& record : records)
        text += RecordPiece(record);
    return text;
}

TEST(OtherRecorderModel, SizesItsRecordsAndTheirMemory) {
    EXPECT_EQ(kRecorder32.recordRegisters(), 35);
    EXPECT_EQ(kRecorder32.recordBytes(), 70);
    // 1872 records of 35 registers end at 65519; record 1873 would run past 65535.
    EXPECT_EQ(kRecorder32.maxRecords(), 1872);
    EXPECT_EQ(kRecorder32.parameterBoxes(), 161);
    EXPECT_EQ(kRecorder32.parameterRegister(127), 0x0097);  // multiplier of point 32
    EXPECT_EQ(kRecorder32.parameterRegister(128), 0x0098);  // the polled devices
    EXPECT_EQ(kRecorder32.parameterRegister(160), 0x00B8);  // data length of point 32
    // 02 04 00 46 00 23: station 2, record 3 = 35 input registers from 70.
    EXPECT_EQ(
        RecordRequests::RecordRequest(2, std::uint16_t(kRecorder32.recordStart(3)), 32).head(),
        Hex("020400460023"));
}

TEST(OtherRecorderModel, DecodesEveryPointOfALiveRead) {
    // 02 03 40 + 32 registers: point k (from 0) holds 1000 + k, point 32 holds 40010.
    QByteArray reply = Hex("020340");
    for (int k = 0; k < 32; ++k) {
        const int raw = k == 31 ? 40010 : 1000 + k;
        reply.append(char(raw >> 8)).append(char(raw & 0xFF));
    }
    reply = WithCrc(reply);
    const RealTimeRequest request{2, 3, 0, 32};
    const RequestOutcome outcome = OutcomeOf(request.read(), reply);
    const LiveValues values =
        TakeLiveValues(request, 32, outcome, QDateTime::currentDateTime(), kRecorder32).values;
    EXPECT_EQ(values.points, 32);
    EXPECT_TRUE(values.allCame());
    EXPECT_EQ(values.hundredths[30], 1030);
    EXPECT_EQ(values.hundredths[31], 40010 - 65536);
    // The 20-point recorder takes its own points of the same reply.
    const LiveValues twenty =
        TakeLiveValues(request, 32, outcome, QDateTime::currentDateTime(), kRecorder20).values;
    EXPECT_EQ(twenty.asked, 20);
    EXPECT_FALSE(twenty.has(20));
}

TEST(OtherRecorderModel, ParsesItsRecordTextAndItsTextExport) {
    const std::vector<Record> records{RecordOf32(1), RecordOf32(2), RecordOf32(3)};
    const QString text = TextOf(records);
    const RecordParse parse = ParseRecordText(text, 0, kRecorder32);
    ASSERT_EQ(parse.ExportRecordCount, 3);
    ASSERT_EQ(parse.records.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const ParsedRecord& parsed = parse.records[size_t(i)];
        EXPECT_TRUE(parsed.complete);
        ASSERT_EQ(parsed.hundredths.size(), 32u);
        EXPECT_EQ(parsed.hundredths[31], StoredHundredths(RawValue(i + 1, 31)));
        EXPECT_EQ(parsed.hundredths[20], StoredHundredths(kMarkerLike));
    }
    // The records themselves give the same parse as their text.
    const RecordParse made = ParseRecordSource(RecordTextSource(text, &records), 0, kRecorder32);
    EXPECT_TRUE(made.fromRecords);
    EXPECT_EQ(TextExportFile(made), TextExportFile(parse));

    // The text export holds 32 values a line and reads back into the same records.
    const TextExportContent read = ReadTextExport(TextExportFile(parse), 32, kRecorder32);
    EXPECT_TRUE(read.faults.empty());
    ASSERT_EQ(read.records.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read.records[size_t(i)].record, records[size_t(i)]) << i;
    // The 20-point recorder's reader refuses a line of 32 values, saying how many belong.
    const TextExportContent other = ReadTextExport(TextExportFile(parse), 2, kRecorder20);
    ASSERT_EQ(other.faults.size(), 3u);
    EXPECT_EQ(other.faults[0].what, TextExportFault::What::WrongFieldCount);
    EXPECT_EQ(other.faults[0].most, 20);
}

TEST(OtherRecorderModel, GivesTheWorkbookAColumnAPoint) {
    const std::vector<Record> records{RecordOf32(1), RecordOf32(2)};
    const Workbook book = RecordWorkbook(ParseRecords(records, 0, kRecorder32));
    const Worksheet& sheet = book.sheet();
    const auto text = [&](int row, int column) {
        const std::optional<Cell> cell = sheet.cell(row, column);
        return cell ? cell->text : QString();
    };
    EXPECT_EQ(text(2, 2), QStringLiteral("1#传感器"));
    EXPECT_EQ(text(2, 33), QStringLiteral("32#传感器"));
    EXPECT_FALSE(sheet.cell(2, 34).has_value());
    const std::optional<Cell> last = sheet.cell(4, 33);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->kind, Cell::Kind::Number);
    EXPECT_DOUBLE_EQ(last->number, StoredHundredths(RawValue(2, 31)) / 100.0);
}

TEST(OtherRecorderModel, WatchesItsLastPointAgainstItsLimits) {
    // Point 32 of station 2 above 30.00 raises at once; the 20-point recorder has no point 32.
    const QByteArray file = R"({"format": "recorder-companion limits", "version": 1,
        "stations": [{"station": 2, "commsAfter": null,
                      "points": {"32": {"high": 30, "hysteresis": 0, "delay": 1}}}]})";
    const auto refused = LimitsFile::Parse(file, kRecorder20);
    ASSERT_TRUE(std::holds_alternative<LimitsProblems>(refused));
    EXPECT_EQ(std::get<LimitsProblems>(refused).front().kind, LimitsProblem::Kind::UnknownPoint);
    const auto parsed = LimitsFile::Parse(file, kRecorder32);
    ASSERT_TRUE(std::holds_alternative<AlarmLimits>(parsed));
    const AlarmLimits& limits = std::get<AlarmLimits>(parsed);
    ASSERT_TRUE(limits.station(2)->watches(32));
    const auto again = LimitsFile::Parse(LimitsFile::Text(limits), kRecorder32);
    ASSERT_TRUE(std::holds_alternative<AlarmLimits>(again));
    EXPECT_EQ(std::get<AlarmLimits>(again), limits);

    AlarmEvaluator evaluator(limits);
    LiveValues values;
    values.station = 2;
    values.time = QDateTime(QDate(2026, 12, 5), QTime(9, 30));
    values.points = 32;
    values.asked = 32;
    for (int k = 0; k < 32; ++k)
        values.came.set(size_t(k));
    values.hundredths[31] = 3100;
    const AlarmOutcome live = evaluator.evaluate(values);
    ASSERT_EQ(live.events.size(), 1u);
    EXPECT_EQ(live.events[0].alarm.point, 32);
    EXPECT_EQ(live.events[0].alarm.limit, AlarmLimit::High);

    // A stored record of 32 points back inside clears it.
    Record record = RecordOf32(1);
    record.values[31] = 2900;
    const AlarmOutcome stored = evaluator.evaluate(2, record);
    ASSERT_EQ(stored.events.size(), 1u);
    EXPECT_EQ(stored.events[0].kind, AlarmEvent::Kind::Cleared);
}

}  // namespace
