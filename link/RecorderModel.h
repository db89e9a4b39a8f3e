#pragma once

#include "RecordLayout.h"

#include <cstdint>

/// The shape of a recorder: how many measuring points it has and where the registers that
/// hold one value a point lie. Whatever is sized by the points (the live values, the channel
/// parameters, a stored record, the exports' columns, the alarm limits) is sized from here, so
/// a recorder with another number of points is one more value of this type.
struct RecorderModel {
    /// Measuring points, 1 to kMostPoints.
    int points = 0;

    // Holding registers: each of these blocks holds one register a point, point 1 first.
    std::uint16_t liveValues = 0;  ///< the live values, read with function 3
    std::uint16_t sensorTypes = 0;
    std::uint16_t deviceAddresses = 0;
    std::uint16_t registerStarts = 0;
    std::uint16_t multipliers = 0;
    std::uint16_t dataLengths = 0;
    /// The one register of the number of polled RS-485 devices.
    std::uint16_t polledDevices = 0;

    /// The channel parameters are five groups of one register a point (sensor types, device
    /// addresses, register starts, multipliers, data lengths) and the polled-devices register.
    static constexpr int kParameterGroups = 5;

    /// Channel parameter boxes, txtChannel(0) up: the first four groups, the polled-devices
    /// box, then the data lengths.
    constexpr int parameterBoxes() const { return kParameterGroups * points + 1; }
    /// The box of the polled devices, after the first four groups.
    constexpr int polledDevicesBox() const { return 4 * points; }
    /// The first box of group g (0 to 4).
    constexpr int groupFirstBox(int g) const { return g < 4 ? g * points : polledDevicesBox() + 1; }
    /// The holding register of channel parameter box i.
    constexpr std::uint16_t parameterRegister(int i) const {
        const std::uint16_t firsts[] = {sensorTypes, deviceAddresses, registerStarts, multipliers};
        if (i == polledDevicesBox()) return polledDevices;
        if (i > polledDevicesBox()) return std::uint16_t(dataLengths + i - polledDevicesBox() - 1);
        return std::uint16_t(firsts[i / points] + i % points);
    }

    /// Input registers of one stored record: marker and date, then one a point.
    constexpr int recordRegisters() const { return RecordLayout::RecordRegisters(points); }
    /// Data bytes of one stored record, as a reply to the record read carries them.
    constexpr int recordBytes() const { return 2 * recordRegisters(); }
    /// The highest record number the record memory can address.
    constexpr int maxRecords() const { return RecordLayout::MaxRecords(points); }
    /// The first input register of record number (counted from 1).
    constexpr int recordStart(int number) const {
        return RecordLayout::StartRegister(number, points);
    }

    constexpr bool operator==(const RecorderModel&) const = default;
};

/// The most points a model may have: one function-4 reply must carry a whole record.
inline constexpr int kMostPoints = RecordLayout::kMaxSensors;

/// The 20-point recorder.
inline constexpr RecorderModel kRecorder20{.points = 20,
                                           .liveValues = 0x0000,
                                           .sensorTypes = 0x0018,
                                           .deviceAddresses = 0x002C,
                                           .registerStarts = 0x0040,
                                           .multipliers = 0x0054,
                                           .dataLengths = 0x0082,
                                           .polledDevices = 0x0068};

/// The recorder the program is built for: its window has a box for each of its points.
inline constexpr const RecorderModel& kBuiltRecorder = kRecorder20;

static_assert(kBuiltRecorder.points >= 1 && kBuiltRecorder.points <= kMostPoints);
