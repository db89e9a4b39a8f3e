/*
 * Reads the master of the pseudo-terminal until it is empty and passes the bytes through the
 * splitter, which yields the requests. The line has no transaction numbers: requests carry 0 and
 * send ignores the one it is given.
 */
#include "PtySimLine.h"

#include "SimSend.h"

#include <unistd.h>

void PtySimLine::watch(std::vector<pollfd>& fds) const {
    fds.push_back({link_.master(), POLLIN, 0});
}

std::vector<SimRequest> PtySimLine::read(qint64 nowMs) {
    std::vector<SimRequest> requests;
    char buffer[512];
    for (;;) {
        const ssize_t got = ::read(link_.master(), buffer, sizeof buffer);
        if (got <= 0) break;
        for (const QByteArray& frame : splitter_.feed(QByteArray(buffer, got), nowMs))
            requests.push_back({frame, 0});
    }
    return requests;
}

std::vector<SimRequest> PtySimLine::flushIfSilent(qint64 nowMs) {
    const QByteArray stale = splitter_.flushIfSilent(nowMs);
    if (stale.isEmpty()) return {};
    return {{stale, 0}};
}

void PtySimLine::send(const QByteArray& bytes, quint16) {
    SendAll(link_.master(), bytes);
}
