#pragma once

#include "Alarm.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

/// The standing alarms kept on disk across a restart (the collector's state folder), so that
/// after it the evaluator takes them up again (AlarmEvaluator::restore) and publishes the
/// state it finds, never a clear it has not seen. A file that cannot be read whole restores
/// nothing: every point then starts Unknown, which is never published as cleared.
namespace AlarmStateFile {

inline constexpr char kFileName[] = "alarms.json";
inline constexpr char kFormat[] = "recorder-companion alarm state";
inline constexpr int kVersion = 1;

QByteArray Text(const std::vector<Alarm>& standing);
/// The standing alarms, or nothing (with why, in words) when the text is not such a file
/// or any entry is damaged.
std::optional<std::vector<Alarm>> Parse(const QByteArray& text, QString* why = nullptr);
/// Written whole; false with why when it could not.
bool Save(const QString& path, const std::vector<Alarm>& standing, QString* why);
/// A file that does not exist holds no alarm; one that cannot be read or is damaged, nothing.
std::optional<std::vector<Alarm>> Load(const QString& path, QString* why = nullptr);

}  // namespace AlarmStateFile
