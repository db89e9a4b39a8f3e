// One collector line on a fake port in virtual time: how its live reads and its download
// share the line.
#include "FakeSerialPort.h"
#include "Frames.h"
#include "LineWorker.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>

namespace {

/// Recorders behind the fake port: live values at once, the count at once, each record
/// after recordDelayMs (beyond the record read's 300 ms limit it never counts).
class LateRecorders {
public:
    LateRecorders(std::vector<int> stations, int records, qint64 recordDelayMs)
        : stations_(std::move(stations)), records_(records), recordDelayMs_(recordDelayMs) {}

    std::vector<FakeSerialPort::Arrival> operator()(const QByteArray& frame) {
        const int station = std::uint8_t(frame[0]);
        if (std::find(stations_.begin(), stations_.end(), station) == stations_.end()) return {};
        const int function = std::uint8_t(frame[1]);
        const int start = std::uint8_t(frame[2]) << 8 | std::uint8_t(frame[3]);
        const int count = std::uint8_t(frame[4]) << 8 | std::uint8_t(frame[5]);
        QByteArray reply;
        reply.append(frame[0]).append(frame[1]).append(char(2 * count));
        if (function == 3 && start == 0x79 && count == 1) {
            reply.append(char(records_ >> 8)).append(char(records_ & 0xFF));
            return {{20, WithCrc(reply)}};
        }
        if (function == 3 && start == 0 && count == 20) {
            reply.append(QByteArray(40, char(0x01)));
            return {{40, WithCrc(reply)}};
        }
        if (function == 4 && count == 23) {
            // 5B, the date 26-12-05 09:mm, then the record's number in every value.
            const int number = start / 23 + 1;
            reply.append(QByteArray::fromHex("5B2612050900"));
            for (int p = 0; p < 20; ++p)
                reply.append(char(number >> 8)).append(char(number & 0xFF));
            return {{recordDelayMs_, WithCrc(reply)}};
        }
        return {};
    }

private:
    std::vector<int> stations_;
    int records_;
    qint64 recordDelayMs_;
};

struct Pace {
    const char* name;
    qint64 recordDelayMs;
    bool replyComplete;
    /// Stations 21, 22, … on the line.
    int stations = 3;
};

void PrintTo(const Pace& p, std::ostream* os) {
    *os << p.name;
}

/// What one line did in a minute of virtual time.
struct Minute {
    std::map<int, int> live;  ///< reads a station
    int records = 0;          ///< records handed over
};

/// Runs a line of the stations for a minute; the silent ones never answer.
Minute RunAMinute(const Pace& pace, const std::vector<int>& silent = {}) {
    VirtualClock clock;
    FakeSerialPort port(clock);
    std::vector<int> addresses;
    std::vector<int> answering;
    for (int s = 0; s < pace.stations; ++s) {
        addresses.push_back(21 + s);
        if (std::find(silent.begin(), silent.end(), 21 + s) == silent.end())
            answering.push_back(21 + s);
    }
    LateRecorders recorders(answering, 2000, pace.recordDelayMs);
    port.setResponder([&](const QByteArray& frame) { return recorders(frame); });
    CollectorSettings settings;
    settings.liveIntervalMs = 1000;
    settings.recordIntervalS = 5;
    CollectorLine line{
        QStringLiteral("hall1"), QStringLiteral("/dev/fake"), 19200, pace.replyComplete, {}};
    std::vector<StationStart> starts;
    for (int address : addresses) {
        line.stations.push_back(std::uint8_t(address));
        starts.push_back(
            {std::uint8_t(address), {0, 1}, std::nullopt, std::make_shared<std::atomic<int>>(0)});
    }
    std::atomic<bool> stopping{false};
    Minute minute;
    LineEvents events;
    events.live = [&](const LiveValues& values) { ++minute.live[values.station]; };
    events.records = [&](std::uint8_t, std::vector<CollectedRecord> batch) {
        minute.records += int(batch.size());
    };
    LineWorker worker(line, settings, std::move(starts), stopping, events);
    clock.at(60000, [&] { stopping = true; });
    worker.run(port, clock);
    return minute;
}

class LiveBesideADownload : public ::testing::TestWithParam<Pace> {};

TEST_P(LiveBesideADownload, KeepsItsIntervalWhileTheRecordsComeLate) {
    const Minute minute = RunAMinute(GetParam());
    // One read a second of each station, as without a download (the first at 0).
    for (const auto& [station, reads] : minute.live)
        EXPECT_GE(reads, 60) << "station " << station << ", " << minute.records << " records";
    EXPECT_EQ(int(minute.live.size()), GetParam().stations);
    if (GetParam().recordDelayMs < 300) {
        EXPECT_GT(minute.records, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paces, LiveBesideADownload,
    ::testing::Values(Pace{"RecordsIn250Ms", 250, true},
                      // Beyond the limit: every try waits its limit and the quiet after it.
                      Pace{"RecordsIn600Ms", 600, true}, Pace{"RecordsIn900Ms", 900, true},
                      // A live read then takes its whole 500 ms: one station fills half the line.
                      Pace{"RecordsIn600MsWithTheFixedWaits", 600, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(DownloadOnAFullLine, GetsAsMuchOfTheLineAsTheLiveReadsTake) {
    struct Case {
        const char* name;
        Pace pace;
        std::vector<int> silent;
    };
    for (const Case& c : {
             // Two fixed-wait reads of 500 ms fill the interval.
             Case{"FixedWaits", {"", 40, false, 2}, {}},
             // A station that never answers takes its limit and the quiet after it.
             Case{"SilentStation", {"", 40, true, 3}, {23}},
         }) {
        const Minute minute = RunAMinute(c.pace, c.silent);
        EXPECT_GE(minute.records, 50) << c.name;
        for (const auto& [station, reads] : minute.live)
            EXPECT_GE(reads, 25) << c.name << ", station " << station;
    }
}

}  // namespace
