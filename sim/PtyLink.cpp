/*
 * Sets up a pseudo-terminal and publishes its slave device under a symbolic link. open clears an
 * old link, prepares both descriptors and makes the new link last, so that a client who finds the
 * link finds a raw line behind it. Each failure leaves its reason in why_, and descriptors opened
 * by then are closed by the destructor.
 */
#include "PtyLink.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

PtyLink::~PtyLink() {
    removeLink();
    if (slave_ != -1) close(slave_);
    if (master_ != -1) close(master_);
}

bool PtyLink::fail(const QString& what) {
    why_ = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(strerror(errno)));
    return false;
}

bool PtyLink::open(const QString& linkPath) {
    const QByteArray link = QFile::encodeName(linkPath);
    struct stat existing {};
    // lstat looks at the link itself, so one whose target is gone is found and replaced too.
    if (lstat(link.constData(), &existing) == 0) {
        if (!S_ISLNK(existing.st_mode)) {
            why_ = QStringLiteral("%1 exists and is not a symbolic link; not replacing it")
                       .arg(linkPath);
            return false;
        }
        if (unlink(link.constData()) != 0)
            return fail(QStringLiteral("cannot remove %1").arg(linkPath));
    }

    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ == -1) return fail(QStringLiteral("posix_openpt"));
    // The slave cannot be opened before grantpt and unlockpt have succeeded.
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) return fail(QStringLiteral("unlockpt"));
    const char* name = ptsname(master_);
    if (name == nullptr) return fail(QStringLiteral("ptsname"));
    // ptsname returns a static buffer that a later call may overwrite; the copy is what removeLink
    // compares with.
    device_ = QFile::decodeName(name);

    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ == -1) return fail(QStringLiteral("cannot open %1").arg(device_));
    termios raw{};
    if (tcgetattr(slave_, &raw) != 0) return fail(QStringLiteral("tcgetattr"));
    // Raw mode turns off echo, line editing and the translation of line ends, which would change
    // binary frames.
    cfmakeraw(&raw);
    if (tcsetattr(slave_, TCSANOW, &raw) != 0) return fail(QStringLiteral("tcsetattr"));
    // The master must not block, as its reader loops until nothing is left.
    const int flags = fcntl(master_, F_GETFL);
    if (flags == -1 || fcntl(master_, F_SETFL, flags | O_NONBLOCK) == -1) {
        return fail(QStringLiteral("fcntl"));
    }

    if (symlink(name, link.constData()) != 0) {
        return fail(QStringLiteral("cannot link %1 to %2").arg(linkPath, device_));
    }
    // Set only once the link exists, so after a failed open removeLink leaves the path alone.
    linkPath_ = linkPath;
    return true;
}

void PtyLink::removeLink() {
    if (linkPath_.isEmpty()) return;
    const QByteArray link = QFile::encodeName(linkPath_);
    char target[4096];
    // readlink adds no terminating zero, so the length it returns bounds the name.
    const ssize_t length = readlink(link.constData(), target, sizeof target - 1);
    // Someone may have put another link there meanwhile; that one is not ours to remove.
    if (length > 0 && QFile::decodeName(QByteArray(target, length)) == device_) {
        unlink(link.constData());
    }
    // Makes a second call, such as the destructor's, do nothing.
    linkPath_.clear();
}

int PtyLink::lineRate() const {
    termios line{};
    if (slave_ == -1 || tcgetattr(slave_, &line) != 0) return 0;
    switch (cfgetospeed(&line)) {
        case B1200:
            return 1200;
        case B2400:
            return 2400;
        case B4800:
            return 4800;
        case B9600:
            return 9600;
        case B19200:
            return 19200;
        case B38400:
            return 38400;
        case B57600:
            return 57600;
        case B115200:
            return 115200;
        default:
            return 0;
    }
}
