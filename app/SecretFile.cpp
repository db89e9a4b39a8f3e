#include "SecretFile.h"

#include "FileErrors.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

SecretFileRead ReadSecretFile(const QString& path) {
    SecretFileRead read;
    struct stat info {};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        read.fault = SecretFault::Missing;
        return read;
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        read.fault = SecretFault::OpenToOthers;
        read.mode = unsigned(info.st_mode & 07777);
        return read;
    }
    if (info.st_uid != ::geteuid()) {
        read.fault = SecretFault::NotOwn;
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.fault = SecretFault::Unreadable;
        read.detail = FileErrors::Reason(file);
        return read;
    }
    QByteArray first = file.read(4096);
    const qsizetype end = first.indexOf('\n');
    if (end >= 0) first.truncate(end);
    if (first.endsWith('\r')) first.chop(1);
    if (first.isEmpty()) {
        read.fault = SecretFault::EmptyLine;
        return read;
    }
    read.secret = QString::fromUtf8(first);
    return read;
}
