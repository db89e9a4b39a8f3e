/*
 * Gives alarm kinds and point states their fixed text keys, and finds a kind again by comparing a
 * text with what LimitKey() returns, so both directions share one spelling.
 */
#include "AlarmKeys.h"

QLatin1String LimitKey(AlarmLimit limit) {
    switch (limit) {
        case AlarmLimit::High:
            return QLatin1String("high");
        case AlarmLimit::Low:
            return QLatin1String("low");
        case AlarmLimit::NoSensor:
            return QLatin1String("noSensor");
        case AlarmLimit::Comms:
            return QLatin1String("comms");
    }
    return {};
}

// The match is exact, including case: "noSensor" is found, "nosensor" gives nothing. A new kind
// must be added to this list as well as to LimitKey(), or its key could be written but not read
// back.
std::optional<AlarmLimit> LimitFromKey(const QString& key) {
    for (const AlarmLimit limit :
         {AlarmLimit::High, AlarmLimit::Low, AlarmLimit::NoSensor, AlarmLimit::Comms}) {
        if (key == LimitKey(limit)) return limit;
    }
    return std::nullopt;
}

QLatin1String PointStateKey(PointState state) {
    switch (state) {
        case PointState::Unknown:
            return QLatin1String("unknown");
        case PointState::Inside:
            return QLatin1String("inside");
        case PointState::High:
            return QLatin1String("high");
        case PointState::Low:
            return QLatin1String("low");
        case PointState::NoSensor:
            return QLatin1String("noSensor");
        case PointState::Comms:
            return QLatin1String("comms");
    }
    return {};
}
