// What an apply of a profile costs: the frames it sends and the time it takes when it changes
// 5 rows and when it changes all 101 channel parameters, on the real serial stack against the
// simulator taking the line's time at 19200 bit/s, at the fixed waits and with the
// reply-complete option. Every apply reads the recorder before and after its writes.
#include "LineTimeStation.h"
#include "ProfileTransfer.h"
#include "TrafficObserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <map>

namespace {

class FrameCount : public TrafficObserver {
public:
    void discarded(const QByteArray&, FrameCheck) override {}
    void sent(const QByteArray& frame) override { ++byFunction[std::uint8_t(frame[1])]; }
    void taken(const QByteArray&, const QByteArray&, const CheckedReply&, FrameCheck) override {}
    int total() const {
        int sum = 0;
        for (const auto& [function, count] : byFunction)
            sum += count;
        return sum;
    }
    std::map<int, int> byFunction;
};

// The simulator's factory set-up, as a profile.
RecorderProfile Factory() {
    RecorderProfile profile;
    for (int k = 0; k < kGroupSize; ++k) {
        profile.channels[std::size_t(k)] = 1;                          // sensor types
        profile.channels[std::size_t(20 + k)] = std::uint16_t(k + 1);  // device addresses
        profile.channels[std::size_t(40 + k)] = 0;                     // register starts
        profile.channels[std::size_t(60 + k)] = 1;                     // multipliers
        profile.channels[std::size_t(81 + k)] = 1;                     // data lengths
    }
    profile.channels[kPolledDevicesBox] = 20;
    // The data length of point 7 is the sensor total, which the recorder keeps at 20.
    profile.channels[87] = 20;
    profile.recordInterval = 59;
    return profile;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int status = 0;
    for (const int rows : {5, 101}) {
        RecorderProfile wanted = Factory();
        if (rows == 5) {
            for (const int box : {3, 22, 45, 66, 90})
                wanted.channels[std::size_t(box)] += 2;
        } else {
            for (auto& value : wanted.channels)
                value = std::uint16_t(value + 2);
        }
        for (const bool wholeReply : {false, true}) {
            SimulatedLine line;
            if (!StartLineTimeStation(line, wholeReply)) return 1;
            FrameCount frames;
            line.engine.setObserver(&frames);
            ProfileTransfer transfer(line.engine, 2);
            ApplyReport report;
            QElapsedTimer timer;
            timer.start();
            line.engine.submit([&] { report = transfer.apply(wanted, ApplyOptions{}); });
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            line.engine.setObserver(nullptr);
            std::printf(
                "%3d rows, %-15s: %3d frames (%d reads, %d writes, %d updates), %6.2f s, %s\n",
                int(report.planned.size()), wholeReply ? "reply-complete" : "fixed waits",
                frames.total(), frames.byFunction[3], frames.byFunction[6], frames.byFunction[5],
                seconds, report.verified() ? "read back equal" : "NOT verified");
            if (int(report.planned.size()) != rows || !report.verified()) status = 1;
        }
    }
    return status;
}
