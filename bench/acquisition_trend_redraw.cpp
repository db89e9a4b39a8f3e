// How long the trend chart takes to redraw a full day: 20 curves of 86,400 reads each (one
// station read once a second for 24 hours), in a window of a usual size. A redraw is the cut
// down to the pixel width plus the paint; both are timed. Then the ring is filled to its bound
// (three more stations' days) and the resident memory it took is read. For comparison, the
// same data put straight into the chart's own line series, point by point, is drawn once.
#include "ProcStatus.h"
#include "RecordingMessages.h"
#include "TrendHistory.h"
#include "TrendWindow.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineSeries>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

double MedianMs(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// A day of reads: slow waves around 25 degrees, every point a little apart, a short outage
// every few hours.
void FillDay(TrendWindow& window, qint64& now, std::uint8_t station = 1) {
    constexpr int kReads = 24 * 3600;
    for (int i = 0; i < kReads; ++i) {
        LiveValues read;
        read.station = station;
        read.time = QDateTime::fromMSecsSinceEpoch(now);
        read.asked = 20;
        if (i % 10000 >= 30) {
            read.came.set();
            for (int k = 0; k < 20; ++k) {
                const double value = 2500 + 300 * std::sin(i / 3000.0 + k) + 40 * std::sin(i / 7.0);
                read.hundredths[size_t(k)] = int(value);
            }
        }
        window.add(read);
        now += 1000;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char* pngPath = argc > 1 ? argv[1] : nullptr;

    RecordingMessages messages;
    qint64 now = 1'800'000'000'000;
    TrendHistory history;
    TrendWindow window(history, messages, {}, [&now] { return now; });
    window.resize(1280, 720);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    auto* span = window.findChild<QComboBox*>(QStringLiteral("ComboSpan"));
    span->setCurrentIndex(span->count() - 1);  // 24 hours

    const qint64 residentBeforeKb = ProcStatusKb("VmRSS");
    QElapsedTimer fill;
    fill.start();
    FillDay(window, now);
    const double fillMs = double(fill.nsecsElapsed()) / 1e6;
    auto* view = window.findChild<QChartView*>(QStringLiteral("chartView"));

    std::vector<double> cutMs, paintMs;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer timer;
        timer.start();
        window.redraw();
        cutMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        view->viewport()->repaint();
        paintMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    size_t points = 0;
    for (const auto& curve : window.curves().curves()) {
        for (const auto& run : curve.runs)
            points += run.size();
    }
    std::printf("trend chart, 20 curves x %lld reads, plot %d px wide\n",
                (long long)window.history().size(), int(window.chart()->plotArea().width()));
    std::printf("  filling the history:        %8.1f ms (%.2f us a read)\n", fillMs,
                fillMs * 1000 / double(window.history().size()));
    std::printf("  redraw, cut to the width:   median %7.2f ms (%zu points kept)\n",
                MedianMs(cutMs), points);
    std::printf("  redraw, paint:              median %7.2f ms\n", MedianMs(paintMs));
    if (pngPath) window.grab().save(QString::fromLocal8Bit(pngPath));

    // Three more stations' days, until the ring holds all it can.
    for (std::uint8_t station = 2; window.history().size() < window.history().capacity(); ++station)
        FillDay(window, now, station);
    window.redraw();
    view->viewport()->repaint();
    const qint64 residentFullKb = ProcStatusKb("VmRSS");
    std::printf(
        "  full ring, %lld reads of %zu bytes: resident memory %.1f MB more than before "
        "the first read (the reads' storage %.1f MB)\n",
        (long long)window.history().size(), sizeof(TrendRead),
        double(residentFullKb - residentBeforeKb) * 1024 / 1e6,
        double(window.history().memoryBytes()) / 1e6);

    // The first station's day handed to the chart's own series uncut, drawn once.
    QChart* chart = window.chart();
    QElapsedTimer naive;
    naive.start();
    for (int point = 0; point < 20; ++point) {
        QList<QPointF> all;
        all.reserve(window.history().size());
        for (qsizetype i = 0; i < window.history().size(); ++i) {
            const TrendRead& read = window.history().at(i);
            if (read.station == 1 && read.has(point)) {
                all.append(QPointF(double(read.msecs), read.hundredths[size_t(point)] / 100.0));
            }
        }
        window.series(point)->replace(all);
    }
    const double replaceMs = double(naive.nsecsElapsed()) / 1e6;
    naive.restart();
    chart->update();
    view->viewport()->repaint();
    std::printf("  uncut, into the line series: %7.1f ms, first paint %.1f ms (for comparison)\n",
                replaceMs, double(naive.nsecsElapsed()) / 1e6);
    return 0;
}
