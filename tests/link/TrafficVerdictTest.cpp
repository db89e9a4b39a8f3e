#include "Frames.h"
#include "TrafficVerdict.h"

#include <gtest/gtest.h>

namespace {

using TrafficVerdict::Kind;

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

// 02 03 00 00 00 02: station 2, read 2 registers from 0
const QByteArray kRequest = WithCrc(Hex("020300000002"));
// 02 03 04 00 01 00 02: station 2's answer, registers 1 and 2
const QByteArray kGood = WithCrc(Hex("02030400010002"));
// 03 03 04 00 05 00 06: station 3's answer to the same read
const QByteArray kStation3 = WithCrc(Hex("03030400050006"));

QByteArray Spoiled(QByteArray bytes) {
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x55);
    return bytes;
}

struct VerdictCase {
    const char* name;
    QByteArray taken;
    std::vector<Kind> kinds;
    const char* firstText;
};

class Verdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdict, CutsTheBytesIntoFramesAndJudgesEach) {
    const std::vector<TrafficVerdict::Piece> pieces =
        TrafficVerdict::Judge(kRequest, GetParam().taken);
    std::vector<Kind> kinds;
    QByteArray joined;
    for (const auto& piece : pieces) {
        kinds.push_back(piece.kind);
        joined += piece.bytes;
    }
    EXPECT_EQ(kinds, GetParam().kinds);
    EXPECT_EQ(joined, GetParam().taken) << "every byte is in one piece";
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces[0].text, QString::fromUtf8(GetParam().firstText));
}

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
        // An earlier answer ran into this transaction ahead of its own.
        VerdictCase{"LateThenOwn",
                    kGood + kGood,
                    {Kind::Late, Kind::Good},
                    "迟到的应答，属于更早的一次请求"},
        VerdictCase{"OtherThenOwn",
                    kStation3 + kGood,
                    {Kind::OtherStation, Kind::Good},
                    "其他站的应答（站 3，请求的是站 2）"},
        VerdictCase{"OwnThenNoise", kGood + Hex("00"), {Kind::Good, Kind::Unframed}, "应答正确"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DroppedBytes, AReplyToThePreviousRequestIsMarkedLateAndDropped) {
    const auto pieces = TrafficVerdict::JudgeDropped(kRequest, kGood);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].kind, Kind::Late);
    EXPECT_EQ(pieces[0].text, QStringLiteral("超过时限后到达的应答，已丢弃"));
}

}  // namespace
