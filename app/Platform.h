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

/// The private runtime folder of the user the program runs as, in the temporary folder (made
/// with mode 0700 where it is not there): its path when it is a folder of that user's alone,
/// else nothing, as on a system without such folders.
std::optional<QString> PrivateRuntimeFolder(const QString& prefix);

/// The folder of the running executable, known before any application object exists; the
/// current folder where the system does not say.
QString ExecutableFolder();

/// Standard input (0) or standard error (2) is a terminal.
bool IsTerminal(int stream);

/// Turns the terminal's echo off, then calls prompt and readLine, and turns it back on, also
/// when the program is interrupted meanwhile. Nothing when the echo cannot be turned off.
std::optional<QString> ReadWithoutEcho(const std::function<void()>& prompt,
                                       const std::function<std::optional<QString>()>& readLine);

/// Calls stop with the signal's number, on the calling thread's event loop, each time the
/// process is asked to stop (SIGTERM, SIGINT), for as long as the object returned lives; and a
/// pipe or a connection whose reader went away no longer ends the process. Null when the
/// requests cannot be caught: they then end the process as before.
std::unique_ptr<QObject> CatchStopRequests(std::function<void(int signal)> stop);

}  // namespace Platform
