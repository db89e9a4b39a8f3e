/*
 * Checks what Modbus over a network needs: reading a device text into framing, host and port, and
 * cutting a TCP byte stream into replies. The address tests also want a refusal to come with a
 * text that explains it. The Mbap tests build up from wrapping a request and taking one frame off
 * the front of a buffer to finding the awaited header in a stream that is out of step. Last, whole
 * scenarios run through Mbap::Stream: await() names the reply wanted, add() feeds bytes and
 * endWait() gives up on a frame half in, with state kept from one wait to the next.
 */
#include "Frames.h"
#include "Mbap.h"
#include "MbapStream.h"
#include "NetworkAddress.h"
#include "PortTexts.h"
#include "TrafficTexts.h"

#include <gtest/gtest.h>

namespace {

// Framing, host and port are compared only where the address is good; in the refused rows they are
// fillers.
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
    AddressProblem refused;
    // The result is empty for a refused address, and the reason then comes back through the second
    // argument.
    const auto address = NetworkAddress::Parse(QString::fromUtf8(c.device), &refused);
    const QString why = AddressProblemText(refused);
    // This has to be an assertion: if a good address were refused, the test must stop before the
    // empty optional is dereferenced below.
    ASSERT_EQ(address.has_value(), c.ok) << why.toStdString();
    // Holds for the refused rows too, since Names goes by the scheme and not by whether the rest
    // parses. A mistyped network address is thus still taken for a network line, not for a serial
    // port.
    EXPECT_TRUE(NetworkAddress::Names(QString::fromUtf8(c.device)));
    if (!c.ok) {
        // A line feed is shown as one, not obeyed.
        const QString shown = QString::fromUtf8(c.device).replace('\n', QStringLiteral("\\n"));
        // The text must quote the whole device as typed, so the user can see which entry is meant.
        EXPECT_TRUE(why.contains(shown)) << why.toStdString();
        EXPECT_FALSE(why.contains('\n')) << why.toStdString();
        return;
    }
    EXPECT_EQ(address->framing, c.framing);
    // The host comes without the brackets of an IPv6 address: [::1] gives ::1.
    EXPECT_EQ(address->host, QString::fromUtf8(c.host));
    EXPECT_EQ(address->port, c.port);
    // The address must write itself back exactly as it was read, which means putting the brackets
    // around an IPv6 host again.
    EXPECT_EQ(address->text(), QString::fromUtf8(c.device));
}

