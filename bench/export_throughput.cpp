// The exports on the largest record memory, 2849 records of 20 points as the simulator
// stores them: the parse and the text export in CPU milliseconds, then process against
// process: a small exporter (this program again, --write-workbook) that reads the record text
// and writes the workbook, against gnumeric's ssconvert and LibreOffice writing the same table
// from CSV with every field quoted, where they are installed.
//   bench-export [runs]
//   bench-export --write-workbook RECORD-TEXT-FILE FOLDER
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
#include <cstring>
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

// The same table as the workbook as CSV, every field quoted so that no reader takes a date or
// a caption for something else.
QByteArray TableCsv(const RecordParse& parse) {
    const auto quoted = [](const QByteArray& field) { return '"' + field + '"'; };
    QByteArray csv = quoted("传感器序列号") + "\n" + quoted("日期");
    for (int c = 1; c <= 20; ++c)
        csv += ',' + quoted(QByteArray::number(c) + "#传感器");
    csv += '\n';
    for (const ParsedRecord& record : parse.records) {
        csv += quoted(record.date.toUtf8());
        for (qint64 value : record.hundredths)
            csv += ',' + quoted(QByteArray::number(value / 100.0));
        csv += '\n';
    }
    return csv;
}

// The small exporter: the record text of a file into a workbook in the folder.
int WriteWorkbook(const QString& textPath, const QString& folder) {
    QFile file(textPath);
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QString text = QString::fromUtf8(file.readAll());
    const QDateTime now = QDateTime(QDate(2026, 3, 5), QTime(9, 7));
    return RunWorkbookExport(text, QStringLiteral("0"), folder, now).path.isEmpty() ? 1 : 0;
}

// The median wall time of runs of a whole process, or a negative number when one failed.
double ProcessMs(int runs, const QString& program, const QStringList& arguments,
                 const std::function<void()>& before = {}) {
    bool failed = false;
    const Figures figures = Measure(runs, [&] {
        if (before) before();
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, arguments);
        failed |= !process.waitForFinished(300000) ||
                  process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0;
    });
    return failed ? -1 : figures.wallMs;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--write-workbook") == 0)
        return WriteWorkbook(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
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

    // Process against process, each from its own file of the same table.
    const QString recordText = dir.filePath(QStringLiteral("records.hex"));
    const QString csv = dir.filePath(QStringLiteral("table.csv"));
    QFile textOut(recordText);
    QFile csvOut(csv);
    if (!textOut.open(QIODevice::WriteOnly) || textOut.write(text.toUtf8()) < 0 ||
        !csvOut.open(QIODevice::WriteOnly) || csvOut.write(TableCsv(parse)) < 0) {
        return 1;
    }
    textOut.close();
    csvOut.close();
    const QString ours = dir.filePath(QStringLiteral("ours"));
    QDir().mkpath(ours);
    const double oursMs = ProcessMs(std::min(runs, 7), QCoreApplication::applicationFilePath(),
                                    {QStringLiteral("--write-workbook"), recordText, ours}, [&] {
                                        // A taken name would get a suffix; each run writes into an
                                        // empty folder.
                                        QDir(ours).removeRecursively();
                                        QDir().mkpath(ours);
                                    });
    if (oursMs < 0) {
        std::printf("our exporter failed; no figures\n");
        return 2;
    }
    std::printf("process, our exporter, record text -> xls:  %8.1f ms wall (start to exit)\n",
                oursMs);

    bool anyPeer = false;
    const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    if (!ssconvert.isEmpty()) {
        anyPeer = true;
        const QString out = dir.filePath(QStringLiteral("gnumeric.xls"));
        const double ms =
            ProcessMs(3, ssconvert,
                      {QStringLiteral("--import-encoding=UTF-8"),
                       QStringLiteral("--export-type=Gnumeric_Excel:excel_biff8"), csv, out},
                      [&] { QFile::remove(out); });
        if (ms < 0) {
            std::printf("peer, gnumeric ssconvert: failed; no figure\n");
        } else {
            std::printf(
                "process, gnumeric ssconvert CSV -> xls:    %8.1f ms wall, %.1f times ours\n", ms,
                ms / oursMs);
        }
    }
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!soffice.isEmpty()) {
        anyPeer = true;
        QTemporaryDir profile;
        const QStringList arguments{QStringLiteral("-env:UserInstallation=") +
                                        QUrl::fromLocalFile(profile.path()).toString(),
                                    QStringLiteral("--headless"),
                                    QStringLiteral("--infilter=CSV:44,34,76"),
                                    QStringLiteral("--convert-to"),
                                    QStringLiteral("xls"),
                                    QStringLiteral("--outdir"),
                                    dir.filePath(QStringLiteral("peer")),
                                    csv};
        // The first start builds the profile; it is not counted.
        QProcess::execute(soffice, arguments);
        const double ms = ProcessMs(3, soffice, arguments);
        if (ms < 0) {
            std::printf("peer, LibreOffice: failed; no figure\n");
        } else {
            std::printf(
                "process, LibreOffice CSV -> xls:           %8.1f ms wall, %.1f times ours\n", ms,
                ms / oursMs);
        }
    }
    if (!anyPeer)
        std::printf(
            "peers: neither ssconvert (gnumeric) nor soffice (LibreOffice) is installed; no "
            "ratio\n");
    return 0;
}
