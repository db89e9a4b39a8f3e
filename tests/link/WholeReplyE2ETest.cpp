#include "Frames.h"
#include "SimulatedLine.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// 02 03 00 00 00 14: station 2, read the 20 live values from register 0
const ReadHoldingRegisters kRealTimeRead(2, 0, 20);
const TransactionSpec kRealTime = TransactionSpec::indicator(200, 300);
// The same cycle with waits so long that only a transaction which ends on its reply returns
// in time, however loaded the machine: a fixed wait would take 50 s.
const TransactionSpec kLongRealTime = TransactionSpec::indicator(20000, 30000);

/// The reply-complete option on the real serial stack, against a simulator whose replies
/// take the line's time at 19200 bit/s.
class WholeReplyLine : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        ASSERT_TRUE(line.start(SimulatedLine::Stations({2}) << QStringLiteral("--line-time"), &why))
            << why.toStdString();
        line.engine.setEndOnWholeReply(true);
    }

    /// One real-time read: its reply, and how long it took in ms.
    std::pair<QByteArray, qint64> read(const TransactionSpec& spec = kRealTime) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray reply = line.engine.transact(kRealTimeRead, spec).reply;
        return {reply, timer.elapsed()};
    }

    SimulatedLine line;
};

TEST_F(WholeReplyLine, EachTransactionEndsOnItsReply) {
    for (int i = 0; i < 3; ++i) {
        const auto [reply, ms] = read(kLongRealTime);
        ASSERT_EQ(reply.size(), 45);
        EXPECT_TRUE(HasValidCrc(reply));
        // 53 bytes on the line take 28 ms at 19200; the fixed waits would take 50 s.
        EXPECT_LT(ms, 20000) << "read " << i;
    }
    EXPECT_EQ(line.status.requests(), 3);
    EXPECT_EQ(line.status.replies(), 3);
    EXPECT_EQ(line.status.front(), LinkStatus::Image::Connected);
}

TEST_F(WholeReplyLine, ASilentDeviceIsWaitedForTheWholeTime) {
    ASSERT_TRUE(line.sim.command(QStringLiteral("silent")));
    const auto [reply, ms] = read();
    EXPECT_TRUE(reply.isEmpty());
    EXPECT_GE(ms, 500);
    EXPECT_EQ(line.status.requests(), 1);
    EXPECT_EQ(line.status.replies(), 0);
}

TEST_F(WholeReplyLine, AReplyLaterThanTheLimitIsNotTakenForTheNextOne) {
    // Each reply comes 700 ms after its request, 200 ms past the limit.
    ASSERT_TRUE(line.sim.command(QStringLiteral("late 700")));
    EXPECT_TRUE(read().first.isEmpty());
    EXPECT_TRUE(read().first.isEmpty()) << "the first request's late reply was taken";
    ASSERT_TRUE(line.sim.command(QStringLiteral("normal")));
    const QByteArray reply = read().first;
    ASSERT_EQ(reply.size(), 45);
    EXPECT_TRUE(HasValidCrc(reply));
    EXPECT_EQ(line.status.replies(), 1);
}

}  // namespace
