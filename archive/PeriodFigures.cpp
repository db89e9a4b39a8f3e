/*
 * Turns archived records into a chart series, and that series into a period's counts, point
 * statistics and gaps. FiguresOf works on what ChartSeriesOf returns, so both leave out the same
 * undated records. They judge gaps separately: the chart's flag is relaxed where a new series
 * begins, while FiguresOf measures each step itself.
 */
#include "PeriodFigures.h"

#include <cmath>
#include <numeric>
#include <optional>

RecordSeries ChartSeriesOf(const std::vector<ArchivedRecord>& records, bool withDates) {
    RecordSeries series;
    series.records.reserve(records.size());
    // Where a series begins: its record 1 follows the last of the one before in time, not
    // by number.
    std::vector<size_t> seriesStarts;
    int lastSeries = 0;
    for (const ArchivedRecord& archived : records) {
        const Record& record = archived.record;
        const std::optional<qint64> msecs = record.dateMs();
        if (!msecs) continue;
        ChartRecord chart;
        chart.number = record.number;
        chart.msecs = *msecs;
        if (withDates) chart.date = record.dateText();
        chart.hundredths.fill(kMissingSensor);
        for (int p = 0; p < kChartPoints && p < int(record.values.size()); ++p)
            chart.hundredths[size_t(p)] = qint32(record.hundredths(p));
        // The first dated record starts no entry, so an index kept here is at least 1 and the loop
        // below can look at the record before it.
        if (!series.records.empty() && archived.series != lastSeries)
            seriesStarts.push_back(series.records.size());
        lastSeries = archived.series;
        series.records.push_back(std::move(chart));
    }
    // Has to run before the loop below, which clears gapBefore at series starts.
    MarkGaps(series);
    const qint64 interval = series.intervalMs;
    for (const size_t at : seriesStarts) {
        const qint64 step = series.records[at].msecs - series.records[at - 1].msecs;
        if (interval > 0 && step > 0 && step <= kGapIntervals * interval)
            series.records[at].gapBefore = false;
    }
    return series;
}

PeriodFigures FiguresOf(const std::vector<ArchivedRecord>& records) {
    const RecordSeries series = ChartSeriesOf(records, false);
    PeriodFigures figures;
    figures.records = int(series.records.size());
    figures.undated = int(records.size() - series.records.size());
    figures.firstMs = series.earliestMs();
    figures.lastMs = series.latestMs();
    figures.intervalMs = series.intervalMs;
    std::vector<int> all(kChartPoints);
    std::iota(all.begin(), all.end(), 0);
    figures.points = StatsOf(series, all, figures.firstMs, figures.lastMs);
    const qint64 interval = series.intervalMs;
    if (interval <= 0) return figures;
    // A step of half an interval more than one is a record missing; the recorder's clock
    // counts minutes, so a step of one interval never comes out a little longer.
    for (size_t i = 1; i < series.records.size(); ++i) {
        const qint64 step = series.records[i].msecs - series.records[i - 1].msecs;
        // With an interval of 60000 ms a step of 90000 is passed over (180000 <= 180000). A step
        // of 180000 rounds to 3 intervals, so 2 records are missing. Anything past one and a half
        // intervals rounds to at least 2, so missing is at least 1.
        if (2 * step <= 3 * interval) continue;
        figures.gaps.push_back({series.records[i - 1].msecs, series.records[i].msecs,
                                int(std::llround(double(step) / double(interval))) - 1});
    }
    return figures;
}
