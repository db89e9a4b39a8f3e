#include "EngineOn.h"
#include "FakeRecorder.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "Hex.h"
#include "InstrumentOperations.h"
#include "LinkStatus.h"
#include "RecorderMap.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Kind = CheckedReply::Kind;
using Outcome = ClockWriteReport::Outcome;

class InstrumentOperations : public ::testing::Test, public EngineOnAFakePort {
public:
    FakeRecorder recorder{port};
    // Saturday 26 December 2026, 14:05:09 at virtual time 0, running on with it.
    QDateTime computerTime{QDate(2026, 12, 26), QTime(14, 5, 9)};
    ComputerClock computerClock = [this] { return computerTime.addMSecs(clock.nowMs()); };

    void SetUp() override { port.forceOpen(); }
};

TEST_F(InstrumentOperations, ClockReadGivesTheBoxesOnlyFromAWholeReply) {
    // 02 03 08 | 30 15 | 26 09 | 07 12 | 20 26: 30 min 15 s, day 26 9 h, Saturday December, 2026
    port.replyWith(WithCrc(Hex("0203083015260907122026")));
    const ClockRead read = ReadClock(engine, 2);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.request.address, RecorderMap::kClockRead);
    EXPECT_EQ(read.texts[0], QStringLiteral("15"));
    EXPECT_EQ(read.texts[6], QStringLiteral("26"));

    // The same reply cut short after the minutes and seconds.
    port.replyWith(Hex("0203083015"));
    const ClockRead cut = ReadClock(engine, 2);
    EXPECT_FALSE(cut.ok());
    EXPECT_EQ(cut.request.checked.kind, Kind::Short);
    for (const auto& text : cut.texts)
        EXPECT_FALSE(text);
}

struct ClockCase {
    const char* what;
    std::function<void(InstrumentOperations&)> arrange;
    Outcome outcome;
    const char* missed;  ///< the parts not confirmed, joined by "|"
    int framesSent;
};

class ClockWriteOutcome : public InstrumentOperations,
                          public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockWriteOutcome, SaysWhatBecameOfTheClock) {
    GetParam().arrange(*this);
    std::vector<ClockSetting> chosen;
    const ClockWriteReport report = WriteClock(
        engine, 2, computerClock, [&](const ClockSetting& setting) { chosen.push_back(setting); });
    EXPECT_EQ(report.outcome, GetParam().outcome);
    EXPECT_EQ(report.missed.join(QLatin1Char('|')), QString::fromUtf8(GetParam().missed));
    EXPECT_EQ(int(port.sent().size()), GetParam().framesSent);
    EXPECT_EQ(report.commit.has_value(), GetParam().framesSent == 5);
    if (GetParam().outcome != Outcome::YearOutOfRange) {
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(report.setting->texts, chosen.front().texts);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClockWriteOutcome,
    ::testing::Values(ClockCase{"Committed", [](InstrumentOperations&) {}, Outcome::Committed, "",
                                5},
                      ClockCase{"HourRefused",
                                [](InstrumentOperations& t) {
                                    t.recorder.refuseWritesTo = RecorderMap::kClockSetHour;
                                },
                                Outcome::RegistersUnconfirmed, "日、时", 4},
                      ClockCase{"CoilAnsweredWrongly",
                                [](InstrumentOperations& t) {
                                    t.port.setResponder([&t](const QByteArray& frame) {
                                        // 02 05 00 08 00 00: coil 8 off, not the on that was sent
                                        if (frame[1] == 5) {
                                            return std::vector<FakeSerialPort::Arrival>{
                                                {40, WithCrc(Hex("020500080000"))}};
                                        }
                                        return t.recorder.answer(frame);
                                    });
                                },
                                Outcome::CommitUnconfirmed, "", 5},
                      ClockCase{"YearBeyond2099",
                                [](InstrumentOperations& t) {
                                    t.computerTime = QDateTime(QDate(2100, 1, 1), QTime(0, 0, 0));
                                },
                                Outcome::YearOutOfRange, "", 0},
                      ClockCase{"PortClosed", [](InstrumentOperations& t) { t.port.close(); },
                                Outcome::LineLost, "", 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(InstrumentOperations, ClockProblemsSayTheYearAndTheParts) {
    EXPECT_TRUE(ClockYearProblem(2100).startsWith(QStringLiteral("电脑时钟的年份 2100 不在")));
    EXPECT_EQ(ClockUnconfirmedProblem({QStringLiteral("年"), QStringLiteral("分、秒")}),
              QStringLiteral("设备没有确认设备时钟“年”“分、秒”的写入，设备时钟没有改变。"));
}

TEST_F(InstrumentOperations, IntervalAndBaudWritesNameTheirRegister) {
    const RequestOutcome interval = WriteRecordInterval(engine, 2, 300);
    EXPECT_TRUE(interval.ok());
    EXPECT_EQ(recorder.registers[RecorderMap::kRecordInterval], 300);
    EXPECT_EQ(ReadRecordInterval(engine, 2).values, std::vector<std::uint16_t>{300});

    // The baud change answers nothing: the recorder has switched its rate.
    port.silent();
    const RequestOutcome baud = WriteBaudCode(engine, 2, 2, 4);
    EXPECT_EQ(baud.address, RecorderMap::kBaudChange + 2);
    EXPECT_EQ(baud.checked.kind, Kind::NoReply);
    // 02 06 0A 02 00 04: register 0A02 := 4
    EXPECT_EQ(port.sent().back().left(6), Hex("02060A020004"));
}

}  // namespace
