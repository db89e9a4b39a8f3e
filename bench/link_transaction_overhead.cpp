// What a real-time read costs beyond its nominal 200 + 300 ms of waiting: the real engine on
// the real serial stack, against the simulator over a pseudo-terminal.
#include "Clock.h"
#include "LinkStatus.h"
#include "SimulatedLine.h"
#include "TransactionEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(20, atoi(argv[1])) : 30;

    SimulatedLine line;
    QString why;
    if (!line.start(SimulatedLine::Stations({2}), &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    EventLoopClock& clock = line.clock;
    TransactionEngine& engine = line.engine;
    // 02 03 00 00 00 14: station 2, read the 20 live values.
    const QByteArray head = QByteArray::fromHex("020300000014");
    const TransactionSpec spec = TransactionSpec::indicator(200, 300);

    std::vector<double> overheadMs;
    int fullReplies = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        TransactionResult result;
        engine.submit([&] { result = engine.transact(head, spec); });
        overheadMs.push_back(double(timer.nsecsElapsed()) / 1e6 - 500.0);
        fullReplies += result.reply.size() == 45;
    }
    std::sort(overheadMs.begin(), overheadMs.end());
    const auto at = [&](double q) { return overheadMs[size_t(q * (overheadMs.size() - 1))]; };
    std::printf("real-time read, 200 + 300 ms nominal, %d runs (%d full 45-byte replies)\n", runs,
                fullReplies);
    std::printf(
        "overhead beyond the waits: median %.3f ms, p90 %.3f ms, min %.3f ms, max %.3f ms\n",
        at(0.5), at(0.9), overheadMs.front(), overheadMs.back());
    return fullReplies == runs ? 0 : 2;
}
