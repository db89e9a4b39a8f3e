#pragma once

#include "LiveValues.h"

#include <QDateTime>

#include <utility>
#include <vector>

/// A read of station whose reply was taken at msecs since the epoch, with `asked` points asked
/// for, of which the points given came, each with its hundredths.
inline LiveValues LiveRead(qint64 msecs, int station, int asked,
                           const std::vector<std::pair<int, qint32>>& came = {}) {
    LiveValues values;
    values.station = std::uint8_t(station);
    values.time = QDateTime::fromMSecsSinceEpoch(msecs);
    values.asked = asked;
    for (const auto& [point, hundredths] : came) {
        values.hundredths[size_t(point)] = hundredths;
        values.came.set(size_t(point));
    }
    return values;
}
