/*
 * Judges a password file by its access facts before opening it, then takes the secret from its
 * first line. Each check returns at once, so the caller gets the first fault found and an empty
 * secret with it.
 */
#include "SecretFile.h"

#include "FileErrors.h"
#include "Platform.h"

#include <QFile>

SecretFileRead ReadSecretFile(const QString& path) {
    SecretFileRead read;
    const std::optional<Platform::FileAccess> access = Platform::AccessOf(path);
    if (!access || !access->plainFile) {
        read.fault = SecretFault::Missing;
        return read;
    }
    if (access->openToOthers()) {
        read.fault = SecretFault::OpenToOthers;
        read.mode = access->mode;
        return read;
    }
    if (!access->ownedByUser) {
        read.fault = SecretFault::NotOwn;
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.fault = SecretFault::Unreadable;
        read.detail = FileErrors::Reason(file);
        return read;
    }
    // At most 4096 bytes count, and one carriage return is dropped: "pw\r\n" gives "pw", while
    // blanks stay in the secret.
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
