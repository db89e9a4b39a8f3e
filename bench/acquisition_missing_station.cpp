// The multi-device loop with one station missing: stations 1, 2 and 4 answer, 3 does not.
// The real engine on the real serial stack against the simulator; a window timer ticks at
// the interval given (default 1000 ms) and each tick reads the next address of 1 to 4, as
// "多设备循检" does. Prints how long a round over the four addresses takes and how often
// each station was read.
#include "Clock.h"
#include "LinkStatus.h"
#include "RealTimeRead.h"
#include "SimulatedLine.h"
#include "TransactionEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int intervalMs = argc > 1 ? std::max(100, std::atoi(argv[1])) : 1000;
    const int seconds = argc > 2 ? std::max(5, std::atoi(argv[2])) : 30;
    const bool wholeReply = argc > 3 && std::atoi(argv[3]) != 0;

    SimulatedLine line;
    QString why;
    if (!line.start(SimulatedLine::Stations({1, 2, 4}), &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    line.engine.setEndOnWholeReply(wholeReply);

    std::map<int, int> reads;
    std::vector<double> roundStartsMs;
    QElapsedTimer elapsed;
    elapsed.start();
    int address = 1;
    std::unique_ptr<Ticker> timer = line.clock.makeTicker();
    timer->setIntervalMs(intervalMs);
    timer->setCallback([&] {
        line.engine.runTick(timer.get(), [&] {
            address = address % 4 + 1;
            if (address == 1) roundStartsMs.push_back(double(elapsed.nsecsElapsed()) / 1e6);
            ReadModule(line.engine, {std::uint8_t(address), 3, 0, 20, 0});
            ++reads[address];
        });
    });
    timer->start();
    line.clock.waitMs(seconds * 1000);
    timer->stop();

    std::vector<double> rounds;
    for (size_t i = 1; i < roundStartsMs.size(); ++i)
        rounds.push_back(roundStartsMs[i] - roundStartsMs[i - 1]);
    std::sort(rounds.begin(), rounds.end());
    std::printf("multi-device loop 1-4, station 3 missing, %d ms interval, %s, %d s:\n", intervalMs,
                wholeReply ? "reply-complete" : "fixed waits", seconds);
    if (rounds.empty()) {
        std::printf("  fewer than two rounds\n");
        return 2;
    }
    double sum = 0;
    for (double r : rounds)
        sum += r;
    std::printf(
        "  round of four addresses: mean %.0f ms, median %.0f ms, max %.0f ms (%zu rounds)\n",
        sum / double(rounds.size()), rounds[rounds.size() / 2], rounds.back(), rounds.size());
    std::printf("  reads: station 1 %d, 2 %d, 3 %d, 4 %d; replies %lld of %lld requests\n",
                reads[1], reads[2], reads[3], reads[4],
                static_cast<long long>(line.status.replies()),
                static_cast<long long>(line.status.requests()));
    return 0;
}
