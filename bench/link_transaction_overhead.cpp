// What a real-time read costs beyond its nominal 200 + 300 ms of waiting: the real engine on
// the real serial stack, against the simulator over a pseudo-terminal.
//   bench-transaction-overhead [runs] [--monitor] [--observer] [--wake] [--line-time]
//                              [--samples]
// --monitor: the traffic monitor window is open and lists every frame meanwhile.
// --observer: an observer that does nothing at all sees every frame, and no window is open.
// --wake: no monitor, but the program wakes once a transaction, 100 ms after its reply as the
//   monitor draws, to do nothing: what the wake-up alone costs, the floor of an open monitor.
// --line-time: the simulator takes the line's time (19200 baud and its turnaround), so that the
//   reply comes over some 25 ms as on a real line, not at once.
// --samples: each transaction's overhead is printed too, one line of them, for pooling runs.
// Besides the whole, each step's share: how late each wait ended, and the time the traffic log
// and the window took of the transaction.
#include "Clock.h"
#include "PortTexts.h"
#include "QtSerialPort.h"
#include "RecordingMessages.h"
#include "SimulatorProcess.h"
#include "StatusPresenter.h"
#include "TrafficLog.h"
#include "TrafficMonitorWindow.h"
#include "TransactionEngine.h"
#include "TransactionWatcher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QElapsedTimer gClock;

qint64 NowNs() {
    return gClock.nsecsElapsed();
}

// Forwards to the window's status and notes when each step came.
class StepTimes : public TransactionWatcher {
public:
    explicit StepTimes(TransactionWatcher& inner) : inner_(inner) {}
    void starting(const TransactionSpec& spec) override { inner_.starting(spec); }
    void portClosed(const TransactionSpec& spec) override { inner_.portClosed(spec); }
    void onTheLine(const TransactionSpec& spec) override { inner_.onTheLine(spec); }
    void withdrawn(const TransactionSpec& spec) override { inner_.withdrawn(spec); }
    void sent(const QByteArray& frame, const TransactionSpec& spec) override {
        sentNs = NowNs();
        inner_.sent(frame, spec);
    }
    void firstWaitOver(const TransactionSpec& spec) override {
        firstWaitNs = NowNs();
        inner_.firstWaitOver(spec);
    }
    void waitsOver(const TransactionSpec& spec) override {
        secondWaitNs = NowNs();
        inner_.waitsOver(spec);
    }
    void ended(const RequestOutcome& outcome, const TransactionSpec& spec) override {
        inner_.ended(outcome, spec);
    }
    qint64 sentNs = 0;
    qint64 firstWaitNs = 0;
    qint64 secondWaitNs = 0;

private:
    TransactionWatcher& inner_;
};

// Forwards to the traffic log and sums the time its calls take.
class ObserverTime : public TrafficObserver {
public:
    explicit ObserverTime(TrafficObserver& inner) : inner_(inner) {}
    void discarded(const QByteArray& bytes, FrameCheck check) override {
        const qint64 start = NowNs();
        inner_.discarded(bytes, check);
        ns += NowNs() - start;
    }
    void arrivedLate(const QByteArray& request, const QByteArray& bytes, qint64 lateMs,
                     FrameCheck check) override {
        const qint64 start = NowNs();
        inner_.arrivedLate(request, bytes, lateMs, check);
        ns += NowNs() - start;
    }
    void sent(const QByteArray& frame) override {
        const qint64 start = NowNs();
        inner_.sent(frame);
        ns += NowNs() - start;
    }
    void taken(const QByteArray& request, const QByteArray& bytes, const CheckedReply& checked,
               FrameCheck check) override {
        const qint64 start = NowNs();
        inner_.taken(request, bytes, checked, check);
        ns += NowNs() - start;
    }
    qint64 ns = 0;

private:
    TrafficObserver& inner_;
};

class NoObserver : public TrafficObserver {
public:
    void discarded(const QByteArray&, FrameCheck) override {}
    void sent(const QByteArray&) override {}
    void taken(const QByteArray&, const QByteArray&, const CheckedReply&, FrameCheck) override {}
};

struct Figures {
    std::vector<double> ms;
    double at(double q) {
        std::sort(ms.begin(), ms.end());
        return ms[size_t(q * double(ms.size() - 1))];
    }
};

}  // namespace

