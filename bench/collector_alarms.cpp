// What judging the limits on every live read costs the collector: recorder-cli collect with
// 256 stations (16 simulated lines of 16, each at the line's own time, 19200 bit/s), live
// values every second and records off, against a mosquitto of its own; phases without and
// with a limits file that watches every point of every station, alternating in one run. Each
// phase is a collector process of its own, measured as the processor time (user + system) of
// the whole process over the phase, after all 256 stations have been heard.
// Usage: bench-collector-alarms [SECONDS-A-PHASE] [ROUNDS]   (default 60, 3)
#include "CollectorProcess.h"
#include "LimitsFile.h"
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
#include <set>
#include <vector>

namespace {

constexpr int kLines = 16;
constexpr int kStationsALine = 16;
constexpr int kFirstStation = 21;

/// utime + stime of a process, in ms.
double CpuMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Every point of every station watched, as a plant would: the simulator's values (21 to 29
// on most points) stay inside; point 1 has no sensor and point 20 (the station's address)
// lies above the high on stations 31 to 36, so a few alarms stand all the time.
AlarmLimits EveryPoint() {
    AlarmLimits limits;
    for (int s = kFirstStation; s < kFirstStation + kStationsALine; ++s) {
        StationLimits& station = limits.stations[s];
        station.commsAfter = 3;
        for (auto& point : station.points)
            point = PointLimits{.low = 2000, .high = 3000, .hysteresis = 50, .delay = 3};
        station.points[1] = PointLimits{.low = -500, .high = 0, .hysteresis = 10, .delay = 3};
    }
    return limits;
}

struct Phase {
    double cpuMs = 0;
    double seconds = 0;
    size_t liveMessages = 0;
    qint64 rssKb = 0;
};

class Bench {
public:
    bool start() {
        if (!broker_.start()) return fail(broker_.why());
        QJsonArray lines;
        for (int l = 0; l < kLines; ++l) {
            sims_.push_back(std::make_unique<SimulatorProcess>());
            QStringList arguments{"--records", "0", "--line-time"};
            QJsonArray stations;
            for (int s = kFirstStation; s < kFirstStation + kStationsALine; ++s) {
                arguments << "--station" << QString::number(s);
                stations.append(s);
            }
            if (!sims_.back()->start(folder_.filePath(QStringLiteral("l%1.pty").arg(l)), arguments))
                return fail(sims_.back()->why());
            lines.append(QJsonObject{{"name", QStringLiteral("line%1").arg(l + 1)},
                                     {"device", sims_.back()->linkPath()},
                                     {"stations", stations}});
        }
        QFile limits(folder_.filePath("limits.json"));
        if (!limits.open(QIODevice::WriteOnly) || limits.write(LimitsFile::Text(EveryPoint())) < 0)
            return fail("cannot write limits.json");
        const QJsonObject top{
            {"lines", lines},
            {"liveIntervalMs", 1000},
            {"recordIntervalS", 0},
            {"broker", QJsonObject{{"host", "127.0.0.1"}, {"port", broker_.port()}}}};
        QJsonObject withLimits = top;
        withLimits.insert("limits", "limits.json");
        return write("without.json", top) && write("with.json", withLimits);
    }

    /// One collector for seconds after every station was heard; nothing when it failed.
    std::optional<Phase> run(bool limits, int seconds) {
        MqttSubscriber live(QStringLiteral("bench-live"), broker_.port(),
                            QStringLiteral("recorder/+/+/live"));
        if (!live.waitSubscribed()) return std::nullopt;
        CollectorProcess collector;
        if (!collector.start(folder_.filePath(limits ? "with.json" : "without.json")))
            return std::nullopt;
        const bool heard = live.waitFor(
            [](const auto& messages) {
                std::set<QString> stations;
                for (const auto& m : messages)
                    stations.insert(m.topic);
                return stations.size() >= size_t(kLines * kStationsALine);
            },
            60000);
        if (!heard) {
            std::fprintf(stderr, "not every station was heard\n%s", qPrintable(collector.log()));
            return std::nullopt;
        }
        // The first alarms and their state files are written by now.
        QThread::sleep(3);
        const size_t before = live.messages().size();
        const double cpuBefore = CpuMs(collector.pid());
        QElapsedTimer wall;
        wall.start();
        QThread::sleep(unsigned(seconds));
        Phase phase;
        phase.cpuMs = CpuMs(collector.pid()) - cpuBefore;
        phase.seconds = double(wall.nsecsElapsed()) / 1e9;
        phase.liveMessages = live.messages().size() - before;
        phase.rssKb = ProcStatusKb("VmRSS", collector.pid());
        collector.terminate();
        if (collector.waitForEnd() != 0) {
            std::fprintf(stderr, "the collector did not end cleanly\n%s",
                         qPrintable(collector.log()));
            return std::nullopt;
        }
        return phase;
    }

private:
    bool fail(const QString& why) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return false;
    }
    bool write(const char* name, const QJsonObject& object) {
        QFile file(folder_.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(object).toJson()) > 0;
    }

    QTemporaryDir folder_;
    MosquittoBroker broker_{folder_.path()};
    std::vector<std::unique_ptr<SimulatorProcess>> sims_;
};

void Print(int round, bool limits, const Phase& p) {
    std::printf(
        "round %d %-15s cpu %7.0f ms in %5.1f s: %6.2f %% of one core, %6.1f live reads a "
        "second, %5.1f us a read, RSS %lld kB\n",
        round, limits ? "with limits:" : "without limits:", p.cpuMs, p.seconds,
        p.cpuMs / (p.seconds * 10.0), p.liveMessages / p.seconds,
        p.cpuMs * 1000.0 / double(std::max<size_t>(1, p.liveMessages)), p.rssKb);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(10, atoi(argv[1])) : 60;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    Bench bench;
    if (!bench.start()) return 1;
    std::printf(
        "%d stations (%d lines x %d, line time 19200 bit/s), live values every 1 s, "
        "records off, %d s a phase\n",
        kLines * kStationsALine, kLines, kStationsALine, seconds);
    double cpu[2] = {0, 0};
    double reads[2] = {0, 0};
    for (int round = 1; round <= rounds; ++round) {
        for (bool limits : {false, true}) {
            const std::optional<Phase> phase = bench.run(limits, seconds);
            if (!phase) return 1;
            Print(round, limits, *phase);
            cpu[limits] += phase->cpuMs;
            reads[limits] += double(phase->liveMessages);
        }
    }
    const double without = cpu[0] * 1000.0 / reads[0];
    const double with = cpu[1] * 1000.0 / reads[1];
    std::printf(
        "all rounds: %.1f us a live read without limits, %.1f us with: %+.1f us a read "
        "(%+.1f %%), %+.2f %% of one core at 256 reads a second\n",
        without, with, with - without, (with - without) * 100.0 / without,
        (with - without) * 256.0 / 10000.0);
    return 0;
}
