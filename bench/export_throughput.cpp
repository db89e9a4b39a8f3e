// The exports on the largest record memory, 2849 records of 20 points as the simulator
// stores them. First what each step costs inside one process; then process against process,
// run by run in turn within one call, each from its start to its exit: recorder-cli export
// turning the text export into the workbook, against the floor (a bare QtCore process that
// only writes as many bytes, with and without the sync to the disk that every whole-file
// write of the program makes), recorder-cli with the library of its other commands opened,
// and gnumeric's ssconvert and LibreOffice writing the same table from CSV, where installed
// (scripts/bench-export.sh installs them).
//   bench-export [rounds] [--folder DIR]   (DIR for the files, default a temporary folder)
#include "ExportRuns.h"
#include "Frames.h"
#include "ProcessRun.h"
#include "Record.h"
#include "RecordParse.h"
#include "RecorderStation.h"
#include "RegisterMap.h"
#include "TextExport.h"
#include "TextExportRead.h"
#include "WorkbookExport.h"
#include "WorksheetCsv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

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

// The median processor milliseconds of runs of fn.
double InProcessMs(int runs, const std::function<void()>& fn) {
    std::vector<double> cpu;
    for (int r = 0; r < runs; ++r) {
        const double start = CpuMs();
        fn();
        cpu.push_back(CpuMs() - start);
    }
    return Median(cpu);
}