using F = NetworkAddress::Framing;
// Ports run from 1 to 65535, so 0 and 65536 are the first refused on either side. Brackets are
// required around an IPv6 address, whose own colons would otherwise blur where the port begins,
// and are refused around anything else.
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
        AddressCase{"APathAfterThePort", "mbtcp://host:502/x", false, F::ModbusTcp, "", 0},
        AddressCase{"AZoneByName", "mbtcp://[fe80::1%eth0.100]:502", true, F::ModbusTcp,
                    "fe80::1%eth0.100", 502},
        // The whole text is the address: a line feed at its end is not let through.
        AddressCase{"ALineFeedAfterThePort", "tcp://127.0.0.1:1\n", false, F::RtuOverTcp, "", 0},
        AddressCase{"ALineFeedInAZone", "mbtcp://[::1%lo\n]:1", false, F::ModbusTcp, "", 0},
        // A quote and a comma would break the ports.set line the address is kept in.
        AddressCase{"AQuoteAndACommaInAZone", "mbtcp://[::1%a\"b,c]:1", false, F::ModbusTcp, "", 0},
        AddressCase{"AnEmptyZone", "mbtcp://[::1%]:1", false, F::ModbusTcp, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The scheme is matched without regard to case, as the upper-case TCP shows. Another scheme, such
// as udp, does not make a network line.
TEST(NetworkAddressNames, OnlyTheTwoSchemesNameANetworkLine) {
    EXPECT_FALSE(NetworkAddress::Names(QStringLiteral("/dev/ttyUSB0")));
    EXPECT_FALSE(NetworkAddress::Names(QStringLiteral("udp://host:502")));
    EXPECT_TRUE(NetworkAddress::Names(QStringLiteral("TCP://host:502")));
}

// HasScheme asks a wider question than Names: whether the text is shaped like a scheme at all,
// known or not. That lets an unsupported scheme be reported as such instead of being tried as a
// serial port. The shape is a letter, then letters, digits, plus, minus or dot, then a colon and
// two slashes; a leading digit, a single slash or a path before the colon rules it out.
TEST(NetworkAddressParse, AnotherSchemeIsNamedWithTheTwoTaken) {
    EXPECT_TRUE(NetworkAddress::HasScheme(QStringLiteral("udp://host:502")));
    EXPECT_FALSE(NetworkAddress::HasScheme(QStringLiteral("/dev/ttyUSB0")));
    EXPECT_TRUE(NetworkAddress::HasScheme(QStringLiteral("x-y.z+1://host:1")));
    EXPECT_FALSE(NetworkAddress::HasScheme(QStringLiteral("1tcp://host:1")));
    EXPECT_FALSE(NetworkAddress::HasScheme(QStringLiteral("tcp:/host:1")));
    EXPECT_FALSE(NetworkAddress::HasScheme(QStringLiteral("./rec://pty")));
    // A drive of Windows is no scheme.
    EXPECT_FALSE(NetworkAddress::HasScheme(QStringLiteral("C://ports/COM4")));
    AddressProblem refused;
    EXPECT_FALSE(NetworkAddress::Parse(QStringLiteral("udp://host:502"), &refused));
    const QString why = AddressProblemText(refused);
    // The text must name both the scheme that was typed and the two that are accepted.
    for (const char* part : {"udp://", "tcp://", "mbtcp://", "不受支持"})
        EXPECT_TRUE(why.contains(QString::fromUtf8(part))) << part << ": " << why.toStdString();
}

// The reason must point at the zone, the part after the percent sign, and not just call the
// address bad.
TEST(NetworkAddressParse, AZoneOfOtherCharactersIsNamedAsTheFault) {
    AddressProblem refused;
    EXPECT_FALSE(NetworkAddress::Parse(QStringLiteral("mbtcp://[::1%a\"b,c]:1"), &refused));
    const QString why = AddressProblemText(refused);
    EXPECT_TRUE(why.contains(QStringLiteral("区域"))) << why.toStdString();
}

// The length field counts the unit id and the PDU: one byte and five here, so 6. The unit id moves
// from the front of the request to the last byte of the header, which is why the input needs a
// station and at least a function code.
TEST(Mbap, ARequestGoesOutBehindItsHeaderWithoutACrc) {
    // 15 03 00 00 00 14: station 21, read the 20 live values; no CRC is made for the gateway.
    const QByteArray head = QByteArray::fromHex("150300000014");
    // Transaction 0x0102, protocol 0, 6 bytes follow, unit 21, then the PDU.
    EXPECT_EQ(Mbap::FromPdu(head, 0x0102), QByteArray::fromHex("01020000000615"
                                                               "0300000014"));
    EXPECT_TRUE(Mbap::FromPdu(QByteArray::fromHex("15"), 1).isEmpty()) << "no function code";
}

// TakeFrame removes one whole frame from the front of the buffer it is given and leaves the rest
// there for the next call. The buffer is therefore changed by each successful take.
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
    // The header kept is seven bytes long and includes the unit id, although the length field
    // already counts that byte.
    EXPECT_EQ(frame->header, QByteArray::fromHex("00070000000515"));
    EXPECT_EQ(Mbap::ToPdu(*frame), QByteArray::fromHex("1503020007")) << "no stand-in CRC";
    EXPECT_EQ(stream, QByteArray::fromHex("0007"));
    EXPECT_FALSE(Mbap::TakeFrame(stream, &broken).has_value()) << "half a header waits";
    // Too few bytes is not an error: nothing is reported as broken, and the two bytes stay in the
    // buffer until more arrive.
    EXPECT_TRUE(broken.isEmpty());
}

// A front that can never become a frame empties the buffer into the second argument, so that the
// caller can show what was dropped. The limits on the length are 2, a unit id and a function code,
// and 254, a unit id and a PDU of 253 bytes. The rows give 1, 256 and 255.
TEST(Mbap, BytesThatCannotBeginAFrameAreDroppedWhole) {
    struct Case {
        const char* name;
        const char* hex;
    };
    for (const Case& c :
         {Case{"AnotherProtocol", "00070001000515030200"}, Case{"NoFunction", "00070000000115"},
          Case{"LongerThanAnyPdu", "000700000100150302"},
          // Refused as soon as the bytes that show it are in, not after waiting for a frame.
          Case{"AnotherProtocolAsSoonAsItIsIn", "00070001"},
          Case{"OneByteLongerThanAnyPduAsSoonAsItsLengthIsIn", "0007000000FF"}}) {
        QByteArray stream = QByteArray::fromHex(c.hex);
        QByteArray broken;
        EXPECT_FALSE(Mbap::TakeFrame(stream, &broken).has_value()) << c.name;
        EXPECT_EQ(broken, QByteArray::fromHex(c.hex)) << c.name;
        EXPECT_TRUE(stream.isEmpty()) << c.name;
    }
}