int main(int argc, char** argv) {
    gClock.start();
    // The monitor's window needs a platform; a machine without a display draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool monitor = false;
    bool wake = false;
    bool nothing = false;
    bool lineTime = false;
    bool samples = false;
    int runs = 30;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--monitor") {
            monitor = true;
        } else if (argument == "--observer") {
            nothing = true;
        } else if (argument == "--samples") {
            samples = true;
        } else if (argument == "--line-time") {
            lineTime = true;
        } else if (argument == "--wake") {
            wake = true;
        } else {
            runs = std::max(20, atoi(argv[i]));
        }
    }

    QTemporaryDir dir;
    SimulatorProcess sim;
    QStringList simArguments{QStringLiteral("--station"), QStringLiteral("2")};
    if (lineTime) simArguments << QStringLiteral("--line-time");
    if (!dir.isValid() || !sim.start(dir.filePath(QStringLiteral("recorder.pty")), simArguments)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.why()));
        return 1;
    }
    QtSerialPort port([&](int) { return sim.linkPath(); });
    port.setBaudRate(19200);
    if (!port.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(PortProblemText(port.openError())));
        return 1;
    }
    EventLoopClock clock;
    TransactionEngine engine(port, clock);
    LinkStatus status;
    StatusPresenter presenter(status);
    StepTimes steps(presenter);
    engine.setWatcher(&steps);

    RecordingMessages messages;
    TrafficLog log;
    NoObserver doingNothing;
    ObserverTime observed(monitor ? static_cast<TrafficObserver&>(log) : doingNothing);
    TrafficMonitorWindow window(log, messages);
    if (monitor) window.show();
    if (monitor || nothing) engine.setObserver(&observed);
    // A timer that does nothing, started as the monitor starts its own after a reply.
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(100);
    QObject::connect(&idle, &QTimer::timeout, [] {});

    // 02 03 00 00 00 14: station 2, read the 20 live values.
    const ReadHoldingRegisters read(2, 0, 20);
    const TransactionSpec spec = TransactionSpec::indicator(200, 300);

    Figures overhead, firstLate, secondLate, monitorMs;
    int fullReplies = 0;
    int early = 0;
    for (int i = 0; i < runs; ++i) {
        observed.ns = 0;
        const qint64 start = NowNs();
        RequestOutcome result;
        engine.submit([&] { result = engine.transact(read, spec); });
        if (wake) idle.start();
        const double ms = double(NowNs() - start) / 1e6;
        early += ms < 500.0;
        overhead.ms.push_back(ms - 500.0);
        firstLate.ms.push_back(double(steps.firstWaitNs - steps.sentNs) / 1e6 - 200.0);
        secondLate.ms.push_back(double(steps.secondWaitNs - steps.firstWaitNs) / 1e6 - 300.0);
        monitorMs.ms.push_back(double(observed.ns) / 1e6);
        fullReplies += result.reply.size() == 45;
    }
    QString what = QStringLiteral("traffic monitor closed");
    if (monitor) {
        what = QStringLiteral("traffic monitor open (%1 lines listed)")
                   .arg(window.list()->lineCount());
    } else if (nothing) {
        what += QStringLiteral(", an observer doing nothing");
    } else if (wake) {
        what += QStringLiteral(", an empty wake-up where it draws");
    }
    std::printf("real-time read, 200 + 300 ms nominal, %d runs (%d full 45-byte replies), %s%s\n",
                runs, fullReplies, qPrintable(what),
                lineTime ? ", the reply taking the line's time" : "");
    // A transaction that ends before its waits, or without its reply, did not do what is
    // measured: the figures of such a run would mean nothing.
    if (early > 0 || fullReplies != runs) {
        std::printf(
            "broken run, no figures: %d of %d transactions ended before their 500 ms, "
            "%d without a full reply\n",
            early, runs, runs - fullReplies);
        return 2;
    }
    if (samples) {
        std::printf("samples:");
        for (const double ms : overhead.ms)
            std::printf(" %.4f", ms);
        std::printf("\n");
    }
    std::printf(
        "overhead beyond the waits: median %.3f ms, p90 %.3f ms, min %.3f ms, max %.3f ms\n",
        overhead.at(0.5), overhead.at(0.9), overhead.at(0), overhead.at(1));
    std::printf(
        "  of it: 1st wait ends late by median %.3f ms (p90 %.3f), 2nd by %.3f ms (p90 %.3f); "
        "the traffic log and its window take %.4f ms (p90 %.4f)\n",
        firstLate.at(0.5), firstLate.at(0.9), secondLate.at(0.5), secondLate.at(0.9),
        monitorMs.at(0.5), monitorMs.at(0.9));
    return 0;
}
