/*
 * Runs the transaction engine in real time over a serial line to a simulator process that plays
 * the recorder. The fixture starts the line with station 2 on it; a test may first command the
 * simulator into a fault mode, then sends a request and compares the reply, the counters and the
 * texts shown. Two tests also watch what the traffic log keeps. The last two look at the port
 * class alone, without a simulator: the error after a failed open and the device name for a port
 * number.
 */
#include "Clock.h"
#include "Frames.h"
#include "LinkStatus.h"
#include "PortTexts.h"
#include "QtSerialPort.h"
#include "SimulatedLine.h"
#include "TrafficLog.h"
#include "TransactionEngine.h"

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// 02 03 00 00 00 14: station 2, read the 20 live values from register 0
const ReadHoldingRegisters kRealTimeRead(2, 0, 20);
// Transactions of this kind move the request and reply counters, which the tests below read.
const TransactionSpec kRealTime = TransactionSpec::indicator(200, 300);

class RealLine : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // line that did not start.
        ASSERT_TRUE(line.start(SimulatedLine::Stations({2}), &why)) << why.toStdString();
    }

    // The lambda writes to a local by reference, so the request has to be finished by the time
    // submit returns here.
    RequestOutcome run(const ModbusRequest& request, const TransactionSpec& spec = kRealTime) {
        RequestOutcome result;
        engine.submit([&] { result = engine.transact(request, spec); });
        return result;
    }

    SimulatedLine line;
    // These are references into line, which is declared first so that it exists when they are
    // bound.
    SimulatorProcess& sim = line.sim;
    EventLoopClock& clock = line.clock;
    LinkStatus& status = line.status;
    TransactionEngine& engine = line.engine;
};

TEST_F(RealLine, RealTimeReadGetsTheWholeReplyOfTwentyRegisters) {
    const RequestOutcome result = run(kRealTimeRead);
    ASSERT_EQ(result.reply.size(), 45);  // 02 03 28 + 40 data bytes + CRC
    EXPECT_TRUE(HasValidCrc(result.reply));
    EXPECT_EQ(result.reply.left(3), QByteArray::fromHex("020328"));
    EXPECT_EQ(status.requests(), 1);
    EXPECT_EQ(status.replies(), 1);
    EXPECT_EQ(status.front(), LinkStatus::Image::Connected);
    EXPECT_EQ(status.command(), QStringLiteral("02 03 00 00 00 14 45 F6 "));
    EXPECT_EQ(status.state(), ShowHex(result.reply));
}

TEST_F(RealLine, ADeviceThatIsNotThereCountsTheRequestOnly) {
    // 05 03 00 00 00 14: station 5, which the line does not serve
    const RequestOutcome result = run(ReadHoldingRegisters(5, 0, 20));
    EXPECT_TRUE(result.sent);
    EXPECT_TRUE(result.reply.isEmpty());
    EXPECT_EQ(status.requests(), 1);
    EXPECT_EQ(status.replies(), 0);
    EXPECT_EQ(status.state(), QString());
}

TEST_F(RealLine, ALateAnswerToAnEarlierRequestIsDiscarded) {
    ASSERT_TRUE(sim.command(QStringLiteral("late 700")));
    EXPECT_TRUE(run(kRealTimeRead).reply.isEmpty());
    clock.waitMs(400);  // the late answer arrives meanwhile
    // Set back before the next request, or the answer to that one would come late as well.
    ASSERT_TRUE(sim.command(QStringLiteral("normal")));
    // 02 03 00 79 00 01: station 2, read the record count
    const RequestOutcome result =
        run(ReadHoldingRegisters(2, 0x79, 1), TransactionSpec::plain(300));
    // The length tells the two answers apart: one register makes 7 bytes, while the late answer of
    // twenty would be 45.
    ASSERT_EQ(result.reply.size(), 7);
    EXPECT_EQ(result.reply.left(3), QByteArray::fromHex("020302"));
    EXPECT_TRUE(HasValidCrc(result.reply));
}

TEST_F(RealLine, ARequestClickedDuringAWaitGoesOutAfterTheReplyWasTaken) {
    RequestOutcome second;
    // The timer fires inside the first request's wait, as that wait runs the event loop. The
    // second request must queue behind the first instead of cutting into it, and both are complete
    // when the outer call returns.
    QTimer::singleShot(
        100, [&] { engine.submit([&] { second = engine.transact(kRealTimeRead, kRealTime); }); });
    const RequestOutcome first = run(kRealTimeRead);
    EXPECT_EQ(first.reply.size(), 45);
    EXPECT_EQ(second.reply.size(), 45);
    EXPECT_EQ(status.requests(), 2);
    EXPECT_EQ(status.replies(), 2);
}

