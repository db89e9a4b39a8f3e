// The network line against device servers and gateways that misbehave: a length field that
// lies, a frame cut in two across a timeout, bytes of no frame, a far end that closes the
// connection right after its reply. Each is a gateway of the test's own on the loopback
// address.
#include "Clock.h"
#include "Frames.h"
#include "LineChecks.h"
#include "LinkStatus.h"
#include "ModbusRequests.h"
#include "PortLine.h"
#include "PortTexts.h"
#include "ReplyCheck.h"
#include "ScriptedGateway.h"
#include "StatusPresenter.h"
#include "TrafficLog.h"
#include "TrafficTexts.h"
#include "TransactionEngine.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Framing = ScriptedGateway::Framing;

// 15 03 00 00 00 14: station 21, read the 20 live values.
const ReadHoldingRegisters kLiveRead(21, 0, 20);

/// The good reply of request n as the engine takes it: 15 03 28 and 20 registers holding n,
/// with its CRC through a device server; a gateway hands over the unit id and PDU alone.
QByteArray LiveReply(int n, Framing framing = Framing::Rtu) {
    QByteArray head = QByteArray::fromHex("150328");
    for (int k = 0; k < 20; ++k)
        head.append(char(n >> 8)).append(char(n & 0xFF));
    return framing == Framing::Mbap ? head : WithCrc(head);
}

/// A port on the gateway, the engine on it, the monitor watching both.
struct LineOnGateway {
    explicit LineOnGateway(const ScriptedGateway& gateway) : address(gateway.address()) {
        port.setPortNumber(0);
        engine.setWatcher(&presenter);
        engine.setObserver(&traffic);
        port.setFramingObserver(&traffic);
        port.setLossHandler([this](const PortProblem& why) { lost = PortProblemText(why); });
    }
    ~LineOnGateway() { port.setFramingObserver(nullptr); }

    QString refusedTexts() const {
        QString all;
        for (const TrafficLine& line : traffic.lines()) {
            if (line.direction == TrafficLine::Direction::Dropped)
                all += TrafficLineText(line) + '\n';
        }
        return all;
    }

    QString address;
    PortLine port{[this](int) { return address; }};
    EventLoopClock clock;
    LinkStatus status;
    StatusPresenter presenter{status};
    TransactionEngine engine{port, clock};
    TrafficLog traffic;
    QString lost;
};

struct StreamCase {
    const char* name;
    /// The wire bytes for request 2, given its good reply; and what goes before request 3's.
    std::function<ScriptedGateway::Answer(const QByteArray& good)> second;
    std::set<int> lost;  ///< the requests that get no reply of their own
    const char* monitorSays;
};

class GatewayStream : public ::testing::TestWithParam<std::tuple<StreamCase, bool>> {};

TEST_P(GatewayStream, CostsAtMostTheReplyItSpoilsAndNoneAfterIt) {
    const StreamCase& c = std::get<0>(GetParam());
    const bool fast = std::get<1>(GetParam());
    ScriptedGateway gateway(Framing::Mbap, [&c](const ScriptedGateway::Request& request) {
        const QByteArray good = request.registers(quint16(request.number));
        return request.number == 2 ? c.second(good) : ScriptedGateway::Answer{good};
    });
    LineOnGateway line(gateway);
    line.engine.setEndOnWholeReply(fast);
    ASSERT_TRUE(line.port.open()) << PortProblemText(line.port.openError()).toStdString();
    for (int n = 1; n <= 7; ++n) {
        RequestOutcome result;
        line.engine.submit(
            [&] { result = line.engine.transact(kLiveRead, TransactionSpec::plain(300)); });
        if (c.lost.count(n)) {
            EXPECT_FALSE(result.checked.answered())
                << "request " << n << ": " << result.reply.toHex(' ').toStdString();
        } else {
            EXPECT_EQ(result.reply, LiveReply(n, Framing::Mbap)) << "request " << n;
        }
    }
    EXPECT_TRUE(line.refusedTexts().contains(QString::fromUtf8(c.monitorSays)))
        << line.refusedTexts().toStdString();
}

/// The good frame with its length field claiming extra bytes more than it holds.
QByteArray LyingBy(QByteArray frame, int extra) {
    const int length = (quint8(frame[4]) << 8 | quint8(frame[5])) + extra;
    frame[4] = char(length >> 8);
    frame[5] = char(length & 0xFF);
    return frame;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, GatewayStream,
    ::testing::Combine(
        ::testing::Values(
            // A frame claiming 200 bytes more than it holds, which no reply after it brings.
            StreamCase{
                "ALengthThatLies",
                [](const QByteArray& good) { return ScriptedGateway::Answer{LyingBy(good, 200)}; },
                {2},
                "没有在时限内收完"},
            // The first 20 bytes in time, the rest just ahead of the next reply.
            StreamCase{"AFrameCutAcrossItsTimeout",
                       [](const QByteArray& good) {
                           return ScriptedGateway::Answer{good.left(20), good.mid(20)};
                       },
                       {2},
                       "没有在时限内收完"},
            // A line of text ahead of the reply: the reply behind it is still the reply.
            StreamCase{"BytesOfNoFrameAheadOfTheReply",
                       [](const QByteArray& good) {
                           return ScriptedGateway::Answer{QByteArray("HELLO\r\n") + good};
                       },
                       {},
                       "不是 Modbus TCP 帧"}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_EndOnWholeReply" : "_FixedWaits");
    });

class ClosingPeer : public ::testing::TestWithParam<std::tuple<Framing, int>> {};

TEST_P(ClosingPeer, AWholeReplyThatCameBeforeTheCloseIsTheReply) {
    // Named apart: a lambda cannot take a structured binding in clang 14.
    const Framing framing = std::get<0>(GetParam());
    const int closeAfterMs = std::get<1>(GetParam());
    ScriptedGateway gateway(framing, [closeAfterMs](const ScriptedGateway::Request& request) {
        return ScriptedGateway::Answer{request.registers(1), {}, closeAfterMs};
    });
    LineOnGateway line(gateway);
    ASSERT_TRUE(line.port.open()) << PortProblemText(line.port.openError()).toStdString();
    // The window's real-time read: 200 ms, the connected lamp, 300 ms more, then the reply.
    const RequestOutcome result =
        line.engine.transact(kLiveRead, TransactionSpec::indicator(200, 300));
    EXPECT_EQ(result.reply, LiveReply(1, framing)) << result.reply.toHex(' ').toStdString();
    EXPECT_EQ(line.status.replies(), 1);
    ASSERT_TRUE(WaitFor(
        line.clock, [&] { return !line.port.isOpen(); }, 5000))
        << "the close went unnoticed";
    EXPECT_TRUE(line.lost.contains(QStringLiteral("对方关闭了连接"))) << line.lost.toStdString();
    // Nothing of the last connection is taken for the next read, which finds the port closed.
    const RequestOutcome next = line.engine.transact(kLiveRead, TransactionSpec::plain(300));
    EXPECT_FALSE(next.sent);
    EXPECT_TRUE(next.reply.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Peers, ClosingPeer,
                         ::testing::Combine(::testing::Values(Framing::Rtu, Framing::Mbap),
                                            ::testing::Values(0, 50, 250)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Framing::Rtu
                                                    ? "DeviceServer"
                                                    : "Gateway") +
                                    "_ClosesAfter" + std::to_string(std::get<1>(info.param)) + "ms";
                         });

}  // namespace
