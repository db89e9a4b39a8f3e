/*
 * Runs the engine and the port code over real TCP connections on the loopback address, with a
 * simulator process, a gateway inside the test or a listener that does not accept at the far end.
 * A fixture sets its address first and then opens the port, which looks the address up through a
 * lambda. Replies, drops and reconnects arrive as events, so the tests wait by letting the event
 * loop run. The parameterised tests run once with RTU frames over TCP and once with Modbus TCP,
 * where replies carry no CRC.
 */
#include "Clock.h"
#include "EngineOn.h"
#include "Frames.h"
#include "LineChecks.h"
#include "NetworkLine.h"
#include "PortLine.h"
#include "PortRecovery.h"
#include "PortSettings.h"
#include "PortTexts.h"
#include "ProgramValues.h"
#include "RecordingMessages.h"
#include "SimulatorProcess.h"
#include "TempProgramFolder.h"
#include "TrafficLog.h"
#include "TrafficTexts.h"
#include "TransactionEngine.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace {

/// The port group's logic on a real network line: COM3 is the address ports.set would give,
/// the simulator serving it on the loopback address.
class NetworkPort : public ::testing::TestWithParam<const char*>,
                    public EngineOn<PortLine, EventLoopClock> {
protected:
    // The base is built before the member address, so the lambda keeps this and reads the address
    // when it is called. A test can therefore change address and have the next lookup see it.
    NetworkPort() : EngineOn([this](int) { return address; }) {}

    // The order matters: the simulator must be serving before its address can be asked for, and
    // the address must be set before portChosen opens the port.
    void SetUp() override {
        values.PortNumber = 3;
        values.BaudRate = 19200;
        engine.setObserver(&traffic);
        port.setFramingObserver(&traffic);
        ASSERT_TRUE(startSimulator(0));
        address = sim->served(scheme());
        settings.setUp();
        settings.portChosen(2);
        ASSERT_TRUE(port.isOpen()) << PortProblemText(port.openError()).toStdString();
    }

    // traffic is a member of the fixture and is destroyed before the base that holds port, so the
    // port must let go of it first.
    void TearDown() override { port.setFramingObserver(nullptr); }

    QString scheme() const { return QString::fromLatin1(GetParam()); }
    /// A Modbus TCP gateway, whose frames go without a CRC: the MBAP framing guards them.
    bool gateway() const { return scheme() == QLatin1String("mbtcp"); }
    /// The length of a whole reply to the real-time read on this line.
    qsizetype wholeRealTimeReply() const { return gateway() ? 43 : 45; }

    // Port 0 lets the system pick a free port; a number brings the server back where the address
    // already points. The result is returned, not asserted here, because a gtest ASSERT can't be
    // used in a function that returns a value.
    bool startSimulator(int tcpPort) {
        sim = std::make_unique<SimulatorProcess>();
        const bool ok = sim->start({}, {QStringLiteral("--") + scheme(), QString::number(tcpPort),
                                        QStringLiteral("--station"), QStringLiteral("21")});
        EXPECT_TRUE(ok) << sim->why().toStdString();
        return ok;
    }

    QByteArray transact(const ModbusRequest& request, int waitMs = 300) {
        return engine.transact(request, TransactionSpec::plain(waitMs)).reply;
    }

    qsizetype realTimeRead() { return RealTimeReadLength(engine); }

    bool waitFor(const std::function<bool()>& condition, int ms) {
        return WaitFor(clock, condition, ms);
    }

    TempProgramFolder folder;
    std::unique_ptr<SimulatorProcess> sim;
    QString address;
    TrafficLog traffic;
    ProgramValues values;
    RecordingMessages messages;
    // Built from values, messages and folder, so it must stay declared after them.
    PortSettings settings{engine, status, values, messages, folder.path()};
};

