#pragma once

#include "CurveRuns.h"

#include <QtGlobal>

#include <vector>

class TrendHistory;

/// The curve of one point of one station from fromMs to toMs, cut down to what `columns`
/// pixel columns can show: each column keeps its first, lowest, highest and last value, in
/// time order, so peaks survive however many reads fall into a column. A read that asked for
/// the point and did not get it breaks the curve, unless the values on both sides of it fall
/// into the same column (a gap narrower than a pixel cannot be seen). The reads just outside
/// the range are taken too, so the curve runs on to the edges.
TrendRuns TrendCurve(const TrendHistory& history, int station, int point, qint64 fromMs,
                     qint64 toMs, int columns);

/// TrendCurve for several points of a station at once, in one pass over the history: the
/// runs of points[i] are element i.
std::vector<TrendRuns> TrendCurveSet(const TrendHistory& history, int station,
                                     const std::vector<int>& points, qint64 fromMs, qint64 toMs,
                                     int columns);
