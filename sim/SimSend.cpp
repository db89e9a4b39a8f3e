/*
 * Pushes a whole reply into a descriptor, carrying on after partial writes and interrupted calls;
 * any other failure, a full non-blocking descriptor included, drops the remaining bytes.
 */
#include "SimSend.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

void SendAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote =
            write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            std::fprintf(stderr, "recorder-sim: reply lost: %s\n", strerror(errno));
            return;
        }
        done += wrote;
    }
}
