#include "WholeFileWrite.h"

#include "FileErrors.h"
#include "Platform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace WholeFileWrite {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(WholeFileWrite)
};

bool Fail(QSaveFile& file, const QString& step, QString* why) {
    if (why)
        *why = Texts::tr("%1：%2", "a step and why it failed").arg(step, FileErrors::Reason(file));
    file.cancelWriting();
    return false;
}

}  // namespace

bool Replace(const QString& path, const QByteArray& bytes, QString* why,
             QFileDevice::Permissions permissions) {
    // The temporary is renamed over the name: over a device, a pipe or a folder that would
    // put a file in its place (--png /dev/null run by a user who may write /dev).
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        if (why) {
            *why = target.isDir() ? FileErrors::Reason(EISDIR)
                                  : Texts::tr("这不是普通文件（例如设备或管道），不能整体替换");
        }
        return false;
    }
    QSaveFile file(path);
    // Unbuffered, so a write that does not fit fails at once and is seen here: a buffered
    // QSaveFile flushes only at commit and then renames a short temporary over the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (why) *why = Texts::tr("无法创建临时文件：%1").arg(FileErrors::Reason(file));
        return false;
    }
    file.setPermissions(permissions);
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) return Fail(file, Texts::tr("写入时出错"), why);
        done += written;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        return Fail(file, Texts::tr("写入时出错"), why);
    }
    // A file system may accept every write and only report a lost block when the data
    // reaches the disk, so the temporary is synced before it may replace the old file.
    if (!Platform::SyncToDisk(file.handle())) {
        const QString reason = FileErrors::Reason(errno);
        file.cancelWriting();
        if (why) *why = Texts::tr("写入磁盘时出错：%1").arg(reason);
        return false;
    }
    if (!file.commit()) {
        if (why) *why = Texts::tr("无法替换原文件：%1").arg(FileErrors::Reason(file));
        return false;
    }
    return true;
}

}  // namespace WholeFileWrite
