// A read-all of 100 records against the simulator at the fixed waits: the real engine on the
// real serial stack over a pseudo-terminal, driven as the command line drives it, without
// widgets. Prints the time per record beyond its 300 ms wait (with "silent" after the count,
// also the time a record costs when the recorder answers nothing). Then the cost of the record
// text itself: 2849 pieces appended to the record page's box, as the window does.
#include "Frames.h"
#include "RecordDownload.h"
#include "RecordPage.h"
#include "SimulatedLine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Timed : DownloadObserver {
    QElapsedTimer clock;
    std::vector<double> startedMs;
    std::vector<Record> records;
    void reading(int, int) override { startedMs.push_back(double(clock.nsecsElapsed()) / 1e6); }
    void recordRead(const Record& record) override { records.push_back(record); }
};

void TimeRecordText() {
    RecordPage page;
    page.resize(1000, 420);
    page.show();
    QByteArray record(46, '\0');
    record[0] = char(0x5B);
    const QString piece = ShowHex(record);
    std::vector<double> ms;
    QElapsedTimer total;
    total.start();
    for (int n = 0; n < 2849; ++n) {
        QElapsedTimer one;
        one.start();
        page.appendPiece(piece);
        QCoreApplication::processEvents();
        ms.push_back(double(one.nsecsElapsed()) / 1e6);
    }
    const double all = double(total.nsecsElapsed()) / 1e6;
    std::sort(ms.begin(), ms.end());
    std::printf(
        "record text, 2849 pieces appended to txtReceive (%lld characters): %.1f ms in all, "
        "per piece median %.3f ms, max %.3f ms\n",
        static_cast<long long>(page.recordText().size()), all, ms[ms.size() / 2], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100;

    SimulatedLine line;
    QString why;
    QStringList arguments = SimulatedLine::Stations({2});
    arguments << QStringLiteral("--records") << QString::number(records);
    if (!line.start(arguments, &why) || !line.sim.command(QStringLiteral("set 116 0"))) {
        std::fprintf(stderr, "%s\n", qPrintable(why.isEmpty() ? line.sim.why() : why));
        return 1;
    }
    RecordDownload download(line.engine);
    Timed observer;
    observer.clock.start();
    const DownloadReport report = download.readAll(RecordSource{2, 20}, records, observer);
    const double allMs = double(observer.clock.nsecsElapsed()) / 1e6;
    if (argc > 2 && qstrcmp(argv[2], "silent") == 0) {
        // The same read-all against a recorder that answers nothing: three tries a record.
        if (!line.sim.command(QStringLiteral("silent"))) return 1;
        const int silentRecords = std::min(records, 10);
        Timed silent;
        silent.clock.start();
        const DownloadReport none = download.readAll(RecordSource{2, 20}, silentRecords, silent);
        const double silentMs = double(silent.clock.nsecsElapsed()) / 1e6;
        std::printf(
            "read-all of %d records from a silent recorder: %.2f s, %.0f ms a record, "
            "%d missing\n",
            silentRecords, silentMs / 1000.0, silentMs / silentRecords, int(none.missing.size()));
    }

    std::vector<double> perRecord;
    for (size_t i = 1; i < observer.startedMs.size(); ++i) {
        perRecord.push_back(observer.startedMs[i] - observer.startedMs[i - 1] - 300.0);
    }
    perRecord.push_back(allMs - observer.startedMs.back() - 300.0);
    std::sort(perRecord.begin(), perRecord.end());
    const auto at = [&](double q) { return perRecord[size_t(q * double(perRecord.size() - 1))]; };
    std::printf("read-all of %d records at the fixed 300 ms wait: %.2f s, %d whole, %d retries\n",
                records, allMs / 1000.0, report.read, report.retries);
    std::printf(
        "per record beyond its 300 ms: mean %.3f ms, median %.3f ms, p90 %.3f ms, "
        "max %.3f ms\n",
        allMs / records - 300.0, at(0.5), at(0.9), perRecord.back());
    TimeRecordText();
    return report.read == records ? 0 : 2;
}
