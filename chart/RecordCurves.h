#pragma once

#include "CurveRuns.h"
#include "RecordSeries.h"

#include <vector>

/// The curves of the given points (0..19) from fromMs to toMs, cut down to what `columns`
/// pixel columns can show, as the trend chart cuts its curves. A curve breaks at each gap of
/// the series and at a missing sensor's "-00.01"; the records just outside the range are taken
/// too, so the curves run on to the edges.
std::vector<TrendRuns> RecordCurves(const RecordSeries& series, const std::vector<int>& points,
                                    qint64 fromMs, qint64 toMs, int columns);

/// The lowest and highest value (in units) of the points over the records from fromMs to
/// toMs, missing sensors left out; {0, 1} when there is none.
std::pair<double, double> ValueRange(const RecordSeries& series, const std::vector<int>& points,
                                     qint64 fromMs, qint64 toMs);

/// The index of the record whose date lies nearest msecs, -1 for an empty series.
int NearestRecord(const RecordSeries& series, qint64 msecs);
