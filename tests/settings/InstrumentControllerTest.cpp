/*
 * Exercises the instrument page's commands for clock, recording interval and baud rate by calling
 * the click handlers directly. Input and results pass through the boxes, refusals and failures
 * through the recorded messages, and the frames through the fake port to the recorder in memory.
 * Virtual time drives both the line and the computer's clock, so the clock tests can compare the
 * time written with the time at which coil 8 goes out. That coil commits the four set registers,
 * which is why it must come last and only after all four are confirmed.
 */
#include "EngineOn.h"
#include "FakeRecorder.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "Hex.h"
#include "InstrumentController.h"
#include "LinkStatus.h"
#include "RecorderMap.h"
#include "RecordingMessages.h"
#include "SettingsBoxesForTests.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

// Saturday 26 December 2026, 14:05:09.
const QDateTime kMoment(QDate(2026, 12, 26), QTime(14, 5, 9));

class Instrument : public ::testing::Test, public EngineOnAFakePort {
protected:
    FakeRecorder recorder{port};
    SettingsBoxesForTests boxes;
    RecordingMessages messages;
    // The computer's clock at virtual time 0; it runs on with virtual time.
    QDateTime computerTime = kMoment;
    // Boxes, messages and computerTime are declared first because the controller is built on them.
    // The lambda reads computerTime at each call, so a test may change it later; at virtual time
    // 6000 it gives 14:05:15.
    InstrumentController instrument{engine, status, boxes, messages,
                                    [this] { return computerTime.addMSecs(clock.nowMs()); }};

    void SetUp() override { port.forceOpen(); }
};

TEST_F(Instrument, ClockReadShowsTheBcdFields) {
    // 02 03 08 | 30 15 | 26 09 | 07 12 | 20 26: 30 min 15 s, day 26 9 h, Saturday December, 2026
    port.replyWith(
        WithCrc(Hex("020308301526090712"
                    "2026")));
    // The dashes make a box that was not filled visible. The order is second, minute, hour,
    // weekday, day, month, year, with Saturday as 7 and the year in two digits.
    boxes.time.fill(QStringLiteral("-"));
    instrument.cmdTimeRead_Click();
    // 02 03 00 75 00 04: read 4 registers from 0x75
    EXPECT_EQ(port.sent(), std::vector<QByteArray>{Hex("02030075000455E0")});
    const std::array<QString, 7> expected{"15", "30", "9", "7", "26", "12", "26"};
    EXPECT_EQ(boxes.time, expected);
    EXPECT_TRUE(status.state().startsWith(QStringLiteral(" 02 03 08 30 15")));
}

TEST_F(Instrument, ClockReadKeepsEveryBoxForAReplyThatIsNotWhole) {
    // Five bytes announce eight data bytes but carry two, which would be enough for minute and
    // second if the reply were not judged as a whole.
    port.replyWith(Hex("0203083015"));
    boxes.time.fill(QStringLiteral("-"));
    instrument.cmdTimeRead_Click();
    const std::array<QString, 7> expected{"-", "-", "-", "-", "-", "-", "-"};
    EXPECT_EQ(boxes.time, expected) << "the start of a reply fills nothing";
    port.replyWith(WithCrc(Hex("028302")));
    instrument.cmdTimeRead_Click();
    EXPECT_EQ(boxes.time, expected) << "an exception fills nothing";
}

TEST_F(Instrument, ClockWriteSendsYearFirstWithPausesThenCoilEight) {
    instrument.cmdTimeWrite_Click();
    // 14:05:09 plus the 5.2 s before the coil, on to the next whole second: 14:05:15.
    const std::array<QString, 7> shown{"15", "5", "14", "7", "26", "12", "26"};
    EXPECT_EQ(boxes.time, shown);
    // Registers 0081 := 20 26, 0080 := 07 12, 007F := 26 14, 007E := 05 15, then coil 8 on.
    const std::vector<QByteArray> heads{Hex("020600812026"), Hex("020600800712"),
                                        Hex("0206007F2614"), Hex("0206007E0515"),
                                        Hex("02050008FF00")};
    std::vector<QByteArray> expected;
    for (const QByteArray& head : heads)
        expected.push_back(WithCrc(head));
    EXPECT_EQ(port.sent(), expected);
    // Four writes of 1300 ms each end at 5200; the coil then waits until 6000, where the
    // computer's clock reaches the whole second 14:05:15 that was written.
    EXPECT_EQ(port.sendTimes(), (std::vector<qint64>{0, 1300, 2600, 3900, 6000}));
    EXPECT_EQ(clock.nowMs(), 6200);
    EXPECT_EQ(recorder.coils, std::vector<int>{8});
    EXPECT_TRUE(messages.shown.empty());
}

