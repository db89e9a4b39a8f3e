#pragma once

#include "RecorderProfile.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

/// One row of a profile: a channel box, the record interval or the baud code.
struct ProfileRow {
    enum class Kind { Channel, RecordInterval, BaudCode };
    Kind kind = Kind::Channel;
    int box = 0;  ///< Channel: txtChannel(box)

    /// As the pages name it: "RS485轮循设备地址 第3行", "记录时间间隔", "波特率".
    QString caption() const;
    /// For scripts, as the file names the row: "group 1 row 4" (the group's "group" and the
    /// row's key), "polledDevices", "recordInterval", "baudCode".
    QString key() const;
    /// The holding register it is written to; none for the baud code, which has no register
    /// of its own.
    std::optional<std::uint16_t> reg() const;

    /// The row's value in a profile; none for a baud code it does not hold.
    std::optional<int> valueIn(const RecorderProfile& profile) const;

    bool operator==(const ProfileRow&) const = default;
};

/// The values a row may hold. The one table both for what a file may give and for what a
/// recorder's read may be saved as, so that every file saved is one that applies.
struct ValueRange {
    int low = 0;
    int high = 0;
    bool holds(qint64 value) const { return value >= low && value <= high; }
};
ValueRange RangeOf(const ProfileRow& row);

/// Every row in the order of the pages: the five groups, box 80, the interval, the baud code.
std::vector<ProfileRow> ProfileRows();
