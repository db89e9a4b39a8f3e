// recorder-cli download of 100 records from the simulator over a pseudo-terminal, as a
// scheduled job runs it: wall time per record and the processor time of the whole run, at
// the fixed waits and with --fast. The simulator does not take the line's time, so --fast
// shows the program's own cost per record rather than the line's.
#include "ChildCpu.h"
#include "CliFolder.h"
#include "SimulatorProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRecords = 100;

void Write(const QString& path, const QByteArray& bytes) {
    if (!WriteFileBytes(path, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

bool Run(const QTemporaryDir& folder, const QStringList& more) {
    QProcess cli;
    cli.setWorkingDirectory(folder.path());
    const double cpuBefore = ChildCpuMs();
    QElapsedTimer wall;
    wall.start();
    cli.start(folder.filePath(QStringLiteral("recorder-cli")),
              QStringList{"download", "--txt", "out.txt", "--xls", "out.xls"} + more);
    if (!cli.waitForFinished(600000) || cli.exitCode() != 0) {
        std::fprintf(stderr, "recorder-cli failed: %s\n", cli.readAllStandardError().constData());
        return false;
    }
    const double ms = double(wall.nsecsElapsed()) / 1e6;
    std::printf("download %-7s %d records: %8.1f ms in all, %6.1f ms per record, cpu %6.1f ms\n",
                more.isEmpty() ? "(fixed)" : qPrintable(more.join(' ')), kRecords, ms,
                ms / (kRecords + 1), ChildCpuMs() - cpuBefore);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    if (!InstallCli(folder.path())) return 1;
    SimulatorProcess sim;
    const QString link = folder.filePath(QStringLiteral("recorder.pty"));
    if (!sim.start(link, {"--station", "21", "--records", QString::number(kRecords)})) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.why()));
        return 1;
    }
    Write(folder.filePath(QStringLiteral("comm.set")), "4,19200\r\n");
    Write(folder.filePath(QStringLiteral("ModSet.set")), "1,21,20,1\r\n");
    Write(folder.filePath(QStringLiteral("ports.set")),
          QStringLiteral("4,\"%1\"\r\n").arg(link).toUtf8());
    // The Read Count and the records are one request each: kRecords + 1 requests.
    const bool ok = Run(folder, {}) && Run(folder, {"--fast"}) && Run(folder, {"--fast"});
    sim.stop();
    return ok ? 0 : 1;
}