// The counterpart of the refused length 255: 254 is still allowed, so the eight bytes that are in
// must stay untouched.
TEST(Mbap, AHeaderOfTheLongestLengthWaitsForItsBytes) {
    // 254 bytes to follow: the unit id and the longest PDU.
    QByteArray stream = QByteArray::fromHex("0007000000FE1503");
    QByteArray broken;
    EXPECT_FALSE(Mbap::TakeFrame(stream, &broken).has_value());
    EXPECT_TRUE(broken.isEmpty());
    EXPECT_EQ(stream.size(), 8);
}

// The last field is the offset at which the awaited header starts, or may start once more bytes
// come. Everything before it can be skipped; an offset equal to the size means that nothing is
// worth keeping.
struct SyncCase {
    const char* name;
    const char* hex;
    qsizetype at;
};

class MbapSyncPoint : public ::testing::TestWithParam<SyncCase> {};

// The frame awaited is transaction 7 for unit 21 (0x15).
TEST_P(MbapSyncPoint, FindsTheHeaderAwaitedOrWhereItMayStillBegin) {
    EXPECT_EQ(Mbap::SyncPoint(QByteArray::fromHex(GetParam().hex), 7, 0x15), GetParam().at);
}

// Transaction, unit and length must all fit before a position counts. The frames of another
// transaction or unit are 11 bytes long, 7 of header and 4 of PDU, so the match lies at 11. The
// header with length FF is 7 bytes long and is passed over although its transaction and unit are
// right.
INSTANTIATE_TEST_SUITE_P(
    Streams, MbapSyncPoint,
    ::testing::Values(
        // 00 07 00 00 00 05 15 03 02 00 07: transaction 7, unit 21, one register holding 7.
        SyncCase{"AtTheFront", "0007000000051503020007", 0},
        // The last five bytes of another frame, then the header.
        SyncCase{"BehindTheRestOfAnotherFrame",
                 "0302000600"
                 "0007000000051503020007",
                 5},
        SyncCase{"PastAnotherTransaction",
                 "0006000000051503020006"
                 "0007000000051503020007",
                 11},
        SyncCase{"PastAnotherUnit",
                 "0007000000051603020007"
                 "0007000000051503020007",
                 11},
        SyncCase{"PastALengthNoPduHas",
                 "0007000000FF15"
                 "0007000000051503020007",
                 7},
        // "HELLO", then the first three bytes of the header.
        SyncCase{"AHeaderHalfInAtTheEnd",
                 "48454C4C4F"
                 "000700",
                 5},
        SyncCase{"NothingThatCouldBeOne", "48454C4C4F", 5}, SyncCase{"Nothing", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

/// One step of a gateway's stream: the request out, bytes in, or the end of the wait.
struct StreamStep {
    // Await uses only the transaction and Add only the hex; the other fields keep their defaults.
    enum class Kind { Await, Add, EndWait } kind;
    quint16 transaction = 0;
    const char* hex = "";
};

StreamStep Await(quint16 transaction) {
    return {StreamStep::Kind::Await, transaction};
}
StreamStep Add(const char* hex) {
    return {StreamStep::Kind::Add, 0, hex};
}
StreamStep EndWait() {
    return {StreamStep::Kind::EndWait};
}

// One scenario: the steps played in order on a single stream, and all the pieces they should
// yield.
struct StreamCase {
    const char* name;
    std::vector<StreamStep> steps;
    /// What came of them, in order: "reply HEX" (the RTU frame without its CRC) or "refused
    /// WORDS" (words of why).
    std::vector<const char*> pieces;
};

class MbapStreamCase : public ::testing::TestWithParam<StreamCase> {};

// Plays the steps first and collects the pieces in one list, then compares. Which step gave a
// piece is not checked, only the order and the number.
TEST_P(MbapStreamCase, GivesTheRepliesAwaitedAndRefusesTheRestWithWhy) {
    Mbap::Stream stream;
    std::vector<Mbap::Stream::Piece> pieces;
    for (const StreamStep& step : GetParam().steps) {
        switch (step.kind) {
            case StreamStep::Kind::Await:
                stream.await(step.transaction, 0x15);
                break;
            case StreamStep::Kind::Add:
                // One call may yield several pieces, such as a refusal and then a reply, or none
                // while a frame is still incomplete.
                for (auto& piece : stream.add(QByteArray::fromHex(step.hex)))
                    pieces.push_back(piece);
                break;
            case StreamStep::Kind::EndWait:
                // Ending the wait gives a piece only if something was half in; after a complete
                // reply there is nothing to drop.
                if (auto dropped = stream.endWait()) pieces.push_back(*dropped);
                break;
        }
    }
    // An assertion, because the loop below indexes both lists by the same number.
    ASSERT_EQ(pieces.size(), GetParam().pieces.size());
    for (size_t k = 0; k < pieces.size(); ++k) {
        const QString expected = QString::fromUtf8(GetParam().pieces[k]);
        // Takes all that follows the first space, so a reason that has spaces of its own stays
        // whole.
        const QString what = expected.section(QLatin1Char(' '), 1);
        const QString why = LineRefusalText(pieces[k].why);
        if (expected.startsWith(QStringLiteral("reply"))) {
            EXPECT_TRUE(pieces[k].reply) << k << ": " << why.toStdString();
            EXPECT_EQ(pieces[k].bytes, QByteArray::fromHex(what.toLatin1())) << k;
        } else {
            EXPECT_FALSE(pieces[k].reply) << k;
            // The expected words need only occur within the reason, so the rest of its wording may
            // change without touching the table.
            EXPECT_TRUE(why.contains(what)) << k << ": " << why.toStdString();
        }
    }
    // Each scenario must end with no bytes held back, or they would run into the next reply.
    EXPECT_EQ(stream.pending(), 0);
}

// Frames of transaction 1 and 2 for unit 21: 15 03 02 00 07, one register holding 7.
#define FRAME_1 "0001000000051503020007"
// These are macros and not constants so that the compiler can join them to neighbouring literals,
// as in "03020007" FRAME_2.
#define FRAME_2 "0002000000051503020007"
// Transaction 1 claiming 200 bytes more (0xCD) than its five.
#define LYING_1 \
    "00010000"  \
    "00CD"      \
    "1503020007"

// A frame cut off by the end of its wait gives one refusal then and, if its remaining bytes turn
// up in the next wait, a second one for those; the reply behind them must still be found. In the
// row with the header in two parts, the first bytes 00 02 could begin the awaited header and so
// must be kept, not refused as a remainder: only one refusal is expected there. The lying length
// is CD, 205, of which just the five bytes 15 03 02 00 07 came.
INSTANTIATE_TEST_SUITE_P(
    Streams, MbapStreamCase,
    ::testing::Values(
        StreamCase{"AReplyAwaited", {Await(1), Add(FRAME_1)}, {"reply 1503020007"}},
        StreamCase{"ALengthThatLiesCostsItsOwnReplyOnly",
                   {Await(1), Add(LYING_1), EndWait(), Await(2), Add(FRAME_2)},
                   {"refused 长度字段说后面还有 205 字节，只来了 5", "reply 1503020007"}},
        StreamCase{"TheRestOfAFrameCutAcrossItsWaitIsPassedOver",
                   {Await(1), Add("00010000000515"), EndWait(), Await(2), Add("03020007" FRAME_2)},
                   {"refused 没有在时限内收完", "refused 不完整的帧之后", "reply 1503020007"}},
        StreamCase{"HalfAHeaderAcrossItsWait",
                   {Await(1), Add("000100"), EndWait(), Await(2), Add("0000051503020007" FRAME_2)},
                   {"refused 帧头没有在时限内收完", "refused 不完整的帧之后", "reply 1503020007"}},
        // "HELLO\r\n", then the reply.
        StreamCase{"BytesOfNoFrameAheadOfTheReply",
                   {Await(1), Add("48454C4C4F0D0A" FRAME_1)},
                   {"refused 不是 Modbus TCP 帧", "reply 1503020007"}},
        StreamCase{
            "TheHeaderAwaitedInTwoParts",
            {Await(1), Add(LYING_1), EndWait(), Await(2), Add("0002"), Add("000000051503020007")},
            {"refused 没有在时限内收完", "reply 1503020007"}},
        StreamCase{"AWholeFrameOfAnotherTransaction",
                   {Await(2), Add(FRAME_1 FRAME_2)},
                   {"refused 事务号 1 不是请求的事务号 2", "reply 1503020007"}},
        StreamCase{"AFrameWhenNothingIsAsked", {Add(FRAME_1)}, {"refused 不应答任何请求"}},
        StreamCase{"AWaitEndedWithNothingHalfIn",
                   {Await(1), Add(FRAME_1), EndWait()},
                   {"reply 1503020007"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
