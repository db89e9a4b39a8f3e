/*
 * Turns reads into alarm events and changes of the state each point shows. An answered read clears
 * the communication alarm and steps the machine of each limited point it has a value for; an
 * unanswered one only lengthens the station's silent run. Afterwards Changes() compares what
 * Shown() finds with the state remembered for each point and reports the differences. The stations
 * are held by pointer and found through an index by address, which setLimits() rebuilds along with
 * them. Each station points into limits_, so limits_ must not be replaced in any other way.
 */
#include "AlarmEvaluator.h"

#include "LiveValues.h"
#include "Record.h"

#include <algorithm>
#include <map>

// What is remembered of one station between reads. points and shown have the same length, the
// limits' pointCount(), and entry k belongs to point k + 1.
struct AlarmEvaluator::Station {
    int address = 0;
    const StationLimits* limits = nullptr;
    int silentRun = 0;
    QDateTime silentSince;
    std::optional<Alarm> comms;
    // One a point its limits can name.
    std::vector<PointMachine> points;
    // The state each point showed after the last read, to tell what changed.
    std::vector<PointState> shown;

    // Every alarm the station holds, in the order active() lists them.
    void standing(std::vector<Alarm>& alarms) const {
        if (comms) alarms.push_back(*comms);
        for (const PointMachine& machine : points) {
            if (machine.limitAlarm()) alarms.push_back(*machine.limitAlarm());
            if (machine.sensorAlarm()) alarms.push_back(*machine.sensorAlarm());
        }
    }
};

AlarmEvaluator::AlarmEvaluator(AlarmLimits limits) {
    // No station exists yet, so no alarm can be withdrawn and the result is dropped.
    setLimits(std::move(limits));
}

// The destructor and the moves are defined here because destroying the held stations needs the
// complete Station type, which the header only declares.
AlarmEvaluator::~AlarmEvaluator() = default;
AlarmEvaluator::AlarmEvaluator(AlarmEvaluator&&) noexcept = default;
AlarmEvaluator& AlarmEvaluator::operator=(AlarmEvaluator&&) noexcept = default;

void AlarmEvaluator::rebuildIndex() {
    // Places shift when stations come or go, so each entry is reset first; a stale one would lead
    // find() to another station.
    index_.fill(-1);
    for (size_t k = 0; k < stations_.size(); ++k) {
        const int address = stations_[k]->address;
        if (address >= 0 && address < int(index_.size())) index_[size_t(address)] = qint16(k);
    }
}

AlarmEvaluator::Station* AlarmEvaluator::find(int station) const {
    if (station < 0 || station >= int(index_.size()) || index_[size_t(station)] < 0) return nullptr;
    return stations_[size_t(index_[size_t(station)])].get();
}

// Builds the station list anew in the order of the new limits, moving over the stations whose
// address is still named, with their silent run and point machines. It makes no events; the caller
// learns of dropped alarms only from the returned list.
std::vector<Alarm> AlarmEvaluator::setLimits(AlarmLimits limits) {
    std::vector<Alarm> withdrawn;
    const auto withdraw = [&withdrawn](const PointMachine& machine) {
        if (machine.limitAlarm()) withdrawn.push_back(*machine.limitAlarm());
        if (machine.sensorAlarm()) withdrawn.push_back(*machine.sensorAlarm());
    };
    // The old stations are set aside before limits_ is replaced, since their limits pointers then
    // no longer hold. A kept station gets a new pointer below; those left over are only asked for
    // their alarms, which needs no limits.
    std::map<int, std::unique_ptr<Station>> old;
    for (auto& station : stations_)
        old[station->address] = std::move(station);
    stations_.clear();
    limits_ = std::move(limits);
    for (const auto& [address, stationLimits] : limits_.stations) {
        std::unique_ptr<Station> station;
        if (auto it = old.find(address); it != old.end()) {
            station = std::move(it->second);
            old.erase(it);
        } else {
            station = std::make_unique<Station>();
            station->address = address;
        }
        station->limits = &stationLimits;
        if (!stationLimits.commsAfter && station->comms) {
            withdrawn.push_back(*station->comms);
            // shown is left at Comms, so the next read of the station reports the state its points
            // fall back to.
            station->comms.reset();
        }
        // Points the limits can no longer name go with their alarms.
        const int points = stationLimits.pointCount();
        // The alarms must be collected before resize() destroys the machines that hold them.
        for (size_t k = size_t(points); k < station->points.size(); ++k)
            withdraw(station->points[k]);
        station->points.resize(size_t(points));
        station->shown.resize(size_t(points), PointState::Unknown);
        for (int point = 1; point <= points; ++point) {
            if (stationLimits.watches(point)) continue;
            PointMachine& machine = station->points[size_t(point - 1)];
            withdraw(machine);
            // A point inside the count but without limits starts afresh, so that no old state
            // returns if it is watched again later.
            machine = PointMachine{};
            station->shown[size_t(point - 1)] = PointState::Unknown;
        }
        stations_.push_back(std::move(station));
    }
    for (const auto& [address, station] : old)
        station->standing(withdrawn);
    rebuildIndex();
    return withdrawn;
}

