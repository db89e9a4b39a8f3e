#pragma once

#include "RecorderModel.h"

#include <QDateTime>

#include <array>
#include <bitset>
#include <cstdint>

/// One real-time read as numbers: the station asked, when its reply was taken, and each of the
/// recorder's points in hundredths. A point is in `came` when the reply held its register; a
/// point asked for that did not come, and any point past `asked`, holds 0 and is not in `came`.
struct LiveValues {
    std::uint8_t station = 0;
    QDateTime time;
    /// The points the recorder has, as its model says: those a subscriber lists.
    int points = kBuiltRecorder.points;
    /// How many points were asked for, 0 to points.
    int asked = 0;
    std::array<qint32, kMostPoints> hundredths{};
    std::bitset<kMostPoints> came;
    /// Points that came holding FFFF, a missing sensor: their hundredths say 0, as the box
    /// shows, but no value was measured there.
    std::bitset<kMostPoints> noSensor;

    bool has(int point) const { return point >= 0 && point < points && came.test(size_t(point)); }
    /// Every point asked for came (a whole reply); false when none was asked.
    bool allCame() const {
        if (asked <= 0 || asked > kMostPoints) return false;
        for (int point = 0; point < asked; ++point)
            if (!came.test(size_t(point))) return false;
        return true;
    }
};
