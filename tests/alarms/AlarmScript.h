#pragma once

#include "AlarmEvaluator.h"
#include "AlarmKeys.h"

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

/// A short way to drive an evaluator through the reads of one point: each step a value in
/// hundredths, kSilent for a read without a reply, or kAbsent for a read that did not bring
/// the point; what it makes written as words such as "raised high", "cleared noSensor".
namespace AlarmScript {

inline constexpr int kStation = 21;
inline constexpr int kPoint = 4;
inline constexpr qint32 kSilent = -100000;
inline constexpr qint32 kAbsent = -100001;

/// The computer's time of step k: one read a second.
inline QDateTime TimeOf(int step) {
    return QDateTime(QDate(2026, 3, 14), QTime(8, 0, 0)).addSecs(step);
}

inline AlarmLimits OnePoint(const PointLimits& point, std::optional<int> commsAfter = {}) {
    AlarmLimits limits;
    StationLimits& station = limits.stations[kStation];
    station.commsAfter = commsAfter;
    station.points[size_t(kPoint - 1)] = point;
    return limits;
}

inline AlarmReading ReadingOf(qint32 step, int index) {
    if (step == kSilent) return SilentRead(kStation, TimeOf(index));
    AlarmReading reading;
    reading.station = kStation;
    reading.time = TimeOf(index);
    if (step != kAbsent) reading.hundredths[size_t(kPoint - 1)] = step;
    return reading;
}

inline QString Word(const AlarmEvent& event) {
    const char* kind = event.kind == AlarmEvent::Kind::Raised    ? "raised "
                       : event.kind == AlarmEvent::Kind::Cleared ? "cleared "
                                                                 : "acknowledged ";
    return QLatin1String(kind) + LimitKey(event.alarm.limit);
}

/// The words of every step's events, one entry a step ("" for none, "a; b" for two).
inline QStringList Steps(AlarmEvaluator& evaluator, const std::vector<qint32>& steps,
                         int firstIndex = 0) {
    QStringList words;
    for (size_t k = 0; k < steps.size(); ++k) {
        QStringList made;
        for (const AlarmEvent& event :
             evaluator.evaluate(ReadingOf(steps[k], firstIndex + int(k))).events)
            made << Word(event);
        words << made.join(QStringLiteral("; "));
    }
    return words;
}

}  // namespace AlarmScript
