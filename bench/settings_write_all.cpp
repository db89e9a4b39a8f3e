// How long writing all 101 channel parameters takes: the five group writes, box 80 and the
// six update coils. First on virtual time (the fixed waits alone), then on the real serial
// stack against the simulator taking the line's time at 19200 bit/s (3 ms turnaround), at the
// fixed waits and with the reply-complete option, then how much of it the line itself takes.
#include "ChannelController.h"
#include "Clock.h"
#include "EngineOn.h"
#include "FakeRecorder.h"
#include "FakeSerialPort.h"
#include "LineTimeStation.h"
#include "LinkStatus.h"
#include "ModbusRequests.h"
#include "RecorderMap.h"
#include "RecordingMessages.h"
#include "SettingsBoxesForTests.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kWrites = 101;
constexpr int kCoils = 6;
constexpr double kNominalMs = kWrites * 800.0 + kCoils * 200.0;

void WriteEverything(ChannelController& channels, SettingsBoxesForTests& boxes) {
    for (int i = 0; i < kChannelBoxCount; ++i)
        boxes.channel[std::size_t(i)] = QString::number(i + 1);
    for (int g = 0; g < 5; ++g)
        channels.cmdSetAll_Click(g);
    channels.cmdWriteP_Click(kPolledDevicesBox);
    for (int u = 0; u < kUpdateButtonCount; ++u)
        channels.cmdWriteEEp_Click(u);
}

// Milliseconds from a write's send until its 8-byte echo is in, on the pseudo-terminal.
std::vector<double> EchoTimes(SimulatedLine& line, int runs) {
    std::vector<double> times;
    const QByteArray frame = WriteRegister{2, RecorderMap::kPolledDevices, 20}.frame();
    for (int i = 0; i < runs; ++i) {
        line.port.discardInput();
        QElapsedTimer timer;
        timer.start();
        line.port.send(frame);
        QByteArray reply;
        while (reply.size() < 8 && timer.elapsed() < 500) {
            line.clock.processEvents();
            reply += line.port.takeInput();
        }
        if (reply.size() >= 8) times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool virtualOnly = argc > 1 && std::strcmp(argv[1], "--virtual") == 0;

    {
        EngineOnAFakePort link;
        FakeRecorder recorder{link.port};
        link.port.forceOpen();
        SettingsBoxesForTests boxes;
        RecordingMessages messages;
        ChannelController channels{link.engine, link.status, boxes, messages};
        WriteEverything(channels, boxes);
        std::printf("virtual time: %zu requests, %.1f s of fixed waits (nominal %.1f s)\n",
                    link.port.sent().size(), double(link.clock.nowMs()) / 1000.0,
                    kNominalMs / 1000.0);
    }
    if (virtualOnly) return 0;

    // Each run on a line of its own, so that nothing of one is left for the other.
    int confirmedRuns = 0;
    for (const bool wholeReply : {false, true}) {
        SimulatedLine line;
        if (!StartLineTimeStation(line, wholeReply)) return 1;
        SettingsBoxesForTests boxes;
        RecordingMessages messages;
        ChannelController channels{line.engine, line.status, boxes, messages};
        QElapsedTimer timer;
        timer.start();
        WriteEverything(channels, boxes);
        const double elapsedMs = double(timer.nsecsElapsed()) / 1e6;
        int confirmed = 0;
        for (const auto& [g, text] : boxes.groupWrite)
            confirmed += text == QStringLiteral("已写入 20 行。");
        confirmedRuns += confirmed == 5;
        if (wholeReply) {
            std::printf(
                "real stack, reply-complete option on: %.2f s, %.2f ms a request "
                "(%d of 5 group writes fully confirmed)\n",
                elapsedMs / 1000.0, elapsedMs / (kWrites + kCoils), confirmed);
        } else {
            std::printf(
                "real stack, fixed waits: %.2f s, %.2f ms beyond the waits per request "
                "(%d of 5 group writes fully confirmed)\n",
                elapsedMs / 1000.0, (elapsedMs - kNominalMs) / (kWrites + kCoils), confirmed);
        }
        if (!wholeReply) continue;
        const std::vector<double> echo = EchoTimes(line, 200);
        if (!echo.empty()) {
            std::printf(
                "request to echo on the simulated line: median %.3f ms, max %.3f ms "
                "(%zu runs)\n",
                echo[echo.size() / 2], echo.back(), echo.size());
        }
    }
    // On a real RS-485 line each request and its echo are 16 bytes of 10 bits.
    for (const int rate : {4800, 9600, 19200, 38400}) {
        const double perRequestMs = 16.0 * 10.0 * 1000.0 / rate;
        const double lineS = perRequestMs * (kWrites + kCoils) / 1000.0;
        std::printf("line at %5d bit/s: %.2f ms a request, %.2f s in all = %.1f %% of %.1f s\n",
                    rate, perRequestMs, lineS, 100.0 * lineS * 1000.0 / kNominalMs,
                    kNominalMs / 1000.0);
    }
    return confirmedRuns == 2 ? 0 : 2;
}