// The moment the four set registers name, as the recorder takes it at the commit.
QDateTime Written(const FakeRecorder& recorder) {
    const auto field = [&](std::uint16_t reg, int shift) {
        // Each register packs two BCD fields; a shift of 8 picks the high one. 0x2614 gives 0x26,
        // 2 * 10 + 6 = 26 for the day, and 0x14 gives hour 14. at() throws if the register was
        // never written.
        const int bcd = recorder.registers.at(reg) >> shift & 0xFF;
        return bcd / 16 * 10 + bcd % 16;
    };
    using namespace RecorderMap;
    return QDateTime(
        QDate(2000 + field(kClockSetYear, 0), field(kClockSetMonth, 0), field(kClockSetHour, 8)),
        QTime(field(kClockSetHour, 0), field(kClockSetSecond, 8), field(kClockSetSecond, 0)));
}

struct CommitCase {
    const char* what;
    bool endOnWholeReply;
    int readsBefore;  // record reads of a download the clock write is queued behind
};

class ClockCommit : public Instrument, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(ClockCommit, RecorderAgreesWithTheComputerWhenCoilEightCommits) {
    // Starting 730 ms into a second makes the wait for the whole second matter: 14:05:09.730 plus
    // 5.2 s is 14:05:14.930, so the commit belongs at 14:05:15.
    computerTime = kMoment.addMSecs(730);
    engine.setEndOnWholeReply(GetParam().endOnWholeReply);
    if (GetParam().readsBefore > 0) {
        // Scheduled before the download is submitted, so that the click falls while the reads
        // occupy the engine and the clock write has to queue.
        clock.at(100, [&] { instrument.cmdTimeWrite_Click(); });  // clicked during the download
    }
    engine.submit([&] {
        for (int n = 0; n < GetParam().readsBefore; ++n) {
            // 02 04 ...: one record of 23 input registers, as the download reads them
            engine.transact(ReadInputRegisters(2, 0, 23), TransactionSpec::plain(300));
        }
    });
    if (GetParam().readsBefore == 0) instrument.cmdTimeWrite_Click();
    ASSERT_EQ(recorder.coils, std::vector<int>{8}) << GetParam().what;
    // The coil is the last frame sent, so its send time is the moment of the commit.
    const qint64 committedAt = port.sendTimes().back();
    const QDateTime computerAtCommit = computerTime.addMSecs(committedAt);
    // Positive when the computer is ahead of the time written. Less than a second means that both
    // show the same second at the commit.
    const qint64 behind = Written(recorder).msecsTo(computerAtCommit);
    EXPECT_GE(behind, 0) << GetParam().what;
    EXPECT_LT(behind, 1000) << GetParam().what;
    EXPECT_EQ(computerAtCommit.time().msec(), 0) << "the coil goes out on the whole second";
    EXPECT_EQ(boxes.time[0], QString::number(Written(recorder).time().second()))
        << "the boxes show the time written";
}

INSTANTIATE_TEST_SUITE_P(
    Queues, ClockCommit,
    ::testing::Values(CommitCase{"alone", false, 0}, CommitCase{"behind a download", false, 40},
                      CommitCase{"ending on whole replies", true, 0},
                      CommitCase{"whole replies, behind a download", true, 40}));

TEST_F(Instrument, ClockWriteHeldUpBeyondItsWaitsWritesItsTimeOnceMore) {
    computerTime = kMoment.addMSecs(730);
    clock.at(100, [&] { instrument.cmdTimeWrite_Click(); });
    engine.submit([&] {
        // A request the recorder leaves unanswered: the line then stays quiet for its whole
        // 3 s limit, and the first clock write waits that long before it goes out.
        port.silent();
        engine.transact(ReadInputRegisters(2, 0, 23), TransactionSpec::plain(3000));
        // Restored inside the same job, before the queued clock write gets its turn; otherwise its
        // registers would go unanswered as well.
        port.setResponder([this](const QByteArray& frame) { return recorder.answer(frame); });
    });
    ASSERT_EQ(recorder.coils, std::vector<int>{8});
    // One unanswered read, four registers with the time that went stale in the queue, four with a
    // fresh time, and a single coil: 10 frames.
    EXPECT_EQ(port.sent().size(), 1u + 4u + 4u + 1u) << "the four registers twice";
    const QDateTime computerAtCommit = computerTime.addMSecs(port.sendTimes().back());
    const qint64 behind = Written(recorder).msecsTo(computerAtCommit);
    EXPECT_GE(behind, 0);
    EXPECT_LT(behind, 1000);
}

TEST_F(Instrument, ClockWriteWithoutAnEchoSendsNoCommitAndSaysWhichPart) {
    // Register 0x80 holds weekday and month. Its refusal does not end the sequence, since the
    // remaining registers are still sent, but without all four echoes the coil is withheld and the
    // old clock setting stays in force.
    recorder.refuseWritesTo = 0x80;
    instrument.cmdTimeWrite_Click();
    EXPECT_EQ(port.sent().size(), 4u) << "the four registers, no coil";
    EXPECT_TRUE(recorder.coils.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("“月”")))
        << messages.shown[0].text.toStdString();
    EXPECT_FALSE(messages.shown[0].text.contains(QStringLiteral("“年”")));
}

