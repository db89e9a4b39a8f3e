/*
 * Reads an input file whole, but gives up once it proves larger than a limit. ReadTextExportFile
 * opens the file, lets ReadAtMost fill the buffer and turns its result into bytes or a message.
 */
#include "InputFiles.h"

#include "FileErrors.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace InputFiles {

Reading ReadAtMost(QFile& file, qint64 limit, QByteArray& bytes) {
    const qint64 told = file.size();
    if (told > limit) return Reading::TooLarge;
    qint64 have = 0;
    // The spare byte lets a file of known size end without growing the buffer: for 1000 bytes, the
    // first read can fill 1000 of 1001 and the next one finds the end.
    bytes.resize(told > 0 ? told + 1 : 64 * 1024);
    for (;;) {
        if (have == bytes.size()) {
            if (have > limit) return Reading::TooLarge;
            // Doubles from 64 KiB, but stops at one byte over the limit, which is enough to tell a
            // file that is too large from one of exactly limit bytes.
            bytes.resize(std::min(2 * have, limit + 1));
        }
        const qint64 got = file.read(bytes.data() + have, bytes.size() - have);
        if (got < 0) return Reading::Failed;
        if (got == 0) break;
        have += got;
    }
    if (have > limit) return Reading::TooLarge;
    bytes.truncate(have);
    return Reading::Whole;
}

std::optional<QByteArray> ReadTextExportFile(const QString& path, QString* why) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QCoreApplication::translate("InputFiles", "“%1”打不开：%2")
                   .arg(shown, FileErrors::Reason(file));
        return std::nullopt;
    }
    QByteArray bytes;
    switch (ReadAtMost(file, kLargestTextExport, bytes)) {
        case Reading::Whole:
            return bytes;
        case Reading::TooLarge:
            *why = QCoreApplication::translate("InputFiles", "“%1”太大，不是记录的文本文件。")
                       .arg(shown);
            return std::nullopt;
        case Reading::Failed:
            break;
    }
    *why = QCoreApplication::translate("InputFiles", "“%1”没有读完：%2")
               .arg(shown, FileErrors::Reason(file));
    return std::nullopt;
}

}  // namespace InputFiles
