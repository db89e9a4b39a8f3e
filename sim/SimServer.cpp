/*
 * Runs the simulator on one thread: a poll loop gathers requests from the lines and commands from
 * standard input, and works out how long it may sleep until the next thing is due. A request
 * passes through the slave, the rate check and the fault plan before its reply leaves, at once,
 * later or paced to the line's speed. Commands change the same fault plan, late replies and
 * stations that the requests use, and since they run between requests no locking is needed. The
 * times passed around are steady-clock milliseconds; the wall clock is read separately for the
 * stations.
 */
#include "SimServer.h"

#include "ModbusSlave.h"
#include "RecorderClock.h"
#include "RecorderStation.h"
#include "RegisterMap.h"
#include "SimCommand.h"
#include "SimFrames.h"
#include "SimLine.h"

#include <QDateTime>

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// Even with nothing due, the loop wakes after this time and ticks the stations.
constexpr int kLongestPollMs = 1000;

// Merges several lambdas into one callable, so that std::visit picks the one that matches the
// action's type. An action without a matching lambda does not compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelt out for clang 14, which does not deduce an aggregate's template arguments yet.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

// The states are built in the order of the slave's stations and stateOf pairs them by index, so
// the stations must not be added to or reordered afterwards. The lines are kept as plain pointers
// and have to outlive the server.
SimServer::SimServer(std::vector<SimLine*> lines, ModbusSlave& slave, bool trace, int stopFd)
    : lines_(std::move(lines)), slave_(slave), trace_(trace), stopFd_(stopFd) {
    for (const auto& station : slave_.stations()) {
        states_.push_back(std::make_unique<SettingsState>(*station));
    }
}

