/*
 * Serves the simulator's requests over loopback TCP, either as raw RTU bytes or as Modbus TCP
 * frames. In a server turn, watch offers the sockets to poll, read accepts clients and collects
 * complete requests, and send writes to the client connected at that moment. RTU bytes are cut
 * into frames by the splitter, with silence as a help, while Modbus TCP is cut by its length field
 * and converted to and from RTU, so the rest of the simulator handles one format. All sockets must
 * be non-blocking, since accept and read loop until nothing is left.
 */
#include "TcpSimLine.h"

#include "SimFrames.h"
#include "SimSend.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

bool NonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    return flags != -1 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) != -1;
}

// A listener on the loopback address of the family; -1 when it cannot be made.
int Listen(int family, int port, QString* why) {
    const int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *why = QStringLiteral("socket: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return -1;
    }
    const int on = 1;
    // A restarted simulator takes its port again at once, as a device server would.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    int bound;
    if (family == AF_INET6) {
        setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_port = htons(static_cast<uint16_t>(port));
        address.sin6_addr = in6addr_loopback;
        bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    } else {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    // The chain stops at the first step that fails, and the message is built before close, which
    // could change errno.
    if (bound != 0 || ::listen(fd, 4) != 0 || !NonBlocking(fd)) {
        *why = QStringLiteral("port %1: %2").arg(port).arg(QString::fromLocal8Bit(strerror(errno)));
        close(fd);
        return -1;
    }
    return fd;
}

// The casts to quint8 prevent sign extension: 0x01 0x90 gives 400. The caller ensures that both
// bytes exist.
quint16 Word(const QByteArray& bytes, int at) {
    return static_cast<quint16>((quint8(bytes[at]) << 8) | quint8(bytes[at + 1]));
}

}  // namespace

TcpSimLine::TcpSimLine(Framing framing, int lineRate) : framing_(framing), lineRate_(lineRate) {}

TcpSimLine::~TcpSimLine() {
    dropClient();
    for (int& fd : listeners_) {
        if (fd >= 0) close(fd);
    }
}

// For port 0 the system chooses, so the real number is read back and the IPv6 listener is given
// that one, not the argument. A failure on IPv4 fails the call.
bool TcpSimLine::listen(int port) {
    listeners_[0] = Listen(AF_INET, port, &why_);
    if (listeners_[0] < 0) return false;
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(listeners_[0], reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // IPv6 beside it on the same port where the machine has ::1; IPv4 alone otherwise.
    QString ignored;
    listeners_[1] = Listen(AF_INET6, port_, &ignored);
    return true;
}

QString TcpSimLine::name() const {
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(framing_ == Framing::Mbap ? QStringLiteral("mbtcp") : QStringLiteral("tcp"))
        .arg(port_);
}

void TcpSimLine::watch(std::vector<pollfd>& fds) const {
    for (const int fd : listeners_) {
        if (fd >= 0) fds.push_back({fd, POLLIN, 0});
    }
    if (client_ >= 0) fds.push_back({client_, POLLIN, 0});
}

// Half a frame left by the old client is thrown away too, or it would be joined to the next
// client's first bytes.
void TcpSimLine::dropClient() {
    if (client_ >= 0) close(client_);
    client_ = -1;
    splitter_ = FrameSplitter();
    stream_.clear();
}

void TcpSimLine::accept(int listener) {
    for (;;) {
        const int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        // One program at a time, the newest: an old client that vanished without a word
        // never keeps a restarted program out.
        dropClient();
        const int on = 1;
        // Replies may go out one byte at a time, and without this TCP could hold small writes back
        // and spoil their timing.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        client_ = fd;
    }
}

std::vector<SimRequest> TcpSimLine::read(qint64 nowMs) {
    for (const int fd : listeners_) {
        if (fd >= 0) accept(fd);
    }
    std::vector<SimRequest> requests;
    if (client_ < 0) return requests;
    char buffer[512];
    for (;;) {
        const ssize_t got = ::read(client_, buffer, sizeof buffer);
        // The client has closed or failed. Requests collected before that are still returned, and
        // send drops their replies while no client is connected.
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
            dropClient();
            break;
        }
        if (got < 0) break;
        const QByteArray bytes(buffer, got);
        if (framing_ == Framing::Rtu) {
            for (const QByteArray& frame : splitter_.feed(bytes, nowMs))
                requests.push_back({frame, 0});
        } else {
            // TCP keeps no message boundaries, so an unfinished frame stays in stream_ until more
            // bytes arrive.
            stream_ += bytes;
            for (SimRequest& request : TakeMbapRequests(stream_))
                requests.push_back(std::move(request));
        }
    }
    return requests;
}

// A Modbus TCP frame states its own length, so silence completes nothing there.
std::vector<SimRequest> TcpSimLine::flushIfSilent(qint64 nowMs) {
    if (framing_ != Framing::Rtu) return {};
    const QByteArray stale = splitter_.flushIfSilent(nowMs);
    if (stale.isEmpty()) return {};
    return {{stale, 0}};
}

qint64 TcpSimLine::silenceDeadline() const {
    return framing_ == Framing::Rtu ? splitter_.silenceDeadline() : -1;
}

// RTU bytes pass as they are, damaged ones included.
void TcpSimLine::send(const QByteArray& bytes, quint16 transaction) {
    if (client_ < 0) return;
    if (framing_ == Framing::Rtu) {
        SendAll(client_, bytes);
        return;
    }
    const QByteArray frame = MbapReply(bytes, transaction);
    if (!frame.isEmpty()) SendAll(client_, frame);
}

// Four bytes are the least: address, function and CRC. The CRC is checked and removed, and a
// spoilt reply gives an empty result that send does not pass on. With transaction 7, the reply 02
// 83 02 plus CRC becomes 00 07 00 00 00 03 02 83 02.
QByteArray TcpSimLine::MbapReply(const QByteArray& rtu, quint16 transaction) {
    if (rtu.size() < 4 || !SimFrames::EndsWithItsCrc(rtu)) return {};
    const QByteArray unitAndPdu = rtu.left(rtu.size() - 2);
    QByteArray frame;
    frame.append(char(transaction >> 8)).append(char(transaction & 0xFF));
    frame.append('\0').append('\0');
    frame.append(char(unitAndPdu.size() >> 8)).append(char(unitAndPdu.size() & 0xFF));
    return frame + unitAndPdu;
}

// The length at bytes 4 and 5 counts from the unit address at byte 6. A register read has length
// 6, so 12 bytes leave the stream and an 8-byte RTU frame results.
std::vector<SimRequest> TcpSimLine::TakeMbapRequests(QByteArray& stream) {
    std::vector<SimRequest> requests;
    while (stream.size() >= 7) {
        const int length = Word(stream, 4);
        // After a wrong header there is no telling where the next frame starts, so the buffered
        // bytes are dropped; requests already taken are kept.
        if (Word(stream, 2) != 0 || length < 2 || length > 254) {
            stream.clear();
            break;
        }
        if (stream.size() < 6 + length) break;
        QByteArray frame = stream.mid(6, length);
        // The rest of the simulator expects RTU, so the CRC that Modbus TCP lacks is added, low
        // byte first.
        const std::uint16_t crc = SimFrames::Crc(frame);
        frame.append(char(crc & 0xFF)).append(char(crc >> 8));
        requests.push_back({frame, Word(stream, 0)});
        stream.remove(0, 6 + length);
    }
    return requests;
}
