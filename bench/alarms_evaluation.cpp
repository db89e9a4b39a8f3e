// What the alarms cost the collector: the processor time of evaluating the limits of all 20
// points on every live read of 256 stations (16 lines of 16 stations, one evaluator a line),
// against the time the collector already spends on each read for its live payload. Two
// cases: values that mostly stay inside (a few points wander out and back), and the worst,
// every point crossing its limit on every read, so that each read raises or clears 20 alarms.
#include "AlarmEvaluator.h"
#include "LiveValues.h"
#include "Payloads.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kLines = 16;
constexpr int kStationsALine = 16;
constexpr int kStations = kLines * kStationsALine;
constexpr int kReadsAStation = 64;  // each station's reads, taken in turn

double ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

AlarmLimits Limits(bool flapping) {
    AlarmLimits limits;
    for (int station = 1; station <= kStationsALine; ++station) {
        StationLimits& own = limits.stations[station];
        own.commsAfter = 3;
        for (auto& point : own.points) {
            point = flapping ? PointLimits{.low = 1000, .high = 3000, .hysteresis = 0, .delay = 1}
                             : PointLimits{.low = 1000, .high = 3000, .hysteresis = 50, .delay = 3};
        }
    }
    return limits;
}

// Station s's read k: 20 points around 25.00; in the quiet case one point in ten swings out
// past 30.00 now and then, in the flapping case every point is 31.00 and 25.00 by turns.
LiveValues Read(int station, int k, bool flapping) {
    LiveValues values;
    values.station = std::uint8_t(station);
    values.time = QDateTime(QDate(2026, 3, 14), QTime(8, 0)).addSecs(k);
    values.asked = values.points;
    values.came.set();
    for (int p = 0; p < values.points; ++p) {
        const double swing = p % 10 == 3 ? 700.0 : 300.0;
        values.hundredths[size_t(p)] =
            flapping ? (k % 2 ? 3100 : 2500)
                     : 2500 + qint32(std::lround(swing * std::sin(0.2 * k + p + station)));
    }
    return values;
}

struct Figures {
    double nsARead = 0;
    double eventsARead = 0;
};

Figures Evaluate(bool flapping, int rounds) {
    std::vector<AlarmEvaluator> lines;
    for (int l = 0; l < kLines; ++l)
        lines.emplace_back(Limits(flapping));
    std::vector<std::vector<LiveValues>> reads(kStationsALine + 1);
    for (int s = 1; s <= kStationsALine; ++s)
        for (int k = 0; k < kReadsAStation; ++k)
            reads[size_t(s)].push_back(Read(s, k, flapping));
    long events = 0;
    const double start = ThreadCpuNs();
    for (int round = 0; round < rounds; ++round) {
        for (AlarmEvaluator& line : lines) {
            for (int s = 1; s <= kStationsALine; ++s) {
                const AlarmOutcome outcome =
                    line.evaluate(reads[size_t(s)][size_t(round % kReadsAStation)]);
                events += long(outcome.events.size());
            }
        }
    }
    const double reads_ = double(rounds) * kStations;
    return {(ThreadCpuNs() - start) / reads_, double(events) / reads_};
}

double PayloadNs(int rounds) {
    std::vector<LiveValues> reads;
    for (int k = 0; k < kReadsAStation; ++k)
        reads.push_back(Read(1, k, false));
    const QString line = QStringLiteral("hall1");
    qsizetype bytes = 0;
    const double start = ThreadCpuNs();
    for (int round = 0; round < rounds; ++round)
        for (int s = 0; s < kStations; ++s)
            bytes += Payloads::Live(line, reads[size_t((round + s) % kReadsAStation)]).size();
    const double ns = (ThreadCpuNs() - start) / (double(rounds) * kStations);
    if (bytes == 0) std::printf("no payload\n");
    return ns;
}

void Print(const char* what, double ns) {
    // One read a second from every station, the collector's default liveIntervalMs.
    const double msASecond = ns * kStations / 1e6;
    std::printf(
        "%-44s %8.0f ns a read, %6.2f ms processor time a second at 256 reads/s "
        "(%.3f %% of a core)\n",
        what, ns, msASecond, msASecond / 10.0);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    std::printf("%d stations (%d lines of %d), 20 points each with limits, %d rounds\n", kStations,
                kLines, kStationsALine, rounds);
    Evaluate(false, rounds / 10);  // warm-up
    const Figures quiet = Evaluate(false, rounds);
    const Figures flapping = Evaluate(true, rounds);
    const double payload = PayloadNs(rounds / 4);
    Print("limits evaluated, values mostly inside", quiet.nsARead);
    std::printf("%-44s %8.3f events a read\n", "", quiet.eventsARead);
    Print("limits evaluated, every point flapping", flapping.nsARead);
    std::printf("%-44s %8.3f events a read\n", "", flapping.eventsARead);
    Print("the live payload alone (Payloads::Live)", payload);
    std::printf("evaluation / payload: %.2f (quiet), %.2f (flapping)\n", quiet.nsARead / payload,
                flapping.nsARead / payload);
    return 0;
}
