#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

/// What the programs ask of the operating system beyond what Qt offers, in one place:
/// Platform.cpp holds it for a POSIX system and a stand-in for any other, so that a build for
/// another system changes that file alone.
namespace Platform {

/// Who may use a file, as the check of a password file reads it.
struct FileAccess {
    bool plainFile = false;    ///< a regular file (a link is followed)
    bool ownedByUser = false;  ///< it belongs to the user the program runs as
    unsigned mode = 0;         ///< its permission bits, 07777

    /// Its group or others may read, write or run it.
    bool openToOthers() const { return (mode & 077) != 0; }
};

/// How the file at path may be used; nothing when there is none.
std::optional<FileAccess> AccessOf(const QString& path);

/// Puts what the system still holds of the open file handle (a descriptor) on the disk. True
/// when it did, and when the file keeps nothing to put there (a pipe, a read-only mount).
bool SyncToDisk(int handle);

/// Calls stop with the signal's number, on the calling thread's event loop, each time the
/// process is asked to stop (SIGTERM, SIGINT), for as long as the object returned lives; and a
/// pipe or a connection whose reader went away no longer ends the process. Null when the
/// requests cannot be caught: they then end the process as before.
std::unique_ptr<QObject> CatchStopRequests(std::function<void(int signal)> stop);

}  // namespace Platform
