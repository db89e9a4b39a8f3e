#pragma once

#include "Alarm.h"

#include <QLatin1String>
#include <QString>

#include <optional>

/// The names of the kinds of alarm and of a point's states in the files and payloads the
/// program writes ("high", "low", "noSensor", "comms"), the same in every language.
QLatin1String LimitKey(AlarmLimit limit);
std::optional<AlarmLimit> LimitFromKey(const QString& key);
/// "unknown", "inside", "high", "low", "noSensor", "comms".
QLatin1String PointStateKey(PointState state);
