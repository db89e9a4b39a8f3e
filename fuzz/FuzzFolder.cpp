/*
 * Keeps one temporary folder for the whole fuzz run, where put sets up an input's files and read
 * fetches them back. A folder or file that cannot be made aborts the run, while a file that cannot
 * be opened for reading is just nothing.
 */
#include "FuzzFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace {

QString Template() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return QDir(base).filePath(QStringLiteral("companion-fuzz-XXXXXX"));
}

}  // namespace

FuzzFolder::FuzzFolder() : dir_(Template()) {}

FuzzFolder& FuzzFolder::Get() {
    static FuzzFolder folder;
    if (!folder.dir_.isValid()) std::abort();
    return folder;
}

// Files outlast an input, so one left from an earlier input must be removed here.
void FuzzFolder::put(const QString& name, const std::optional<QByteArray>& bytes) const {
    const QString path = dir_.filePath(name);
    if (!bytes) {
        QFile::remove(path);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(*bytes) != bytes->size()) {
        std::abort();
    }
}

std::optional<QByteArray> FuzzFolder::read(const QString& name) const {
    QFile file(dir_.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}