TEST_F(RealLine, AReplyKeptInTheTrafficLogHoldsOnlyItsOwnBytes) {
    TrafficLog log;
    engine.setObserver(&log);
    const RequestOutcome result = run(kRealTimeRead);
    // The log is local to the test and the engine outlives it, so the observer is taken off before
    // the log is destroyed.
    engine.setObserver(nullptr);
    ASSERT_EQ(result.reply.size(), 45);
    // The port reads in chunks of many kilobytes; a kept reply must not keep its chunk.
    EXPECT_LE(result.reply.capacity(), 64) << "the reply keeps the read chunk";
    // One line for the request and one for its reply.
    ASSERT_EQ(log.lines().size(), 2u);
    const TrafficLine& reply = log.lines().back();
    EXPECT_EQ(reply.bytes, result.reply);
    // The log's bytes are measured on their own, since an equal content says nothing about the
    // buffer behind it. capacity() shows that buffer's size, and 64 leaves some room above the 45
    // bytes needed.
    EXPECT_LE(reply.bytes.capacity(), 64) << "the traffic log keeps the read chunk";
}

TEST_F(RealLine, ALateReplyKeptInTheTrafficLogHoldsOnlyItsOwnBytes) {
    TrafficLog log;
    engine.setObserver(&log);
    ASSERT_TRUE(sim.command(QStringLiteral("late 700")));
    EXPECT_TRUE(run(kRealTimeRead).reply.isEmpty());
    clock.waitMs(400);  // the late answer arrives meanwhile
    ASSERT_TRUE(sim.command(QStringLiteral("normal")));
    run(kRealTimeRead);
    engine.setObserver(nullptr);
    // The late reply is looked at where it lies, in the port's read chunk, before it is
    // dropped; the line that tells of it must not keep that chunk.
    const auto dropped = std::find_if(log.lines().begin(), log.lines().end(), [](const auto& line) {
        return line.direction == TrafficLine::Direction::Dropped;
    });
    // Fatal on purpose: the lines below dereference the iterator, which is undefined at end().
    ASSERT_NE(dropped, log.lines().end());
    EXPECT_EQ(dropped->bytes.size(), 45);
    EXPECT_LE(dropped->bytes.capacity(), 64) << "the traffic log keeps the read chunk";
}

struct Fault {
    const char* mode;
    // What the engine hands back within its wait. A late answer therefore gives 0, just as silence
    // does, and a short one gives 22 of the 45 bytes.
    int replyBytes;
    enum class Crc { Right, Wrong, Unknown } crc;
    // An exception counts as a reply because it is an intact answer to the request; damaged or cut
    // replies are shown but not counted.
    qint64 replies;
};

class FaultyLine : public RealLine, public ::testing::WithParamInterface<Fault> {};

TEST_P(FaultyLine, IsShownAsItCameAndCountedOnlyWhenItAnswers) {
    ASSERT_TRUE(sim.command(QString::fromLatin1(GetParam().mode)));
    const RequestOutcome result = run(kRealTimeRead);
    EXPECT_EQ(result.reply.size(), GetParam().replyBytes);
    // No bytes at all must fail the CRC check too, as the silent and late rows expect. Random
    // bytes are left out, since either result would be right.
    if (GetParam().crc != Fault::Crc::Unknown) {
        EXPECT_EQ(HasValidCrc(result.reply), GetParam().crc == Fault::Crc::Right);
    }
    EXPECT_EQ(status.requests(), 1);
    EXPECT_EQ(status.replies(), GetParam().replies);
    EXPECT_EQ(status.state(), ShowHex(result.reply));
}

INSTANTIATE_TEST_SUITE_P(Modes, FaultyLine,
                         ::testing::Values(Fault{"silent", 0, Fault::Crc::Wrong, 0},
                                           Fault{"late", 0, Fault::Crc::Wrong, 0},
                                           Fault{"badcrc", 45, Fault::Crc::Wrong, 0},
                                           Fault{"exception", 5, Fault::Crc::Right, 1},
                                           Fault{"short", 22, Fault::Crc::Wrong, 0},
                                           // random bytes: their last two may even pass
                                           Fault{"garbage", 7, Fault::Crc::Unknown, 0}));

TEST(QtSerialPortOpen, SaysWhenTheDeviceDoesNotExist) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nothing-here"));
    // Whatever number is set, the lookup returns a path in a new, empty directory, so the open
    // fails on any machine. The message must still name COM3, from the port number, and not the
    // path.
    QtSerialPort port([&](int) { return missing; });
    port.setPortNumber(3);
    EXPECT_FALSE(port.open());
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(PortProblemText(port.openError()).contains(QStringLiteral("COM3")))
        << PortProblemText(port.openError()).toStdString();
    EXPECT_TRUE(PortProblemText(port.openError()).contains(QStringLiteral("不存在")))
        << PortProblemText(port.openError()).toStdString();
}

TEST(QtSerialPortOpen, NamesThePlatformDeviceWithoutAPortTable) {
    QtSerialPort port;
    // Port numbers start at 1 and the Linux devices at 0, so port 4 is ttyS3.
    EXPECT_EQ(port.deviceFor(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(port.deviceFor(4), QStringLiteral("/dev/ttyS3"));
}

}  // namespace
