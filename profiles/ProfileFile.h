#pragma once

#include "RecorderProfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <variant>

/// The profile file: JSON, written with its keys in a fixed order and one row a line, so that
/// two profiles compare line by line in any diff tool and a hand edit shows which row it
/// touched. Groups carry their captions for the reader; the program goes by the numbers.
namespace ProfileFile {

/// The file's text.
QByteArray Text(const RecorderProfile& profile);

/// The profile a file's text holds, or every reason it is refused, naming the rows: damaged
/// JSON, another format, an unknown version, a missing row, a value out of range.
std::variant<RecorderProfile, QStringList> Parse(const QByteArray& text);

/// Writes the file whole; false with why when it could not.
bool Save(const QString& path, const RecorderProfile& profile, QString* why);

/// Reads and checks the file; the reasons name the file when it cannot be read at all.
std::variant<RecorderProfile, QStringList> Load(const QString& path);

/// The format's name, the value of its "format" key.
inline constexpr char kFormat[] = "recorder-companion profile";

}  // namespace ProfileFile
