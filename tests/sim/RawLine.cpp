/*
 * Opens a serial line in raw mode and moves bytes over it unchanged, with no framing or checksum
 * of its own. A failed open leaves fd_ at -1, which isOpen() reports.
 */
#include "RawLine.h"

#include <QDeadlineTimer>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

RawLine::RawLine(const QString& path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ == -1) return;
    termios raw{};
    tcgetattr(fd_, &raw);
    // Turns off echo, line editing and newline translation, which would alter binary frames.
    cfmakeraw(&raw);
    tcsetattr(fd_, TCSANOW, &raw);
}

RawLine::~RawLine() {
    if (fd_ != -1) ::close(fd_);
}

void RawLine::send(const char* hex) {
    send(QByteArray::fromHex(QByteArray(hex).replace(' ', "")));
}

void RawLine::send(const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd_, bytes.constData() + done, bytes.size() - done);
        if (wrote <= 0) return;
        done += wrote;
    }
}

QByteArray RawLine::receive(int count, int timeoutMs) {
    QByteArray got;
    QDeadlineTimer deadline(timeoutMs);
    while (got.size() < count && !deadline.hasExpired()) {
        pollfd fd{fd_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(deadline.remainingTime())) <= 0) continue;
        char buffer[512];
        // Takes whatever is waiting, up to 512 bytes, so the result can be longer than count.
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) got.append(buffer, n);
    }
    return got;
}
