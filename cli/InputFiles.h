#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace InputFiles {

enum class Reading {
    Whole,     ///< bytes holds the file
    TooLarge,  ///< more than limit bytes; not read on past them
    Failed     ///< a read failed; file's error says why
};

/// The whole of an opened file into bytes, in one read where its size is known. A pipe or a
/// device tells no size and may never end (/dev/zero): nothing past limit is read from any
/// of them.
Reading ReadAtMost(QFile& file, qint64 limit, QByteArray& bytes);

/// A text export of the recorder's memory is well under a megabyte; far larger is none.
inline constexpr qint64 kLargestTextExport = 64LL * 1024 * 1024;

/// A text export read whole from path; nothing, with why in the program's words naming the
/// file, for one that does not open, is too large to be one, or fails midway.
std::optional<QByteArray> ReadTextExportFile(const QString& path, QString* why);

}  // namespace InputFiles
