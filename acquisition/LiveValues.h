#pragma once

#include <QDateTime>

#include <array>
#include <bitset>
#include <cstdint>

/// One real-time read as numbers: the station asked, when its reply was taken, and each of the
/// 20 points in hundredths. A point is in `came` when the reply held its register; a point
/// asked for that did not come, and any point past `asked`, holds 0 and is not in `came`.
struct LiveValues {
    static constexpr int kPoints = 20;

    std::uint8_t station = 0;
    QDateTime time;
    /// How many points were asked for, 0 to 20.
    int asked = 0;
    std::array<qint32, kPoints> hundredths{};
    std::bitset<kPoints> came;
    /// Points that came holding FFFF, a missing sensor: their hundredths say 0, as the box
    /// shows, but no value was measured there.
    std::bitset<kPoints> noSensor;

    bool has(int point) const { return point >= 0 && point < kPoints && came.test(size_t(point)); }
    /// Every point asked for came (a whole reply); false when none was asked.
    bool allCame() const { return asked > 0 && came.count() == size_t(asked); }
};
