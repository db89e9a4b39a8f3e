#pragma once

#include "RecorderModel.h"

#include <cstdint>
#include <span>

/// The recorder's holding registers and coils as the program addresses them: zero-based, as
/// they travel on the wire.
namespace RecorderMap {

// Holding registers. The blocks of one register a point lie where the built model has them.
inline constexpr std::uint16_t kSensorTypes = kBuiltRecorder.sensorTypes;          // 24..43
inline constexpr std::uint16_t kDeviceAddresses = kBuiltRecorder.deviceAddresses;  // 44..63
inline constexpr std::uint16_t kRegisterStarts = kBuiltRecorder.registerStarts;    // 64..83
inline constexpr std::uint16_t kMultipliers = kBuiltRecorder.multipliers;          // 84..103
inline constexpr std::uint16_t kPolledDevices = kBuiltRecorder.polledDevices;      // 104
inline constexpr std::uint16_t kRecordInterval = 0x0074;                           // 116
inline constexpr std::uint16_t kClockRead = 0x0075;                                // 117..120
inline constexpr std::uint16_t kRecordCount = 0x0079;                              // 121
inline constexpr std::uint16_t kRecordPointer = 0x007A;                            // 122..123
inline constexpr std::uint16_t kStorageMonitor = 0x007C;                           // 124..125
inline constexpr std::uint16_t kClockSetSecond = 0x007E;  // minute : second
inline constexpr std::uint16_t kClockSetHour = 0x007F;    // day of month : hour
inline constexpr std::uint16_t kClockSetMonth = 0x0080;   // day of week : month
inline constexpr std::uint16_t kClockSetYear = 0x0081;    // 0x20 : year in the century
inline constexpr std::uint16_t kDataLengths = kBuiltRecorder.dataLengths;  // 130..149
inline constexpr std::uint16_t kSensorTotal = 0x0088;  // 136, shared with point 7's length
inline constexpr std::uint16_t kBaudChange = 0x0A00;   // + the current code 1..5

// Coils, always switched on.
inline constexpr std::uint16_t kCoilSensorTypes = 0;
inline constexpr std::uint16_t kCoilDeviceAddresses = 1;
inline constexpr std::uint16_t kCoilRegisterStarts = 2;
inline constexpr std::uint16_t kCoilClearRecords = 3;
inline constexpr std::uint16_t kCoilMultipliers = 4;
inline constexpr std::uint16_t kCoilPolledDevices = 5;
inline constexpr std::uint16_t kCoilDataLengths = 6;
inline constexpr std::uint16_t kCoilSetClock = 8;

/// One row of the map: a block of registers or a coil, who reads and who writes it.
struct Entry {
    enum class Kind { Holding, Coil };
    Kind kind;
    std::uint16_t first;
    int count;
    const char* readBy;     ///< the buttons that read it with function 3, or ""
    const char* writtenBy;  ///< the buttons that write or switch it, or ""
    const char* meaning;
};

/// Every register and coil the program sends a request for, in address order.
std::span<const Entry> Table();

/// The row holding an address, or nullptr when the program never sends a request for it.
const Entry* Find(Entry::Kind kind, std::uint16_t address);

}  // namespace RecorderMap