TEST_P(NetworkPort, AReadAndAGroupWriteReadBackCarryTheRtuFramesTheyStandFor) {
    EXPECT_TRUE(port.isNetworkLine());
    const QByteArray live =
        engine.transact(ReadHoldingRegisters(21, 0, 20), TransactionSpec::indicator(200, 300))
            .reply;
    ASSERT_EQ(live.size(), wholeRealTimeReply());
    EXPECT_EQ(HasValidCrc(live), !gateway()) << "no stand-in CRC on a gateway's reply";
    // What the user reads is the frame as it went: a gateway's without a CRC.
    const QByteArray head = QByteArray::fromHex("150300000014");
    EXPECT_EQ(status.command(), CommandHex(gateway() ? head : WithCrc(head)));

    // 20 multipliers from register 84 (0x54), 101 to 120, in one write of function 16.
    QByteArray data;
    // One register is two bytes, high byte first; the values end at 120, so the high byte stays 0.
    for (int n = 0; n < 20; ++n)
        data.append(char(0)).append(char(101 + n));
    const QByteArray echo =
        engine.transact(WriteRegisters{21, 0x54, data}, TransactionSpec::plain(300)).reply;
    // 15 10 00 54 00 14: station 21 wrote 20 registers from 0x54.
    ASSERT_EQ(echo.left(6), QByteArray::fromHex("151000540014"));
    // Register 103 is 84 + 19, the last one written. Asking the simulator itself shows that the
    // write reached its registers, which the echo alone would not.
    EXPECT_EQ(sim->query(QStringLiteral("show register 103")), QStringLiteral("120"));
    // 15 03 00 54 00 14: read them back.
    const QByteArray back = transact(ReadHoldingRegisters(21, 0x54, 20));
    ASSERT_EQ(back.size(), wholeRealTimeReply());
    // Skips station, function and byte count; these three bytes lead the reply in both forms.
    EXPECT_EQ(back.mid(3, 40), data);

    const TrafficCounts& counts = traffic.counts();
    // The live read, the group write and the read back; the simulator's query does not pass
    // through the port.
    EXPECT_EQ(counts.requests, 3);
    EXPECT_EQ(counts.good, 3);
    EXPECT_EQ(counts.mismatches, 0);
    // The monitor shows a gateway's MBAP header beside the frame; a device server has none.
    const QString first = TrafficLineText(traffic.lines().front());
    // The header holds transaction 1, protocol 0, length 6 and unit 0x15. The length counts the
    // unit id and the 5 bytes of PDU after it.
    EXPECT_EQ(first.contains(QStringLiteral("[MBAP 00 01 00 00 00 06 15] 15 03 00 00 00 14")),
              gateway())
        << first.toStdString();
    // 0x2B is 43: unit id, function, byte count and 40 data bytes.
    EXPECT_EQ(TrafficLineText(traffic.lines().at(1))
                  .contains(QStringLiteral("[MBAP 00 01 00 00 00 2B 15]")),
              gateway())
        << TrafficLineText(traffic.lines().at(1)).toStdString();
}

