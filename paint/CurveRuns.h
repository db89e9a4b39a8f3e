#pragma once

#include <QPointF>
#include <QtGlobal>

#include <vector>

/// A curve as it is drawn: runs of points (x in ms since the epoch, y the value); a gap lies
/// between one run and the next.
using TrendRuns = std::vector<std::vector<QPointF>>;

/// Builds one curve, value by value in time order, cut down to pixel columns: each column
/// keeps its first, lowest, highest and last value, in time order, so peaks survive however
/// many values fall into a column. A gap breaks the curve, unless the values on both sides of
/// it fall into the same column (a gap narrower than a pixel cannot be seen).
class CurveRunBuilder {
public:
    /// The value (in hundredths) at msecs, which falls into pixel column `column`.
    void take(qint64 msecs, qint32 hundredths, qint64 column);
    /// No value where one was due: the curve breaks before the next value.
    void gap() { gapSinceLast_ = true; }
    TrendRuns finish();

private:
    struct Sample {
        qint64 msecs = 0;
        qint32 hundredths = 0;
    };
    void closeColumn();

    qint64 column_ = 0;
    Sample first_, lowest_, highest_, last_;
    bool haveColumn_ = false;
    bool gapSinceLast_ = false;
    std::vector<QPointF> run_;
    TrendRuns runs_;
};

/// The pixel column of msecs on a time axis from fromMs that shows perMs columns a ms.
qint64 CurveColumn(qint64 msecs, qint64 fromMs, double perMs);
