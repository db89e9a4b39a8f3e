// How late the real window handles its events while it talks to the simulator: the real
// MainWindow on the real serial stack, on an X display (a private one under xvfb-run when there
// is none), the reply-complete option on and the simulator taking the line's time. A 1 ms timer
// (how long after its due time each tick runs) and a click posted to a button every 5 ms (how
// long until its handler runs) are timed with the port idle, during polling at 1 ms, during a
// group write of 20 registers and during a whole download. The window's download is then set
// against recorder-cli's download --fast of the same records, each run in turns. Last, one more
// download with the record page out of sight: the floor, what the download costs the loop
// without any of the record page's paints. Each late tick is laid at the door of what ran.
//   bench-acquisition-event-latency [records] [png] [--once]
//     records: default 300; png: the window in the middle of the first download;
//     --once: one window download and no recorder-cli (a whole memory in a few minutes)
#include "CliFolder.h"
#include "LoopTiming.h"
#include "SimulatorProcess.h"
#include "TrafficLog.h"
#include "TransactionEngine.h"
#include "WindowOnSimulator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

/// Samples in milliseconds, summed up as median, 99th percentile and maximum.
struct Figures {
    std::vector<double> ms;

    double p99() {
        if (ms.empty()) return 0;
        std::sort(ms.begin(), ms.end());
        return ms[size_t(0.99 * double(ms.size() - 1))];
    }
    void print(const char* what) {
        if (ms.empty()) {
            std::printf("  %-28s no samples\n", what);
            return;
        }
        std::sort(ms.begin(), ms.end());
        const auto at = [this](double q) { return ms[size_t(q * double(ms.size() - 1))]; };
        std::printf("  %-28s %6zu samples: median %7.3f ms, p99 %7.3f ms, max %7.3f ms\n", what,
                    ms.size(), at(0.5), at(0.99), ms.back());
    }
};

/// The two probes: a 1 ms timer re-armed at every tick, and a click posted every 5 ms once
/// the previous one was handled, to a button of its own.
class Probes {
public:
    Probes() {
        // Not shown: a shown button repaints itself there and then at every press and
        // release, which is the probe's own cost, not the window's.
        button_.setText(QStringLiteral("单次"));
        button_.resize(80, 30);
        QObject::connect(&button_, &QPushButton::clicked, [this] {
            if (collecting_) clicks_.ms.push_back(BenchMs() - postedAtMs_);
            clickPending_ = false;
        });

        tick_.setSingleShot(true);
        tick_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            const double now = BenchMs();
            if (collecting_) {
                ticks_.ms.push_back(now - dueMs_);
                if (now - dueMs_ > 1.0) lateTicks_.push_back({dueMs_, now});
            }
            armTick();
        });

        clicker_.setTimerType(Qt::PreciseTimer);
        clicker_.setInterval(5);
        QObject::connect(&clicker_, &QTimer::timeout, [this] { postClick(); });
    }

    void start() {
        ticks_ = {};
        clicks_ = {};
        lateTicks_.clear();
        collecting_ = true;
        armTick();
        clicker_.start();
    }
    /// The timer's p99 lateness.
    double stopAndPrint(const char* what) {
        collecting_ = false;
        tick_.stop();
        clicker_.stop();
        std::printf("%s\n", what);
        ticks_.print("1 ms timer, lateness");
        clicks_.print("posted click, latency");
        return ticks_.p99();
    }
    size_t ticks() const { return ticks_.ms.size(); }
    /// The ticks over 1 ms late, as their due time and the time they ran.
    const std::vector<std::pair<double, double>>& lateTicks() const { return lateTicks_; }

private:
    void armTick() {
        dueMs_ = BenchMs() + 1.0;
        tick_.start(1);
    }

    void postClick() {
        if (clickPending_) return;
        clickPending_ = true;
        const QPointF inside(button_.width() / 2.0, button_.height() / 2.0);
        const QPointF global = button_.mapToGlobal(inside);
        postedAtMs_ = BenchMs();
        QCoreApplication::postEvent(
            &button_, new QMouseEvent(QEvent::MouseButtonPress, inside, global, Qt::LeftButton,
                                      Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            &button_, new QMouseEvent(QEvent::MouseButtonRelease, inside, global, Qt::LeftButton,
                                      Qt::NoButton, Qt::NoModifier));
    }

    QPushButton button_;
    QTimer tick_;
    QTimer clicker_;
    double dueMs_ = 0;
    double postedAtMs_ = 0;
    bool clickPending_ = false;
    bool collecting_ = false;
    Figures ticks_;
    Figures clicks_;
    std::vector<std::pair<double, double>> lateTicks_;
};

