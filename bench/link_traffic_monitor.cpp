// What the traffic monitor costs inside a transaction, and what it costs when it draws: the log
// and its window (shown, offscreen) fed the frames of a real-time read as the engine hands them
// over, without a line or a wait, so that the figures are the monitor's own work and nothing of
// the timer's. Each round is one transaction (a request, then its 45-byte reply taken); every
// 100 ms of rounds the window draws what came, as it does while a transaction waits.
//   bench-traffic-monitor [rounds]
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
#include <vector>

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[size_t(q * double(values.size() - 1))];
}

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
    TrafficLog log;
    TrafficMonitorWindow window(log, messages);
    if (!qEnvironmentVariableIsSet("HIDDEN")) window.show();
    if (qEnvironmentVariableIsSet("ALONE")) QObject::disconnect(&log, nullptr, nullptr, nullptr);
    QCoreApplication::processEvents();

    std::vector<double> inside;  // µs the log and the window take of one transaction
    std::vector<double> draws;   // µs one flush and its paint take
    inside.reserve(size_t(rounds));
    QElapsedTimer clock;
    // Half a second of other work leaves the caches holding none of the monitor's code and data:
    // a buffer larger than the caches is walked before each transaction.
    std::vector<char> other(size_t(64) << 20);
    for (int i = 0; i < rounds; ++i) {
        for (size_t k = 0; k < other.size(); k += 64)
            other[k] = char(other[k] + 1);
        // The reply as a read chunk of its own, as the port hands it over.
        const QByteArray taken(reply.constData(), reply.size());
        clock.start();
        log.sent(request);
        log.taken(request, taken, checked, FrameCheck::Crc);
        inside.push_back(double(clock.nsecsElapsed()) / 1e3);
        // A transaction lasts 500 ms; the window draws every 100 ms, here once in 5 rounds.
        if (i % 5 == 4) {
            clock.start();
            window.flush();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            draws.push_back(double(clock.nsecsElapsed()) / 1e3);
        }
    }
    std::printf(
        "traffic monitor open, %d transactions (a request and a 45-byte reply each), %zu lines "
        "kept\n",
        rounds, log.lines().size());
    std::printf("inside the transaction: median %.2f us, p90 %.2f us, p99 %.2f us\n",
                Median(inside), Quantile(inside, 0.9), Quantile(inside, 0.99));
    std::printf("a draw of what came (flush and paint): median %.1f us, p90 %.1f us\n",
                Median(draws), Quantile(draws, 0.9));
    return 0;
}
