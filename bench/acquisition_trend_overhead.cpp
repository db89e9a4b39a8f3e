// What a real-time read costs beyond its nominal 200 + 300 ms of waiting, without the trend
// chart and with it open and following: the real polling handler, engine and serial stack
// against the simulator over a pseudo-terminal. The chart's history is full (a day of four
// stations at one read a second) and it redraws while the reads wait, as in use.
#include "AcquisitionBoxes.h"
#include "Clock.h"
#include "LiveValuesHub.h"
#include "PollingController.h"
#include "RecordingMessages.h"
#include "SimulatedLine.h"
#include "TrendWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Boxes : AcquisitionBoxes {
    QString count = QStringLiteral("20");
    QString txtStationID() const override { return QStringLiteral("2"); }
    QString txtFunID() const override { return QStringLiteral("3"); }
    QString txtStartID() const override { return QStringLiteral("1"); }
    QString txtDataLength() const override { return count; }
    void setTxtDataLength(const QString& text) override { count = text; }
    QString txtTimerSet() const override { return QStringLiteral("1000"); }
    QString txtStrarid() const override { return QStringLiteral("1"); }
    QString txtEndId() const override { return QStringLiteral("4"); }
    void showValue(int, const QString&) override {}
};

// "单次" runs times; the overhead of each read beyond its 500 ms of waits, sorted.
std::vector<double> Overheads(PollingController& polling, int runs) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        polling.comDoOnce_Click();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6 - 500.0);
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

void Print(const char* what, const std::vector<double>& ms) {
    const auto at = [&](double q) { return ms[size_t(q * double(ms.size() - 1))]; };
    std::printf("  %-34s median %7.3f ms, p90 %7.3f ms, max %7.3f ms\n", what, at(0.5), at(0.9),
                ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(10, atoi(argv[1])) : 30;

    SimulatedLine line;
    QString why;
    if (!line.start(SimulatedLine::Stations({1, 2, 3, 4}), &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    Boxes boxes;
    RecordingMessages messages;
    LiveValuesHub hub;
    PollingController polling(
        line.engine, line.status, boxes, hub, [] { return true; }, messages,
        line.clock.makeTicker(), line.clock.makeTicker());
    std::printf("real-time read, 200 + 300 ms nominal, %d runs each\n", runs);
    Print("without the chart:", Overheads(polling, runs));

    // The day before now, four stations in turn, so the ring is full.
    qint64 filling = 0;
    TrendHistory history;
    TrendWindow window(history, messages, {}, [&filling] {
        return filling ? filling : QDateTime::currentMSecsSinceEpoch();
    });
    filling = QDateTime::currentMSecsSinceEpoch() - TrendHistory::kDefaultCapacity * 250;
    for (qsizetype i = 0; i < TrendHistory::kDefaultCapacity; ++i) {
        LiveValues read;
        read.station = std::uint8_t(1 + i % 4);
        read.time = QDateTime::fromMSecsSinceEpoch(filling);
        read.asked = 20;
        read.came.set();
        for (int k = 0; k < 20; ++k)
            read.hundredths[size_t(k)] = 2500 + int(300 * std::sin(i / 9000.0 + k));
        window.add(read);
        filling += 250;
    }
    filling = 0;
    const qsizetype filledBytes = window.history().memoryBytes();
    window.resize(1280, 720);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    window.setFollowing(true);
    hub.subscribe([&window](const LiveValues& read) { window.add(read); });

    auto* span = window.findChild<QComboBox*>(QStringLiteral("ComboSpan"));
    Print("chart open, following 10 minutes:", Overheads(polling, runs));
    span->setCurrentIndex(span->count() - 1);
    Print("chart open, following 24 hours:", Overheads(polling, runs));
    QElapsedTimer redraw;
    redraw.start();
    window.redraw();
    std::printf("  one redraw of the 24 hours, 4 stations in the ring: %.2f ms (cut only)\n",
                double(redraw.nsecsElapsed()) / 1e6);
    std::printf("  history: %lld reads in %.1f MB when filled, %.1f MB after %d more reads\n",
                (long long)window.history().size(), double(filledBytes) / 1e6,
                double(window.history().memoryBytes()) / 1e6, 2 * runs);
    return 0;
}
