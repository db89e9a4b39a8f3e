#pragma once

#include "Alarm.h"
#include "AlarmLimits.h"

#include <QDateTime>

#include <optional>
#include <vector>

/// The evaluation of one point of one station: its limits' state (unknown, inside, raised
/// high, raised low) and its sensor. Only a real value moves the limits' state; a missing
/// sensor's "-00.01" is a state of its own, and a read that did not bring the point is no
/// step at all, so neither can raise or clear a limit alarm.
class PointMachine {
public:
    /// One value of the point (hundredths) read at time; the events it makes are appended.
    void step(const PointLimits& limits, int station, int point, qint32 value,
              const QDateTime& time, int recordNumber, std::vector<AlarmEvent>& events);

    /// Inside, High, Low or Unknown: the limits alone, whatever the sensor.
    PointState limitState() const { return limitState_; }
    /// When limitState began; invalid while Unknown.
    const QDateTime& limitSince() const { return limitSince_; }
    bool sensorMissing() const { return sensorAlarm_.has_value(); }

    /// The standing limit alarm (High or Low) and the standing missing-sensor alarm.
    const std::optional<Alarm>& limitAlarm() const { return limitAlarm_; }
    const std::optional<Alarm>& sensorAlarm() const { return sensorAlarm_; }
    /// The standing alarm of that kind, to acknowledge; null when there is none.
    Alarm* standing(AlarmLimit limit);

    /// Takes up an alarm that stood before a restart (High, Low or NoSensor): it stands again
    /// until a value clears it as it would have cleared before.
    void restore(const Alarm& alarm);

private:
    void raise(AlarmLimit limit, qint32 limitValue, qint32 value, const QDateTime& time,
               int recordNumber, int station, int point, std::vector<AlarmEvent>& events);
    void clear(std::optional<Alarm>& alarm, qint32 value, const QDateTime& time, int recordNumber,
               std::vector<AlarmEvent>& events);

    PointState limitState_ = PointState::Unknown;
    QDateTime limitSince_;
    std::optional<Alarm> limitAlarm_;
    std::optional<Alarm> sensorAlarm_;
    // The run of values outside towards a raise: its side, length and first value.
    AlarmLimit runSide_ = AlarmLimit::High;
    int run_ = 0;
    QDateTime runSince_;
    int runSinceRecord_ = 0;
    qint32 runExtreme_ = 0;
};
