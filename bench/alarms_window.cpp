// What the alarms cost the window on every live read: the evaluation of the limits of all 20
// points, the colours and tips of the value boxes and (when alarms come and go) the alarm log,
// against what the page already does with the read (its 20 box texts). Processor time of the
// window's thread a read, and the wall time of a read whose events the log writes and syncs.
// Beside it, the record chart's spans outside the limits over a long series of records.
#include "AlarmPanel.h"
#include "LimitsFile.h"
#include "LiveValues.h"
#include "LiveValuesHub.h"
#include "RecordDecode.h"
#include "RecordOutside.h"
#include "RecordSeries.h"
#include "RecordingMessages.h"
#include "ValueDecoder.h"
#include "ValueGroup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kStation = 21;

double ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

AlarmLimits Limits(bool flapping) {
    AlarmLimits limits;
    limits.stations[kStation].commsAfter = 3;
    for (auto& point : limits.stations[kStation].points)
        point = flapping ? PointLimits{.low = 1000, .high = 3000, .delay = 1}
                         : PointLimits{.low = 1000, .high = 3000, .hysteresis = 50, .delay = 3};
    return limits;
}

// Read k: 20 points around 25.00, a few swinging past 30.00 now and then; flapping, every
// point 31.00 and 25.00 by turns, so that each read raises or clears 20 alarms.
LiveValues Read(int k, bool flapping) {
    LiveValues values;
    values.station = kStation;
    values.time = QDateTime(QDate(2026, 3, 14), QTime(8, 0)).addSecs(k);
    values.asked = values.points;
    values.came.set();
    for (int p = 0; p < values.points; ++p) {
        const double swing = p % 10 == 3 ? 700.0 : 300.0;
        values.hundredths[size_t(p)] =
            flapping ? (k % 2 ? 3100 : 2500)
                     : 2500 + qint32(std::lround(swing * std::sin(0.2 * k + p)));
    }
    return values;
}

struct Figures {
    double cpuNs = 0;
    double wallNs = 0;
};

// reads published on the hub that the page's boxes hear; with limits, the alarms too. The
// events the log takes are written at the next turn of the event loop, as in the window.
Figures Run(int reads, std::optional<bool> flapping) {
    QTemporaryDir folder;
    if (flapping) LimitsFile::Save(LimitsFile::PathIn(folder.path()), Limits(*flapping));
    LiveValuesHub hub;
    ValueGroup boxes;
    hub.subscribe([&](const LiveValues& values) {
        for (int p = 0; p < values.points; ++p)
            boxes.showValue(p, FormatValue(values.hundredths[size_t(p)]));
    });
    RecordingMessages messages;
    std::unique_ptr<AlarmPanel> alarms;
    if (flapping) {
        alarms = std::make_unique<AlarmPanel>(
            AlarmPanelParts{folder.path(), hub, boxes, messages, [&] { return folder.path(); },
                            [] { return QStringLiteral("operator"); },
                            [] { return QString::number(kStation); }},
            nullptr);
    }
    std::vector<LiveValues> values;
    for (int k = 0; k < 64; ++k)
        values.push_back(Read(k, flapping.value_or(false)));
    QElapsedTimer wall;
    wall.start();
    const double start = ThreadCpuNs();
    for (int k = 0; k < reads; ++k) {
        hub.publish(values[size_t(k % 64)]);
        QCoreApplication::processEvents();
    }
    return {(ThreadCpuNs() - start) / reads, double(wall.nsecsElapsed()) / reads};
}

double SpansMs(int records) {
    RecordSeries series;
    const qint64 start =
        QDateTime(QDate(2026, 3, 14), QTime(8, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    for (int k = 0; k < records; ++k) {
        ChartRecord record;
        record.number = k + 1;
        record.msecs = start + qint64(k) * 60'000;
        const LiveValues values = Read(k, false);
        std::copy_n(values.hundredths.begin(), record.hundredths.size(), record.hundredths.begin());
        series.records.push_back(record);
    }
    const AlarmLimits limits = Limits(false);
    const double before = ThreadCpuNs();
    const size_t spans = OutsideSpans(series, kStation, limits).size();
    const double ms = (ThreadCpuNs() - before) / 1e6;
    std::printf("record chart: %d records, %zu spans outside\n", records, spans);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int reads = argc > 1 ? std::atoi(argv[1]) : 5000;
    Run(reads / 10, false);  // warm-up
    const Figures page = Run(reads, std::nullopt);
    const Figures quiet = Run(reads, false);
    const Figures flapping = Run(reads / 10, true);
    std::printf("%d live reads of 20 points\n", reads);
    std::printf("%-46s %8.1f us processor, %8.1f us wall a read\n", "the page's boxes alone",
                page.cpuNs / 1e3, page.wallNs / 1e3);
    std::printf("%-46s %8.1f us processor, %8.1f us wall a read\n",
                "with the alarms, values mostly inside", quiet.cpuNs / 1e3, quiet.wallNs / 1e3);
    std::printf("%-46s %8.1f us processor, %8.1f us wall a read\n",
                "with the alarms, 20 raised or cleared a read", flapping.cpuNs / 1e3,
                flapping.wallNs / 1e3);
    std::printf("%-46s %8.1f ms processor\n", "spans outside of 43200 records (a month)",
                SpansMs(43200));
    return 0;
}
