/*
 * Decides which folder holds the program's settings and makes it ready for use. Choose only works
 * out the paths; Open calls it and then creates the folder and fills in the delivered files,
 * except in a build tree, where the folder is returned untouched. The helpers hand back a reason
 * on failure and nothing on success, and Open passes the first reason on to its caller.
 */
#include "ProgramFolder.h"

#include "FileErrors.h"
#include "WholeFileWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

namespace ProgramFolders {

namespace {

const QLatin1String kName("recorder-companion");
const char* const kDelivered[] = {"comm.set", "ModSet.set"};

constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ProgramFolder)
};

std::optional<QString> MakeFolder(const QString& folder) {
    if (QFileInfo(folder).isDir()) return std::nullopt;
    // Cleared first, so that a value left by an earlier call is not reported as the reason. If it
    // is still 0 after the failure, a file of the same name is taken to be in the way.
    errno = 0;
    if (!QDir().mkpath(folder)) {
        const QString why = errno != 0 ? FileErrors::Reason(errno) : Texts::tr("同名的文件已存在");
        return Texts::tr("无法创建程序目录 %1：%2").arg(QDir::toNativeSeparators(folder), why);
    }
    // Reached only for a folder just created; one that was there keeps the permissions it has.
    QFile::setPermissions(folder, kOwnerFolder);
    return std::nullopt;
}

// A delivered file the folder already has is the user's own and stays as it is.
std::optional<QString> CopyDefaults(const QString& defaults, const QString& folder) {
    for (const char* name : kDelivered) {
        const QString target = QDir(folder).filePath(QLatin1String(name));
        if (QFileInfo::exists(target)) continue;
        QFile source(QDir(defaults).filePath(QLatin1String(name)));
        // A default that was not delivered is no error; the folder simply goes without it.
        if (!source.exists()) continue;
        if (!source.open(QIODevice::ReadOnly)) {
            return Texts::tr("无法读取默认设置 %1：%2")
                .arg(QDir::toNativeSeparators(source.fileName()), FileErrors::Reason(source));
        }
        QString why;
        // Written whole, because a half-copied file would pass the exists test at the next start
        // and be kept as the user's own.
        if (!WholeFileWrite::Replace(target, source.readAll(), &why)) return why;
    }
    return std::nullopt;
}

}  // namespace

QString UserConfigFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return QDir(base).filePath(kName);
}

QString UserExportFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (base.isEmpty()) base = QDir::homePath();
    return QDir(base).filePath(kName);
}

QString DefaultsFolder(const QString& executableFolder) {
    // The path is fixed at build time, relative to the executable's folder, and cleanPath folds
    // its "..": "../share/x" seen from /usr/bin gives /usr/share/x.
    return QDir::cleanPath(
        QDir(executableFolder).filePath(QStringLiteral(COMPANION_DEFAULTS_FROM_BINDIR)));
}

bool IsInstalled(const QString& executableFolder) {
    return !QFileInfo(executableFolder).isWritable() ||
           QFileInfo(DefaultsFolder(executableFolder)).isDir();
}

ProgramFolder Choose(const QString& executableFolder, const QString& explicitFolder) {
    // An explicit folder takes the exports as well, and is not marked as beside the executable
    // even when it is the same folder.
    if (!explicitFolder.isEmpty()) {
        const QString folder = QDir::cleanPath(QDir(explicitFolder).absolutePath());
        return {folder, folder, false};
    }
    if (!IsInstalled(executableFolder)) return {executableFolder, executableFolder, true};
    return {UserConfigFolder(), UserExportFolder(), false};
}

std::optional<ProgramFolder> Open(const QString& executableFolder, QString* why,
                                  const QString& explicitFolder) {
    const ProgramFolder chosen = Choose(executableFolder, explicitFolder);
    if (chosen.besideExecutable) return chosen;
    std::optional<QString> failure = MakeFolder(chosen.folder);
    // The second case arises when a build tree's executable is given an explicit folder.
    const QString defaults =
        IsInstalled(executableFolder) ? DefaultsFolder(executableFolder) : executableFolder;
    if (!failure) failure = CopyDefaults(defaults, chosen.folder);
    if (failure) {
        if (why) *why = *failure;
        return std::nullopt;
    }
    return chosen;
}

QString TitleNote(const ProgramFolder& folder) {
    if (folder.besideExecutable) return {};
    QString shown = QDir::toNativeSeparators(folder.folder);
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    // The separator keeps a neighbour from matching: with home /home/user, "/home/user2/x" stays
    // as it is, while "/home/user/x" becomes "~/x".
    if (shown.startsWith(home + QDir::separator()))
        shown = QStringLiteral("~") + shown.mid(home.size());
    return QCoreApplication::translate("ProgramFolder", " — 程序目录 %1").arg(shown);
}

}  // namespace ProgramFolders
