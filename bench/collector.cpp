// recorder-cli collect with a mosquitto of its own on the loopback address:
//  1. records per second from the simulator to a subscriber (reply-complete on), 1000 records
//     of one station, on a plain pseudo-terminal and at the line's own time (19200 bit/s);
//  2. the collector's processor time and memory with 4 lines of 4 stations each, live values
//     every second, for the seconds given (default 600).
// Usage: bench-collector [SECONDS]
#include "CollectorProcess.h"
#include "MosquittoBroker.h"
#include "MqttSubscriber.h"
#include "ProcStatus.h"
#include "SimulatorProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Writes the collector's configuration for one run. The live interval is fixed at one second; the
// record interval is in seconds and differs per measurement. A file that cannot be opened ends the
// whole benchmark with exit code 1.
QString WriteFile(const QTemporaryDir& folder, const QJsonArray& lines, int port,
                  int recordIntervalS) {
    const QJsonObject top{{"lines", lines},
                          {"liveIntervalMs", 1000},
                          {"recordIntervalS", recordIntervalS},
                          {"broker", QJsonObject{{"host", "127.0.0.1"}, {"port", port}}}};
    const QString path = folder.filePath(QStringLiteral("collector.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) std::exit(1);
    file.write(QJsonDocument(top).toJson());
    return path;
}

/// utime + stime of a process, in ms.
double CpuMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray text = stat.readAll();
    // The process name stands in parentheses and may itself hold spaces or parentheses, so
    // splitting starts after the last one. Index 0 is then the state, the third field of stat,
    // which puts utime (field 14) at index 11 and stime (field 15) at index 12.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    // Ticks become milliseconds by the system's clock rate: 250 ticks at 100 a second give 2500
    // ms.
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

bool Throughput(bool lineTime) {
    constexpr int kRecords = 1000;
    // Declared first and so destroyed last, after the broker and the simulator that keep files in
    // it.
    QTemporaryDir folder;
    MosquittoBroker broker(folder.path());
    if (!broker.start()) return std::fprintf(stderr, "%s\n", qPrintable(broker.why())), false;
    SimulatorProcess sim;
    QStringList arguments{"--station", "21", "--records", QString::number(kRecords)};
    if (lineTime) arguments << "--line-time";
    if (!sim.start(folder.filePath("a.pty"), arguments)) return false;
    MqttSubscriber records(QStringLiteral("bench"), broker.port(),
                           QStringLiteral("recorder/+/+/record"));
    // Subscribed before the collector starts, so that the first records do not go out with nobody
    // listening.
    records.waitSubscribed();
    // An hour between record reads is longer than the ten-minute wait below, which keeps a second
    // periodic read out of the figure.
    const QString file =
        WriteFile(folder, {QJsonObject{{"device", sim.linkPath()}, {"stations", QJsonArray{21}}}},
                  broker.port(), 3600);
    CollectorProcess collector;
    QElapsedTimer wall;
    // The clock runs from before the launch, so the rate includes the collector's start and its
    // connection to the broker.
    wall.start();
    collector.start(file);
    if (!records.waitFor([](const auto& m) { return m.size() >= size_t(kRecords); }, 600000)) {
        std::fprintf(stderr, "not all records came\n%s", qPrintable(collector.log()));
        return false;
    }
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    // Read while the process still runs: once it has ended, its /proc entry is gone and CpuMs
    // would return 0.
    const double cpu = CpuMs(collector.pid());
    collector.terminate();
    collector.waitForEnd();
    std::printf(
        "records %-22s %d in %6.2f s: %7.1f records/s (collector cpu %.0f ms, incl. live reads)\n",
        lineTime ? "(line time 19200 bit/s)" : "(plain pty)", kRecords, seconds, kRecords / seconds,
        cpu);
    return true;
}

bool Load(int seconds) {
    QTemporaryDir folder;
    MosquittoBroker broker(folder.path());
    if (!broker.start()) return false;
    // Holds the simulators until the function returns; as the vector grows only the pointers move,
    // not the running objects.
    std::vector<std::unique_ptr<SimulatorProcess>> sims;
    QJsonArray lines;
    for (int l = 0; l < 4; ++l) {
        sims.push_back(std::make_unique<SimulatorProcess>());
        QStringList arguments{"--records", "100", "--line-time"};
        QJsonArray stations;
        // Each line has the same addresses, 21 to 24, so only the line tells equal stations apart.
        for (int s = 21; s < 25; ++s) {
            arguments << "--station" << QString::number(s);
            stations.append(s);
        }
        if (!sims.back()->start(folder.filePath(QStringLiteral("l%1.pty").arg(l)), arguments))
            return false;
        lines.append(QJsonObject{{"device", sims.back()->linkPath()}, {"stations", stations}});
    }
    MqttSubscriber live(QStringLiteral("bench-live"), broker.port(),
                        QStringLiteral("recorder/+/+/live"));
    live.waitSubscribed();
    CollectorProcess collector;
    // Records are read every 60 s here, so the load includes downloads beside the live values.
    collector.start(WriteFile(folder, lines, broker.port(), 60));
    QElapsedTimer wall;
    wall.start();
    QThread::sleep(unsigned(seconds));
    const double cpu = CpuMs(collector.pid());
    const qint64 rss = ProcStatusKb("VmRSS", collector.pid());
    // VmHWM is the highest resident size so far, VmRSS the present one.
    const qint64 hwm = ProcStatusKb("VmHWM", collector.pid());
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    const size_t messages = live.messages().size();
    collector.terminate();
    collector.waitForEnd();
    // Milliseconds over seconds times 10 is a percentage: 6000 ms in 600 s is 1 % of a core.
    std::printf(
        "4 lines x 4 stations at 1 s for %.0f s: cpu %.0f ms (%.2f %% of one core), "
        "RSS %lld kB (peak %lld kB), %zu live messages (%.1f a second)\n",
        elapsed, cpu, cpu / (elapsed * 10.0), rss, hwm, messages, messages / elapsed);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Text that is not a number becomes 0 in atoi and is then raised to the minimum of 10 seconds.
    const int seconds = argc > 1 ? std::max(10, atoi(argv[1])) : 600;
    if (!Throughput(false) || !Throughput(true)) return 1;
    return Load(seconds) ? 0 : 1;
}
