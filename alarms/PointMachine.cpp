/*
 * Moves the alarms of one point forward by one value at a time. Each step settles the sensor
 * first, then a standing limit alarm, then the run of values outside that leads to a new one;
 * raise and clear change the stored alarms and append the events. The limit state is High or Low
 * exactly while limitAlarm_ is set, and step relies on that when it reaches into the alarm.
 */
#include "PointMachine.h"

#include <algorithm>

namespace {

AlarmEvent EventOf(AlarmEvent::Kind kind, const Alarm& alarm, qint32 value, const QDateTime& time,
                   int recordNumber) {
    return {
        .kind = kind, .time = time, .value = value, .recordNumber = recordNumber, .alarm = alarm};
}

// Back inside by the hysteresis on both sides: a value that would clear either alarm.
bool ClearOfBoth(const PointLimits& limits, qint32 value) {
    // A limit that is not set counts as met. With low 200, high 800 and hysteresis 50, values from
    // 250 to 750 pass.
    return (!limits.high || value <= *limits.high - limits.hysteresis) &&
           (!limits.low || value >= *limits.low + limits.hysteresis);
}

}  // namespace

// The pointer leads into this machine's own storage, so it must not be kept past the next step,
// which may clear the alarm.
Alarm* PointMachine::standing(AlarmLimit limit) {
    if (limit == AlarmLimit::NoSensor) return sensorAlarm_ ? &*sensorAlarm_ : nullptr;
    return limitAlarm_ && limitAlarm_->limit == limit ? &*limitAlarm_ : nullptr;
}

void PointMachine::restore(const Alarm& alarm) {
    if (alarm.limit == AlarmLimit::NoSensor) {
        sensorAlarm_ = alarm;
        return;
    }
    // Any other kind leaves the machine as it was.
    if (alarm.limit != AlarmLimit::High && alarm.limit != AlarmLimit::Low) return;
    limitAlarm_ = alarm;
    limitState_ = alarm.limit == AlarmLimit::High ? PointState::High : PointState::Low;
    limitSince_ = alarm.raisedAt;
    run_ = 0;
}

void PointMachine::raise(AlarmLimit limit, qint32 limitValue, qint32 value, const QDateTime& time,
                         int recordNumber, int station, int point,
                         std::vector<AlarmEvent>& events) {
    Alarm alarm;
    alarm.station = station;
    alarm.point = point;
    alarm.limit = limit;
    alarm.value = value;
    alarm.recordNumber = recordNumber;
    alarm.raisedAt = time;
    // A missing sensor has no run behind it, so its start is this very read and limitValue stays
    // unset. A limit alarm takes its start and extreme from the run, which may have begun well
    // before the raise.
    if (limit == AlarmLimit::NoSensor) {
        alarm.extreme = value;
        alarm.outsideSince = time;
        alarm.firstRecordNumber = recordNumber;
        sensorAlarm_ = alarm;
    } else {
        alarm.limitValue = limitValue;
        alarm.extreme = runExtreme_;
        alarm.outsideSince = runSince_;
        alarm.firstRecordNumber = runSinceRecord_;
        limitAlarm_ = alarm;
        limitState_ = limit == AlarmLimit::High ? PointState::High : PointState::Low;
        limitSince_ = time;
        run_ = 0;
    }
    events.push_back(EventOf(AlarmEvent::Kind::Raised, alarm, value, time, recordNumber));
}

void PointMachine::clear(std::optional<Alarm>& alarm, qint32 value, const QDateTime& time,
                         int recordNumber, std::vector<AlarmEvent>& events) {
    // Set before the event copies the alarm, so the copy carries the time; the reset comes last
    // because alarm refers to the stored one.
    alarm->clearedAt = time;
    events.push_back(EventOf(AlarmEvent::Kind::Cleared, *alarm, value, time, recordNumber));
    alarm.reset();
}

void PointMachine::step(const PointLimits& limits, int station, int point, qint32 value,
                        const QDateTime& time, int recordNumber, std::vector<AlarmEvent>& events) {
    if (value == kNoSensorHundredths) {
        if (!sensorAlarm_)
            raise(AlarmLimit::NoSensor, 0, value, time, recordNumber, station, point, events);
        // Leaves the run untouched: with a delay of 2, a value outside, a missing sensor and
        // another value outside on the same side raise on the third read.
        return;
    }
    if (sensorAlarm_) clear(sensorAlarm_, value, time, recordNumber, events);

    if (limitState_ == PointState::High || limitState_ == PointState::Low) {
        const bool high = limitState_ == PointState::High;
        const std::optional<qint32>& limit = high ? limits.high : limits.low;
        // Without that limit any more (the file changed) nothing holds the alarm up.
        const bool back = !limit || (high ? value <= *limit - limits.hysteresis
                                          : value >= *limit + limits.hysteresis);
        if (!back) {
            limitAlarm_->extreme = high ? std::max(limitAlarm_->extreme, value)
                                        : std::min(limitAlarm_->extreme, value);
            return;
        }
        // The same value goes on to the tests below, so one that drops from above high to below
        // low clears one alarm and starts the run for the other, or raises it at once with a delay
        // of 1.
        clear(limitAlarm_, value, time, recordNumber, events);
        limitState_ = PointState::Inside;
        limitSince_ = time;
    }

    // A value equal to a limit is still inside.
    const bool above = limits.high && value > *limits.high;
    const bool below = limits.low && value < *limits.low;
    if (!above && !below) {
        // A single value inside ends the run, so the delay counts values outside in a row.
        run_ = 0;
        // After a start, a value inside the limits but within the hysteresis leaves the state
        // Unknown: 780 under a high of 800 with hysteresis 50 does not settle it.
        if (limitState_ == PointState::Unknown && ClearOfBoth(limits, value)) {
            limitState_ = PointState::Inside;
            limitSince_ = time;
        }
        return;
    }
    const AlarmLimit side = above ? AlarmLimit::High : AlarmLimit::Low;
    // Changing sides starts a new run, as values above and below do not add up.
    if (run_ == 0 || runSide_ != side) {
        runSide_ = side;
        run_ = 0;
        runSince_ = time;
        runSinceRecord_ = recordNumber;
        runExtreme_ = value;
    }
    ++run_;
    runExtreme_ = above ? std::max(runExtreme_, value) : std::min(runExtreme_, value);
    // Delays of 0 and 1 both raise on the first value. With a high of 800 and a delay of 3, the
    // values 810, 820 and 805 raise on the third, with extreme 820 and the start at 810.
    if (run_ >= std::max(1, limits.delay)) {
        raise(side, above ? *limits.high : *limits.low, value, time, recordNumber, station, point,
              events);
    }
}
