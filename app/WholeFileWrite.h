#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

/// The one way the program replaces a file whole: settings, user files and exports.
namespace WholeFileWrite {

/// Readable by everyone, writable by the owner (0644).
constexpr QFileDevice::Permissions kShared = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadGroup | QFileDevice::ReadOther;
/// Readable and writable by the owner alone (0600).
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

/// Replaces the file at path with bytes: they go to a temporary beside it, which is renamed
/// over the file only when every byte was written, flushed and synced to the disk. On any
/// failure (a full disk, a folder that cannot be written, an I/O error) the old file is
/// left exactly as it was, no temporary remains, and why says at which step and for what
/// reason, in words. The new file gets the given permissions. A name that is there but no
/// regular file (a folder, a device, a pipe) is refused and left as it is.
bool Replace(const QString& path, const QByteArray& bytes, QString* why,
             QFileDevice::Permissions permissions = kShared);

}  // namespace WholeFileWrite
