/*
 * Mounts a small tmpfs over a temporary folder and fills it, so that a test meets real write
 * failures for want of room. The constructor either mounts or leaves a reason in whyNot_; files
 * that must exist are placed before fill() takes the rest. The ASSERT macros in place() and fill()
 * leave only that function, so the calling test runs on after a failure.
 */
#include "FullFileSystem.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

namespace {
const QLatin1String kFiller(".filler");
}

FullFileSystem::FullFileSystem(int kib) {
#ifdef Q_OS_LINUX
    if (!dir_.isValid()) {
        whyNot_ = QStringLiteral("no temporary folder to mount on");
        return;
    }
    const QByteArray target = QFile::encodeName(dir_.path());
    const QByteArray size = "size=" + QByteArray::number(kib) + 'k';
    if (::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, size.constData()) !=
        0) {
        whyNot_ = QStringLiteral(
                      "mounting a small tmpfs is not permitted here (%1); run as root "
                      "or with CAP_SYS_ADMIN to try a full disk")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
#else
    whyNot_ = QStringLiteral("a small tmpfs can be mounted on Linux only");
#endif
}

FullFileSystem::~FullFileSystem() {
#ifdef Q_OS_LINUX
    // The mount has to go before dir_ is destroyed, which happens after this body and removes the
    // folder beneath. MNT_DETACH lets it go even while a file there is still open.
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
#endif
}

void FullFileSystem::place(const QString& name, const QByteArray& bytes) const {
    QFile file(filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
    // Pushes out Qt's buffer, so that a lack of room shows here and not unnoticed at the close.
    ASSERT_TRUE(file.flush());
}

void FullFileSystem::fill() const {
    QFile filler(filePath(kFiller));
    // Unbuffered, because a buffered write would report success before the file system had refused
    // the bytes.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    const QByteArray block(512, 'x');
    // Ends at the first write that does not fit whole; then byte by byte for the last bits.
    while (filler.write(block) == block.size()) {
    }
    while (filler.write("x", 1) == 1) {
    }
    ASSERT_GT(filler.size(), 0);
}

QByteArray FullFileSystem::read(const QString& name) const {
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QStringList FullFileSystem::names() const {
    QStringList names = QDir(path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Hidden files are listed so that leftovers with a leading dot show up, which makes the filler
    // appear too.
    names.removeAll(kFiller);
    return names;
}
