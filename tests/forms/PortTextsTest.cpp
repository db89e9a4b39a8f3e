/*
 * Pins the exact sentences shown for port problems and refused network addresses. One table builds
 * PortProblem values by hand and compares PortProblemText. The other gets its AddressProblem from
 * NetworkAddress::Parse and checks it through both AddressProblemText and a PortProblem that
 * carries it. Because whole sentences are compared, a change of wording has to be made here as
 * well.
 */
#include "NetworkAddress.h"
#include "PortTexts.h"

#include <gtest/gtest.h>

namespace {

using Kind = PortProblem::Kind;

// The name becomes the test's name, so it has to be unique and made of letters and digits.
struct ProblemCase {
    const char* name;
    PortProblem problem;
    const char* text;
};

// A portNumber of 0 stands for a device named directly, and the sentence then shows the device
// without a COM number or brackets.
PortProblem Problem(Kind kind, int portNumber, const char* device) {
    return PortProblem::Of(kind, portNumber, QString::fromUtf8(device));
}

// Works on its own copy and returns it, so a table row can set one more field within a single
// expression. The setter is a plain function pointer, which only lambdas without captures convert
// to.
PortProblem With(PortProblem problem, void (*set)(PortProblem&)) {
    set(problem);
    return problem;
}

class PortProblemWords : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(PortProblemWords, NameThePortItsDeviceAndWhatIsWrong) {
    // Compared as std::string, so a failure prints readable UTF-8.
    EXPECT_EQ(PortProblemText(GetParam().problem).toStdString(), GetParam().text);
}

// Fields beyond kind, number and device are set only where the sentence uses them. The limit is
// given in milliseconds and shown in seconds: 5000 becomes 5 and 800 becomes 0.8. A known system
// text is reworded, as with Input/output error, while Network unreachable passes through as it is.
// The zone %1 would be overwritten if the device were put in first and a later arg call then
// searched the result for placeholders.
INSTANTIATE_TEST_SUITE_P(
    Problems, PortProblemWords,
    ::testing::Values(
        ProblemCase{"None", {}, ""},
        ProblemCase{"NoDevice", Problem(Kind::NoDevice, 4, "/dev/ttyS3"),
                    "串口 COM4（/dev/ttyS3）不存在。"},
        // A device named directly has no number to show.
        ProblemCase{"NoDeviceNamedDirectly", Problem(Kind::NoDevice, 0, "/dev/ttyUSB7"),
                    "串口 /dev/ttyUSB7 不存在。"},
        ProblemCase{"NoPermissionWithTheGroup",
                    With(Problem(Kind::NoPermission, 1, "/dev/ttyS0"),
                         [](PortProblem& p) { p.group = QStringLiteral("dialout"); }),
                    "没有使用串口 COM1（/dev/ttyS0）的权限：请把当前用户加入“dialout”组"
                    "（sudo usermod -aG dialout $USER），然后重新登录。"},
        ProblemCase{"NoPermissionOfNoKnownGroup", Problem(Kind::NoPermission, 1, "/dev/ttyS0"),
                    "没有使用串口 COM1（/dev/ttyS0）的权限。"},
        ProblemCase{"Busy", Problem(Kind::Busy, 5, "/dev/ttyUSB0"),
                    "串口 COM5（/dev/ttyUSB0）正被其他程序占用。"},
        ProblemCase{"AlreadyOpen", Problem(Kind::AlreadyOpen, 5, "/dev/ttyUSB0"),
                    "串口 COM5（/dev/ttyUSB0）已经打开。"},
        // The system's words put into the program's where it knows them.
        ProblemCase{
            "OpenFailed",
            With(Problem(Kind::OpenFailed, 2, "/dev/ttyS1"),
                 [](PortProblem& p) { p.systemText = QStringLiteral("Input/output error"); }),
            "串口 COM2（/dev/ttyS1）无法打开：读写设备时出错（输入/输出错误）"},
        ProblemCase{"DeviceLost", Problem(Kind::DeviceLost, 4, "/dev/ttyUSB0"),
                    "串口 COM4（/dev/ttyUSB0）的设备已断开。"},
        ProblemCase{"DeviceLostNamedDirectly", Problem(Kind::DeviceLost, 0, "/dev/ttyUSB0"),
                    "串口 /dev/ttyUSB0 的设备已断开。"},
        ProblemCase{"ConnectTimedOut",
                    With(Problem(Kind::ConnectTimedOut, 4, "tcp://10.0.0.9:4001"),
                         [](PortProblem& p) { p.limitMs = 5000; }),
                    "网络端口 COM4（tcp://10.0.0.9:4001）在 5 秒内没有连上。"},
        // A zone that reads like a placeholder stays as it was written, and the limit is
        // still said.
        ProblemCase{"ConnectTimedOutWithAZoneLikeAPlaceholder",
                    With(Problem(Kind::ConnectTimedOut, 4, "mbtcp://[fe80::1%1]:502"),
                         [](PortProblem& p) { p.limitMs = 800; }),
                    "网络端口 COM4（mbtcp://[fe80::1%1]:502）在 0.8 秒内没有连上。"},
        ProblemCase{"ConnectionRefused", Problem(Kind::ConnectionRefused, 0, "tcp://127.0.0.1:1"),
                    "网络端口 tcp://127.0.0.1:1 拒绝连接：对方没有在这个端口上服务。"},
        ProblemCase{"HostNotFound",
                    With(Problem(Kind::HostNotFound, 6, "mbtcp://gw.invalid:502"),
                         [](PortProblem& p) { p.host = QStringLiteral("gw.invalid"); }),
                    "网络端口 COM6（mbtcp://gw.invalid:502）的主机名“gw.invalid”无法解析。"},
        ProblemCase{
            "ConnectFailed",
            With(Problem(Kind::ConnectFailed, 6, "tcp://10.0.0.9:4001"),
                 [](PortProblem& p) { p.systemText = QStringLiteral("Network unreachable"); }),
            "网络端口 COM6（tcp://10.0.0.9:4001）无法连接：Network unreachable"},
        ProblemCase{"ConnectionLostByThePeer",
                    With(Problem(Kind::ConnectionLost, 4, "tcp://10.0.0.9:4001"),
                         [](PortProblem& p) { p.cause = PortProblem::Cause::PeerClosed; }),
                    "网络端口 COM4（tcp://10.0.0.9:4001）的连接已断开（对方关闭了连接）。"},
        ProblemCase{"ConnectionLostWithTheNetwork",
                    With(Problem(Kind::ConnectionLost, 4, "tcp://10.0.0.9:4001"),
                         [](PortProblem& p) { p.cause = PortProblem::Cause::NetworkDown; }),
                    "网络端口 COM4（tcp://10.0.0.9:4001）的连接已断开（网络中断）。"},
        ProblemCase{"ConnectionLostOtherwise",
                    With(Problem(Kind::ConnectionLost, 4, "tcp://10.0.0.9:4001"),
                         [](PortProblem& p) { p.systemText = QStringLiteral("Socket error"); }),
                    "网络端口 COM4（tcp://10.0.0.9:4001）的连接已断开（Socket error）。"}),
    [](const auto& info) { return std::string(info.param.name); });

// The device is the raw text to be parsed, and the text is the full sentence expected for its
// refusal.
struct AddressCase {
    const char* name;
    const char* device;
    const char* text;
};

class AddressWords : public ::testing::TestWithParam<AddressCase> {};

// The refusal as the port group, recorder-cli and the collector's file check show it; a port
// that opens on such a device says the same.
TEST_P(AddressWords, QuoteTheTextAndSayWhatIsWrong) {
    // Parse fills this in when it refuses, and the assertion below stops the test if the address
    // is accepted, since there would be no refusal to word.
    AddressProblem refused;
    const QString device = QString::fromUtf8(GetParam().device);
    ASSERT_FALSE(NetworkAddress::Parse(device, &refused));
    EXPECT_EQ(AddressProblemText(refused).toStdString(), GetParam().text);
    // Port number 4 is set on purpose: the sentence expected is the same as for the address alone,
    // so COM4 must not appear in it.
    PortProblem opening = Problem(Kind::BadAddress, 4, GetParam().device);
    opening.address = refused;
    EXPECT_EQ(PortProblemText(opening).toStdString(), GetParam().text);
}

// Each row breaks one rule and keeps the rest of the address plausible. Brackets are for IPv6
// only, so an IPv4 address inside them is refused, and 65536 is one above the highest port. The
// quoted text is the input as typed, except that the line feed appears as a backslash and an n.
INSTANTIATE_TEST_SUITE_P(
    Refusals, AddressWords,
    ::testing::Values(
        AddressCase{"OtherScheme", "udp://host:502",
                    "网络端口“udp://host:502”的协议 udp:// 不受支持：只能用 tcp://（串口服务器）或 "
                    "mbtcp://（Modbus TCP 网关）。"},
        AddressCase{"NoScheme", "host:502", "网络端口“host:502”应以 tcp:// 或 mbtcp:// 开头。"},
        // A line feed is shown as one, not obeyed.
        AddressCase{"NotHostAndPort", "tcp://127.0.0.1:1\n",
                    "网络端口“tcp://127.0.0.1:1\\n”应写成 主机:端口，如 tcp://192.168.1.20:4001。"},
        AddressCase{"BadZone", "mbtcp://[::1%a\"b,c]:1",
                    "网络端口“mbtcp://[::1%a\"b,c]:1”方括号中 IPv6 地址的区域（% 之后）只能用字母、"
                    "数字和 . _ -。"},
        AddressCase{"NotIPv6", "tcp://[10.0.0.9]:502",
                    "网络端口“tcp://[10.0.0.9]:502”方括号中不是 IPv6 地址。"},
        AddressCase{"PortOutOfRange", "tcp://host:65536",
                    "网络端口“tcp://host:65536”的端口号不在 1 到 65535 之间。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AddressWords, AnAddressThatParsesLeavesNoProblem) {
    AddressProblem refused;
    // Starts from an old refusal, so the test shows that a successful Parse clears the problem and
    // does not merely leave it untouched.
    refused.kind = AddressProblem::Kind::NoScheme;
    ASSERT_TRUE(NetworkAddress::Parse(QStringLiteral("tcp://host:502"), &refused));
    EXPECT_TRUE(refused.ok());
    EXPECT_TRUE(AddressProblemText(refused).isEmpty());
}

}  // namespace
