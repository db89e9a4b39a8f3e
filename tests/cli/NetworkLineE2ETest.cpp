#include "CliLineFixture.h"
#include "ScriptedGateway.h"

#include <QFile>

namespace {

// A file that cannot be opened reads as empty, just like an empty file. Two missing files would
// thus compare equal, so the test checks its reference files before comparing with them.
QByteArray Read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// One simulator serving the same recorder on its pseudo-terminal, behind a serial device
/// server (tcp://) and behind a Modbus TCP gateway (mbtcp://), so that the three lines hold
/// the very same records.
class CliOverTheNetwork : public ::testing::Test, public CliLineFixture {
protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port, so the tests have to ask the simulator for the
        // address it got.
        ASSERT_TRUE(startSimulator(30, {QStringLiteral("--tcp"), QStringLiteral("0"),
                                        QStringLiteral("--mbtcp"), QStringLiteral("0")}));
        // Values with negatives and the record marker byte 5B, stored twice.
        for (int p = 0; p < 20; ++p)
            ASSERT_TRUE(
                sim.command(QStringLiteral("set %1 %2").arg(p).arg(p % 2 ? 0x5B5B : 40001)));
        ASSERT_TRUE(sim.command(QStringLiteral("record")));
        ASSERT_TRUE(sim.command(QStringLiteral("record")));
        // An empty address means that the line is not served; stopping here keeps the tests from
        // running with an empty --port.
        ASSERT_FALSE(sim.served(QStringLiteral("tcp")).isEmpty());
        ASSERT_FALSE(sim.served(QStringLiteral("mbtcp")).isEmpty());
    }

    QString path(const QString& name) const { return cli.folder.filePath(name); }

    /// A whole download through the port into NAME.txt and NAME.xls.
    CliResult download(const QString& port, const QString& name, const QStringList& more = {}) {
        // Both files take their name from name, so each download of a test needs a different one
        // to keep the earlier files.
        return cli.run(QStringList{"download", "--port", port, "--txt", path(name + ".txt"),
                                   "--xls", path(name + ".xls")} +
                       more);
    }
};

TEST_F(CliOverTheNetwork, BothFormsDownloadTheSameBytesAsThePseudoTerminal) {
    const CliResult serial = download(sim.linkPath(), QStringLiteral("pty"));
    ASSERT_EQ(serial.exitCode, 0) << serial.errText().toStdString();
    const QByteArray text = Read(path(QStringLiteral("pty.txt")));
    // Settles that the reference is complete. Without this, a fault shared by all the lines would
    // pass as equality.
    ASSERT_EQ(text.count("\r\n"), 32);
    const QByteArray workbook = Read(path(QStringLiteral("pty.xls")));
    ASSERT_FALSE(workbook.isEmpty());
    for (const QString& scheme : {QStringLiteral("tcp"), QStringLiteral("mbtcp")}) {
        for (const QStringList& more : {QStringList(), QStringList{QStringLiteral("--fast")}}) {
            // Gives "tcp", "tcp--fast", "mbtcp" and "mbtcp--fast", so the four downloads do not
            // share files.
            const QString name = scheme + more.join(QString());
            const CliResult result = download(sim.served(scheme), name, more);
            ASSERT_EQ(result.exitCode, 0) << name.toStdString() << result.errText().toStdString();
            EXPECT_EQ(Read(path(name + QStringLiteral(".txt"))), text) << name.toStdString();
            EXPECT_EQ(Read(path(name + QStringLiteral(".xls"))), workbook) << name.toStdString();
        }
    }
}

TEST_F(CliOverTheNetwork, ASingleReadAnswersByNameAndOverIPv6) {
    // localhost is a name to look up; [::1] the loopback address of IPv6, where there is one.
    for (const QString& scheme : {QStringLiteral("tcp"), QStringLiteral("mbtcp")}) {
        // Only the port number is kept from the served address; the host is put in anew for each
        // round.
        const int port = sim.servedPort(scheme);
        for (const QString& host : {QStringLiteral("localhost"), QStringLiteral("[::1]")}) {
            const QString address = QStringLiteral("%1://%2:%3").arg(scheme, host).arg(port);
            const CliResult result = cli.run({"read", "--port", address, "--count", "1"});
            ASSERT_EQ(result.exitCode, 0)
                << address.toStdString() << result.errText().toStdString();
            const QStringList fields = result.outText().trimmed().split(QLatin1Char(','));
            // Two leading fields and the twenty values set in SetUp. Index 1 is the station, index
            // 2 the first value.
            ASSERT_EQ(fields.size(), 22) << result.outText().toStdString();
            EXPECT_EQ(fields[1], QStringLiteral("21"));
            // 40001 read as a signed 16-bit number is 40001 - 65536 = -25535, and with two
            // decimals -255.35.
            EXPECT_EQ(fields[2], QStringLiteral("-255.35")) << "40001, as the window shows it";
        }
    }
}

