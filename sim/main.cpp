// recorder-sim: the data recorder as a Modbus RTU slave on a pseudo-terminal.

#include "ModbusSlave.h"
#include "PtyLink.h"
#include "SimOptions.h"
#include "SimServer.h"

#include <QDateTime>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>

namespace {

int stopWrite = -1;

void OnStopSignal(int) {
    const char byte = 1;
    // Nothing to do if the pipe is full: a stop is already pending.
    [[maybe_unused]] const ssize_t ignored = write(stopWrite, &byte, 1);
}

bool CatchStopSignals(int& stopRead) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    stopRead = pipeFds[0];
    stopWrite = pipeFds[1];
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

qint64 MonotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto parsed = SimOptions::Parse(arguments);
    if (const auto* why = std::get_if<QString>(&parsed)) {
        std::fprintf(stderr, "recorder-sim: %s\n%s", qPrintable(*why), SimOptions::Usage());
        return 2;
    }
    const SimOptions& options = std::get<SimOptions>(parsed);
    if (options.help) {
        std::fputs(SimOptions::Help(), stdout);
        return 0;
    }

    int stopRead = -1;
    if (!CatchStopSignals(stopRead)) {
        std::perror("recorder-sim: pipe");
        return 1;
    }
    PtyLink link;
    if (!link.open(options.linkPath)) {
        std::fprintf(stderr, "recorder-sim: %s\n", qPrintable(link.why()));
        return 1;
    }
    const QDateTime wall = QDateTime::currentDateTime();
    ModbusSlave slave(options.stations, MonotonicMs(), wall);
    if (!slave.failure().isEmpty()) {
        std::fprintf(stderr, "recorder-sim: %s\n", qPrintable(slave.failure()));
        return 1;
    }
    for (const auto& station : slave.stations())
        station->preload(options.records, wall);

    SimServer::PrintLine(QStringLiteral("ready ") + link.device());
    SimServer server(link, slave, options.trace, stopRead);
    if (options.lineTime) server.takeLineTime(options.turnaroundMs);
    server.run();
    link.removeLink();
    return 0;
}
