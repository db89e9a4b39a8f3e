// How late the real window handles its events while it talks to the simulator: the real
// MainWindow on the real serial stack, on an X display (a private one under xvfb-run when there
// is none), the reply-complete option on and the simulator taking the line's time. A 1 ms timer
// (how long after its due time each tick runs) and a click posted to a button every 5 ms (how
// long until its handler runs) are timed with the port idle, during polling at 1 ms, during a
// group write of 20 registers and during a whole download. The window's download is then set
// against recorder-cli's download --fast of the same records, each run in turns.
//   bench-acquisition-event-latency [records] [png]   (default 300; png: the window in the
//                                                      middle of the first download)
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
    for (int run = 0; run < 3; ++run) {
        if (run > 0) ui.click("cmdOpenComm");
        probes.start();
        paints.start();
        app.start();
        if (run == 0 && argc > 2) {
            const QString png = QString::fromLocal8Bit(argv[2]);
            QTimer::singleShot(2000, [&ui, png] { ui.window().grab().save(png); });
        }
        span.start();
        ui.click("cmdRedall");
        windowMs.push_back(double(span.nsecsElapsed()) / 1e6);
        app.stop();
        downloadP99.push_back(
            probes.stopAndPrint(qPrintable(QStringLiteral("download %1 of %2 records, %3 s")
                                               .arg(run + 1)
                                               .arg(records)
                                               .arg(windowMs.back() / 1000.0, 0, 'f', 2))));
        paints.stopAndPrint();
        app.printSlowEvents();
        app.printBlame(probes.lateTicks(), probes.ticks());
        if (text->blockCount() < records) {
            std::fprintf(stderr, "the window's download got %d of %d records\n", text->blockCount(),
                         records);
            return 2;
        }
        // The port is the one device; the window lets it go while the command line runs.
        ui.click("cmdCloseComm");
        const double ms = CliDownloadMs(work.filePath(QStringLiteral("cli")), link);
        if (ms < 0) return 2;
        cliMs.push_back(ms);
    }
    const double w = Median(windowMs);
    const double c = Median(cliMs);
    std::printf(
        "download of %d records, median of 3 in turns: window %.0f ms, recorder-cli "
        "--fast %.0f ms (whole process), window/cli %.3f\n",
        records, w, c, w / c);
    std::printf("1 ms timer's p99 lateness: idle %.3f ms; downloads %.3f, %.3f, %.3f ms\n", idleP99,
                downloadP99[0], downloadP99[1], downloadP99[2]);
    return ui.messages().count == 0 ? 0 : 2;
}
