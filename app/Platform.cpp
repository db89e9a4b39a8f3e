/*
 * Answers what the programs ask of the operating system in one of two ways: with POSIX calls on a
 * Unix system, otherwise with Qt and, on Windows, the console and file calls of its runtime. Both
 * halves define the same functions, and the build takes one of them. The POSIX half keeps
 * process-wide state for its signal handlers: the saved terminal settings with a flag that the
 * echo is off, and a pipe that carries stop signals to the event loop. A function that has no
 * answer on a system returns nothing or null, which callers must expect.
 */
#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <string>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#elif defined(Q_OS_WIN)
#include <windows.h>

#include <conio.h>
#include <io.h>

#include <cstdio>
#endif

namespace Platform {

#ifdef Q_OS_UNIX

std::optional<FileAccess> AccessOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    // The mask drops the file type and keeps the permission bits: st_mode 0100640 gives 0640,
    // which openToOthers reports as open, since 0640 & 077 is 040.
    return FileAccess{.plainFile = S_ISREG(info.st_mode),
                      .ownedByUser = info.st_uid == ::geteuid(),
                      .mode = unsigned(info.st_mode & 07777)};
}

bool SyncToDisk(int handle) {
    if (handle < 0) return true;
    // EINVAL comes from a descriptor that cannot be synced, such as a pipe. Any errno but these
    // two, EIO for instance, is a real failure.
    return ::fsync(handle) == 0 || errno == EINVAL || errno == EROFS;
}

std::optional<QString> PrivateRuntimeFolder(const QString& prefix) {
    const uid_t user = ::getuid();
    // The user's number keeps the folders of two users apart: prefix "app-" and user 1000 give
    // "/tmp/app-1000" where the temporary folder is /tmp. The result of mkdir is not looked at, as
    // the folder may be there from an earlier run; the lstat after it decides in either case.
    const QByteArray path =
        QFile::encodeName(QDir(QDir::tempPath()).filePath(prefix + QString::number(user)));
    ::mkdir(path.constData(), 0700);
    // Only a real folder of this user that nobody else can enter: a link is not followed.
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != user ||
        (info.st_mode & 077) != 0) {
        return std::nullopt;
    }
    return QFile::decodeName(path);
}

QString ExecutableFolder() {
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    // readlink cuts a long path without an error and adds no terminator, so a result that fills
    // the buffer may be incomplete and is treated like a failure.
    if (length <= 0 || size_t(length) >= sizeof path) return QDir::currentPath();
    return QFileInfo(QString::fromLocal8Bit(path, length)).absolutePath();
}

bool IsTerminal(int stream) {
    return ::isatty(stream) == 1;
}

namespace {

termios savedTerminal;
// Shared with the signal handler, hence volatile sig_atomic_t. It is set only while savedTerminal
// holds the settings to go back to.
volatile std::sig_atomic_t echoOff = 0;

void RestoreEcho() {
    if (echoOff) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
        echoOff = 0;
    }
}

// Raising the signal again under its default action lets the process end by that signal, so its
// parent sees an interrupted program and not a normal exit.
extern "C" void RestoreEchoAndEnd(int signal) {
    RestoreEcho();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

std::optional<QString> ReadWithoutEcho(const std::function<void()>& prompt,
                                       const std::function<std::optional<QString>()>& readLine) {
    // Fails when standard input is not a terminal; prompt and readLine are then not called.
    if (::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return std::nullopt;
    termios quiet = savedTerminal;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // ECHONL still shows the line end when Enter is pressed, so later output starts on a new line.
    quiet.c_lflag |= ECHONL;
    std::signal(SIGINT, RestoreEchoAndEnd);
    std::signal(SIGTERM, RestoreEchoAndEnd);
    std::signal(SIGHUP, RestoreEchoAndEnd);
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &quiet) != 0) return std::nullopt;
    echoOff = 1;
    // Asked only once the echo is off, so nothing typed after the prompt can show.
    prompt();
    std::optional<QString> line = readLine();
    // The echo comes back before the handlers go. The other way round, an interrupt between the
    // two would end the program and leave the terminal silent.
    RestoreEcho();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    return line;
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

// Moves stop signals out of the handler, where little is allowed, into the event loop, where stop
// may do ordinary work. The pipe must be open before construction, because the notifier watches
// its read end; CatchStopRequests sees to that.
class StopCatcher : public QObject {
public:
    StopCatcher(std::function<void(int)> stop)
        : notifier_(stopPipe[0], QSocketNotifier::Read), stop_(std::move(stop)) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, this, [this] {
            char byte = 0;
            // The pipe does not block, so the loop ends once it is empty. Two signals that came
            // before the loop ran give two calls of stop: SIGTERM travels as byte 15 and arrives
            // as 15.
            while (::read(stopPipe[0], &byte, 1) == 1)
                stop_(int(byte));
        });
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
        // With SIGPIPE ignored, a write to a closed pipe or connection fails with EPIPE instead.
        // The destructor leaves this setting in place.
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
    // The pipe is made at the first call and kept for later catchers. O_NONBLOCK keeps the signal
    // handler from hanging on a full pipe, and O_CLOEXEC keeps both ends out of programs started
    // from here.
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
    // Ownership is reported as given, so only the mode can tell a caller that others have access:
    // read permission for group and others gives 044.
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

std::optional<QString> PrivateRuntimeFolder(const QString&) {
    return std::nullopt;
}

QString ExecutableFolder() {
#ifdef Q_OS_WIN
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A path too long for the buffer is cut and reported with the buffer's size, so that length
    // counts as a failure too.
    if (length == 0 || length >= MAX_PATH) return QDir::currentPath();
    return QFileInfo(QString::fromWCharArray(path, int(length))).absolutePath();
#else
    return QDir::currentPath();
#endif
}

bool IsTerminal(int stream) {
#ifdef Q_OS_WIN
    return _isatty(stream) != 0;
#else
    Q_UNUSED(stream);
    return false;
#endif
}

std::optional<QString> ReadWithoutEcho(const std::function<void()>& prompt,
                                       const std::function<std::optional<QString>()>& readLine) {
#ifdef Q_OS_WIN
    Q_UNUSED(readLine);
    // The console's own read without echo, a key at a time.
    prompt();
    std::string line;
    for (int c = _getch(); c != '\r' && c != '\n' && c != EOF; c = _getch())
        line.push_back(static_cast<char>(c));
    // Enter was not echoed either, so the line end is written here.
    std::fputs("\n", stderr);
    return QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
#else
    Q_UNUSED(prompt);
    Q_UNUSED(readLine);
    return std::nullopt;
#endif
}

std::unique_ptr<QObject> CatchStopRequests(std::function<void(int)>) {
    return nullptr;
}

#endif

}  // namespace Platform
