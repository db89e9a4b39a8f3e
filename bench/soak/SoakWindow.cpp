// The main window as a user leaves it for a long run: the real MainWindow on the real serial
// port against the simulator, both polling modes at the interval given, the trend chart and
// the traffic monitor open. It clicks the window's own buttons and types into its own boxes,
// then prints what it sees, for scripts/soak.sh:
//   open <epoch ms> / closed <epoch ms>    each time the port opens or closes
//   status <epoch ms> one=N loop=N good=N lines=N trend=N trendbytes=N messages=N heap=N
//          heapfree=N                       every --every seconds (counts since the start;
//                                           heap: bytes the allocator has handed out and not
//                                           had back, heapfree: bytes it holds unused)
//   stop <epoch ms> <n>                     n requests went out in the 2 s after Stop
//   message <title>: <text>                 any message the window would have shown
//
//   bench-soak-window --link PATH --folder DIR --minutes N [--station N] [--first N]
//                     [--last N] [--interval MS] [--every S] [--no-whole-reply] [--trim]
// --trim gives the allocator's free pages back to the system before each status line, which
// tells memory the program holds from memory the allocator keeps for later.
#include "TrafficLog.h"
#include "TrendWindow.h"
#include "SteadyHeap.h"
#include "WindowOnSimulator.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QStringList>
#include <QTimer>

#include <cstdio>

#include <malloc.h>

namespace {

/// One line for the script: what happened, when (ms since the epoch), and the details.
void Print(const char* what, const QString& details = QString()) {
    std::printf("%s %lld%s%s\n", what, static_cast<long long>(QDateTime::currentMSecsSinceEpoch()),
                details.isEmpty() ? "" : " ", qPrintable(details));
    std::fflush(stdout);
}

QCommandLineOption Option(const char* name, const char* valueName, const char* byDefault = "") {
    return {QString::fromLatin1(name), QString::fromLatin1(name), QString::fromLatin1(valueName),
            QString::fromLatin1(byDefault)};
}

}  // namespace

int main(int argc, char** argv) {
    // As the program's own main does.
    KeepHeapSteady();
    QApplication app(argc, argv);
    GiveBackFreePagesEveryMinute(app);
    QCommandLineParser options;
    options.addOptions(
        {Option("link", "path"),
         Option("folder", "dir"),
         Option("minutes", "n", "60"),
         Option("station", "n", "24"),
         Option("first", "n", "21"),
         Option("last", "n", "23"),
         Option("interval", "ms", "1"),
         Option("every", "s", "60"),
         {QStringLiteral("no-whole-reply"), QStringLiteral("fixed waits")},
         {QStringLiteral("trim"), QStringLiteral("malloc_trim before each status")},
         Option("without", "window")});
    options.process(app);
    const QString link = options.value(QStringLiteral("link"));
    const QString folder = options.value(QStringLiteral("folder"));
    if (link.isEmpty() || folder.isEmpty()) {
        std::fprintf(stderr, "bench-soak-window: --link and --folder are needed\n");
        return 2;
    }
    const int station = options.value(QStringLiteral("station")).toInt();

    WindowOnSimulator ui;
    QString why;
    if (!ui.start(folder, link, station, &why)) {
        std::fprintf(stderr, "bench-soak-window: the window did not start: %s\n", qPrintable(why));
        return 1;
    }
    MainWindow& window = ui.window();

    // Reads per mode: the one-device mode asks its own station, the loop the others.
    qint64 oneSent = 0;
    qint64 loopSent = 0;
    QObject::connect(&window.trafficLog(), &TrafficLog::lineAdded, [&](const TrafficLine& line) {
        if (line.direction != TrafficLine::Direction::Sent || line.bytes.isEmpty()) return;
        if (static_cast<std::uint8_t>(line.bytes[0]) == station)
            ++oneSent;
        else
            ++loopSent;
    });

    bool wasOpen = ui.port().isOpen();
    Print(wasOpen ? "open" : "closed");
    QTimer portWatch;
    QObject::connect(&portWatch, &QTimer::timeout, [&] {
        if (ui.port().isOpen() == wasOpen) return;
        wasOpen = ui.port().isOpen();
        Print(wasOpen ? "open" : "closed");
    });
    portWatch.start(20);

    ui.setWholeReply(!options.isSet(QStringLiteral("no-whole-reply")));
    // --without monitor / --without trend leaves that side window shut, to tell what it costs.
    const QStringList without = options.values(QStringLiteral("without"));
    if (!without.contains(QStringLiteral("monitor"))) ui.click("cmdMonitor");
    if (!without.contains(QStringLiteral("trend"))) ui.click("cmdTrend");
    ui.type("txtTimerSet(0)", options.value(QStringLiteral("interval")));
    ui.type("txtStationID", QString::number(station));
    ui.type("txtStrarid", options.value(QStringLiteral("first")));
    ui.type("txtEndId", options.value(QStringLiteral("last")));
    ui.click("cmdOneM");
    ui.click("cmdLoop");

    const bool trim = options.isSet(QStringLiteral("trim"));
    QTimer status;
    QObject::connect(&status, &QTimer::timeout, [&] {
        const TrendWindow* chart = window.findChild<TrendWindow*>();
        const qsizetype reads = chart ? chart->history().size() : -1;
        if (trim) malloc_trim(0);
        // Summed over every arena; large blocks the allocator maps on their own count as used.
        const struct mallinfo2 heap = mallinfo2();
        qsizetype logBytes = 0;
        for (const TrafficLine& line : window.trafficLog().lines())
            logBytes += line.bytes.capacity();
        Print("status", QStringLiteral("one=%1 loop=%2 good=%3 lines=%4 trend=%5 trendbytes=%6 "
                                       "messages=%7 heap=%8 heapfree=%9 logbytes=%10")
                            .arg(oneSent)
                            .arg(loopSent)
                            .arg(window.trafficLog().counts().good)
                            .arg(window.trafficLog().lines().size())
                            .arg(reads)
                            .arg(reads < 0 ? 0 : reads * qsizetype(sizeof(TrendRead)))
                            .arg(ui.messages().count)
                            .arg(qulonglong(heap.uordblks + heap.hblkhd))
                            .arg(qulonglong(heap.fordblks))
                            .arg(logBytes));
    });
    status.start(options.value(QStringLiteral("every")).toInt() * 1000);

    // At the end Stop is clicked, and no request may go out after it.
    QTimer::singleShot(options.value(QStringLiteral("minutes")).toInt() * 60 * 1000, [&] {
        status.stop();
        ui.click("cmdStopOnce");
        const qint64 sentAtStop = window.trafficLog().counts().requests;
        QTimer::singleShot(2000, [&, sentAtStop] {
            Print("stop", QString::number(window.trafficLog().counts().requests - sentAtStop));
            QApplication::quit();
        });
    });
    return QApplication::exec();
}