// The records of a full memory as the download decodes them, and their record text as the
// download writes it.
QString FullMemory(std::vector<Record>& records) {
    const QDateTime wall = QDateTime(QDate(2026, 12, 5), QTime(9, 30));
    RecorderStation station(21, 0, wall);
    station.preload(RegisterMap::kMaxRecords, wall);
    QString text;
    const std::uint16_t* registers = station.mapping()->tab_input_registers;
    for (int n = 0; n < station.recordCount(); ++n) {
        QByteArray bytes;
        for (int r = 0; r < RegisterMap::kRecordRegisters; ++r) {
            const std::uint16_t v = registers[n * RegisterMap::kRecordRegisters + r];
            bytes.append(char(v >> 8)).append(char(v & 0xFF));
        }
        text += ShowHex(bytes);
        records.push_back(*Record::FromData(n + 1, bytes, 20));
    }
    return text;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// One whole process of the comparison and its figures over the rounds.
struct Contender {
    QString name;
    QString program;
    QStringList arguments;
    std::vector<ProcessCost> runs;
    bool failed = false;
};

void PrintFigures(const Contender& contender, const Contender& ours) {
    std::vector<double> wall, cpu, ratio;
    for (size_t r = 0; r < contender.runs.size(); ++r) {
        wall.push_back(contender.runs[r].wallMs);
        cpu.push_back(contender.runs[r].cpuMs);
        ratio.push_back(contender.runs[r].wallMs / ours.runs[r].wallMs);
    }
    const auto [low, high] = std::minmax_element(wall.begin(), wall.end());
    std::printf("  %-44s %8.2f ms wall (%7.2f to %7.2f), %8.2f ms cpu", qPrintable(contender.name),
                Median(wall), *low, *high, Median(cpu));
    if (&contender != &ours) std::printf(", %6.2f times ours", Median(ratio));
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rounds = 15;
    QString folderPath;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--folder") == 0 && i + 1 < argc)
            folderPath = QString::fromLocal8Bit(argv[++i]);
        else
            rounds = std::max(3, atoi(argv[i]));
    }
    QTemporaryDir temporary(folderPath.isEmpty()
                                ? QDir::tempPath() + QStringLiteral("/bench-export-XXXXXX")
                                : folderPath + QStringLiteral("/bench-export-XXXXXX"));
    if (!temporary.isValid()) {
        std::fprintf(stderr, "no folder for the files: %s\n", qPrintable(temporary.errorString()));
        return 1;
    }
    const QDir dir(temporary.path());

    std::vector<Record> records;
    const QString text = FullMemory(records);
    const RecordParse parse = ParseRecordText(text, 0, kRecorder20);
    const QByteArray txt = TextExportFile(parse);
    const Workbook book = RecordWorkbook(parse);
    const QByteArray xls = book.toXls();
    const QByteArray csv = WorksheetCsv(book.sheet());
    const TextExportContent read = ReadTextExport(txt, kFewestExportValues, kRecorder20);
    RecordWorkbookWriter readBack(kRecorder20.points);
    for (const TextExportLine& line : read.records)
        readBack.add(line.record);
    std::printf(
        "record memory: %d records, %lld characters of record text; text export %lld bytes, "
        "workbook %lld bytes, CSV %lld bytes\n",
        parse.ExportRecordCount, qlonglong(text.size()), qlonglong(txt.size()),
        qlonglong(xls.size()), qlonglong(csv.size()));
    std::printf("the text export read back gives the window's workbook byte for byte: %s\n",
                readBack.book().toXls() == xls ? "yes" : "NO");

    const int runs = 21;
    std::printf("in one process, median of %d, processor time:\n", runs);
    const auto figure = [&](const char* name, const std::function<void()>& fn) {
        std::printf("  %-44s %7.2f ms\n", name, InProcessMs(runs, fn));
    };
    const QString txtPath = dir.filePath(QStringLiteral("records.txt"));
    figure("parse of the record text", [&] { ParseRecordText(text, 0, kRecorder20); });
    figure("the same from the downloaded records", [&] {
        ParseRecordSource({text, &records}, 0, kRecorder20);
    });
    figure("text export written whole",
           [&] { RunTextExport(text, kRecorder20, QStringLiteral("0"), txtPath); });
    figure("text export read back", [&] { ReadTextExport(txt, kFewestExportValues, kRecorder20); });
    figure("workbook's cells from the records", [&] {
        RecordWorkbookWriter writer(kRecorder20.points);
        for (const TextExportLine& line : read.records)
            writer.add(line.record);
    });
    figure("workbook's bytes from its cells", [&] { book.toXls(); });
    figure("CSV from the cells", [&] { WorksheetCsv(book.sheet()); });

    const QString csvPath = dir.filePath(QStringLiteral("table.csv"));
    if (!WriteFile(txtPath, txt) || !WriteFile(csvPath, csv)) {
        std::fprintf(stderr, "cannot write the inputs into %s\n", qPrintable(dir.path()));
        return 1;
    }
    const QString binFolder = QCoreApplication::applicationDirPath();
    std::vector<Contender> contenders;
    const auto add = [&](const QString& name, const QString& program,
                         const QStringList& arguments) {
        Contender contender;
        contender.name = name;
        contender.program = program;
        contender.arguments = arguments;
        contenders.push_back(contender);
    };
    add(QStringLiteral("recorder-cli export --xls"), QStringLiteral(RECORDER_CLI_PATH),
        {QStringLiteral("export"), txtPath, QStringLiteral("--xls"),
         dir.filePath(QStringLiteral("ours.xls"))});
    add(QStringLiteral("floor: QtCore process writing the bytes"),
        QDir(binFolder).filePath(QStringLiteral("bench-export-floor")),
        {dir.filePath(QStringLiteral("floor.xls")), QString::number(xls.size())});
    add(QStringLiteral("floor without the sync to the disk"),
        QDir(binFolder).filePath(QStringLiteral("bench-export-floor")),
        {dir.filePath(QStringLiteral("floor-unsynced.xls")), QString::number(xls.size()),
         QStringLiteral("--no-sync")});
    add(QStringLiteral("recorder-cli export --csv"), QStringLiteral(RECORDER_CLI_PATH),
        {QStringLiteral("export"), txtPath, QStringLiteral("--csv"),
         dir.filePath(QStringLiteral("ours.csv"))});
    // Its help, which comes from the library of the other commands: the start the export
    // is spared.
    add(QStringLiteral("recorder-cli help export (commands' library)"),
        QStringLiteral(RECORDER_CLI_PATH), {QStringLiteral("help"), QStringLiteral("export")});
    const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    if (!ssconvert.isEmpty()) {
        add(QStringLiteral("gnumeric ssconvert CSV -> xls"), ssconvert,
            {QStringLiteral("--import-encoding=UTF-8"),
             QStringLiteral("--export-type=Gnumeric_Excel:excel_biff8"), csvPath,
             dir.filePath(QStringLiteral("gnumeric.xls"))});
    }
    QTemporaryDir profile;
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!soffice.isEmpty()) {
        add(QStringLiteral("LibreOffice CSV -> xls"), soffice,
            {QStringLiteral("-env:UserInstallation=") +
                 QUrl::fromLocalFile(profile.path()).toString(),
             QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:44,34,76"),
             QStringLiteral("--convert-to"), QStringLiteral("xls"), QStringLiteral("--outdir"),
             dir.filePath(QStringLiteral("office")), csvPath});
    }

    // One run each first, not counted: LibreOffice makes its profile then, and every program
    // finds its libraries in the page cache.
    for (Contender& contender : contenders) {
        if (!RunProcess(contender.program, contender.arguments).ok) {
            std::printf("%s failed; left out\n", qPrintable(contender.name));
            contender.failed = true;
        }
    }
    if (contenders.front().failed) return 2;
    std::erase_if(contenders, [](const Contender& contender) { return contender.failed; });
    for (int round = 0; round < rounds; ++round) {
        for (Contender& contender : contenders) {
            const ProcessCost cost = RunProcess(contender.program, contender.arguments);
            if (!cost.ok) {
                std::printf("%s failed in round %d; no figures\n", qPrintable(contender.name),
                            round + 1);
                return 2;
            }
            contender.runs.push_back(cost);
        }
    }
    std::printf(
        "process against process, %d rounds in turn, in %s; medians, and the peer's wall "
        "time over ours in the same round:\n",
        rounds, qPrintable(dir.path()));
    for (const Contender& contender : contenders)
        PrintFigures(contender, contenders.front());
    if (ssconvert.isEmpty() && soffice.isEmpty()) {
        std::printf(
            "peers: neither ssconvert (gnumeric) nor soffice (LibreOffice) is installed; "
            "scripts/bench-export.sh installs them\n");
    }
    return 0;
}
