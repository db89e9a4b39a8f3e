/*
 * Checks the commands of the record counter frame by frame: reading the count, the monitor values
 * and the sensor total, and clearing the count and the pointer. A test fills plain boxes and sets
 * the port's reply, calls the click handler, then compares the bytes sent, the virtual time used
 * and the texts left in the boxes. A value is shown just when the reply is whole and fits, and
 * clearing goes on to its second write only after the first is echoed. Clearing also asks first,
 * so the scripted answer decides whether anything is sent.
 */
#include "AnsweringQuestions.h"
#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "Hex.h"
#include "LinkStatus.h"
#include "RecordCounter.h"
#include "RecordFakes.h"
#include "RecordingMessages.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

// Replaces the page, the message boxes and the questions with plain objects a test can read.
// Questions are answered yes unless a test changes the answer. The counter takes the other members
// in its constructor, so it stays declared last.
class Counter : public ::testing::Test, public EngineOnAFakePort {
protected:
    RecordBoxesForTests boxes;
    RecordingMessages messages;
    AnsweringQuestions questions{true};
    RecordCounter counter{engine, status, boxes, messages, questions};

    void SetUp() override { port.forceOpen(); }
};

// A reply and the text the count box must show after it. The box holds 7 beforehand, so an
// expected 7 means that the reply was refused and the box left alone.
struct CountCase {
    const char* what;
    QByteArray reply;
    const char* shown;
};

class ReadCount : public Counter, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ReadCount, TakesTheCountOnlyFromAWholeReply) {
    // A number that no accepted reply in the table gives, so a box left alone can be told from one
    // set to 0.
    boxes.record = "7";
    port.replyWith(GetParam().reply);
    counter.cmdPoint_Click();
    // 02 03 00 79 00 01: station 2, read register 0079
    EXPECT_EQ(port.sent(), (std::vector<QByteArray>{Hex("02030079000155E0")}));
    EXPECT_EQ(boxes.record, QString::fromUtf8(GetParam().shown)) << GetParam().what;
    // Another station's whole frame is never taken for the reply, nor shown as it.
    EXPECT_EQ(status.state(),
              GetParam().reply.startsWith(char(3)) ? QString() : ShowHex(GetParam().reply));
}

INSTANTIATE_TEST_SUITE_P(Replies, ReadCount,
                         ::testing::Values(
                             // 02 03 02 01 2C: 300 records
                             CountCase{"300", WithCrc(Hex("020302012C")), "300"},
                             CountCase{"0", WithCrc(Hex("0203020000")), "0"},
                             // 02 03 02 80 00: 32768 does not fit
                             CountCase{"32768", WithCrc(Hex("0203028000")), "7"},
                             CountCase{"silent", QByteArray(), "7"},
                             // 02 83 02 + CRC C0 F1: its CRC must not become 49393 or 247
                             CountCase{"exception", WithCrc(Hex("028302")), "7"},
                             CountCase{"bad CRC", Hex("020302012C0000"), "7"},
                             CountCase{"foreign station", WithCrc(Hex("030302012C")), "7"}));

// The clock is never set back, so the times add up: 300 for the count, then 200 for the monitor
// values makes 500, and 200 for the sensor total makes 700.
TEST_F(Counter, ReadCountWaits300AndTheOthers200) {
    port.replyWith(WithCrc(Hex("0203020003")));
    counter.cmdPoint_Click();
    EXPECT_EQ(clock.nowMs(), 300);
    port.replyWith(WithCrc(Hex("020304000A0100")));
    counter.cmdStartMonitor_Click();
    EXPECT_EQ(clock.nowMs(), 500);
    port.replyWith(WithCrc(Hex("0203020014")));
    counter.cmdReadSensorS_Click();
    EXPECT_EQ(clock.nowMs(), 700);
}

TEST_F(Counter, StartMonitorShowsBothRegisters) {
    // 02 03 04 00 0A 01 00: 10 and 256
    port.replyWith(WithCrc(Hex("020304000A0100")));
    counter.cmdStartMonitor_Click();
    EXPECT_EQ(port.sent(), (std::vector<QByteArray>{Hex("0203007C000205E0")}));
    EXPECT_EQ(boxes.startCount, QStringLiteral("10"));
    EXPECT_EQ(boxes.minuterCount, QStringLiteral("256"));
}

