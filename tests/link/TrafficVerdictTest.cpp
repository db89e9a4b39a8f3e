/*
 * Checks how TrafficVerdict cuts the bytes taken after a request into pieces and what it says of
 * each, both as a kind and as the text shown to the user. The tables pair a request and the bytes
 * that came with the expected result, going through the same reply check that decides whether a
 * read succeeds. Bytes dropped before a new request take a separate path, judged against the
 * request before them.
 */
#include "Frames.h"
#include "Hex.h"
#include "ReplyLength.h"
#include "TrafficTexts.h"
#include "TrafficVerdict.h"

#include <gtest/gtest.h>

namespace {

using TrafficVerdict::Kind;

// 02 03 00 00 00 02: station 2, read 2 registers from 0
const QByteArray kRequest = WithCrc(Hex("020300000002"));
// 02 03 04 00 01 00 02: station 2's answer, registers 1 and 2
const QByteArray kGood = WithCrc(Hex("02030400010002"));
// 03 03 04 00 05 00 06: station 3's answer to the same read
const QByteArray kStation3 = WithCrc(Hex("03030400050006"));

// The pieces with the engine's judgement of the bytes after the other stations' frames.
std::vector<TrafficVerdict::Piece> Judged(const QByteArray& request, const QByteArray& taken) {
    // Judge gets all the bytes, but the check sees them without the other stations' frames. For
    // station 3's frame followed by station 2's answer, the check passes the answer alone, and
    // Judge still returns both pieces.
    return TrafficVerdict::Judge(
        request, taken, CheckReply(request, ReplyLength::WithoutForeignFrames(request, taken)));
}

QByteArray Spoiled(QByteArray bytes) {
    // XOR with a value other than zero always changes the byte, here the last of the CRC, so the
    // frame keeps its length and data. The bytes must not be empty.
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x55);
    return bytes;
}

struct VerdictCase {
    const char* name;
    QByteArray taken;
    // One kind per piece, in the order the bytes came; the text below belongs to the first piece
    // only.
    std::vector<Kind> kinds;
    const char* firstText;
};

class Verdict : public ::testing::TestWithParam<VerdictCase> {};

// Joining the pieces must give back exactly what was taken, so a cut can neither lose, repeat nor
// reorder bytes. Silence still yields one piece, with no bytes and the kind NoReply, so a caller
// has something to show.
TEST_P(Verdict, CutsTheBytesIntoFramesAndJudgesEach) {
    const std::vector<TrafficVerdict::Piece> pieces = Judged(kRequest, GetParam().taken);
    std::vector<Kind> kinds;
    QByteArray joined;
    for (const auto& piece : pieces) {
        kinds.push_back(piece.kind);
        joined += piece.bytes;
    }
    EXPECT_EQ(kinds, GetParam().kinds);
    EXPECT_EQ(joined, GetParam().taken) << "every byte is in one piece";
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(VerdictText(pieces[0]), QString::fromUtf8(GetParam().firstText));
}

// The whole answer is 3 + 4 + 2 = 9 bytes, which is where "5 / 9" in the Short case comes from.
// The names become parts of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Replies, Verdict,
    ::testing::Values(
        VerdictCase{"Good", kGood, {Kind::Good}, "应答正确"},
        VerdictCase{"CrcWrong", Spoiled(kGood), {Kind::CrcWrong}, "CRC 错误"},
        // 02 83 02: exception 2 to function 3
        VerdictCase{"Exception", WithCrc(Hex("028302")), {Kind::Exception}, "异常 02 非法数据地址"},
        VerdictCase{"NoReply", {}, {Kind::NoReply}, "无应答"},
        VerdictCase{"Short", kGood.left(5), {Kind::Short}, "应答不完整（5 / 9 字节）"},
        VerdictCase{"Garbage", Hex("FF00FF"), {Kind::Unframed}, "无法成帧的字节"},
        VerdictCase{"AnotherStation",
                    kStation3,
                    {Kind::OtherStation},
                    "其他站的应答（站 3，请求的是站 2）"},
        // Two answers in one: neither can be told for this request's own.
        VerdictCase{"LateThenOwn",
                    kGood + kGood,
                    {Kind::Mismatch, Kind::Mismatch},
                    "应答与请求不符（应答之后还有多余的字节）"},
        VerdictCase{"OtherThenOwn",
                    kStation3 + kGood,
                    {Kind::OtherStation, Kind::Good},
                    "其他站的应答（站 3，请求的是站 2）"},
        VerdictCase{"OwnThenNoise",
                    kGood + Hex("00"),
                    {Kind::Mismatch, Kind::Unframed},
                    "应答与请求不符（应答之后还有多余的字节）"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AgainstRequestCase {
    const char* name;
    QByteArray request;
    QByteArray reply;
    Kind kind;
    const char* text;
};

class AgainstItsRequest : public ::testing::TestWithParam<AgainstRequestCase> {};

// The monitor says what the reads decide: a reply only good when CheckReply passes it.
TEST_P(AgainstItsRequest, GetsTheVerdictOfTheReadsCheck) {
    // Only the first piece is compared, the one that starts with the reply's first byte. The two
    // extra bytes in ExtraBytes may therefore form further pieces without changing the
    // expectation.
    const auto pieces = Judged(GetParam().request, GetParam().reply);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces[0].kind, GetParam().kind);
    EXPECT_EQ(VerdictText(pieces[0]), QString::fromUtf8(GetParam().text));
}

// 02 06 00 74 00 C8: station 2 writes 200 into register 0x74
const QByteArray kWrite = WithCrc(Hex("0206007400C8"));

// A write is answered by its own echo, so the request serves as its good reply, and a value of 201
// in place of 200 is a mismatch even with a right CRC. Station 0x15 is shown in decimal, as 21.
INSTANTIATE_TEST_SUITE_P(
    Table, AgainstItsRequest,
    ::testing::Values(
        // 02 03 02 00 01: one register where two were asked
        AgainstRequestCase{"WrongCount", kRequest, WithCrc(Hex("0203020001")), Kind::Mismatch,
                           "应答与请求不符（字节数 2，请求的是 4）"},
        AgainstRequestCase{"GoodEcho", kWrite, kWrite, Kind::Good, "应答正确"},
        // 02 06 00 74 00 C9: the echo of another value
        AgainstRequestCase{"WrongEcho", kWrite, WithCrc(Hex("0206007400C9")), Kind::Mismatch,
                           "应答与请求不符（写入的回送与请求不同）"},
        AgainstRequestCase{"WrongStation", kWrite, WithCrc(Hex("1506007400C8")), Kind::OtherStation,
                           "其他站的应答（站 21，请求的是站 2）"},
        // 02 86 02: the write refused, illegal data address
        AgainstRequestCase{"Exception", kWrite, WithCrc(Hex("028602")), Kind::Exception,
                           "异常 02 非法数据地址"},
        // 02 03 04 00 01 00 02 + CRC and two bytes more
        AgainstRequestCase{"ExtraBytes", kRequest, kGood + Hex("0000"), Kind::Mismatch,
                           "应答与请求不符（应答之后还有多余的字节）"}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame would be a good answer to that request, yet its kind is Late, because it came after
// the read had given up. No lateness is passed in, so the text names no milliseconds.
TEST(DroppedBytes, AReplyToThePreviousRequestIsMarkedLateAndDropped) {
    const auto pieces = TrafficVerdict::JudgeDropped(kRequest, kGood);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].kind, Kind::Late);
    EXPECT_EQ(VerdictText(pieces[0]), QStringLiteral("超过时限后到达的应答，已丢弃"));
}

}  // namespace
