/*
 * Gives the export's file and folder writing one form of result: nothing on success, else a
 * translated sentence with the path and the reason.
 */
#include "WholeFile.h"

#include "ExportTexts.h"
#include "FileErrors.h"
#include "WholeFileWrite.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

QString Failure(const QString& path, const QString& why) {
    return ExportTexts::tr("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), why);
}

}  // namespace

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QString why;
    if (WholeFileWrite::Replace(path, bytes, &why)) return std::nullopt;
    return Failure(path, why);
}

std::optional<QString> MakeFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return std::nullopt;
    if (info.exists()) {
        return ExportTexts::tr("无法创建文件夹“%1”：同名的文件已存在")
            .arg(QDir::toNativeSeparators(path));
    }
    // Cleared first, so that a nonzero errno after mkpath comes from this attempt; where it stays
    // 0, the general wording is used.
    errno = 0;
    if (QDir().mkpath(path)) return std::nullopt;
    const QString why = errno != 0 ? FileErrors::Reason(errno) : ExportTexts::tr("无法创建");
    return ExportTexts::tr("无法创建文件夹“%1”：%2").arg(QDir::toNativeSeparators(path), why);
}
