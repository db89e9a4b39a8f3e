/*
 * Finds the spans the chart shades by running the records through the shared alarm evaluation.
 * Each record becomes a reading of the given station, the evaluation returns periods that name
 * records by number, and those numbers lead back to dates in the series.
 */
#include "RecordOutside.h"

#include "AlarmReading.h"
#include "OutsidePeriods.h"

#include <QDateTime>
#include <QTimeZone>

std::vector<OutsideSpan> OutsideSpans(const RecordSeries& series, int station,
                                      const AlarmLimits& limits) {
    std::vector<OutsideSpan> spans;
    if (!limits.station(station) || series.empty()) return spans;
    // Each record numbered by its place, so that a period names its records by index
    // whatever numbers the text gave them.
    std::vector<AlarmReading> readings;
    readings.reserve(series.records.size());
    for (size_t k = 0; k < series.records.size(); ++k) {
        const ChartRecord& record = series.records[k];
        AlarmReading reading;
        reading.station = station;
        reading.time = QDateTime::fromMSecsSinceEpoch(record.msecs, QTimeZone::utc());
        reading.recordNumber = int(k) + 1;
        reading.hundredths.assign(size_t(kChartPoints), std::nullopt);
        for (int point = 0; point < kChartPoints; ++point)
            reading.hundredths[size_t(point)] = record.hundredths[size_t(point)];
        readings.push_back(reading);
    }
    // Numbers count from 1, so number 1 is records[0].
    const auto dateOf = [&](int number) { return series.records[size_t(number - 1)].msecs; };
    for (const OutsidePeriod& period : ReadingsOutsidePeriods(readings, station, limits)) {
        if (period.limit != AlarmLimit::High && period.limit != AlarmLimit::Low) continue;
        // A number below 1 would make dateOf index before the first record.
        if (period.firstRecord < 1) continue;
        // An open period ends at the last record by place, not by date, so with records out of
        // date order toMs can lie before fromMs; the users of a span take the smaller and larger
        // of the two.
        spans.push_back(
            {.point = period.point - 1,
             .limit = period.limit,
             .limitValue = period.limitValue,
             .extreme = period.extreme,
             .fromMs = dateOf(period.firstRecord),
             .toMs = period.open() ? series.records.back().msecs : dateOf(period.clearedRecord),
             .open = period.open()});
    }
    return spans;
}
