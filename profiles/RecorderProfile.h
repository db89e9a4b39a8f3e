#pragma once

#include "ChannelParameters.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

/// The version of the profile file this program writes and reads.
inline constexpr int kProfileVersion = 1;
/// The record interval's range, as the page's note gives it (0: no records).
inline constexpr int kLongestRecordInterval = 9999;

/// A recorder's whole set-up as the settings pages read and write it: the 101 channel
/// registers (box 80 the number of polled devices), the record interval, and the baud code
/// the line ran at, kept as information. Values as the registers hold them, 0 to 65535.
struct RecorderProfile {
    int version = kProfileVersion;
    int station = 0;  ///< read from
    QDateTime readAt;
    QString description;
    std::array<std::uint16_t, kChannelBoxCount> channels{};  ///< box i
    std::uint16_t recordInterval = 0;
    std::optional<int> baudCode;  ///< 1 to 5; applied only when asked

    bool operator==(const RecorderProfile&) const = default;
};

/// The baud code (1 to 5) of a line rate, nothing for a rate the recorder has no code for.
std::optional<int> BaudCodeOfRate(int rate);
/// The line rate of a baud code 1 to 5, as the page's note gives them.
int RateOfBaudCode(int code);
