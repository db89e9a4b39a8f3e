#include "Platform.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#elif defined(Q_OS_WIN)
#include <io.h>
#endif

namespace Platform {

#ifdef Q_OS_UNIX

std::optional<FileAccess> AccessOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return FileAccess{.plainFile = S_ISREG(info.st_mode),
                      .ownedByUser = info.st_uid == ::geteuid(),
                      .mode = unsigned(info.st_mode & 07777)};
}

bool SyncToDisk(int handle) {
    if (handle < 0) return true;
    return ::fsync(handle) == 0 || errno == EINVAL || errno == EROFS;
}

namespace {

// The signal handler may only write: each request is a byte on a pipe that the event loop
// reads. One pipe serves the process, whichever catcher listens.
int stopPipe[2] = {-1, -1};

extern "C" void OnStopSignal(int signal) {
    const char byte = char(signal);
    // A full pipe already holds a stop.
    [[maybe_unused]] const ssize_t ignored = ::write(stopPipe[1], &byte, 1);
}

class StopCatcher : public QObject {
public:
    StopCatcher(std::function<void(int)> stop)
        : notifier_(stopPipe[0], QSocketNotifier::Read), stop_(std::move(stop)) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, this, [this] {
            char byte = 0;
            while (::read(stopPipe[0], &byte, 1) == 1)
                stop_(int(byte));
        });
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
        std::signal(SIGPIPE, SIG_IGN);
    }
    ~StopCatcher() override {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
    }

private:
    QSocketNotifier notifier_;
    std::function<void(int)> stop_;
};

}  // namespace

std::unique_ptr<QObject> CatchStopRequests(std::function<void(int signal)> stop) {
    if (stopPipe[0] < 0 && ::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
    return std::make_unique<StopCatcher>(std::move(stop));
}

#else

// Qt's view of the file: there it has no owner and mode of the POSIX kind, so only the
// permissions Qt reports for the group and others tell.
std::optional<FileAccess> AccessOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return std::nullopt;
    const QFile::Permissions permissions = info.permissions();
    unsigned mode = 0;
    if (permissions & QFile::ReadGroup) mode |= 040;
    if (permissions & QFile::WriteGroup) mode |= 020;
    if (permissions & QFile::ReadOther) mode |= 004;
    if (permissions & QFile::WriteOther) mode |= 002;
    return FileAccess{.plainFile = info.isFile(), .ownedByUser = true, .mode = mode};
}

bool SyncToDisk(int handle) {
    if (handle < 0) return true;
#ifdef Q_OS_WIN
    return _commit(handle) == 0;
#else
    return true;
#endif
}

std::unique_ptr<QObject> CatchStopRequests(std::function<void(int)>) {
    return nullptr;
}

#endif

}  // namespace Platform
