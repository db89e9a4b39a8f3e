#pragma once

#include "RecorderModel.h"

/// The recorder's addresses as they travel on the wire (zero-based).
namespace RegisterMap {

/// The recorder the simulator plays.
inline constexpr RecorderModel kModel = kRecorder20;
/// Its measuring points.
inline constexpr int kPointCount = kModel.points;

// Holding registers.
inline constexpr int kLiveFirst = 0;
inline constexpr int kChannelFirst = 24;
inline constexpr int kSensorTypeFirst = 24;
inline constexpr int kDeviceAddressFirst = 44;
inline constexpr int kRegisterStartFirst = 64;
inline constexpr int kMultiplierFirst = 84;
inline constexpr int kPolledDevices = 104;
inline constexpr int kRecordInterval = 116;
inline constexpr int kClockRead = 117;
inline constexpr int kRecordCount = 121;
inline constexpr int kPointerHigh = 122;
inline constexpr int kPointerLow = 123;
inline constexpr int kMonitorRecords = 124;
inline constexpr int kMonitorMinutes = 125;
inline constexpr int kClockSet = 126;
inline constexpr int kDataLengthFirst = 130;
inline constexpr int kSensorTotal = 136;
inline constexpr int kChannelEnd = 150;  // one past the last channel register
inline constexpr int kBaudFirst = 0x0A01;
inline constexpr int kBaudLast = 0x0A05;
inline constexpr int kHoldingCount = kBaudLast + 1;

// Coils.
inline constexpr int kCoilClearRecords = 3;
inline constexpr int kCoilMissing = 7;
inline constexpr int kCoilSetClock = 8;
inline constexpr int kCoilCount = 9;

// Record memory, input registers.
inline constexpr int kInputCount = RecordLayout::kRegisterSpace;
inline constexpr int kRecordRegisters = kModel.recordRegisters();
inline constexpr int kMaxRecords = kModel.maxRecords();
inline constexpr int kRecordMarker = RecordLayout::kRecordMarker;

// The simulator keeps a map of its own, so that it checks the program's; it is the model's.
static_assert(kLiveFirst == kModel.liveValues && kSensorTypeFirst == kModel.sensorTypes &&
              kDeviceAddressFirst == kModel.deviceAddresses &&
              kRegisterStartFirst == kModel.registerStarts &&
              kMultiplierFirst == kModel.multipliers && kPolledDevices == kModel.polledDevices &&
              kDataLengthFirst == kModel.dataLengths);
static_assert(kChannelEnd == kDataLengthFirst + kPointCount);

}  // namespace RegisterMap