TEST(CliNetworkPort, ARefusedConnectionOrAWrongAddressIsNamedAndEndsWithItsCode) {
    CliInstall cli;
    // Code 3 goes with a well-formed address that nobody answers, code 2 with one refused as
    // written: 70000 is above the highest port, 65535, and a line break at the end is not trimmed
    // away but makes the address wrong.
    struct Case {
        const char* port;
        int exitCode;
        const char* says;
    };
    // Port 1 on the loopback address has nobody behind it.
    for (const Case& c :
         {Case{"tcp://127.0.0.1:1", 3, "拒绝连接"}, Case{"mbtcp://127.0.0.1:1", 3, "拒绝连接"},
          Case{"tcp://127.0.0.1:70000", 2, "端口号"}, Case{"mbtcp://[not-v6]:502", 2, "主机:端口"},
          // Another scheme is named with the two taken, not looked for as a file.
          Case{"udp://127.0.0.1:502", 2, "只能用 tcp://（串口服务器）或 mbtcp://"},
          Case{"tcp://127.0.0.1:1\n", 2, "主机:端口"}}) {
        const CliResult result = cli.run({"read", "--port", c.port, "--count", "1"});
        EXPECT_EQ(result.exitCode, c.exitCode) << c.port << result.errText().toStdString();
        EXPECT_TRUE(result.errText().contains(QString::fromUtf8(c.says)))
            << c.port << result.errText().toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
}

using Framing = ScriptedGateway::Framing;

TEST(CliNetworkPort, AReplyBeforeTheFarEndClosesIsReadAndThePortIsNamedANetworkPort) {
    for (const Framing framing : {Framing::Rtu, Framing::Mbap}) {
        // Only the first read is answered, the connection closed 50 ms after the reply.
        ScriptedGateway gateway(framing, [](const ScriptedGateway::Request& request) {
            // The handler is called for each request; from the second on it sends no bytes back.
            if (request.number > 1) return ScriptedGateway::Answer{{}, {}, 0};
            return ScriptedGateway::Answer{request.registers(1), {}, 50};
        });
        CliInstall cli;
        // Three reads are asked for and one is answered. The line already read must still be
        // printed, although the run ends with code 3.
        const CliResult result =
            cli.run({"read", "--port", gateway.address(), "--count", "3", "--interval", "0"});
        const std::string address = gateway.address().toStdString();
        EXPECT_EQ(result.exitCode, 3) << address << result.errText().toStdString();
        const QStringList lines = result.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << address << result.errText().toStdString();
        const QStringList fields = lines[0].split(QLatin1Char(','));
        ASSERT_EQ(fields.size(), 22) << lines[0].toStdString();
        // The register value 1, shown with two decimals.
        EXPECT_EQ(fields[2], QStringLiteral("00.01"));
        EXPECT_TRUE(
            result.errText().contains(QStringLiteral("网络端口 %1 已断开").arg(gateway.address())))
            << address << result.errText().toStdString();
        // The message must not speak of a serial port, nor blame read 1, which did get its reply.
        EXPECT_FALSE(result.errText().contains(QStringLiteral("串口"))) << address;
        EXPECT_FALSE(result.errText().contains(QStringLiteral("第 1 次读取"))) << address;
    }
}

TEST(CliNetworkPort, AReplyOfAnotherFunctionIsNamedNotTakenForSilence) {
    for (const Framing framing : {Framing::Rtu, Framing::Mbap}) {
        // 15 04 02 00 01: station 21 answers a read of function 4 where 3 was asked.
        ScriptedGateway gateway(framing, [](const ScriptedGateway::Request& request) {
            // The bytes hold station, function, byte count and value, but neither checksum nor
            // MBAP header, so the same reply serves both framings.
            return ScriptedGateway::Answer{request.reply(QByteArray::fromHex("1504020001"))};
        });
        CliInstall cli;
        const CliResult result = cli.run({"read", "--port", gateway.address(), "--count", "1"});
        const std::string address = gateway.address().toStdString();
        // Code 4 keeps a wrong reply apart from a lost line, which ends with 3. The message also
        // shows the bytes received, so that the odd function code can be seen.
        EXPECT_EQ(result.exitCode, 4) << address << result.errText().toStdString();
        EXPECT_TRUE(result.errText().contains(QStringLiteral("功能码与请求不同")))
            << address << result.errText().toStdString();
        EXPECT_TRUE(result.errText().contains(QStringLiteral("15 04 02 00 01")))
            << address << result.errText().toStdString();
        EXPECT_FALSE(result.errText().contains(QStringLiteral("没有应答"))) << address;
    }
}

}  // namespace
