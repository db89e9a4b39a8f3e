#include "Frames.h"
#include "Mbap.h"
#include "NetworkAddress.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase {
    const char* name;
    const char* device;
    bool ok;
    NetworkAddress::Framing framing;
    const char* host;
    int port;
};

class NetworkAddressParse : public ::testing::TestWithParam<AddressCase> {};

TEST_P(NetworkAddressParse, TakesHostAndPortOrSaysWhyNot) {
    const AddressCase& c = GetParam();
    QString why;
    const auto address = NetworkAddress::Parse(QString::fromUtf8(c.device), &why);
    ASSERT_EQ(address.has_value(), c.ok) << why.toStdString();
    EXPECT_TRUE(NetworkAddress::Names(QString::fromUtf8(c.device)));
    if (!c.ok) {
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.device))) << why.toStdString();
        return;
    }
    EXPECT_EQ(address->framing, c.framing);
    EXPECT_EQ(address->host, QString::fromUtf8(c.host));
    EXPECT_EQ(address->port, c.port);
    EXPECT_EQ(address->text(), QString::fromUtf8(c.device));
}

using F = NetworkAddress::Framing;
INSTANTIATE_TEST_SUITE_P(
    Devices, NetworkAddressParse,
    ::testing::Values(
        AddressCase{"DeviceServerByAddress", "tcp://192.168.1.20:4001", true, F::RtuOverTcp,
                    "192.168.1.20", 4001},
        AddressCase{"GatewayByName", "mbtcp://gateway-3.plant.local:502", true, F::ModbusTcp,
                    "gateway-3.plant.local", 502},
        AddressCase{"IPv6InBrackets", "mbtcp://[::1]:1502", true, F::ModbusTcp, "::1", 1502},
        // A zone that reads like a placeholder ("%1") must come back as it was written.
        AddressCase{"IPv6WithAZone", "mbtcp://[fe80::1%1]:502", true, F::ModbusTcp, "fe80::1%1",
                    502},
        AddressCase{"NoPort", "tcp://192.168.1.20", false, F::RtuOverTcp, "", 0},
        AddressCase{"PortZero", "tcp://host:0", false, F::RtuOverTcp, "", 0},
        AddressCase{"PortTooHigh", "tcp://host:65536", false, F::RtuOverTcp, "", 0},
        AddressCase{"IPv6WithoutBrackets", "tcp://::1:502", false, F::RtuOverTcp, "", 0},
        AddressCase{"NotIPv6InBrackets", "tcp://[gateway]:502", false, F::RtuOverTcp, "", 0},
        AddressCase{"APathAfterThePort", "mbtcp://host:502/x", false, F::ModbusTcp, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetworkAddressNames, OnlyTheTwoSchemesNameANetworkLine) {
    EXPECT_FALSE(NetworkAddress::Names(QStringLiteral("/dev/ttyUSB0")));
    EXPECT_FALSE(NetworkAddress::Names(QStringLiteral("udp://host:502")));
    EXPECT_TRUE(NetworkAddress::Names(QStringLiteral("TCP://host:502")));
}

TEST(Mbap, ARequestGoesOutBehindItsHeaderWithoutACrc) {
    // 15 03 00 00 00 14: station 21, read the 20 live values; no CRC is made for the gateway.
    const QByteArray head = QByteArray::fromHex("150300000014");
    // Transaction 0x0102, protocol 0, 6 bytes follow, unit 21, then the PDU.
    EXPECT_EQ(Mbap::FromPdu(head, 0x0102), QByteArray::fromHex("01020000000615"
                                                               "0300000014"));
    EXPECT_TRUE(Mbap::FromPdu(QByteArray::fromHex("15"), 1).isEmpty()) << "no function code";
}

TEST(Mbap, AReplyComesOffTheStreamWholeAndIsHandedOverAsItsUnitAndPdu) {
    // Transaction 7, 5 bytes follow, unit 21: 03 02 00 07, one register holding 7; and the
    // first two bytes of the next frame.
    QByteArray stream = QByteArray::fromHex(
        "0007000000051503020007"
        "0007");
    QByteArray broken;
    const auto frame = Mbap::TakeFrame(stream, &broken);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->transaction, 7);
    EXPECT_EQ(frame->unit, 21);
    EXPECT_EQ(frame->header, QByteArray::fromHex("00070000000515"));
    EXPECT_EQ(Mbap::ToPdu(*frame), QByteArray::fromHex("1503020007")) << "no stand-in CRC";
    EXPECT_EQ(stream, QByteArray::fromHex("0007"));
    EXPECT_FALSE(Mbap::TakeFrame(stream, &broken).has_value()) << "half a header waits";
    EXPECT_TRUE(broken.isEmpty());
}

TEST(Mbap, BytesThatCannotBeginAFrameAreDroppedWhole) {
    struct Case {
        const char* name;
        const char* hex;
    };
    for (const Case& c :
         {Case{"AnotherProtocol", "00070001000515030200"}, Case{"NoFunction", "00070000000115"},
          Case{"LongerThanAnyPdu", "000700000100150302"}}) {
        QByteArray stream = QByteArray::fromHex(c.hex);
        QByteArray broken;
        EXPECT_FALSE(Mbap::TakeFrame(stream, &broken).has_value()) << c.name;
        EXPECT_EQ(broken, QByteArray::fromHex(c.hex)) << c.name;
        EXPECT_TRUE(stream.isEmpty()) << c.name;
    }
}

}  // namespace
