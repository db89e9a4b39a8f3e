#pragma once

#include "LimitsProblem.h"
#include "RecorderModel.h"

#include <QString>
#include <QtGlobal>

#include <map>
#include <optional>
#include <vector>

/// The limits of one point, in hundredths as the values come. A value is outside when it lies
/// beyond a limit (a value on the limit is inside); an alarm is raised after `delay`
/// consecutive reads (or records) outside, and clears only once a value is back inside by
/// `hysteresis`.
struct PointLimits {
    std::optional<qint32> low{};
    std::optional<qint32> high{};
    qint32 hysteresis = 0;
    /// Reads outside in a row that raise the alarm; 0 raises at the first, as 1 does.
    int delay = 1;

    bool operator==(const PointLimits&) const = default;
};

/// The limits of one recorder (station) and its communication alarm.
struct StationLimits {
    /// Live reads in a row without a valid reply that raise the communication alarm; none,
    /// no such alarm.
    std::optional<int> commsAfter{};
    /// Point 1 first, one a point of the recorder (the built one's unless made for another);
    /// a point without limits is not watched at all.
    std::vector<std::optional<PointLimits>> points =
        std::vector<std::optional<PointLimits>>(size_t(kBuiltRecorder.points));

    bool operator==(const StationLimits&) const = default;
    /// The points a limit can name, 1 to this.
    int pointCount() const { return int(points.size()); }
    bool watches(int point) const {
        return point >= 1 && point <= pointCount() && points[size_t(point - 1)].has_value();
    }
    const PointLimits* point(int number) const {
        return watches(number) ? &*points[size_t(number - 1)] : nullptr;
    }
};

/// The whole limits file: every station it names, by its address.
struct AlarmLimits {
    std::map<int, StationLimits> stations;

    bool operator==(const AlarmLimits&) const = default;
    const StationLimits* station(int address) const {
        const auto it = stations.find(address);
        return it == stations.end() ? nullptr : &it->second;
    }
};

/// What a limit may hold: the ranges the file and the window's table check against.
namespace LimitRange {
inline constexpr int kFirstStation = 1;
inline constexpr int kLastStation = 247;
/// A limit lies within -999.99 to 999.99 (hundredths), wider than any value a recorder sends.
inline constexpr qint32 kLimitBound = 99999;
inline constexpr qint32 kLargestHysteresis = 99999;
inline constexpr int kLongestDelay = 10000;
inline constexpr int kFewestCommsReads = 1;
inline constexpr int kMostCommsReads = 10000;
}  // namespace LimitRange

/// Every reason the limits of one point cannot stand, for the file and for the window's
/// table as it is typed: a limit, hysteresis or delay out of range, a low above the high, a
/// hysteresis wider than the band between them (an alarm that could not clear without
/// raising the other). The problems name station and point.
LimitsProblems CheckPointLimits(int station, int point, const PointLimits& limits);

/// A limit as typed: an optional sign, digits and at most two decimals ("30", "-5.5",
/// "0.25"), in hundredths; nothing for anything else or beyond what a limit may hold.
std::optional<qint32> LimitFromText(const QString& text);

/// Hundredths as the limits file and the window's table write them: "30.00", "-0.50".
QString LimitText(qint64 hundredths);