/// How often each widget is painted, while counting: what the window spends its time on.
class PaintCount : public QObject {
public:
    PaintCount() { qApp->installEventFilter(this); }
    void start() {
        counts_.clear();
        counting_ = true;
    }
    void stopAndPrint() {
        counting_ = false;
        std::vector<std::pair<int, QString>> top;
        for (auto i = counts_.cbegin(); i != counts_.cend(); ++i)
            top.push_back({i.value(), i.key()});
        std::sort(top.rbegin(), top.rend());
        std::printf("  paints:");
        for (size_t i = 0; i < std::min<size_t>(top.size(), 10); ++i)
            std::printf(" %s %d", qPrintable(top[i].second), top[i].first);
        std::printf("\n");
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (counting_ && event->type() == QEvent::Paint) {
            QObject* named = watched;
            while (named && named->objectName().isEmpty())
                named = named->parent();
            ++counts_[QStringLiteral("%1(%2)").arg(
                QString::fromLatin1(watched->metaObject()->className()),
                named ? named->objectName() : QString())];
        }
        return false;
    }

private:
    QMap<QString, int> counts_;
    bool counting_ = false;
};

/// recorder-cli download --fast from its own folder, whose port 1 is the simulator's link;
/// the whole process's wall time in ms, or a negative number when it failed.
double CliDownloadMs(const QString& folder, const QString& link) {
    const QDir dir(folder);
    const QString cli = dir.filePath(QStringLiteral("recorder-cli"));
    if (!QFile::exists(cli) &&
        (!InstallCli(folder) ||
         !WriteFileBytes(dir.filePath(QStringLiteral("comm.set")), "1,19200\r\n") ||
         !WriteFileBytes(dir.filePath(QStringLiteral("ModSet.set")), "1,21,20,1\r\n") ||
         !WriteFileBytes(dir.filePath(QStringLiteral("ports.set")),
                         "1,\"" + link.toUtf8() + "\"\r\n"))) {
        std::fprintf(stderr, "cannot set up recorder-cli in %s\n", qPrintable(folder));
        return -1;
    }
    QFile::remove(dir.filePath(QStringLiteral("out.txt")));
    QProcess process;
    process.setWorkingDirectory(folder);
    QElapsedTimer wall;
    wall.start();
    process.start(cli, {"download", "--fast", "--txt", "out.txt"});
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "recorder-cli failed: %s\n",
                     process.readAllStandardError().constData());
        return -1;
    }
    return double(wall.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (!RunOnAnXDisplay(argc, argv)) return 1;
    TimedApplication app(argc, argv);
    // --once: one window download and no recorder-cli beside it, for a whole memory.
    const bool once = argc > 1 && std::strcmp(argv[argc - 1], "--once") == 0;
    if (once) --argc;
    const int records = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;

    QTemporaryDir work;
    const QString link = work.filePath(QStringLiteral("recorder.pty"));
    SimulatorProcess sim;
    if (!sim.start(link,
                   {"--station", "21", "--records", QString::number(records), "--line-time"})) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.why()));
        return 1;
    }
    QDir(work.path()).mkdir(QStringLiteral("window"));
    QDir(work.path()).mkdir(QStringLiteral("cli"));
    WindowOnSimulator ui;
    QString why;
    if (!ui.start(work.filePath(QStringLiteral("window")), link, 21, &why)) {
        std::fprintf(stderr, "the window did not start: %s\n", qPrintable(why));
        return 1;
    }
    ui.setWholeReply(true);
    EventLoopClock& clock = ui.clock();
    TransactionEngine& engine = ui.window().engine();
    std::printf("platform %s, reply-complete option on, the simulator taking the line's time\n",
                qPrintable(QGuiApplication::platformName()));

    Probes probes;
    PaintCount paints;
    clock.waitMs(500);  // the windows' first showing is not what is measured

    probes.start();
    clock.waitMs(2000);
    const double idleP99 = probes.stopAndPrint("port idle, 2 s");

    ui.type("txtTimerSet(0)", QStringLiteral("1"));
    const qint64 sentBefore = ui.window().trafficLog().counts().requests;
    probes.start();
    ui.click("cmdOneM");
    clock.waitMs(5000);
    ui.click("cmdStopOnce");
    probes.stopAndPrint(
        qPrintable(QStringLiteral("polling at 1 ms, 5 s: %1 reads")
                       .arg(ui.window().trafficLog().counts().requests - sentBefore)));
    while (engine.busy())
        clock.waitMs(10);

    // A click runs its command at once when the port is free, so it returns when it is done.
    ui.window().SSTab1()->setCurrentIndex(1);
    QElapsedTimer span;
    probes.start();
    span.start();
    ui.click("cmdSetAll(0)");
    probes.stopAndPrint(qPrintable(QStringLiteral("group write of 20 registers, %1 s")
                                       .arg(double(span.elapsed()) / 1000.0, 0, 'f', 2)));

    ui.window().SSTab1()->setCurrentIndex(3);
    auto* text = ui.find<QPlainTextEdit>("txtReceive");
    ui.type("txtRecord", QString::number(records));
    std::vector<double> windowMs;
    std::vector<double> cliMs;
    std::vector<double> downloadP99;
    bool portOpen = true;
    // One window download, timed; its p99 lateness, or a negative number when records were lost.
    const auto windowDownload = [&](const QString& what, const QString& png) {
        if (!portOpen) ui.click("cmdOpenComm");
        portOpen = true;
        probes.start();
        paints.start();
        app.start();
        if (!png.isEmpty()) QTimer::singleShot(2000, [&ui, png] { ui.window().grab().save(png); });
        span.start();
        ui.click("cmdRedall");
        const double ms = double(span.nsecsElapsed()) / 1e6;
        app.stop();
        const double p99 = probes.stopAndPrint(
            qPrintable(QStringLiteral("%1, %2 s").arg(what).arg(ms / 1000.0, 0, 'f', 2)));
        paints.stopAndPrint();
        app.printSlowEvents();
        app.printBlame(probes.lateTicks(), probes.ticks());
        if (text->blockCount() < records) {
            std::fprintf(stderr, "the window's download got %d of %d records\n", text->blockCount(),
                         records);
            return -1.0;
        }
        windowMs.push_back(ms);
        return p99;
    };
    const int runs = once ? 1 : 3;
    for (int run = 0; run < runs; ++run) {
        const double p99 =
            windowDownload(QStringLiteral("download %1 of %2 records").arg(run + 1).arg(records),
                           run == 0 && argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
        if (p99 < 0) return 2;
        downloadP99.push_back(p99);
        if (once) break;
        // The port is the one device; the window lets it go while the command line runs.
        ui.click("cmdCloseComm");
        portOpen = false;
        const double ms = CliDownloadMs(work.filePath(QStringLiteral("cli")), link);
        if (ms < 0) return 2;
        cliMs.push_back(ms);
    }
    if (!once) {
        const double w = Median(windowMs);
        const double c = Median(cliMs);
        std::printf(
            "download of %d records, median of 3 in turns: window %.0f ms, recorder-cli "
            "--fast %.0f ms (whole process), window/cli %.3f\n",
            records, w, c, w / c);
    }
    // The floor: the same download with the record page out of sight, so that none of its
    // widgets is painted; what is left is the line, the status boxes and the loop itself.
    ui.window().SSTab1()->setCurrentIndex(0);
    const double floorP99 = windowDownload(
        QStringLiteral("download of %1 records, the record page not shown").arg(records), {});
    if (floorP99 < 0) return 2;
    std::printf("1 ms timer's p99 lateness: idle %.3f ms; download", idleP99);
    for (const double p99 : downloadP99)
        std::printf(" %.3f", p99);
    std::printf(" ms; record page not shown %.3f ms\n", floorP99);
    return ui.messages().count == 0 ? 0 : 2;
}
