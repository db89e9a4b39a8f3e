// The main window as a user leaves it for a long run: the real MainWindow on the real serial
// port against the simulator, both polling modes at the interval given, the trend chart and
// the traffic monitor open. It clicks the window's own buttons and types into its own boxes,
// then prints what it sees, for scripts/soak.sh:
//   open <epoch ms> / closed <epoch ms>    each time the port opens or closes
//   status <epoch ms> one=N loop=N good=N lines=N trend=N trendbytes=N messages=N
//                                           every --every seconds (counts since the start)
//   stop <after> requests after Stop      at the end, after Stop was clicked
//   message <title>: <text>                any message the window would have shown
//
//   bench-soak-window --link PATH --folder DIR --minutes N [--station N] [--first N]
//                     [--last N] [--interval MS] [--every S] [--no-whole-reply]
#include "Clock.h"
#include "MainWindow.h"
#include "Messages.h"
#include "PortPanel.h"
#include "ProgramValues.h"
#include "QtSerialPort.h"
#include "SerialDevices.h"
#include "SettingsFiles.h"
#include "TrafficLog.h"
#include "TrendWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

/// A modal box would stop the run where nobody can close it: each message is printed.
class PrintedMessages : public Messages {
public:
    void show(const Message& message) override {
        ++count;
        std::printf("message %s: %s\n", qPrintable(message.title),
                    qPrintable(QString(message.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        std::fflush(stdout);
    }
    int count = 0;
};

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

/// One line for the script: what happened, when (ms since the epoch), and the details.
void Print(const char* what, const QString& details = QString()) {
    std::printf("%s %lld%s%s\n", what, static_cast<long long>(QDateTime::currentMSecsSinceEpoch()),
                details.isEmpty() ? "" : " ", qPrintable(details));
    std::fflush(stdout);
}

template <typename T>
T* Find(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        std::fprintf(stderr, "bench-soak-window: the window has no %s\n", name);
        std::exit(1);
    }
    return found;
}

void Type(QWidget& window, const char* box, const QString& text) {
    Find<QLineEdit>(window, box)->setText(text);
}

void Click(QWidget& window, const char* button) {
    Find<QAbstractButton>(window, button)->click();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addOptions({{QStringLiteral("link"), QStringLiteral("simulator link"), QStringLiteral("path")},
                        {QStringLiteral("folder"), QStringLiteral("program folder"), QStringLiteral("dir")},
                        {QStringLiteral("minutes"), QStringLiteral("run time"), QStringLiteral("n"), QStringLiteral("60")},
                        {QStringLiteral("station"), QStringLiteral("one-device station"), QStringLiteral("n"), QStringLiteral("24")},
                        {QStringLiteral("first"), QStringLiteral("first loop address"), QStringLiteral("n"), QStringLiteral("21")},
                        {QStringLiteral("last"), QStringLiteral("last loop address"), QStringLiteral("n"), QStringLiteral("23")},
                        {QStringLiteral("interval"), QStringLiteral("polling interval"), QStringLiteral("ms"), QStringLiteral("1")},
                        {QStringLiteral("every"), QStringLiteral("status interval"), QStringLiteral("s"), QStringLiteral("60")},
                        {QStringLiteral("no-whole-reply"), QStringLiteral("wait the fixed times")}});
    options.process(app);
    const QString link = options.value(QStringLiteral("link"));
    const QString folder = options.value(QStringLiteral("folder"));
    if (link.isEmpty() || folder.isEmpty()) {
        std::fprintf(stderr, "bench-soak-window: --link and --folder are needed\n");
        return 2;
    }
    const int station = options.value(QStringLiteral("station")).toInt();

    // The program folder of an installation whose port 1 is the simulator's line.
    const QDir dir(folder);
    if (!WriteFile(dir.filePath(QStringLiteral("comm.set")), "1,19200\r\n") ||
        !WriteFile(dir.filePath(QStringLiteral("ModSet.set")),
                   "1," + QByteArray::number(station) + ",20,1\r\n") ||
        !WriteFile(dir.filePath(QStringLiteral("ports.set")), "1,\"" + link.toUtf8() + "\"\r\n")) {
        std::fprintf(stderr, "bench-soak-window: cannot write the settings into %s\n",
                     qPrintable(folder));
        return 1;
    }

    ProgramValues values;
    PrintedMessages messages;
    QMap<int, QString> portTable = SettingsFiles::ReadPortTable(folder, nullptr);
    QtSerialPort port([&portTable](int portNumber) { return portTable.value(portNumber); });
    EventLoopClock clock;
    auto window = std::make_unique<MainWindow>(folder, values, port, clock, messages, [] {});
    window->portPanel().setPortTable(SerialDevices::Present, [&] {
        portTable = SettingsFiles::ReadPortTable(folder, nullptr);
    });
    QString why;
    if (!window->startUp(&why)) {
        std::fprintf(stderr, "bench-soak-window: the window did not start: %s\n", qPrintable(why));
        return 1;
    }
    window->show();

    // Reads per mode: the one-device mode asks its own station, the loop the others.
    qint64 oneSent = 0;
    qint64 loopSent = 0;
    QObject::connect(&window->trafficLog(), &TrafficLog::lineAdded, [&](const TrafficLine& line) {
        if (line.direction != TrafficLine::Direction::Sent || line.bytes.isEmpty()) return;
        if (static_cast<std::uint8_t>(line.bytes[0]) == station)
            ++oneSent;
        else
            ++loopSent;
    });

    bool wasOpen = port.isOpen();
    Print(wasOpen ? "open" : "closed");
    QTimer portWatch;
    QObject::connect(&portWatch, &QTimer::timeout, [&] {
        if (port.isOpen() == wasOpen) return;
        wasOpen = port.isOpen();
        Print(wasOpen ? "open" : "closed");
    });
    portWatch.start(20);

    const auto wholeReply = Find<QCheckBox>(*window, "chkWholeReply");
    if (wholeReply->isChecked() == options.isSet(QStringLiteral("no-whole-reply"))) {
        wholeReply->click();
    }
    Click(*window, "cmdMonitor");
    Click(*window, "cmdTrend");
    Type(*window, "txtTimerSet(0)", options.value(QStringLiteral("interval")));
    Type(*window, "txtStationID", QString::number(station));
    Type(*window, "txtStrarid", options.value(QStringLiteral("first")));
    Type(*window, "txtEndId", options.value(QStringLiteral("last")));
    Click(*window, "cmdOneM");
    Click(*window, "cmdLoop");

    const auto trend = [&]() -> const TrendWindow* { return window->findChild<TrendWindow*>(); };
    QTimer status;
    QObject::connect(&status, &QTimer::timeout, [&] {
        const TrendWindow* chart = trend();
        const qsizetype reads = chart ? chart->history().size() : -1;
        Print("status", QStringLiteral("one=%1 loop=%2 good=%3 lines=%4 trend=%5 trendbytes=%6 "
                             "messages=%7")
                  .arg(oneSent)
                  .arg(loopSent)
                  .arg(window->trafficLog().counts().good)
                  .arg(window->trafficLog().lines().size())
                  .arg(reads)
                  .arg(reads < 0 ? 0 : reads * qsizetype(sizeof(TrendRead)))
                  .arg(messages.count));
    });
    status.start(options.value(QStringLiteral("every")).toInt() * 1000);

    // At the end Stop is clicked, and no request may go out after it.
    QTimer::singleShot(options.value(QStringLiteral("minutes")).toInt() * 60 * 1000, [&] {
        status.stop();
        Click(*window, "cmdStopOnce");
        const qint64 sentAtStop = window->trafficLog().counts().requests;
        QTimer::singleShot(2000, [&, sentAtStop] {
            Print("stop", QString::number(window->trafficLog().counts().requests -
                                                sentAtStop));
            QApplication::quit();
        });
    });

    const int exitCode = QApplication::exec();
    // Destroyed before the port and the clock it uses.
    window.reset();
    return exitCode;
}
