/*
 * Runs each frame through libmodbus over a socketpair and carries out its effects on the station.
 * accept writes the frame into the line side and lets libmodbus check it from the context side;
 * reply or replyException then has libmodbus write the answer, which takeReply collects from the
 * line side. All stations share one context, so the slave address is set before each use, and both
 * sockets must be empty between calls or old bytes would run into the next frame.
 */
#include "ModbusSlave.h"

#include "FrameSplitter.h"

#include "SimFrames.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

bool SetNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    return flags != -1 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) != -1;
}

// Reads errno, so it has to be called before anything else can change it.
QString SystemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

}  // namespace

// Stops at the first step that fails and leaves the reason in failure_; accept then takes no
// frame. The destructor copes with whatever was made up to that point.
ModbusSlave::ModbusSlave(const std::vector<int>& stations, qint64 startMs,
                         const QDateTime& startWall) {
    for (const int address : stations) {
        stations_.push_back(std::make_unique<RecorderStation>(address, startMs, startWall));
    }
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) {
        failure_ = SystemError("socketpair");
        return;
    }
    contextSide_ = pair[0];
    lineSide_ = pair[1];
    // Both ends must not block: the loops that empty them end when read finds nothing left.
    if (!SetNonBlocking(contextSide_) || !SetNonBlocking(lineSide_)) {
        failure_ = SystemError("fcntl");
        return;
    }
    // The device name is never opened: the context works on the socket given to it.
    context_ = modbus_new_rtu("/dev/null", 19200, 'N', 8, 1);
    if (context_ == nullptr || modbus_set_socket(context_, contextSide_) != 0) {
        failure_ = QStringLiteral("libmodbus: %1").arg(QLatin1String(modbus_strerror(errno)));
        return;
    }
    // A whole frame is in the pair before libmodbus reads, so it never has to wait. libmodbus
    // also sleeps its response timeout before refusing a count: keep that short.
    modbus_set_byte_timeout(context_, 0, 20000);
    modbus_set_indication_timeout(context_, 0, 20000);
    modbus_set_response_timeout(context_, 0, 1000);
}

ModbusSlave::~ModbusSlave() {
    // modbus_free does not close the socket it was given, so both ends are closed here.
    if (context_ != nullptr) modbus_free(context_);
    if (contextSide_ != -1) close(contextSide_);
    if (lineSide_ != -1) close(lineSide_);
}

RecorderStation* ModbusSlave::station(int address) const {
    for (const auto& station : stations_) {
        if (station->address() == address) return station.get();
    }
    return nullptr;
}

std::optional<ModbusSlave::Request> ModbusSlave::accept(const QByteArray& frame) {
    if (frame.size() < 4 || !failure_.isEmpty()) return std::nullopt;
    RecorderStation* target = station(static_cast<std::uint8_t>(frame[0]));
    if (target == nullptr) return std::nullopt;
    const int function = static_cast<std::uint8_t>(frame[1]);
    // For a function without known length RequestLength gives 4, the size of a bare request with
    // its CRC; one that carries data comes here and skips libmodbus.
    if (frame.size() != FrameSplitter::RequestLength(frame)) {
        // libmodbus cannot frame a function it does not know that carries data; a real slave
        // still refuses it when its CRC is right.
        if (FrameSplitter::HasKnownLength(function) || !SimFrames::EndsWithItsCrc(frame)) return std::nullopt;
        return Request{target, frame};
    }
    // A write that fails or falls short may leave part of a frame in the pair; it is drained so
    // that the next frame starts clean.
    if (write(lineSide_, frame.constData(), static_cast<size_t>(frame.size())) != frame.size()) {
        drainContextSide();
        return std::nullopt;
    }
    modbus_set_slave(context_, target->address());
    uint8_t request[MODBUS_RTU_MAX_ADU_LENGTH];
    const int length = modbus_receive(context_, request);
    // Drained after good and bad frames alike, since libmodbus may stop before it has read
    // everything.
    drainContextSide();
    if (length <= 0) return std::nullopt;
    return Request{target, QByteArray(reinterpret_cast<const char*>(request), length)};
}

QByteArray ModbusSlave::reply(const Request& request, qint64 nowMs, const QDateTime& wall) {
    // A refusal is answered before refresh and apply, so a refused request changes nothing in the
    // station.
    const int refusal = request.station->refusal(request.frame);
    if (refusal != 0) return replyException(request, refusal);
    // Has to come before modbus_reply, which reads the values it sends from the station's mapping.
    request.station->refresh(nowMs, wall);
    modbus_set_slave(context_, request.station->address());
    const auto* bytes = reinterpret_cast<const uint8_t*>(request.frame.constData());
    if (modbus_reply(context_, bytes, static_cast<int>(request.frame.size()),
                     request.station->mapping()) < 0) {
        // Throws away whatever part of a reply was written before the failure.
        takeReply();
        return {};
    }
    const QByteArray answer = takeReply();
    // An exception made by libmodbus carries the function code with its high bit set.
    if (answer.size() > 1 && answer[1] == request.frame[1]) {
        request.station->apply(request.frame, nowMs, wall);
    }
    return answer;
}

QByteArray ModbusSlave::replyException(const Request& request, int code) {
    modbus_set_slave(context_, request.station->address());
    const auto* bytes = reinterpret_cast<const uint8_t*>(request.frame.constData());
    if (modbus_reply_exception(context_, bytes, static_cast<unsigned>(code)) < 0) {
        takeReply();
        return {};
    }
    return takeReply();
}

// libmodbus has written the reply by the time this runs, so an empty socket means the reply is
// complete, not that more is to come.
QByteArray ModbusSlave::takeReply() {
    QByteArray answer;
    char buffer[512];
    for (;;) {
        const ssize_t got = read(lineSide_, buffer, sizeof buffer);
        if (got <= 0) break;
        answer.append(buffer, static_cast<qsizetype>(got));
    }
    return answer;
}

void ModbusSlave::drainContextSide() {
    char buffer[512];
    while (read(contextSide_, buffer, sizeof buffer) > 0) {
    }
}