TEST_F(Instrument, ClockWriteJudgesTheYearOfTheTimeItWouldWrite) {
    struct Case {
        QDateTime computer;
        bool sent;
    };
    const Case cases[] = {
        {QDateTime(QDate(1999, 1, 1), QTime(0, 0)), false},
        {QDateTime(QDate(2100, 1, 1), QTime(0, 0)), false},
        // The seconds to the commit carry it into 2100.
        {QDateTime(QDate(2099, 12, 31), QTime(23, 59, 58)), false},
        // ...and out of 1999: written as 2000-01-01 00:00:03.
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 57)), true},
    };
    for (const Case& c : cases) {
        // The controller's clock adds the virtual time, which runs on from case to case;
        // subtracting it here makes each case begin exactly at its own moment.
        computerTime = c.computer.addMSecs(-clock.nowMs());
        port.clearLog();
        messages.shown.clear();
        boxes.time.fill(QStringLiteral("-"));
        instrument.cmdTimeWrite_Click();
        const std::string what = c.computer.toString(Qt::ISODate).toStdString();
        // Five frames are the four registers and the coil; a refused year sends none of them.
        EXPECT_EQ(port.sent().size(), c.sent ? 5u : 0u) << what;
        EXPECT_EQ(messages.shown.size(), c.sent ? 0u : 1u) << what;
        if (!c.sent) {
            EXPECT_EQ(boxes.time[6], QStringLiteral("-")) << what;
            EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("2100")) ||
                        messages.shown[0].text.contains(QStringLiteral("1999")))
                << messages.shown[0].text.toStdString();
        }
    }
    // Left by the last case: 23:59:57 plus 5.2 s is 00:00:02.2, on to the next whole second
    // 00:00:03. The day is a Saturday, hence 7, and the year 2000 shows as 0.
    EXPECT_EQ(boxes.time, (std::array<QString, 7>{"3", "0", "0", "7", "1", "1", "0"}));
    EXPECT_EQ(Written(recorder), QDateTime(QDate(2000, 1, 1), QTime(0, 0, 3)));
}

TEST_F(Instrument, ClockWriteOnAClosedPortSendsNothingAndSaysNothing) {
    port.close();
    instrument.cmdTimeWrite_Click();
    EXPECT_TRUE(port.sent().empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Instrument, PortLostDuringTheClockWriteSendsNoCommitAndSaysWhatIsMissing) {
    // The year goes out at 0 ms and the month would follow at 1300, so one frame is sent. The year
    // is confirmed by then, and the message names only the other three registers.
    clock.at(900, [&] { port.close(); });  // after the year, before the month
    instrument.cmdTimeWrite_Click();
    EXPECT_EQ(port.sent().size(), 1u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("“月”“日、时”“分、秒”")))
        << messages.shown[0].text.toStdString();
}

TEST_F(Instrument, IntervalReadAndWrite) {
    recorder.registers[0x74] = 59;
    instrument.cmdReadInterv_Click();
    EXPECT_EQ(boxes.recInt, QStringLiteral("59"));
    // The highest interval accepted; 9999 is 0x270F.
    boxes.recInt = QStringLiteral("9999");
    instrument.cmdSetRecInt_Click();
    // 02 03 00 74 00 01: read the interval; 02 06 00 74 27 0F: interval := 9999
    EXPECT_EQ(port.sent(),
              (std::vector<QByteArray>{Hex("020300740001C423"), WithCrc(Hex("02060074270F"))}));
}

TEST_F(Instrument, IntervalOutsideItsRangeIsRefused) {
    for (const char* text : {"10000", "-1", "abc", ""}) {
        boxes.recInt = QString::fromUtf8(text);
        instrument.cmdSetRecInt_Click();
        // The refused text stays in the box for the user to correct.
        EXPECT_EQ(boxes.recInt, QString::fromUtf8(text));
    }
    EXPECT_TRUE(port.sent().empty());
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("时间间隔")));
}

// The current code selects the register, 0x0A00 + code, and the new code is the value written. A
// wrong current code would therefore address a different register.
TEST_F(Instrument, BaudChangeGoesToTheRegisterOfTheCurrentCode) {
    boxes.objectBaud = QStringLiteral("4");
    instrument.cmdBuadRate_Click();
    boxes.currentBaud = QStringLiteral("5");
    boxes.objectBaud = QStringLiteral("1");
    instrument.cmdBuadRate_Click();
    // 02 06 0A 02 00 04: code 2 -> 4; 02 06 0A 05 00 01: code 5 -> 1
    EXPECT_EQ(port.sent(),
              (std::vector<QByteArray>{Hex("02060A0200042A22"), WithCrc(Hex("02060A050001"))}));
    EXPECT_EQ(port.baudRate(), 9600) << "the program's own port keeps its rate";
}

TEST_F(Instrument, BaudCodesOutsideOneToFiveAreRefused) {
    // The window's defaults: current 2, new 0.
    instrument.cmdBuadRate_Click();
    // The new code is valid this time, so the second message can only concern the current one.
    boxes.objectBaud = QStringLiteral("3");
    boxes.currentBaud = QStringLiteral("6");
    instrument.cmdBuadRate_Click();
    EXPECT_TRUE(port.sent().empty());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("更改为")));
    EXPECT_TRUE(messages.shown[1].text.contains(QStringLiteral("当前波特率")));
}

}  // namespace