TEST_P(NetworkPort, ADroppedConnectionStopsSpinningAndConnectsAgainOnceTheServerIsBack) {
    ASSERT_EQ(realTimeRead(), wholeRealTimeReply());
    // Asked before the stop, as the restarted server must listen on the same port for the
    // unchanged address to reach it.
    const int tcpPort = sim->servedPort(scheme());
    sim->stop();
    ASSERT_TRUE(waitFor([&] { return !port.isOpen(); }, 3000)) << "the drop went unnoticed";
    EXPECT_TRUE(settings.recovery().noticeIsProblem());
    EXPECT_TRUE(settings.recovery().notice().contains(QStringLiteral("每秒重新连接")))
        << settings.recovery().notice().toStdString();
    // The settings still count the port as open though the line is down; that is what keeps the
    // reconnecting going.
    EXPECT_TRUE(settings.PortIsOpen());

    // Refused once a second, the window otherwise asleep.
    const double cpuBefore = ProcessCpuSeconds();
    // A spinning loop would use close to 2.5 s of processor time here, so the 0.3 s limit tells it
    // from a sleeping one even on a slow machine.
    clock.waitMs(2500);
    const double cpuAway = ProcessCpuSeconds() - cpuBefore;
    RecordProperty("away_cpu_seconds_of_2500ms", QString::number(cpuAway, 'f', 4).toStdString());
    EXPECT_LT(cpuAway, 0.3) << "the event loop spins while the server is away";
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(settings.recovery().noticeIsProblem());
    EXPECT_EQ(realTimeRead(), 0);

    ASSERT_TRUE(startSimulator(tcpPort));
    // Allows three look periods, so one attempt that comes too early does not fail the test.
    ASSERT_TRUE(waitFor([&] { return port.isOpen(); }, 3 * PortRecovery::kLookEveryMs))
        << "the port did not connect again";
    EXPECT_FALSE(settings.recovery().noticeIsProblem());
    EXPECT_TRUE(settings.recovery().notice().contains(QStringLiteral("已重新连上")));
    EXPECT_EQ(realTimeRead(), wholeRealTimeReply());
    // The drop and the return are told in the recovery notice alone, without a message to dismiss.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(NetworkPort, ARefusedConnectIsNamedAndTriedAgainWhileThePortIsWanted) {
    const int tcpPort = sim->servedPort(scheme());
    // Closing first means the server's stop is not seen as a drop; the portChosen below then makes
    // a fresh connect, which is refused.
    settings.closeClicked();
    sim->stop();
    settings.portChosen(2);
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(settings.PortIsOpen());
    EXPECT_TRUE(settings.openProblem().contains(QStringLiteral("拒绝连接")))
        << settings.openProblem().toStdString();
    EXPECT_TRUE(settings.recovery().noticeIsProblem());
    ASSERT_TRUE(startSimulator(tcpPort));
    ASSERT_TRUE(waitFor([&] { return port.isOpen(); }, 3 * PortRecovery::kLookEveryMs));
    EXPECT_EQ(realTimeRead(), wholeRealTimeReply());
}

TEST_P(NetworkPort, ANewAddressThatDoesNotConnectClosesANetworkPortAndSaysSo) {
    // Port 1 on the loopback address has nobody behind it.
    address = scheme() + QStringLiteral("://127.0.0.1:1");
    // The scheme stays the same and only the target changes, so the failure comes from the connect
    // and not from the form of the address.
    settings.portTableChanged(3);
    EXPECT_FALSE(port.isOpen());
    // Asserted, not expected, because the next line reads the first element.
    ASSERT_EQ(messages.shown.size(), 1u);
    const QString text = messages.shown[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("网络端口已关闭"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("串口"))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Forms, NetworkPort, ::testing::Values("tcp", "mbtcp"),
                         [](const auto& info) { return std::string(info.param); });

/// A gateway of the test's own that answers each request with the station's good reply, but
/// with the transaction or unit id shifted as told.
class ShiftedGateway : public ::testing::Test, public EngineOn<PortLine, EventLoopClock> {
protected:
    ShiftedGateway() : EngineOn([this](int) { return address; }) {}

    void SetUp() override {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        // The server lives in the test's own thread, so it accepts and answers only while the
        // engine's wait lets events run. The socket belongs to the server, which deletes it.
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            client = server.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::readyRead, client, [this] { answer(); });
        });
        address = QStringLiteral("mbtcp://127.0.0.1:%1").arg(server.serverPort());
        port.setPortNumber(0);
        engine.setObserver(&traffic);
        port.setFramingObserver(&traffic);
        ASSERT_TRUE(port.open()) << PortProblemText(port.openError()).toStdString();
    }

    void TearDown() override { port.setFramingObserver(nullptr); }

    void answer() {
        const QByteArray request = client->readAll();
        // A read request is 12 bytes, 7 of MBAP header and 5 of PDU; anything shorter gets no
        // answer.
        if (request.size() < 12) return;
        const quint16 transaction =
            quint16((quint8(request[0]) << 8 | quint8(request[1])) + transactionShift);
        // 15 03 02 00 07: station 21, one register holding 7.
        QByteArray reply;
        reply.append(char(transaction >> 8)).append(char(transaction & 0xFF));
        // Protocol 0 and length 5: the unit id and the four PDU bytes 03 02 00 07.
        reply.append(QByteArray::fromHex("00000005"));
        // Byte 6 is the request's unit id, so a shift of 1 makes station 21's reply claim to be
        // from 22.
        reply.append(char(quint8(request[6]) + unitShift));
        reply.append(QByteArray::fromHex("03020007"));
        client->write(reply);
    }

    QTcpServer server;
    QTcpSocket* client = nullptr;
    int transactionShift = 0;
    int unitShift = 0;
    QString address;
    TrafficLog traffic;
};

