/*
 * Holds the constant table of the five parameter groups and answers from it, and from the recorder
 * model, which register, update coil, preset and caption belong to a box or button. It also turns
 * box text into the 16 bits sent on the line, and checked replies back into box texts. Nothing
 * here sends a request or keeps changing state, so the functions can be called in any order.
 */
#include "ChannelParameters.h"

#include "RecorderMap.h"
#include "RegisterText.h"
#include "SettingsTexts.h"

#include <array>

namespace {

using namespace RecorderMap;

constexpr RecorderModel kModel = kBuiltRecorder;

// Captions are only marked for translation here; RowCaption translates them when it runs. The
// preset and update indices equal the group number except in group 4, whose preset button is 5
// while its update button is 4.
constexpr std::array kGroups{
    ParameterGroup{
        0, "传感器类型", QT_TRANSLATE_NOOP("Settings", "传感器类型"), 2, kModel.groupFirstBox(0),
        kModel.sensorTypes, 0, 0, true, QT_TRANSLATE_NOOP("Settings", "读所有参数"),
        QT_TRANSLATE_NOOP("Settings", "写入所有参数"), QT_TRANSLATE_NOOP("Settings", "更新到设备"),
        QT_TRANSLATE_NOOP("Settings",
                          "以上参数值范围1-99，1为温度 2为湿度 3是气体 4是电压 5是电流")},
    ParameterGroup{1, "Frame4", QT_TRANSLATE_NOOP("Settings", "RS485轮循设备地址"), 1,
                   kModel.groupFirstBox(1), kModel.deviceAddresses, 1, 1, false,
                   QT_TRANSLATE_NOOP("Settings", "读所有"), QT_TRANSLATE_NOOP("Settings", "写所有"),
                   QT_TRANSLATE_NOOP("Settings", "更新硬件"),
                   QT_TRANSLATE_NOOP("Settings", "以上参数值范围1-20")},
    ParameterGroup{2, "Frame12", QT_TRANSLATE_NOOP("Settings", "RS485轮循寄存器起始地址"), 1,
                   kModel.groupFirstBox(2), kModel.registerStarts, 2, 2, false,
                   QT_TRANSLATE_NOOP("Settings", "读所有"), QT_TRANSLATE_NOOP("Settings", "写所有"),
                   QT_TRANSLATE_NOOP("Settings", "更新硬件"), ""},
    ParameterGroup{3, "Frame16", QT_TRANSLATE_NOOP("Settings", "测点数据倍率"), 2,
                   kModel.groupFirstBox(3), kModel.multipliers, 3, 3, true,
                   QT_TRANSLATE_NOOP("Settings", "读所有参数"),
                   QT_TRANSLATE_NOOP("Settings", "写入所有参数"),
                   QT_TRANSLATE_NOOP("Settings", "更新到设备"), ""},
    ParameterGroup{4, "Frame3", QT_TRANSLATE_NOOP("Settings", "RS485轮循数据长度"), 1,
                   kModel.groupFirstBox(4), kModel.dataLengths, 5, 4, false,
                   QT_TRANSLATE_NOOP("Settings", "读所有"), QT_TRANSLATE_NOOP("Settings", "写所有"),
                   QT_TRANSLATE_NOOP("Settings", "更新硬件"), ""},
};

// Indexed by ParameterGroup::updateIndex; the last slot, 5, serves box 80, which has no table
// entry.
constexpr std::array<std::uint16_t, kUpdateButtonCount> kUpdateCoils{
    kCoilSensorTypes, kCoilDeviceAddresses, kCoilRegisterStarts,
    kCoilMultipliers, kCoilDataLengths,     kCoilPolledDevices};

}  // namespace

std::uint16_t ChannelRegister(int i) {
    return kModel.parameterRegister(i);
}

std::span<const ParameterGroup> ParameterGroups() {
    return kGroups;
}

// Each group covers firstBox up to, but not including, firstBox + kGroupSize. An index outside all
// the boxes also gives nullptr, so callers must check the range themselves if they need to tell it
// from box 80.
const ParameterGroup* GroupOfBox(int i) {
    for (const ParameterGroup& group : kGroups) {
        if (i >= group.firstBox && i < group.firstBox + kGroupSize) return &group;
    }
    return nullptr;
}

std::uint16_t UpdateCoil(int u) {
    // at() throws std::out_of_range for a bad index; a negative u becomes a huge size_t and is
    // caught the same way.
    return kUpdateCoils.at(std::size_t(u));
}

Preset PresetFor(int j) {
    switch (j) {
        // Button 4 is the sequential preset of group 1, so it has no source box.
        case 4:
            return {1, std::nullopt};
        // Must agree with presetIndex 5 in the entry of group 4.
        case 5:
            return {4, 4};
        default:
            return {j, j};
    }
}

QString RowCaption(int i) {
    const ParameterGroup* group = GroupOfBox(i);
    if (group == nullptr) return SettingsTexts::tr("RS485 MODBUS-RTU轮循设备总数");
    // Rows count from 1: the box at firstBox + 3 is row 4.
    const int row = i - group->firstBox + 1;
    const QString caption = SettingsTexts::tr(group->caption);
    return group->pointRows ? SettingsTexts::tr("%1 测点%2").arg(caption).arg(row)
                            : SettingsTexts::tr("%1 第%2行").arg(caption).arg(row);
}

BoxNumber RegisterValue(const QString& caption, const QString& text) {
    return BoxNumber::Whole(caption, text, -32768, 65535);
}

std::uint16_t WireValue(qint64 value) {
    // Expects a value RegisterValue accepted. -1 becomes 65535 and -32768 becomes 32768, while 0
    // and above pass unchanged; -1 and 65535 therefore send the same bits.
    return std::uint16_t(value < 0 ? value + 65536 : value);
}

std::optional<QString> SingleRegisterText(const CheckedReply& reply) {
    if (reply.kind != CheckedReply::Kind::Registers) return std::nullopt;
    return RegisterText(reply.data, 0);
}

std::vector<std::pair<int, QString>> DoAlarmData(const CheckedReply& inx, int MaxLength) {
    std::vector<std::pair<int, QString>> shown;
    if (inx.kind != CheckedReply::Kind::Registers) return shown;
    // Two data bytes make a register, so the smaller count keeps registerAt inside the data: 10
    // bytes give 5 pairs even when MaxLength is 20.
    const int registers = qMin(MaxLength, int(inx.data.size() / 2));
    for (int k = 0; k < registers; ++k)
        shown.emplace_back(k, QString::number(RegisterValue(inx.registerAt(k))));
    return shown;
}
