#pragma once

#include "ProfileRow.h"

#include <QString>
#include <QStringList>

#include <vector>

/// One row where what a recorder holds differs from a profile.
struct RowDifference {
    ProfileRow row;
    int held = 0;    ///< what the recorder holds
    int wanted = 0;  ///< what the profile holds

    bool operator==(const RowDifference&) const = default;
};

/// The rows where held differs from wanted, in the order of the pages. The baud code counts
/// only when withBaud is asked and both hold one.
std::vector<RowDifference> Differences(const RecorderProfile& held, const RecorderProfile& wanted,
                                       bool withBaud = false);

/// A difference as one line for scripts, tab-separated: key, register (or "-"), the value
/// held, the value of the profile, the row's caption. "box 23\t47\t1\t9\tRS485轮循设备地址 第4行"
QString DifferenceLine(const RowDifference& difference);

/// The rows' captions, for a message: "传感器类型 测点3、记录时间间隔".
QString RowCaptions(const std::vector<RowDifference>& differences);