TEST_F(Counter, StartMonitorKeepsItsLabelsOnAnExceptionOrAShortReply) {
    // Three ways to fail: an exception reply, a nine-byte reply cut to seven so that its CRC is
    // gone, and a whole reply with one register where two were asked.
    for (const QByteArray& reply : {WithCrc(Hex("028302")), WithCrc(Hex("020304000A0100")).left(7),
                                    WithCrc(Hex("020302000A"))}) {
        port.replyWith(reply);
        counter.cmdStartMonitor_Click();
        // Neither label may change, even though the last reply carries a readable 10 for the first
        // of them.
        EXPECT_EQ(boxes.startCount, QStringLiteral("0")) << reply.toHex().toStdString();
        EXPECT_EQ(boxes.minuterCount, QStringLiteral("0"));
    }
}

TEST_F(Counter, ReadSensorTotalFillsTheHiddenBox) {
    // 02 03 02 00 10: 16 values per record
    port.replyWith(WithCrc(Hex("0203020010")));
    counter.cmdReadSensorS_Click();
    EXPECT_EQ(port.sent(), (std::vector<QByteArray>{Hex("0203008800010413")}));
    EXPECT_EQ(boxes.sensors, QStringLiteral("16"));
}

TEST_F(Counter, BadStationSendsNothingAndNamesTheBox) {
    boxes.station = "2x";
    // The station text is checked when a command runs, so both clicks report it, one message each,
    // and neither reaches the port.
    counter.cmdPoint_Click();
    counter.cmdStartMonitor_Click();
    EXPECT_TRUE(port.sent().empty());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("设备地址")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("读条数")));
}

TEST_F(Counter, PortClosedSendsNothingAndChangesNothing) {
    port.close();
    boxes.record = "7";
    counter.cmdPoint_Click();
    EXPECT_TRUE(port.sent().empty());
    EXPECT_EQ(boxes.record, QStringLiteral("7"));
    // A closed port passes in silence here, unlike a bad station, which is told to the user.
    EXPECT_TRUE(messages.shown.empty());
}

// A recorder that acknowledges writes with their echo, unless it is told to refuse one kind.
std::vector<FakeSerialPort::Arrival> Echo(const QByteArray& frame, int refusedFunction) {
    // The function code is the second byte of a frame. Passing 0 as the refused function refuses
    // nothing, as none of the writes sent here has that code.
    const int function = std::uint8_t(frame[1]);
    if (function == refusedFunction) {
        QByteArray exception;
        // An exception reply repeats the function code with its high bit set and then gives a
        // code: a refused 16 comes back as 90 04 in hex, and a refused 5 as 85 04.
        exception.append(frame[0]).append(char(function | 0x80)).append(char(4));
        return {{30, WithCrc(exception)}};
    }
    // The first six bytes are the whole echo for both writes. For function 16 they hold the
    // station, function, start and register count, without the data; for function 5 they are the
    // request less its CRC.
    return {{30, WithCrc(frame.left(6))}};
}

TEST_F(Counter, ClearCountWritesZeroThenSwitchesCoil3AndLeavesTheBox) {
    port.setResponder([](const QByteArray& frame) { return Echo(frame, 0); });
    boxes.record = "300";
    counter.cmdClearRecCount_Click();
    // 02 10 00 79 00 01 02 00 00: register 0079 := 0; 02 05 00 03 FF 00: coil 3 on
    EXPECT_EQ(port.sent(),
              (std::vector<QByteArray>{Hex("021000790001020000B909"), Hex("02050003FF007C09")}));
    EXPECT_EQ(port.sendTimes(), (std::vector<qint64>{0, 200}));
    // Clearing the recorder does not touch the count box; the old 300 stays until the count is
    // read again.
    EXPECT_EQ(boxes.record, QStringLiteral("300"));
    EXPECT_EQ(status.state(), ShowHex(Hex("02050003FF007C09")));
    EXPECT_TRUE(messages.shown.empty());
}

// One way for clearing to fail, and how many frames have gone out by then: 1 when the zero write
// fails, 2 when the coil write does.
struct RefusedWrite {
    const char* what;
    int refusedFunction;  // -1: the recorder is silent
    size_t framesSent;
};

class ClearCountRefused : public Counter, public ::testing::WithParamInterface<RefusedWrite> {};

TEST_P(ClearCountRefused, SaysSoAndSwitchesNoCoilWithoutTheEcho) {
    const int refused = GetParam().refusedFunction;
    // For -1 no responder is set, so the port gives no reply to the write.
    if (refused >= 0) {
        port.setResponder([refused](const QByteArray& frame) { return Echo(frame, refused); });
    }
    counter.cmdClearRecCount_Click();
    EXPECT_EQ(port.sent().size(), GetParam().framesSent) << GetParam().what;
    // With a single frame sent, it must be the register write: the coil may not be switched before
    // the zero is confirmed.
    if (GetParam().framesSent == 1) {
        EXPECT_EQ(std::uint8_t(port.sent()[0][1]), 16);
    }
    ASSERT_EQ(messages.shown.size(), 1u) << GetParam().what;
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("清条数"));
}