PointChange AlarmEvaluator::Shown(const Station& station, int point) {
    PointChange change{.station = station.address, .point = point};
    // This check comes before the machine is looked up, so an unwatched point gives Unknown
    // without a time or an alarm.
    if (!station.limits || !station.limits->watches(point)) return change;
    const PointMachine& machine = station.points[size_t(point - 1)];
    const std::optional<Alarm>* alarm = nullptr;
    // The order is the precedence: a silent station hides a missing sensor, and that hides the
    // limits' state. The machines are untouched, so the hidden state shows again once the one
    // above it goes.
    if (station.comms) {
        change.state = PointState::Comms;
        alarm = &station.comms;
    } else if (machine.sensorMissing()) {
        change.state = PointState::NoSensor;
        alarm = &machine.sensorAlarm();
    } else {
        change.state = machine.limitState();
        change.since = machine.limitSince();
        if (machine.limitAlarm()) alarm = &machine.limitAlarm();
    }
    if (alarm) {
        change.alarm = **alarm;
        // With an alarm behind the state, its raise is the beginning; limitSince() counts only for
        // a limit state without one.
        change.since = (*alarm)->raisedAt;
    }
    return change;
}

// Stores each new state as it reports it, so one change is reported once. Calling this and
// dropping the result would lose the changes.
void AlarmEvaluator::Changes(Station& station, std::vector<PointChange>& changes) {
    for (int point = 1; point <= station.limits->pointCount(); ++point) {
        if (!station.limits->watches(point)) continue;
        PointChange now = Shown(station, point);
        PointState& before = station.shown[size_t(point - 1)];
        if (now.state == before) continue;
        before = now.state;
        changes.push_back(std::move(now));
    }
}

