// What a real-time read costs beyond its nominal 200 + 300 ms of waiting: the real engine on
// the real serial stack, against the simulator over a pseudo-terminal. With --monitor the
// traffic monitor window is open and lists every frame meanwhile.
#include "Clock.h"
#include "LinkStatus.h"
#include "RecordingMessages.h"
#include "SimulatedLine.h"
#include "TrafficLog.h"
#include "TrafficMonitorWindow.h"
#include "TransactionEngine.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    // The monitor's window needs a platform; a machine without a display draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool monitor = false;
    int runs = 30;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--monitor") {
            monitor = true;
        } else {
            runs = std::max(20, atoi(argv[i]));
        }
    }

    SimulatedLine line;
    QString why;
    if (!line.start(SimulatedLine::Stations({2}), &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    TransactionEngine& engine = line.engine;
    RecordingMessages messages;
    TrafficLog log;
    TrafficMonitorWindow window(log, messages);
    if (monitor) {
        engine.setObserver(&log);
        window.show();
    }
    // 02 03 00 00 00 14: station 2, read the 20 live values.
    const ReadHoldingRegisters read(2, 0, 20);
    const TransactionSpec spec = TransactionSpec::indicator(200, 300);

    std::vector<double> overheadMs;
    int fullReplies = 0;
    int early = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        RequestOutcome result;
        engine.submit([&] { result = engine.transact(read, spec); });
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        early += ms < 500.0;
        overheadMs.push_back(ms - 500.0);
        fullReplies += result.reply.size() == 45;
    }
    std::printf(
        "real-time read, 200 + 300 ms nominal, %d runs (%d full 45-byte replies), "
        "traffic monitor %s\n",
        runs, fullReplies,
        monitor
            ? qPrintable(QStringLiteral("open (%1 lines listed)").arg(window.list()->lineCount()))
            : "closed");
    // A transaction that ends before its waits, or without its reply, did not do what is
    // measured: the figures of such a run would mean nothing.
    if (early > 0 || fullReplies != runs) {
        std::printf(
            "broken run, no figures: %d of %d transactions ended before their 500 ms, "
            "%d without a full reply\n",
            early, runs, runs - fullReplies);
        return 2;
    }
    std::sort(overheadMs.begin(), overheadMs.end());
    const auto at = [&](double q) { return overheadMs[size_t(q * (overheadMs.size() - 1))]; };
    std::printf(
        "overhead beyond the waits: median %.3f ms, p90 %.3f ms, min %.3f ms, max %.3f ms\n",
        at(0.5), at(0.9), overheadMs.front(), overheadMs.back());
    return 0;
}
