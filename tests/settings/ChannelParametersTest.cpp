/*
 * Checks the rules that turn channel boxes into registers and captions, register words into
 * displayed text, and typed text back into words. No port or engine takes part: replies are built
 * as bytes by BlockReply or Hex, judged by CheckReply against a real request through AsReplyTo,
 * and handed to the decoding functions. A reply that fails this judgement must yield no text, so
 * that the boxes keep what they show.
 */
#include "ChannelParameters.h"
#include "Frames.h"
#include "Hex.h"
#include "ModbusRequests.h"
#include "RecorderMap.h"
#include "RegisterText.h"

#include <gtest/gtest.h>

namespace {

// A whole reply to a read of registers holding the values, with its CRC.
QByteArray BlockReply(const std::vector<int>& values) {
    QByteArray head = Hex("0203");
    // The byte count is a single byte, two per register: 20 registers give 40 = 0x28.
    head.append(char(2 * values.size()));
    for (const int v : values)
        head.append(char(v >> 8)).append(char(v & 0xFF));
    return WithCrc(head);
}

// The reply judged as the answer to station 2's read of that many registers from 0x18.
CheckedReply AsReplyTo(int registers, const QByteArray& reply) {
    // The reply is judged against this request, so a wrong station, function, register count or
    // CRC each makes it unusable even if its data look plausible.
    return CheckReply(ReadHoldingRegisters(2, 0x18, std::uint16_t(registers)), reply);
}

// Up to box 80 the register is 24 + box; from box 81 on it is 49 + box, so 81 gives 130 and 100
// gives 149.
TEST(ChannelRegister, JumpsFromBox80To81) {
    const std::pair<int, int> cases[] = {{0, 24},   {19, 43},  {20, 44},  {79, 103},
                                         {80, 104}, {81, 130}, {100, 149}};
    for (const auto& [box, reg] : cases)
        EXPECT_EQ(ChannelRegister(box), reg) << "box " << box;
}

TEST(ChannelRegister, EveryBoxLiesInTheRecordersMap) {
    for (int i = 0; i < kChannelBoxCount; ++i) {
        EXPECT_NE(RecorderMap::Find(RecorderMap::Entry::Kind::Holding, ChannelRegister(i)), nullptr)
            << "box " << i;
    }
}

TEST(ParameterGroups, StartAtTheirFirstBoxesRegister) {
    for (const ParameterGroup& group : ParameterGroups()) {
        EXPECT_EQ(group.start, ChannelRegister(group.firstBox)) << group.caption;
    }
    // Box 80 stands alone between the groups, so callers of GroupOfBox must be ready for a null
    // pointer.
    EXPECT_EQ(GroupOfBox(80), nullptr);
    EXPECT_EQ(GroupOfBox(81)->number, 4);
}

TEST(UpdateCoils, FollowTheButtonsNotTheGroups) {
    // Buttons 4 and 5 are crossed: the fifth button, for group 4, switches coil 6, and the last
    // switches coil 5.
    const int coils[] = {0, 1, 2, 4, 6, 5};
    for (int u = 0; u < kUpdateButtonCount; ++u)
        EXPECT_EQ(UpdateCoil(u), coils[u]) << u;
}

struct GroupValue {
    int reg;
    const char* shown;
};

class GroupReadValues : public ::testing::TestWithParam<GroupValue> {};

// Words above 40000 are shown less 65536: 40001 - 65536 = -25535, while 40000 stays as it is. The
// exception is 65535, which shows as 0 and not as -1.
TEST_P(GroupReadValues, ShowAboveFortyThousandAsNegative) {
    const auto shown = DoAlarmData(AsReplyTo(1, BlockReply({GetParam().reg})), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].second, QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Values, GroupReadValues,
                         ::testing::Values(GroupValue{65535, "0"}, GroupValue{40000, "40000"},
                                           GroupValue{40001, "-25535"}, GroupValue{65534, "-2"},
                                           GroupValue{0, "0"}, GroupValue{32768, "32768"}));

TEST(DoAlarmData, DecodesTheTwentyRegistersOfAWholeReply) {
    std::vector<int> values;
    for (int k = 0; k < 20; ++k)
        values.push_back(k + 1);
    const auto shown = DoAlarmData(AsReplyTo(20, BlockReply(values)), 20);
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown[19], std::make_pair(19, QStringLiteral("20")));
}

TEST(DoAlarmData, LeavesEveryBoxForAReplyThatBreaksOff) {
    // 02 03 28 00 07 00 08 00: 20 registers announced, the reply breaks off in the third.
    EXPECT_TRUE(DoAlarmData(AsReplyTo(20, Hex("0203280007000800")), 20).empty());
}