AlarmOutcome AlarmEvaluator::evaluate(const AlarmReading& reading) {
    AlarmOutcome outcome;
    Station* station = find(reading.station);
    if (!station) return outcome;
    const StationLimits& limits = *station->limits;
    if (!reading.answered) {
        // With commsAfter 3, the first silent read sets silentSince, and the third raises the
        // alarm with value 3 and outsideSince at the first. A fourth only moves extreme to 4,
        // without an event.
        if (station->silentRun == 0) station->silentSince = reading.time;
        ++station->silentRun;
        if (station->comms) {
            station->comms->extreme = std::max(station->comms->extreme, station->silentRun);
        } else if (limits.commsAfter && station->silentRun >= *limits.commsAfter) {
            Alarm alarm{.station = station->address,
                        .point = kStationPoint,
                        .limit = AlarmLimit::Comms,
                        .limitValue = *limits.commsAfter,
                        .value = station->silentRun,
                        .extreme = station->silentRun,
                        .outsideSince = station->silentSince,
                        .raisedAt = reading.time};
            station->comms = alarm;
            outcome.events.push_back({.kind = AlarmEvent::Kind::Raised,
                                      .time = reading.time,
                                      .value = station->silentRun,
                                      .alarm = alarm});
        }
    } else {
        station->silentRun = 0;
        if (station->comms) {
            // The alarm is marked cleared before it is copied into the event, and removed only
            // after that. Its clear thus precedes the events of the points in the same read.
            station->comms->clearedAt = reading.time;
            outcome.events.push_back({.kind = AlarmEvent::Kind::Cleared,
                                      .time = reading.time,
                                      .value = 0,
                                      .recordNumber = reading.recordNumber,
                                      .alarm = *station->comms});
            station->comms.reset();
        }
        for (int point = 1; point <= limits.pointCount(); ++point) {
            const PointLimits* pointLimits = limits.point(point);
            const std::optional<qint32> value = reading.at(point);
            // A point the read brings no value for is not stepped and keeps its state and alarms.
            if (!pointLimits || !value) continue;
            station->points[size_t(point - 1)].step(*pointLimits, station->address, point, *value,
                                                    reading.time, reading.recordNumber,
                                                    outcome.events);
        }
    }
    // Runs once after all steps, for silent reads too, so a point is compared only in its final
    // state for this read.
    Changes(*station, outcome.changes);
    return outcome;
}

AlarmOutcome AlarmEvaluator::evaluate(const LiveValues& values) {
    return evaluate(FromLive(values));
}

AlarmOutcome AlarmEvaluator::evaluate(int station, const Record& record) {
    return evaluate(FromRecord(station, record));
}

std::optional<AlarmEvent> AlarmEvaluator::acknowledge(int station, int point, AlarmLimit limit,
                                                      const QString& who, const QDateTime& when) {
    Station* at = find(station);
    if (!at || who.isEmpty()) return std::nullopt;
    Alarm* alarm = nullptr;
    if (limit == AlarmLimit::Comms) {
        if (at->comms) alarm = &*at->comms;
    } else if (at->limits->watches(point)) {
        alarm = at->points[size_t(point - 1)].standing(limit);
    }
    if (!alarm || alarm->acknowledged()) return std::nullopt;
    // The standing alarm itself is marked, so active() lists it as acknowledged from now on. The
    // shown state does not depend on this, so there is no point change.
    alarm->acknowledgedBy = who;
    alarm->acknowledgedAt = when;
    return AlarmEvent{.kind = AlarmEvent::Kind::Acknowledged,
                      .time = when,
                      .value = alarm->extreme,
                      .alarm = *alarm};
}

PointChange AlarmEvaluator::shown(int station, int point) const {
    if (const Station* at = find(station)) return Shown(*at, point);
    return {.station = station, .point = point};
}

std::vector<Alarm> AlarmEvaluator::active() const {
    std::vector<Alarm> alarms;
    for (const auto& station : stations_)
        station->standing(alarms);
    return alarms;
}

std::vector<PointChange> AlarmEvaluator::restore(const std::vector<Alarm>& standing) {
    for (const Alarm& alarm : standing) {
        Station* station = find(alarm.station);
        if (!station || !alarm.active()) continue;
        if (alarm.limit == AlarmLimit::Comms) {
            if (!station->limits->commsAfter) continue;
            station->comms = alarm;
            // The silent run goes on from the saved length: with commsAfter 3 and extreme 7 it is
            // 7, and the next silent read makes both 8. Starting from 0, extreme would stand still
            // until the run had passed 7 again.
            station->silentRun = std::max(*station->limits->commsAfter, alarm.extreme);
        } else if (station->limits->watches(alarm.point)) {
            station->points[size_t(alarm.point - 1)].restore(alarm);
        }
    }
    std::vector<PointChange> found;
    // Comparing only after all alarms are back reports each point once, and the next read does not
    // report the same states again.
    for (const auto& station : stations_)
        Changes(*station, found);
    return found;
}
