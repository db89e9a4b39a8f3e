#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

/// A small file system of its own (a tmpfs of 64 KiB unless told) that a test fills to the
/// last block, so that writes fail as on a full disk. Mounting needs the right to mount; without
/// it, ready() is false and whyNot() says why, for GTEST_SKIP.
class FullFileSystem {
public:
    explicit FullFileSystem(int kib = 64);
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool ready() const { return mounted_; }
    const QString& whyNot() const { return whyNot_; }

    /// The folder on the small file system.
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    /// Puts a file there while there is still room.
    void place(const QString& name, const QByteArray& bytes) const;
    /// Takes every free block, so that the next write fails for want of room.
    void fill() const;
    QByteArray read(const QString& name) const;
    /// The names in the folder, apart from the filler.
    QStringList names() const;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString whyNot_;
};
