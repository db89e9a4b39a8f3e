/*
 * Replays a series of records through a fresh AlarmEvaluator and turns its events into spans of
 * time. OutsidePeriods converts records to readings and passes them on; there a raise opens a
 * period, a clear closes it, and a last pass brings the open ones up to date. The evaluator
 * carries its state from reading to reading, so the order of the input decides the result.
 */
#include "OutsidePeriods.h"

#include "AlarmEvaluator.h"
#include "Record.h"

#include <algorithm>

std::vector<OutsidePeriod> OutsidePeriods(const std::vector<Record>& records, int station,
                                          const AlarmLimits& limits) {
    // Spares decoding the records when the station has no limits; the result would be empty
    // anyway.
    if (!limits.station(station)) return {};
    std::vector<AlarmReading> readings;
    readings.reserve(records.size());
    for (const Record& record : records)
        readings.push_back(FromRecord(station, record));
    return ReadingsOutsidePeriods(readings, station, limits);
}

std::vector<OutsidePeriod> ReadingsOutsidePeriods(const std::vector<AlarmReading>& records,
                                                  int station, const AlarmLimits& limits) {
    std::vector<OutsidePeriod> periods;
    const StationLimits* own = limits.station(station);
    if (!own) return periods;
    // This station alone, without its communication alarm: records always came.
    AlarmLimits one;
    one.stations[station] = *own;
    one.stations[station].commsAfter.reset();
    AlarmEvaluator evaluator(std::move(one));
    // Taken by value, because station and answered are overwritten and the caller's readings must
    // stay as they are.
    for (AlarmReading record : records) {
        record.station = station;
        record.answered = true;
        for (const AlarmEvent& event : evaluator.evaluate(record).events) {
            const Alarm& alarm = event.alarm;
            if (event.kind == AlarmEvent::Kind::Raised) {
                periods.push_back({.point = alarm.point,
                                   .limit = alarm.limit,
                                   .limitValue = alarm.limitValue,
                                   .extreme = alarm.extreme,
                                   .firstRecord = alarm.firstRecordNumber,
                                   .firstOutside = alarm.outsideSince,
                                   .raisedRecord = alarm.recordNumber,
                                   .raisedAt = alarm.raisedAt});
                continue;
            }
            if (event.kind != AlarmEvent::Kind::Cleared) continue;
            // The newest period of that point and limit still open is the one cleared.
            const auto it = std::find_if(periods.rbegin(), periods.rend(), [&](const auto& p) {
                return p.point == alarm.point && p.limit == alarm.limit && p.open();
            });
            if (it == periods.rend()) continue;
            // The extreme stored at the raise covers only the values up to then. With a high limit
            // of 800, a raise at 810 and a later 900, the period goes from 810 to 900 here.
            it->extreme = alarm.extreme;
            // A record number of 0 would leave the period open, since open() tests for exactly
            // that.
            it->clearedRecord = event.recordNumber;
            it->clearedAt = event.time;
        }
    }
    // The extremes of the periods still open, as far as the series goes.
    for (OutsidePeriod& period : periods) {
        // No clear event came for these, so their extreme is fetched from the alarm still standing
        // in the evaluator.
        if (!period.open()) continue;
        for (const Alarm& alarm : evaluator.active()) {
            if (alarm.point == period.point && alarm.limit == period.limit)
                period.extreme = alarm.extreme;
        }
    }
    return periods;
}
