#include "OutputFiles.h"

#include "FileErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace OutputFiles {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(OutputFiles)
};

// Where a name leads: the file itself when it exists, else the file of that name in the
// folder it would be made in, with the folder's own links followed.
QString Resolved(const QString& name) {
    const QFileInfo file(name);
    if (file.exists()) return file.canonicalFilePath();
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

}  // namespace

bool SameFile(const QString& a, const QString& b) {
    return Resolved(a) == Resolved(b);
}

std::optional<QString> CannotWrite(const QString& name) {
    const QFileInfo file(name);
    const QString shown = QDir::toNativeSeparators(file.absoluteFilePath());
    if (file.isDir()) return Texts::tr("“%1”是一个文件夹，不是文件。").arg(shown);
    // A device or a pipe is never replaced by a file: the write refuses it, so the check does.
    if (file.exists() && !file.isFile()) {
        return Texts::tr("“%1”不是普通文件（例如设备或管道）。").arg(shown);
    }
    const QFileInfo folder(file.absolutePath());
    const QString folderShown = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (!folder.exists()) return Texts::tr("文件夹“%1”不存在。").arg(folderShown);
    if (!folder.isDir()) return Texts::tr("“%1”不是文件夹。").arg(folderShown);
    if (file.exists()) {
        // Replaced through a temporary beside it: make one there, as the write will.
        QTemporaryFile probe(QDir(folder.absoluteFilePath()).filePath(QStringLiteral("XXXXXX")));
        if (!probe.open()) {
            return Texts::tr("文件夹“%1”中不能写入文件：%2")
                .arg(folderShown, FileErrors::Reason(probe));
        }
        if (!file.isWritable()) return Texts::tr("文件“%1”不允许改写。").arg(shown);
        return std::nullopt;
    }
    // A new name is tried as itself (its length, its characters) and taken away again.
    QFile probe(file.absoluteFilePath());
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return Texts::tr("文件“%1”不能写入：%2").arg(shown, FileErrors::Reason(probe));
    }
    probe.remove();
    return std::nullopt;
}

}  // namespace OutputFiles
