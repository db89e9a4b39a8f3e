#pragma once

#include "BoxNumber.h"
#include "RecorderModel.h"
#include "RegisterText.h"
#include "ReplyCheck.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

/// The channel boxes txtChannel(0) to txtChannel(100) of the built recorder, one holding
/// register each.
inline constexpr int kChannelBoxCount = kBuiltRecorder.parameterBoxes();
/// Box 80: the number of polled devices, in no group.
inline constexpr int kPolledDevicesBox = kBuiltRecorder.polledDevicesBox();
/// Every group has a box a measuring point.
inline constexpr int kGroupSize = kBuiltRecorder.points;

/// ChannelRegister: box i is register i + 24 up to box 80, and i + 49 from box 81 on.
std::uint16_t ChannelRegister(int i);

/// One of the five groups of a box a point, with its buttons' indices and captions.
struct ParameterGroup {
    int number;           ///< the index of cmdReadAlarm and cmdSetAll
    const char* frame;    ///< the group box's name
    const char* caption;  ///< its title
    int page;             ///< tab page 1 "仪器设置" or 2 "扩展设置"
    int firstBox;
    std::uint16_t start;  ///< ChannelRegister(firstBox)
    int presetIndex;      ///< cmdCurrentSet of the uniform preset; its text is txtCurrent(number)
    int updateIndex;      ///< cmdWriteEEp
    bool pointRows;       ///< two columns of rows labelled "测点", else one of numbered rows
    const char* readCaption;
    const char* writeCaption;
    const char* updateCaption;
    const char* note;  ///< the range note under the group, or ""
};

/// The groups 0 to 4.
std::span<const ParameterGroup> ParameterGroups();
/// The group a box belongs to, or nullptr for box 80.
const ParameterGroup* GroupOfBox(int i);

/// The coil cmdWriteEEp(u) switches on, u from 0 to 5: 0, 1, 2, 4, 6, 5.
std::uint16_t UpdateCoil(int u);
inline constexpr int kUpdateButtonCount = 6;

/// What cmdCurrentSet(j) fills: the group's boxes from a preset box, or 1 up in order.
struct Preset {
    int group;
    std::optional<int> fromCurrent;  ///< the txtCurrent index; none for the sequential preset
};
Preset PresetFor(int j);
inline constexpr int kPresetButtonCount = 6;

/// How a box is named to the user: its group's caption and its row, or for box 80 the
/// caption of its group, "RS485 MODBUS-RTU轮循设备总数".
QString RowCaption(int i);

/// A box's text as the register value it writes: 0 to 65535, or -32768 to -1 as their two's
/// complement, so that a negative value a group read showed writes back unchanged.
BoxNumber RegisterValue(const QString& caption, const QString& text);
/// The 16 bits a checked value puts on the line.
std::uint16_t WireValue(qint64 value);

/// A single-register read's reply as the box shows it (RegisterText of its register). Nothing
/// unless it is a whole reply to the read, or when the value is 32768 or more.
std::optional<QString> SingleRegisterText(const CheckedReply& reply);

/// DoAlarmData: a block reply of MaxLength registers as (position in the block, text) pairs,
/// each its RegisterValue: 65535 shows 0 and values above 40000 show v - 65536. Only a whole reply
/// to the read is decoded; anything else leaves every box.
std::vector<std::pair<int, QString>> DoAlarmData(const CheckedReply& inx, int MaxLength);