INSTANTIATE_TEST_SUITE_P(Replies, ClearCountRefused,
                         ::testing::Values(RefusedWrite{"silent", -1, 1},
                                           RefusedWrite{"exception to function 16", 16, 1},
                                           RefusedWrite{"exception to coil 3", 5, 2}));

TEST_F(Counter, ClearCountWithThePortClosedSendsNothingAndSaysNothing) {
    port.close();
    counter.cmdClearRecCount_Click();
    EXPECT_TRUE(port.sent().empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(questions.asked.empty()) << "nothing to ask when nothing can be sent";
}

TEST_F(Counter, ClearCountAnsweredNoSendsNothing) {
    // This recorder would confirm both writes, so the empty list of frames below is due to the
    // answer alone.
    port.setResponder([](const QByteArray& frame) { return Echo(frame, 0); });
    questions.answer = false;
    counter.cmdClearRecCount_Click();
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].title, QStringLiteral("清条数"));
    EXPECT_TRUE(port.sent().empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Counter, ClearCountQuestionNamesTheCountReadFromThatStation) {
    // 02 03 02 01 2C: 300 records at station 2
    port.replyWith(WithCrc(Hex("020302012C")));
    counter.cmdPoint_Click();
    questions.answer = false;
    counter.cmdClearRecCount_Click();
    // The count is still known, but for station 2. The next question must name station 3 without a
    // number, or it would ask about records that station may not hold.
    boxes.station = QStringLiteral("3");
    counter.cmdClearRecCount_Click();
    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_TRUE(questions.asked[0].text.contains(QStringLiteral("设备 2 中存有 300 条记录")))
        << questions.asked[0].text.toStdString();
    EXPECT_FALSE(questions.asked[1].text.contains(QStringLiteral("300")))
        << "the count read from station 2 is not station 3's";
    EXPECT_TRUE(questions.asked[1].text.contains(QStringLiteral("设备 3")));
}

TEST_F(Counter, ClearCountClickedDuringADownloadAsksOnlyOnceThePortIsFree) {
    // Writes come back as their echo, the record reads with a whole record each.
    port.setResponder([](const QByteArray& frame) {
        if (frame[1] != 4) return Echo(frame, 0);
        QByteArray reply = frame.left(2);
        // Builds a whole reply for the asked number of registers: 23 registers give a byte count
        // of 46 and 46 zero bytes.
        reply.append(char(2 * std::uint8_t(frame[5]))).append(QByteArray(2 * frame[5], '\0'));
        return std::vector<FakeSerialPort::Arrival>{{30, WithCrc(reply)}};
    });
    questions.answer = false;
    // Both start at values that the checks reject, so the test also fails if the question is never
    // asked.
    bool askedInsideAWait = true;
    qint64 askedAt = -1;
    questions.onAsk = [&](const Question&) {
        askedInsideAWait = engine.waiting();
        askedAt = clock.nowMs();
    };
    // Falls inside the first read's wait, which runs from 0 to 300 ms. The click has to be put off
    // until the submitted job is over, at 5 * 300 = 1500 ms.
    clock.at(100, [&] { counter.cmdClearRecCount_Click(); });
    engine.submit([&] {
        for (int n = 0; n < 5; ++n)
            engine.transact(ReadInputRegisters(2, 0, 23), TransactionSpec::plain(300));
    });
    EXPECT_FALSE(askedInsideAWait);
    EXPECT_EQ(askedAt, 1500) << "after the five reads, none of them held up";
    // The answer is no, so the five reads are the whole traffic and no write follows them.
    EXPECT_EQ(port.sent().size(), 5u);
}

TEST_F(Counter, ClearPointerZeroesBothPointerRegisters) {
    port.setResponder([](const QByteArray& frame) { return Echo(frame, 0); });
    counter.cmdWriteREC_Click();
    // 02 10 00 7A 00 02 04 00 00 00 00: registers 007A and 007B := 0
    EXPECT_EQ(port.sent(), (std::vector<QByteArray>{Hex("0210007A000204000000007BB0")}));
    // The status shows the recorder's echo, which ends after the register count 0002, and not the
    // longer request.
    EXPECT_EQ(status.state(), ShowHex(Hex("0210007A00026022")));
}

}  // namespace
