// What the traffic monitor costs inside a transaction, and what it costs when it draws: the
// traffic log fed the frames of a real-time read as the engine hands them over, without a line
// or a wait, so that the figures are the monitor's own work and nothing of the timer's. Three
// logs take turns in one process: one alone (the window never opened), one whose window was
// made but is closed, and one whose window is open (offscreen). Each round is one transaction (a
// request, then its 45-byte reply taken), with the caches first filled with other data as half a
// second of other work leaves them; every fifth round the open window draws what came, as it
// does every 100 ms while transactions of 500 ms wait.
//   bench-traffic-monitor [rounds]   (default 2000)
#include "Frames.h"
#include "RecordingMessages.h"
#include "ReplyCheck.h"
#include "TrafficLog.h"
#include "TrafficMonitorWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Figures {
    std::vector<double> us;
    double at(double q) {
        std::sort(us.begin(), us.end());
        return us[size_t(q * double(us.size() - 1))];
    }
    void print(const char* what) {
        std::printf("  %-44s median %7.2f us, p90 %7.2f us, p99 %7.2f us\n", what, at(0.5), at(0.9),
                    at(0.99));
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(100, atoi(argv[1])) : 2000;

    // 02 03 00 00 00 14: station 2, read the 20 live values; the reply 02 03 28 + 40 bytes.
    const QByteArray request = WithCrc(QByteArray::fromHex("020300000014"));
    QByteArray head = QByteArray::fromHex("020328");
    for (int i = 0; i < 40; ++i)
        head.append(char(i));
    const QByteArray reply = WithCrc(head);
    const CheckedReply checked = CheckReply(request, reply);

    RecordingMessages messages;
    TrafficLog alone;
    TrafficLog closedLog;
    TrafficMonitorWindow closedWindow(closedLog, messages);
    TrafficLog openLog;
    TrafficMonitorWindow openWindow(openLog, messages);
    openWindow.show();
    QCoreApplication::processEvents();
    TrafficLog* logs[] = {&alone, &closedLog, &openLog};

    Figures inside[3];
    Figures draws;
    std::vector<char> other(size_t(64) << 20);
    QElapsedTimer clock;
    for (int i = 0; i < rounds; ++i) {
        for (int k = 0; k < 3; ++k) {
            TrafficLog& log = *logs[(i + k) % 3];
            for (size_t at = 0; at < other.size(); at += 64)
                other[at] = char(other[at] + 1);
            // The reply in a buffer of its own, as the port hands it over.
            const QByteArray taken(reply.constData(), reply.size());
            clock.start();
            log.sent(request);
            log.taken(request, taken, checked, FrameCheck::Crc);
            inside[(i + k) % 3].us.push_back(double(clock.nsecsElapsed()) / 1e3);
        }
        if (i % 5 == 4) {
            for (size_t at = 0; at < other.size(); at += 64)
                other[at] = char(other[at] + 1);
            clock.start();
            openWindow.flush();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            draws.us.push_back(double(clock.nsecsElapsed()) / 1e3);
        }
    }
    std::printf(
        "traffic log, %d transactions (a request and a 45-byte reply each), %zu lines kept\n",
        rounds, openLog.lines().size());
    std::printf("inside the transaction (sent and taken):\n");
    inside[0].print("the log alone, no window ever opened");
    inside[1].print("the log with its monitor window closed");
    inside[2].print("the log with its monitor window open");
    std::printf("outside it:\n");
    draws.print("the open window drawing what came");
    return 0;
}
