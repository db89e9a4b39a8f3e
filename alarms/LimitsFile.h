#pragma once

#include "AlarmLimits.h"
#include "LimitsProblem.h"

#include <QByteArray>
#include <QString>

#include <variant>

/// The limits file: JSON in the program folder, one row a point, written with its keys in a
/// fixed order so that two files compare line by line and a hand edit shows which row it
/// touched. A file is taken whole or not at all: any problem refuses it, naming the row, so
/// that nothing is raised from a file read in part.
namespace LimitsFile {

/// Its name in the program folder.
inline constexpr char kFileName[] = "limits.json";
/// The format's name, the value of its "format" key.
inline constexpr char kFormat[] = "recorder-companion limits";
inline constexpr int kVersion = 1;

QString PathIn(const QString& folder);

/// The file's text: stations and points in ascending order, each point's row on one line.
QByteArray Text(const AlarmLimits& limits);

/// The limits a file's text holds for recorders of model, or every reason it is refused:
/// damaged JSON, another format or version, a key written twice (also a point spelt "02" or
/// "+2" beside "2"), an unknown key, station or point (one the model does not have), text
/// where a number belongs, a value out of range, a low above its high.
std::variant<AlarmLimits, LimitsProblems> Parse(const QByteArray& text, const RecorderModel& model);

/// Reads and checks the file at path.
std::variant<AlarmLimits, LimitsProblems> Load(const QString& path, const RecorderModel& model);

/// Replaces the file whole; the problem says why when it could not.
std::optional<LimitsProblem> Save(const QString& path, const AlarmLimits& limits);

}  // namespace LimitsFile
