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
/// JSON, another format, an unknown version, a missing row, a value out of range, a key given
/// twice, a row number spelt otherwise than the file writes it ("02", "+2").
std::variant<RecorderProfile, QStringList> Parse(const QByteArray& text);

/// The rows of a profile that no file may hold (the one range table of ProfileRow.h), each
/// named with the value the recorder holds: the blank memory cell 65535 read as the record
/// interval, say. Empty when it can be saved.
QStringList Unsaved(const RecorderProfile& profile);

/// Writes the file whole; false with why when it could not, or when a row is out of range
/// (nothing is written then).
bool Save(const QString& path, const RecorderProfile& profile, QString* why);

/// Reads and checks the file; the reasons name the file when it cannot be read at all.
std::variant<RecorderProfile, QStringList> Load(const QString& path);

/// The format's name, the value of its "format" key.
inline constexpr char kFormat[] = "recorder-companion profile";

}  // namespace ProfileFile