TEST_F(ShiftedGateway, OnlyTheReplyWithTheRequestsTransactionAndUnitCounts) {
    struct Case {
        int transactionShift;
        int unitShift;
        bool taken;
        const char* says;
    };
    // The log's count runs on over the cases, so the expected number does too: 0, 1, 2 and still
    // 2.
    qint64 mismatches = 0;
    // The good case comes again at the end to show that a refused reply does not spoil the read
    // after it.
    for (const Case& c : {Case{0, 0, true, ""}, Case{1, 0, false, "事务号"},
                          Case{0, 1, false, "单元号"}, Case{0, 0, true, ""}}) {
        transactionShift = c.transactionShift;
        unitShift = c.unitShift;
        // 15 03 00 00 00 01: station 21, read register 0.
        const QByteArray reply =
            engine.transact(ReadHoldingRegisters(21, 0, 1), TransactionSpec::plain(300)).reply;
        if (c.taken) {
            // The unit id and PDU the gateway's framing checked, without a CRC: 15 03 02 00 07.
            EXPECT_EQ(reply, QByteArray::fromHex("1503020007"));
            EXPECT_EQ(traffic.counts().mismatches, mismatches);
        } else {
            EXPECT_TRUE(reply.isEmpty()) << reply.toHex(' ').toStdString();
            EXPECT_EQ(traffic.counts().mismatches, ++mismatches);
            QString refused;
            // Keeps the last dropped line, since the log still holds the one from the case before.
            for (const TrafficLine& line : traffic.lines()) {
                if (line.direction == TrafficLine::Direction::Dropped)
                    refused = TrafficLineText(line);
            }
            EXPECT_TRUE(refused.contains(QString::fromUtf8(c.says))) << refused.toStdString();
        }
    }
}

TEST(NetworkLineConnect, AConnectThatHangsGivesUpAtItsLimitAndKeepsTheWindowLive) {
    // A loopback listener that never accepts, its queue filled by a first client: the
    // system drops the next connect's handshake, so that connect hangs as one to a gateway
    // that is switched off does.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    // The address was bound with port 0, so the number the system chose has to be read back.
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const int tcpPort = ntohs(address.sin_port);
    // The sockets stay in the vector to hold their places in the queue until the test ends.
    // Whether each one connects is not checked, as the queue may already be full for the second.
    std::vector<std::unique_ptr<QTcpSocket>> fillers;
    for (int n = 0; n < 2; ++n) {
        fillers.push_back(std::make_unique<QTcpSocket>());
        fillers.back()->connectToHost(QHostAddress::LocalHost, quint16(tcpPort));
        fillers.back()->waitForConnected(300);
    }

    NetworkLine line([&](int) { return QStringLiteral("tcp://127.0.0.1:%1").arg(tcpPort); });
    line.setPortNumber(4);
    line.setConnectLimitMs(800);
    int ticks = 0;
    QTimer tick;
    // Timers fire only while events are handled, so a connect that blocked the thread would leave
    // ticks at 0. In 800 ms about 40 ticks are due, and asking for more than 5 leaves room for a
    // loaded machine.
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    EXPECT_FALSE(line.open());
    // Closed before the check below, which may leave the test early by skipping it.
    close(listener);
    if (PortProblemText(line.openError()).contains(QStringLiteral("拒绝连接"))) {
        GTEST_SKIP() << "this system refuses rather than drops a full queue's connect";
    }
    EXPECT_TRUE(PortProblemText(line.openError()).contains(QStringLiteral("在 0.8 秒内没有连上")))
        << PortProblemText(line.openError()).toStdString();
    EXPECT_GT(ticks, 5) << "the window's timers stood still while it connected";
    EXPECT_FALSE(line.isOpen());
}

}  // namespace
