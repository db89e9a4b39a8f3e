// recorder-cli collect under three faults, each against simulators and a mosquitto of its own
// on the loopback address:
//  fulldisk   the state folder on a small tmpfs that fills while the broker is away: the
//             records delivered, the records sent again after a restart and the log lines
//             about the folder (needs the right to mount, as root);
//  reconnect  the broker away for a few seconds, six times: seconds from its return to the
//             collector's next connect;
//  slow       one line of three stations whose record replies come late: live messages a
//             second on that line while the download goes on, beside the same line without
//             a download.
// Usage: bench-collector-faults [fulldisk|reconnect|slow]...   (default: all three)
#include "CollectorProcess.h"
#include "MosquittoBroker.h"
#include "MqttSubscriber.h"
#include "SimulatorProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

QString WriteFile(const QTemporaryDir& folder, const QJsonObject& top) {
    const QString path = folder.filePath(QStringLiteral("collector.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) std::exit(1);
    file.write(QJsonDocument(top).toJson());
    return path;
}

QJsonObject Broker(int port) {
    return {{"host", "127.0.0.1"}, {"port", port}, {"clientId", "bench-collector"}};
}

QJsonObject Line(const SimulatorProcess& sim, const QJsonArray& stations) {
    return {{"name", "hall1"}, {"device", sim.linkPath()}, {"stations", stations}};
}

std::set<std::pair<int, int>> Distinct(const std::vector<MqttSubscriber::Message>& messages) {
    std::set<std::pair<int, int>> seen;
    for (const auto& message : messages) {
        const QJsonObject record = QJsonDocument::fromJson(message.payload).object();
        seen.insert({record["series"].toInt(), record["number"].toInt()});
    }
    return seen;
}

bool FullDisk() {
    constexpr int kRecords = 300;
    QTemporaryDir folder;
    QTemporaryDir small;
    const QByteArray target = QFile::encodeName(small.path());
    if (::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=128k") != 0) {
        std::printf("fulldisk: no tmpfs (%s); run as root\n", std::strerror(errno));
        return true;
    }
    const auto unmount = qScopeGuard([&] { ::umount2(target.constData(), MNT_DETACH); });
    MosquittoBroker broker(folder.path());
    if (!broker.start()) return false;
    MqttSubscriber records(QStringLiteral("bench-records"), broker.port(),
                           QStringLiteral("recorder/+/+/record"));
    records.waitSubscribed();
    broker.stop();
    SimulatorProcess sim;
    if (!sim.start(folder.filePath("a.pty"),
                   {"--station", "21", "--records", QString::number(kRecords)}))
        return false;
    const QString file = WriteFile(folder, {{"lines", QJsonArray{Line(sim, {21})}},
                                            {"broker", Broker(broker.port())},
                                            {"recordIntervalS", 1},
                                            {"stateFolder", small.path()}});
    auto collector = std::make_unique<CollectorProcess>();
    collector->start(file);
    // A few batches on the disk, then the rest of it taken.
    const QDir station(small.filePath(QStringLiteral("hall1-21")));
    QDeadlineTimer deadline(60000);
    while (station.entryList({"records-*.json"}, QDir::Files).size() < 3 && !deadline.hasExpired())
        QThread::msleep(20);
    {
        QFile filler(small.filePath(QStringLiteral("filler")));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
    }
    // The rest is read with the disk full, up to the bound.
    QThread::sleep(5);
    broker.start();
    QElapsedTimer wall;
    wall.start();
    const bool all = records.waitFor(
        [](const auto& m) { return Distinct(m).size() >= size_t(kRecords); }, 180000);
    QThread::sleep(5);
    const QString log = collector->log();
    collector->terminate();
    collector->waitForEnd();
    const size_t before = records.messages().size();
    collector = std::make_unique<CollectorProcess>();
    collector->start(file);
    QThread::sleep(10);
    const QString again = collector->log();
    collector->terminate();
    collector->waitForEnd();
    const size_t repeats = records.messages().size() - before;
    int folderLines = 0;
    for (const QString& line : (log + again).split('\n'))
        if (line.contains(QStringLiteral("没有写")) || line.contains(QStringLiteral("采集目录")))
            ++folderLines;
    std::printf(
        "fulldisk: %zu of %d records delivered (%s) in %.1f s after the broker's return, %zu "
        "messages; after a restart %zu sent again; %d log lines about the state folder\n",
        Distinct(records.messages()).size(), kRecords, all ? "all" : "NOT all",
        double(wall.elapsed()) / 1000.0, before, repeats, folderLines);
    return true;
}

bool Reconnect() {
    QTemporaryDir folder;
    MosquittoBroker broker(folder.path());
    if (!broker.start()) return false;
    SimulatorProcess sim;
    if (!sim.start(folder.filePath("a.pty"), {"--station", "21", "--records", "0"})) return false;
    CollectorProcess collector;
    collector.start(WriteFile(folder, {{"lines", QJsonArray{Line(sim, {21})}},
                                       {"broker", Broker(broker.port())},
                                       {"recordIntervalS", 0}}));
    const QString connected = QStringLiteral("已连接代理服务器");
    if (!collector.waitForLine(connected)) return false;
    std::printf(
        "reconnect: seconds from the broker's return to the next connect, after an absence of");
    for (const int absentMs : {3000, 5000, 5500, 7000, 10000, 5000}) {
        std::printf(" %.1f s:", absentMs / 1000.0);
        QThread::sleep(3);
        const int seen = int(collector.log().count(connected));
        broker.stop();
        QThread::msleep(unsigned(absentMs));
        broker.start();
        QElapsedTimer wall;
        wall.start();
        QDeadlineTimer deadline(60000);
        while (collector.log().count(connected) <= seen && !deadline.hasExpired())
            QThread::msleep(10);
        std::printf(" %.1f s", double(wall.elapsed()) / 1000.0);
    }
    std::printf("\n");
    if (qEnvironmentVariableIsSet("BENCH_LOG")) std::printf("%s", qPrintable(collector.log()));
    collector.terminate();
    collector.waitForEnd();
    return true;
}

/// Live messages a second on a line of three stations over seconds, while its records are
/// read with the fault given (none: no download at all).
double LiveRate(const QString& fault, int seconds) {
    QTemporaryDir folder;
    MosquittoBroker broker(folder.path());
    if (!broker.start()) return -1;
    SimulatorProcess sim;
    if (!sim.start(folder.filePath("a.pty"),
                   {"--station", "21", "--station", "22", "--station", "23", "--records", "2000"}))
        return -1;
    if (!fault.isEmpty() && !sim.command(fault)) return -1;
    MqttSubscriber live(QStringLiteral("bench-live"), broker.port(),
                        QStringLiteral("recorder/+/+/live"));
    live.waitSubscribed();
    CollectorProcess collector;
    collector.start(WriteFile(folder, {{"lines", QJsonArray{Line(sim, {21, 22, 23})}},
                                       {"broker", Broker(broker.port())},
                                       {"liveIntervalMs", 1000},
                                       {"recordIntervalS", fault.isEmpty() ? 0 : 5}}));
    // Counted from the first message on, so the start does not count.
    live.waitFor([](const auto& m) { return !m.empty(); }, 30000);
    const size_t first = live.messages().size();
    QThread::sleep(unsigned(seconds));
    const size_t count = live.messages().size() - first;
    collector.terminate();
    collector.waitForEnd();
    return double(count) / seconds;
}

bool Slow() {
    constexpr int kSeconds = 60;
    std::printf("slow: live messages a second on a line of 3 stations at 1 s, over %d s:\n",
                kSeconds);
    for (const QString& fault :
         {QString(), QStringLiteral("late 250 4"), QStringLiteral("late 600 4")}) {
        const double rate = LiveRate(fault, kSeconds);
        if (rate < 0) return false;
        std::printf(
            "  %-28s %.2f\n",
            fault.isEmpty() ? "no download" : qPrintable(QStringLiteral("records %1").arg(fault)),
            rate);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList runs = application.arguments().mid(1);
    if (runs.isEmpty()) runs = {"fulldisk", "reconnect", "slow"};
    for (const QString& run : runs) {
        const bool ok = run == "fulldisk"    ? FullDisk()
                        : run == "reconnect" ? Reconnect()
                        : run == "slow"      ? Slow()
                                             : false;
        std::fflush(stdout);
        if (!ok) return std::fprintf(stderr, "%s failed\n", qPrintable(run)), 1;
    }
    return 0;
}
