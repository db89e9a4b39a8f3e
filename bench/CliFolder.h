#pragma once

// A folder that recorder-cli runs from, as a scheduled job runs it: the program copied in
// beside the settings files the benchmark writes. For targets that define RECORDER_CLI_PATH.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

/// The file holds exactly these bytes afterwards; false when it cannot be written.
inline bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

/// recorder-cli copied into folder and runnable there, with the library of its other
/// commands, which the build puts beside it; false when it cannot be.
inline bool InstallCli(const QString& folder) {
    const QString cli = QDir(folder).filePath(QStringLiteral("recorder-cli"));
    const QString commands = QStringLiteral("recorder-cli-commands.so");
    return QFile::copy(QStringLiteral(RECORDER_CLI_PATH), cli) &&
           QFile::setPermissions(cli, QFile::permissions(cli) | QFile::ExeOwner) &&
           QFile::copy(QFileInfo(QStringLiteral(RECORDER_CLI_PATH)).dir().filePath(commands),
                       QDir(folder).filePath(commands));
}
