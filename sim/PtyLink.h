#pragma once

#include <QString>

/// A pseudo-terminal whose slave device a symbolic link names. The simulator holds the
/// master; it also keeps a slave descriptor open in raw mode, so that the master never reads
/// EIO while no client has the device open and a client's open finds a raw line.
class PtyLink {
public:
    PtyLink() = default;
    ~PtyLink();
    PtyLink(const PtyLink&) = delete;
    PtyLink& operator=(const PtyLink&) = delete;

    /// Creates the pseudo-terminal and the link at linkPath, replacing a link left there; a
    /// regular file or anything else at linkPath is refused. False with why() on failure.
    bool open(const QString& linkPath);
    /// Removes the link if it still points at this device.
    void removeLink();

    int master() const { return master_; }
    /// The line speed the client set on the device, in bit/s; 0 when it cannot be read.
    int lineRate() const;
    const QString& device() const { return device_; }
    const QString& why() const { return why_; }

private:
    bool fail(const QString& what);

    int master_ = -1;
    int slave_ = -1;
    QString device_;
    QString linkPath_;
    QString why_;
};
