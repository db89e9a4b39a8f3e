// The exports on the largest record memory, 2849 records of 20 points as the simulator
// stores them: the parse and the text export in CPU milliseconds, and the workbook export
// side by side with LibreOffice writing the same table from CSV, as a ratio.
#include "ExportRuns.h"
#include "Frames.h"
#include "RecordParse.h"
#include "RecorderStation.h"
#include "RegisterMap.h"
#include "TextExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Figures {
    double cpuMs;
    double wallMs;
};

// The median of runs of fn, in CPU and wall milliseconds.
Figures Measure(int runs, const std::function<void()>& fn) {
    std::vector<double> cpu, wall;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        const double start = CpuMs();
        fn();
        cpu.push_back(CpuMs() - start);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(wall.begin(), wall.end());
    return {cpu[cpu.size() / 2], wall[wall.size() / 2]};
}

// The record text of a full memory, as the download writes it.
QString FullMemory(int* holding5B) {
    const QDateTime wall = QDateTime(QDate(2026, 12, 5), QTime(9, 30));
    RecorderStation station(21, 0, wall);
    station.preload(RegisterMap::kMaxRecords, wall);
    QString text;
    *holding5B = 0;
    const std::uint16_t* registers = station.mapping()->tab_input_registers;
    for (int n = 0; n < station.recordCount(); ++n) {
        QByteArray bytes;
        for (int r = 0; r < RegisterMap::kRecordRegisters; ++r) {
            const std::uint16_t v = registers[n * RegisterMap::kRecordRegisters + r];
            bytes.append(char(v >> 8)).append(char(v & 0xFF));
        }
        *holding5B += bytes.indexOf(char(0x5B), 1) > 0;
        text += ShowHex(bytes);
    }
    return text;
}

// The same table as the workbook, as CSV texts.
QByteArray TableCsv(const RecordParse& parse) {
    QByteArray csv = "传感器序列号\n日期";
    for (int c = 1; c <= 20; ++c)
        csv += ",\"" + QByteArray::number(c) + "#传感器\"";
    csv += '\n';
    for (const ParsedRecord& record : parse.records) {
        csv += '"' + record.date.toUtf8() + '"';
        for (qint64 value : record.hundredths)
            csv += ',' + QByteArray::number(value / 100.0);
        csv += '\n';
    }
    return csv;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 21;
    QTemporaryDir dir;
    int holding5B = 0;
    const QString text = FullMemory(&holding5B);
    const RecordParse parse = ParseRecordText(text, 0);
    int whole = 0;
    for (const ParsedRecord& record : parse.records)
        whole += record.complete;
    std::printf(
        "record memory: %d records, %lld characters, %d holding a value byte 5B, "
        "%d parsed whole\n",
        parse.ExportRecordCount, qlonglong(text.size()), holding5B, whole);

    const Figures parseOnly = Measure(runs, [&] { ParseRecordText(text, 0); });
    const Figures textFile = Measure(runs, [&] { TextExportFile(ParseRecordText(text, 0)); });
    const QString txt = dir.filePath(QStringLiteral("records.txt"));
    const Figures textExport =
        Measure(runs, [&] { RunTextExport(text, QStringLiteral("0"), txt); });
    std::printf("parse:                       %7.2f ms CPU (%7.2f ms wall)\n", parseOnly.cpuMs,
                parseOnly.wallMs);
    std::printf("parse + text file in memory: %7.2f ms CPU (%7.2f ms wall)\n", textFile.cpuMs,
                textFile.wallMs);
    std::printf("text export written whole:   %7.2f ms CPU (%7.2f ms wall)\n", textExport.cpuMs,
                textExport.wallMs);

    const QDateTime now = QDateTime(QDate(2026, 3, 5), QTime(9, 7));
    QString xls;
    const Figures workbook = Measure(
        runs, [&] { xls = RunWorkbookExport(text, QStringLiteral("0"), dir.path(), now).path; });
    std::printf("workbook export written whole: %7.2f ms CPU (%7.2f ms wall), %lld bytes\n",
                workbook.cpuMs, workbook.wallMs, qlonglong(QFileInfo(xls).size()));

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        std::printf("peer: LibreOffice (soffice) is not installed; no ratio\n");
        return 0;
    }
    const QString csv = dir.filePath(QStringLiteral("table.csv"));
    QFile file(csv);
    if (!file.open(QIODevice::WriteOnly) || file.write(TableCsv(parse)) < 0) return 1;
    file.close();
    QTemporaryDir profile;
    const QStringList arguments{
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
        QStringLiteral("--headless"),
        QStringLiteral("--infilter=CSV:44,34,76"),
        QStringLiteral("--convert-to"),
        QStringLiteral("xls"),
        QStringLiteral("--outdir"),
        dir.filePath(QStringLiteral("peer")),
        csv};
    // The first start builds the profile; it is not counted.
    QProcess::execute(soffice, arguments);
    const Figures peer = Measure(3, [&] { QProcess::execute(soffice, arguments); });
    const QString peerXls = dir.filePath(QStringLiteral("peer/table.xls"));
    std::printf("peer, LibreOffice CSV -> xls: %8.1f ms wall, %lld bytes\n", peer.wallMs,
                qlonglong(QFileInfo(peerXls).size()));
    std::printf("ratio (peer wall / ours wall): %.0f times faster\n",
                peer.wallMs / workbook.wallMs);
    return 0;
}
