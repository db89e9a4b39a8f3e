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
            if (collecting_) clicks_.ms.push_back(elapsedMs() - postedAtMs_);
            clickPending_ = false;
        });

        tick_.setSingleShot(true);
        tick_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            const double now = elapsedMs();
            if (collecting_) ticks_.ms.push_back(now - dueMs_);
            armTick();
        });

        clicker_.setTimerType(Qt::PreciseTimer);
        clicker_.setInterval(5);
        QObject::connect(&clicker_, &QTimer::timeout, [this] { postClick(); });
    }

    void start() {
        ticks_ = {};
        clicks_ = {};
        clock_.start();
        collecting_ = true;
        armTick();
        clicker_.start();
    }
    void stopAndPrint(const char* what) {
        collecting_ = false;
        tick_.stop();
        clicker_.stop();
        std::printf("%s\n", what);
        ticks_.print("1 ms timer, lateness");
        clicks_.print("posted click, latency");
    }

private:
    double elapsedMs() const { return double(clock_.nsecsElapsed()) / 1e6; }

    void armTick() {
        dueMs_ = elapsedMs() + 1.0;
        tick_.start(1);
    }

    void postClick() {
        if (clickPending_) return;
        clickPending_ = true;
        const QPointF inside(button_.width() / 2.0, button_.height() / 2.0);
        const QPointF global = button_.mapToGlobal(inside);
        postedAtMs_ = elapsedMs();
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
    QElapsedTimer clock_;
    double dueMs_ = 0;
    double postedAtMs_ = 0;
    bool clickPending_ = false;
    bool collecting_ = false;
    Figures ticks_;
    Figures clicks_;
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

/// The application, timing each event's own handling (without the events handled inside it,
/// as in a transaction's wait): which events hold the loop up, and for how long.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    void start() {
        costs_.clear();
        timing_ = true;
    }
    /// The kinds of event that took over 0.5 ms at least once, slowest first.
    void stopAndPrint() {
        timing_ = false;
        std::vector<std::pair<double, Kind>> top;
        for (const auto& [kind, cost] : costs_) {
            if (cost.over > 0) top.push_back({cost.longest, kind});
        }
        std::sort(top.rbegin(), top.rend());
        std::printf("  events over 0.5 ms:%s\n", top.empty() ? " none" : "");
        for (size_t i = 0; i < std::min<size_t>(top.size(), 8); ++i) {
            const Cost& cost = costs_[top[i].second];
            const QString name = QStringLiteral("%1 to %2")
                                     .arg(top[i].second.first)
                                     .arg(QString::fromLatin1(top[i].second.second->className()));
            std::printf("    %-52s %5d of %6d, %7.2f ms in all, longest %6.2f ms\n",
                        qPrintable(name), cost.over, cost.count, cost.totalMs, cost.longest);
        }
    }

    bool notify(QObject* receiver, QEvent* event) override {
        if (!timing_) return QApplication::notify(receiver, event);
        // Taken before: a receiver may delete itself while it handles the event (a single shot).
        const Kind kind{int(event->type()), receiver->metaObject()};
        QElapsedTimer timer;
        timer.start();
        const double nestedBefore = nestedMs_;
        nestedMs_ = 0;
        const bool done = QApplication::notify(receiver, event);
        const double total = double(timer.nsecsElapsed()) / 1e6;
        const double own = total - nestedMs_;
        nestedMs_ = nestedBefore + total;
        if (timing_) {
            Cost& cost = costs_[kind];
            ++cost.count;
            cost.totalMs += own;
            cost.longest = std::max(cost.longest, own);
            if (own > 0.5) ++cost.over;
        }
        return done;
    }

private:
    using Kind = std::pair<int, const QMetaObject*>;
    struct Cost {
        int count = 0;
        int over = 0;
        double totalMs = 0;
        double longest = 0;
    };
    std::map<Kind, Cost> costs_;
    double nestedMs_ = 0;
    bool timing_ = false;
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
    probes.stopAndPrint("port idle, 2 s");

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
    for (int run = 0; run < 3; ++run) {
        if (run > 0) ui.click("cmdOpenComm");
        probes.start();
        paints.start();
        if (run == 0) app.start();
        if (run == 0 && argc > 2) {
            const QString png = QString::fromLocal8Bit(argv[2]);
            QTimer::singleShot(2000, [&ui, png] { ui.window().grab().save(png); });
        }
        span.start();
        ui.click("cmdRedall");
        windowMs.push_back(double(span.nsecsElapsed()) / 1e6);
        if (run == 0) {
            probes.stopAndPrint(qPrintable(QStringLiteral("download of %1 records, %2 s")
                                               .arg(records)
                                               .arg(windowMs.back() / 1000.0, 0, 'f', 2)));
            paints.stopAndPrint();
            app.stopAndPrint();
        }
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
    return ui.messages().count == 0 ? 0 : 2;
}
