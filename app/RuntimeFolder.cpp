#include "RuntimeFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

void EnsureRuntimeFolder() {
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const uid_t user = ::getuid();
    const QByteArray path = QFile::encodeName(QDir::tempPath()) + "/recorder-companion-runtime-" +
                            QByteArray::number(user);
    ::mkdir(path.constData(), 0700);
    // Only a real folder of this user that nobody else can enter; anything else is left to
    // Qt, which says what is wrong with it.
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != user ||
        (info.st_mode & 077) != 0) {
        return;
    }
    qputenv("XDG_RUNTIME_DIR", path);
#endif
}
