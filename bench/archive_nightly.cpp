// The nightly job against the full download, as users meet them: recorder-cli as a whole
// process against the simulator at the line's own time (19200 bit/s), at the fixed waits and
// with --fast. The recorder holds a full memory (2849 records) of which the archive lacks the
// last 60: "download --new --recorder kiln" reads those, "download --txt" reads them all.
//   bench-archive-nightly [new records] [--fast-only]
#include "CliFolder.h"
#include "ProcessRun.h"
#include "SimulatorProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kFullMemory = 2849;

void Write(const QString& path, const QByteArray& bytes) {
    if (!WriteFileBytes(path, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

ProcessCost Cli(const QTemporaryDir& folder, const QStringList& arguments) {
    const ProcessCost cost = RunProcess(folder.filePath(QStringLiteral("recorder-cli")),
                                        arguments + QStringList{"--folder", folder.path()});
    if (!cost.ok) {
        std::fprintf(stderr, "recorder-cli %s failed\n", qPrintable(arguments.join(' ')));
        std::exit(1);
    }
    return cost;
}

void Measure(const QTemporaryDir& folder, int fresh, bool fast) {
    const QStringList mode = fast ? QStringList{"--fast"} : QStringList{};
    const char* name = fast ? "--fast" : "fixed waits";
    SimulatorProcess sim;
    const QString link = folder.filePath(QStringLiteral("recorder.pty"));
    if (!sim.start(link, {"--station", "21", "--records", QString::number(kFullMemory - fresh),
                          "--line-time"}) ||
        !sim.command(QStringLiteral("set 116 0"))) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.why()));
        std::exit(1);
    }
    for (const QString& file : QDir(folder.path()).entryList({"archive.sqlite*"}))
        QFile::remove(folder.filePath(file));
    // The nights before: the archive holds every record but the last ones.
    Cli(folder, {"download", "--new", "--recorder", "kiln", "--fast"});
    for (int i = 0; i < fresh; ++i)
        sim.command(QStringLiteral("record"));
    const ProcessCost nightly =
        Cli(folder, QStringList{"download", "--new", "--recorder", "kiln"} + mode);
    std::printf("%-11s nightly download --new of %d records: %8.0f ms, cpu %6.0f ms\n", name, fresh,
                nightly.wallMs, nightly.cpuMs);
    std::fflush(stdout);
    const ProcessCost full =
        Cli(folder,
            QStringList{"download", "--txt", folder.filePath(QStringLiteral("all.txt"))} + mode);
    std::printf("%-11s full download of %d records:      %8.0f ms, cpu %6.0f ms\n", name,
                kFullMemory, full.wallMs, full.cpuMs);
    std::printf("%-11s nightly / full: %.2f %%\n", name, 100.0 * nightly.wallMs / full.wallMs);
    std::fflush(stdout);
    sim.stop();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    const int fresh = args.size() > 1 && args[1].toInt() > 0 ? args[1].toInt() : 60;
    QTemporaryDir folder;
    if (!InstallCli(folder.path())) return 1;
    Write(folder.filePath(QStringLiteral("comm.set")), "4,19200\r\n");
    Write(folder.filePath(QStringLiteral("ModSet.set")), "1,21,20,1\r\n");
    Write(folder.filePath(QStringLiteral("ports.set")),
          QStringLiteral("4,\"%1\"\r\n")
              .arg(folder.filePath(QStringLiteral("recorder.pty")))
              .toUtf8());
    Measure(folder, fresh, true);
    if (!args.contains(QStringLiteral("--fast-only"))) Measure(folder, fresh, false);
    return 0;
}
