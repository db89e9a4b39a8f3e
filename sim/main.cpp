// recorder-sim: the data recorder as a Modbus RTU slave on a pseudo-terminal, behind a
// serial device server on TCP, or behind a Modbus TCP gateway.

#include "Language.h"
#include "ModbusSlave.h"
#include "PtyLink.h"
#include "PtySimLine.h"
#include "SimOptions.h"
#include "SimServer.h"
#include "TcpSimLine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The write end of the stop pipe sits at file scope because a signal handler is given the signal
// number and no context of its own. It is -1 until CatchStopSignals has made the pipe.
int stopWrite = -1;

// Does no more than write one byte, since write is async-signal-safe and most library calls are
// not. SIGINT and SIGTERM send the same byte.
void OnStopSignal(int) {
    const char byte = 1;
    // Nothing to do if the pipe is full: a stop is already pending.
    [[maybe_unused]] const ssize_t ignored = write(stopWrite, &byte, 1);
}

// Turns both stop signals into a readable descriptor, which the server is given beside its lines.
// On false no handler is installed and errno is still the one pipe set, for main's perror.
bool CatchStopSignals(int& stopRead) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    stopRead = pipeFds[0];
    stopWrite = pipeFds[1];
    // A blocking write to a full pipe would hang inside the handler. stopWrite is set before
    // sigaction, so the handler cannot run while it is still -1.
    fcntl(stopWrite, F_SETFL, O_NONBLOCK);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A reader of standard output that went away must not end the simulator.
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

// The steady clock does not jump when the system time is set, so differences between two calls
// stay true; its origin says nothing of the date.
qint64 MonotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Exits with 2 for a bad language or command line, 1 when the pipe, link, a port or the slave
// cannot be set up, and 0 after the help or once the server returns.
int main(int argc, char** argv) {
    QString badLanguage;
    const QString language = Languages::TakeOption(argc, argv, &badLanguage);
    if (!badLanguage.isEmpty()) {
        std::fprintf(stderr, "recorder-sim: %s\n", qPrintable(badLanguage));
        return 2;
    }
    // Only for the language of its help and messages: the simulator keeps no program folder.
    const QCoreApplication application(argc, argv);
    QString missing;
    // A language that cannot be installed costs a message, not the run.
    if (!Languages::Install(Languages::Decide(language, QString()), &missing))
        std::fprintf(stderr, "recorder-sim: %s\n", qPrintable(missing));
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto parsed = SimOptions::Parse(arguments);
    if (const auto* why = std::get_if<QString>(&parsed)) {
        std::fprintf(stderr, "recorder-sim: %s\n%s", qPrintable(*why),
                     qPrintable(SimOptions::Usage()));
        return 2;
    }
    const SimOptions& options = std::get<SimOptions>(parsed);
    if (options.help) {
        std::fputs(qPrintable(SimOptions::Help()), stdout);
        return 0;
    }

    int stopRead = -1;
    if (!CatchStopSignals(stopRead)) {
        std::perror("recorder-sim: pipe");
        return 1;
    }
    // Declared before lines, so it is destroyed after the PtySimLine built from it.
    PtyLink link;
    std::vector<std::unique_ptr<SimLine>> lines;
    if (!options.linkPath.isEmpty()) {
        if (!link.open(options.linkPath)) {
            std::fprintf(stderr, "recorder-sim: %s\n", qPrintable(link.why()));
            return 1;
        }
        lines.push_back(std::make_unique<PtySimLine>(link));
    }
    const std::pair<int, TcpSimLine::Framing> ports[] = {
        {options.tcpPort, TcpSimLine::Framing::Rtu},
        {options.mbtcpPort, TcpSimLine::Framing::Mbap}};
    for (const auto& [port, framing] : ports) {
        // A negative port means this line was not asked for; 0 goes on to listen, which lets the
        // system pick one.
        if (port < 0) continue;
        auto line = std::make_unique<TcpSimLine>(framing, options.networkLineRate);
        if (!line->listen(port)) {
            std::fprintf(stderr, "recorder-sim: %s\n", qPrintable(line->why()));
            link.removeLink();
            return 1;
        }
        lines.push_back(std::move(line));
    }
    // One reading of the clock serves both the slave and the preloaded records, so the two agree
    // on the present moment.
    const QDateTime wall = QDateTime::currentDateTime();
    ModbusSlave slave(options.stations, MonotonicMs(), wall);
    if (!slave.failure().isEmpty()) {
        std::fprintf(stderr, "recorder-sim: %s\n", qPrintable(slave.failure()));
        return 1;
    }
    for (const auto& station : slave.stations())
        station->preload(options.records, wall);

    // Plain pointers: lines keeps the ownership and must outlive the server.
    std::vector<SimLine*> served;
    for (const auto& line : lines) {
        served.push_back(line.get());
        // The pseudo-terminal, first in lines when there is a link path, gets no "serving" line
        // and is named by "ready" alone. Without a link path the first TCP line is named by both.
        if (line.get() != lines.front().get() || options.linkPath.isEmpty())
            SimServer::PrintLine(QStringLiteral("serving ") + line->name());
    }
    SimServer::PrintLine(QStringLiteral("ready ") + lines.front()->name());
    SimServer server(served, slave, options.trace, stopRead);
    if (options.lineTime) server.takeLineTime(options.turnaroundMs);
    server.run();
    link.removeLink();
    return 0;
}
