#pragma once

#include <QByteArray>
#include <QFile>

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

}  // namespace InputFiles