// The flush matters when standard output is a pipe: the C library would otherwise hold the line in
// its buffer while the reader waits for it.
void SimServer::PrintLine(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

// The steady clock keeps deadlines in place when the system's time is changed.
qint64 SimServer::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The wait ends at the nearest deadline: at 5000 with a late reply due at 5200 it is 200 ms. For
// one overdue since 4900 the result is raised from -100 to 0, because poll takes a negative
// timeout as a wait without end.
int SimServer::pollTimeout(qint64 nowMs) const {
    qint64 next = nowMs + kLongestPollMs;
    for (const SimLine* line : lines_) {
        if (line->silenceDeadline() >= 0) next = std::min(next, line->silenceDeadline());
    }
    for (const LateReply& reply : late_)
        next = std::min(next, reply.dueMs);
    for (const auto& station : slave_.stations()) {
        if (const auto due = station->nextRecordMs()) next = std::min(next, *due);
    }
    return static_cast<int>(std::max<qint64>(0, next - nowMs));
}

void SimServer::run() {
    std::vector<pollfd> fds;
    for (;;) {
        const qint64 before = NowMs();
        fds.clear();
        // The list is rebuilt each turn because clients come and go. The stop descriptor must stay
        // at index 0 and standard input, while open, at index 1, since the checks below look
        // there.
        fds.push_back({stopFd_, POLLIN, 0});
        if (inputOpen_) fds.push_back({0, POLLIN, 0});
        for (const SimLine* line : lines_)
            line->watch(fds);
        if (poll(fds.data(), fds.size(), pollTimeout(before)) < 0 && errno != EINTR) {
            std::fprintf(stderr, "recorder-sim: poll: %s\n", strerror(errno));
            return;
        }
        if (fds[0].revents != 0) return;
        // The time is read again because poll may have slept since the first reading.
        const qint64 now = NowMs();
        // Every line is read each turn: a read of a line with nothing on it costs nothing.
        for (SimLine* line : lines_) {
            for (const SimRequest& request : line->read(now))
                handleFrame(request, *line, now);
        }
        // Commands run after the frames read above have been answered, so a new fault applies from
        // the next request on.
        if (inputOpen_ && fds[1].revents != 0) readInput(now);
        for (SimLine* line : lines_) {
            for (const SimRequest& stale : line->flushIfSilent(now))
                handleFrame(stale, *line, now);
        }
        sendDueReplies(now);
        tickStations(now);
    }
}

void SimServer::handleFrame(const SimRequest& incoming, SimLine& line, qint64 nowMs) {
    const QByteArray& frame = incoming.frame;
    // The trace comes before any check, so requests that get no answer appear as well. It reads
    // the first byte, so a line must not hand over an empty frame.
    if (trace_) {
        PrintLine(QStringLiteral("request %1 %2")
                      .arg(static_cast<std::uint8_t>(frame[0]))
                      .arg(SimFrames::Hex(frame)));
    }
    const auto request = slave_.accept(frame);
    if (!request) return;
    SettingsState& state = stateOf(request->station);
    // After a baud-rate change a request at another rate is noise to the recorder.
    const int rate = line.lineRate();
    // A rate of 0 means the line cannot tell, and a state without a rate means none was set; both
    // let the request through. With the state at 9600, a request at 19200 is dropped here, before
    // the fault plan is asked.
    if (state.lineRate() && rate != 0 && rate != *state.lineRate()) return;
    const FaultMode mode = faults_.strike(request->frame);
    if (mode.kind == FaultMode::Kind::Silent) return;
    // An exception fault answers in place of the station: slave_.reply is not called and the state
    // does not observe the request.
    if (mode.kind == FaultMode::Kind::Exception) {
        reply(slave_.replyException(*request, mode.exceptionCode), int(frame.size()), line,
              incoming.transaction);
        return;
    }
    QByteArray reply = slave_.reply(*request, nowMs, QDateTime::currentDateTime());
    if (reply.isEmpty()) return;
    // Byte 1 is the function code. A Modbus exception sets its top bit, so a refused 0x06 comes
    // back as 0x86 and is not observed. This runs before the reply is delayed or disturbed, so a
    // write counts even when its answer is spoilt.
    if (reply.size() > 1 && reply[1] == request->frame[1]) state.observe(request->frame);
    if (mode.kind == FaultMode::Kind::Late) {
        late_.push_back({nowMs + mode.lateMs, reply, &line, incoming.transaction});
        return;
    }
    this->reply(mode.disturb(reply, random_), int(frame.size()), line, incoming.transaction);
}

RecorderStation* SimServer::stationAt(std::optional<int> address) const {
    for (const auto& station : slave_.stations()) {
        if (!address || station->address() == *address) return station.get();
    }
    return nullptr;
}

// Finds the state by the station's index. An unknown station gets the first state, which requires
// at least one station.
SettingsState& SimServer::stateOf(const RecorderStation* station) {
    const auto& stations = slave_.stations();
    for (size_t i = 0; i < stations.size(); ++i) {
        if (stations[i].get() == station) return *states_[i];
    }
    return *states_.front();
}

// With line time on, this sleeps in the calling thread, and the loop serves nothing else until the
// reply is out. For an 8-byte request at 19200 bit/s and a 3 ms turnaround, the reply begins about
// 7.17 ms after this call, and its first byte is sent 0.52 ms later.
void SimServer::reply(const QByteArray& bytes, int requestBytes, SimLine& line,
                      quint16 transaction) {
    if (!lineTime_) {
        line.send(bytes, transaction);
        return;
    }
    // 10 bits a byte at the line's rate; the request itself took its time on the line
    // before the recorder could start to answer.
    const int rate = line.lineRate() > 0 ? line.lineRate() : 19200;
    // Ten bits in nanoseconds, rounded down: 520833 at 19200 bit/s.
    const qint64 byteNs = 10'000'000'000LL / rate;
    timespec at{};
    clock_gettime(CLOCK_MONOTONIC, &at);
    // The nanoseconds must stay below one second, or clock_nanosleep refuses the time. From
    // 999,600,000, adding 520,833 carries one second and leaves 120,833.
    const auto advance = [&at](qint64 ns) {
        at.tv_nsec += long(ns % 1'000'000'000LL);
        at.tv_sec += time_t(ns / 1'000'000'000LL) + at.tv_nsec / 1'000'000'000L;
        at.tv_nsec %= 1'000'000'000L;
    };
    // An absolute time lets an interrupted sleep resume unchanged, and the time spent sending does
    // not add up from byte to byte.
    const auto sleepUntil = [&at] {
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
        }
    };
    advance(requestBytes * byteNs + qint64(turnaroundMs_) * 1'000'000LL);
    if (!line.carriesBytes()) {
        // A gateway passes the reply on once its serial side has heard all of it.
        advance(bytes.size() * byteNs);
        sleepUntil();
        line.send(bytes, transaction);
        return;
    }
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // The time moves on before the send, so a byte leaves when its last bit would have gone
        // over the line.
        advance(byteNs);
        sleepUntil();
        line.send(bytes.mid(i, 1), transaction);
    }
}

// The partition is stable, so replies due in the same turn leave in the order they were queued,
// even if a later one had the earlier due time.
void SimServer::sendDueReplies(qint64 nowMs) {
    const auto due = std::stable_partition(
        late_.begin(), late_.end(), [nowMs](const LateReply& r) { return r.dueMs <= nowMs; });
    // The request's length is passed as 0, as its time on the line passed long ago; with line time
    // on, the turnaround is still added.
    for (auto it = late_.begin(); it != due; ++it)
        reply(it->bytes, 0, *it->line, it->transaction);
    late_.erase(late_.begin(), due);
}

void SimServer::tickStations(qint64 nowMs) {
    const QDateTime wall = QDateTime::currentDateTime();
    for (const auto& station : slave_.stations())
        station->tick(nowMs, wall);
}

// Bytes after the last newline stay in input_ for the next call: "show cl" and then "ock\n" run as
// one command. A last line without a newline is not run.
void SimServer::readInput(qint64 nowMs) {
    char buffer[512];
    const ssize_t got = read(0, buffer, sizeof buffer);
    // Clearing inputOpen_ also takes descriptor 0 out of the poll list, where a closed input would
    // wake the loop without pause.
    if (got <= 0) {
        // Standard input closed: the simulator goes on serving until it is stopped.
        inputOpen_ = false;
        return;
    }
    input_.append(buffer, got);
    qsizetype end;
    while ((end = input_.indexOf('\n')) >= 0) {
        // Decoding waits for the whole line, so a UTF-8 character split between two reads stays
        // intact.
        const QString line = QString::fromUtf8(input_.left(end)).trimmed();
        input_.remove(0, end + 1);
        runCommand(line, nowMs);
    }
}

// The show commands are tried first, and what they do not recognise goes to SimCommand. A line
// gets one answer, "ok" or "error", which a script can wait for.
void SimServer::runCommand(const QString& line, qint64 nowMs) {
    if (const auto settings = SimSettingsCommand::Parse(line)) {
        if (const auto* why = std::get_if<QString>(&*settings)) {
            PrintLine(QStringLiteral("error ") + *why);
        } else {
            runSettingsCommand(std::get<SimSettingsCommand>(*settings), line, nowMs);
        }
        return;
    }
    const auto parsed = SimCommand::Parse(line);
    if (const auto* why = std::get_if<QString>(&parsed)) {
        PrintLine(QStringLiteral("error ") + *why);
        return;
    }
    const QDateTime wall = QDateTime::currentDateTime();
    QString failure;
    std::visit(Overloaded{
                   [this](const SimCommand::AddFault& add) {
                       // Replies held back by a late mode are dropped with it, so that the
                       // new mode holds for the line from the "ok" on.
                       if (add.replacesAll) {
                           late_.clear();
                           faults_.clear();
                       }
                       faults_.add(add.fault);
                   },
                   [this](const SimCommand::ClearFaults& clear) {
                       if (!clear.aimedAt) late_.clear();
                       faults_.clear(clear.aimedAt);
                   },
                   [&](const SimCommand::StoreRecord&) {
                       for (const auto& station : slave_.stations())
                           station->storeRecord(wall);
                   },
                   [&](const SimCommand::SetRegister& set) {
                       if (set.station && !stationAt(set.station)) {
                           failure =
                               QStringLiteral("station %1 is not on the line").arg(*set.station);
                       }
                       // Without a station the value goes to all of them, unlike show, which then
                       // takes the first. If several refuse, the last reason is reported, and
                       // stations that accepted keep the value.
                       for (const auto& station : slave_.stations()) {
                           if (set.station && station->address() != *set.station) continue;
                           if (const auto why = station->setRegister(set.reg, set.value, nowMs)) {
                               failure = *why;
                           }
                       }
                   },
               },
               std::get<SimCommand>(parsed).action);
    PrintLine(failure.isEmpty() ? QStringLiteral("ok ") + line
                                : QStringLiteral("error ") + failure);
}

void SimServer::runSettingsCommand(const SimSettingsCommand& command, const QString& line,
                                   qint64 nowMs) {
    const auto& show = command.show;
    RecorderStation* shown = stationAt(show.station);
    if (shown == nullptr) {
        PrintLine(QStringLiteral("error station %1 is not on the line").arg(*show.station));
        return;
    }
    RecorderStation& station = *shown;
    const SettingsState& state = stateOf(shown);
    using What = SimSettingsCommand::Show::What;
    // The refresh must come before the registers are read, so that show gives what a read over the
    // line would give now.
    station.refresh(nowMs, QDateTime::currentDateTime());
    const std::uint16_t* registers = station.mapping()->tab_registers;
    QString answer;
    switch (show.what) {
        case What::Register:
            // The parser lets any 16-bit number through, so this check keeps the index inside the
            // register table.
            if (show.number >= RegisterMap::kHoldingCount) {
                PrintLine(QStringLiteral("error register %1 is not in the recorder's map")
                              .arg(show.number));
                return;
            }
            answer = QString::number(registers[show.number]);
            break;
        case What::Committed:
            answer = QString::number(state.committed(show.number));
            break;
        case What::Coil:
            answer = QString::number(state.coilCount(show.number));
            break;
        case What::Clock: {
            const int at = RegisterMap::kClockRead;
            const auto clock = RecorderClock::Decode(
                {registers[at], registers[at + 1], registers[at + 2], registers[at + 3]});
            answer = clock ? clock->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                           : QStringLiteral("invalid");
            break;
        }
        case What::Baud: {
            // No rate yet means that handleFrame accepts requests at any rate, hence "any".
            const auto rate = state.lineRate();
            answer = QStringLiteral("code %1 rate %2")
                         .arg(state.baudCode())
                         .arg(rate ? QString::number(*rate) : QStringLiteral("any"));
            break;
        }
    }
    PrintLine(QStringLiteral("ok %1: %2").arg(line, answer));
}
