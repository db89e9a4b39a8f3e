// How long the record chart takes with a full recorder memory: 2,849 records of 20 points.
// Timed, each the median of several runs: the parse of the record text (the exports' parse),
// of the same records as a text export, the window's open up to its first paint (the parse,
// the figures, the table and the chart painted at the window's size), a zoom (new figures and
// a repaint), and the picture recorder-cli draws.
#include "FileChooser.h"
#include "Frames.h"
#include "RecordChartWindow.h"
#include "RecordParse.h"
#include "RecordPicture.h"
#include "RecordingMessages.h"
#include "TextExport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRecords = 2849;
constexpr int kRuns = 9;

struct NoFiles : FileChooser {
    std::optional<QString> askSaveName(QWidget*, const FileQuestion&) override { return {}; }
    std::optional<QString> askOpenName(QWidget*, const FileQuestion&) override { return {}; }
};

std::uint8_t Bcd(int value) {
    return std::uint8_t((value / 10) * 16 + value % 10);
}

// A recorder's memory at one record every 10 minutes: slow waves around 25 degrees.
QString RecordText() {
    QString text;
    for (int i = 0; i < kRecords; ++i) {
        const int minutes = i * 10;
        QByteArray bytes;
        bytes.append(char(0x5B));
        bytes.append(char(Bcd(26)));
        bytes.append(char(Bcd(11)));
        bytes.append(char(Bcd(1 + minutes / (24 * 60))));
        bytes.append(char(Bcd(minutes / 60 % 24)));
        bytes.append(char(Bcd(minutes % 60)));
        for (int k = 0; k < 20; ++k) {
            const int value = int(2500 + 300 * std::sin(i / 50.0 + k) + 40 * std::sin(i / 3.0));
            bytes.append(char(value >> 8)).append(char(value & 0xFF));
        }
        text += ShowHex(bytes);
    }
    return text;
}

double MedianMs(const std::function<void()>& run) {
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RecordingMessages messages;
    NoFiles files;
    const QString text = RecordText();
    const QByteArray exported = TextExportFile(ParseRecordText(text, 0, kRecorder20));

    const double parse = MedianMs([&] { SeriesFromRecordText(text); });
    const double parseFile = MedianMs([&] { SeriesFromTextExport(exported); });

    const double open = MedianMs([&] {
        RecordChartWindow window(messages, files);
        window.show();
        window.showRecordText(text);
        // The chart painted once at its size in the window, as the screen gets it.
        window.findChild<QWidget*>(QStringLiteral("chartView"))->grab();
    });

    RecordChartWindow window(messages, files);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    window.showRecordText(text);
    QWidget* chart = window.findChild<QWidget*>(QStringLiteral("chartView"));
    const qint64 first = window.series().earliestMs();
    const qint64 last = window.series().latestMs();
    int step = 0;
    const double zoom = MedianMs([&] {
        // A different tenth of the memory each time, so nothing is reused.
        const qint64 from = first + (last - first) * (step++ % 9) / 10;
        window.zoomTo(from, from + (last - first) / 10);
        chart->grab();
    });
    const double whole = MedianMs([&] {
        window.zoomTo(first, last);
        chart->grab();
    });
    const RecordChartView view = RecordChartView::Whole(window.series(), QStringLiteral("bench"));
    const double picture =
        MedianMs([&] { RecordChartImage(window.series(), view, QSize(1200, 600)); });

    std::printf("record chart, %d records x 20 points, chart %dx%d, median of %d runs\n",
                kRecords, chart->width(), chart->height(), kRuns);
    std::printf("  parse of the record text (txtReceive):       %7.2f ms\n", parse);
    std::printf("  parse of the text export file:               %7.2f ms\n", parseFile);
    std::printf("  open and first paint of the window:          %7.2f ms\n", open);
    std::printf("  zoom to a tenth (figures, table, repaint):   %7.2f ms\n", zoom);
    std::printf("  zoom back to all records:                    %7.2f ms\n", whole);
    std::printf("  recorder-cli's picture, 1200x600:            %7.2f ms\n", picture);
    return 0;
}