TEST(DoAlarmData, LeavesEveryBoxForAGarbledReply) {
    QByteArray badCrc = BlockReply(std::vector<int>(20, 5));
    // Byte 10 is the low byte of the fourth register (3 + 2 * 3 + 1), so length and byte count
    // still fit and only the CRC can give the damage away.
    badCrc[10] = char(badCrc[10] ^ 0x40);
    EXPECT_TRUE(DoAlarmData(AsReplyTo(20, badCrc), 20).empty()) << "whole length, wrong CRC";
    // 02 83 02 + CRC: exception, illegal data address
    EXPECT_TRUE(DoAlarmData(AsReplyTo(20, WithCrc(Hex("028302"))), 20).empty());
    QByteArray otherFunction = BlockReply(std::vector<int>(20, 5));
    otherFunction[1] = 4;
    // The old CRC is cut off and a new one computed, which leaves the function code as the only
    // mismatch.
    EXPECT_TRUE(
        DoAlarmData(AsReplyTo(20, WithCrc(otherFunction.left(otherFunction.size() - 2))), 20)
            .empty());
    EXPECT_TRUE(DoAlarmData(AsReplyTo(20, Hex("0203280007")), 20).empty()) << "fewer than 6 bytes";
}

TEST(DoAlarmData, LeavesEveryBoxForAReplyOfAnotherCount) {
    // 25 registers where 20 were asked: another read's reply, not this one's.
    EXPECT_TRUE(DoAlarmData(AsReplyTo(20, BlockReply(std::vector<int>(25, 1))), 20).empty());
}

// Unlike the group display, a single register has no negative form: words up to 32767 give text,
// and larger ones give nullopt, as does a reply that is not whole.
TEST(SingleRegisterText, KeepsTheBoxFromThirtyTwoThousandSevenHundredAndSixtyEightOn) {
    EXPECT_EQ(SingleRegisterText(AsReplyTo(1, BlockReply({32767}))), QStringLiteral("32767"));
    EXPECT_EQ(SingleRegisterText(AsReplyTo(1, BlockReply({32768}))), std::nullopt);
    EXPECT_EQ(SingleRegisterText(AsReplyTo(1, BlockReply({65535}))), std::nullopt);
    EXPECT_EQ(SingleRegisterText(AsReplyTo(1, Hex("02030200"))), std::nullopt) << "short";
    EXPECT_EQ(SingleRegisterText(AsReplyTo(1, WithCrc(Hex("028302")))), std::nullopt)
        << "exception";
    QByteArray badCrc = BlockReply({7});
    // Byte 6 is the last CRC byte, so the value 7 itself arrives intact.
    badCrc[6] = char(badCrc[6] ^ 1);
    EXPECT_EQ(SingleRegisterText(AsReplyTo(1, badCrc)), std::nullopt) << "garbled";
    // 15 03 02 00 07: station 21's reply to a read of station 2.
    EXPECT_EQ(SingleRegisterText(AsReplyTo(1, WithCrc(Hex("1503020007")))), std::nullopt);
}

struct ValueCase {
    const char* text;
    // The word to be sent, or nullopt where the text must be refused with a problem naming the
    // caption.
    std::optional<int> wire;
};

class RegisterValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RegisterValues, TakeAWordOrItsNegativeTwosComplement) {
    const BoxNumber value = RegisterValue(QStringLiteral("RS485轮循设备地址 第3行"),
                                          QString::fromUtf8(GetParam().text));
    if (!GetParam().wire) {
        EXPECT_FALSE(value.ok());
        EXPECT_TRUE(value.problem().contains(QStringLiteral("RS485轮循设备地址 第3行")));
        return;
    }
    ASSERT_TRUE(value.ok()) << value.problem().toStdString();
    EXPECT_EQ(WireValue(value.value()), *GetParam().wire);
}

// Accepted numbers run from -32768 to 65535, and negative ones go out plus 65536: -25535 becomes
// 40001. A fraction is cut off, not rounded, so 2.9 gives 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, RegisterValues,
    ::testing::Values(ValueCase{"0", 0}, ValueCase{"65535", 65535}, ValueCase{"2.9", 2},
                      ValueCase{"-1", 65535}, ValueCase{"-25535", 40001},
                      ValueCase{"-32768", 32768}, ValueCase{"-32769", std::nullopt},
                      ValueCase{"65536", std::nullopt}, ValueCase{"abc", std::nullopt},
                      ValueCase{"", std::nullopt}, ValueCase{"0x10", std::nullopt}));

// Rows are counted from one within their group: box 100 is row 100 - 81 + 1 = 20. Box 80 has no
// row number.
TEST(RowCaption, NamesTheGroupAndTheRow) {
    EXPECT_EQ(RowCaption(2), QStringLiteral("传感器类型 测点3"));
    EXPECT_EQ(RowCaption(20), QStringLiteral("RS485轮循设备地址 第1行"));
    EXPECT_EQ(RowCaption(80), QStringLiteral("RS485 MODBUS-RTU轮循设备总数"));
    EXPECT_EQ(RowCaption(100), QStringLiteral("RS485轮循数据长度 第20行"));
}

}  // namespace
