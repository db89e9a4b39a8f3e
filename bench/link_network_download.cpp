// recorder-cli download --fast of the same records over the pseudo-terminal, RTU over TCP and
// a Modbus TCP gateway, the simulator taking the line's time at 19200 bit/s on each: the time
// per record against the line's limit (request and reply at 10 bits a byte, and the turnaround).
//   bench-network-download [records]
#include "ChildCpu.h"
#include "CliFolder.h"
#include "SimulatorProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRate = 19200;
constexpr int kTurnaroundMs = 3;
// 15 04 .. 00 17: a record read of 23 registers, 8 bytes out; 3 + 46 + 2 bytes back.
constexpr int kRecordBytes = 8 + 51;

bool Run(const QTemporaryDir& folder, const char* form, const QString& port, int records,
         double limitMs) {
    QProcess cli;
    cli.setWorkingDirectory(folder.path());
    const double cpuBefore = ChildCpuMs();
    QElapsedTimer wall;
    wall.start();
    cli.start(folder.filePath(QStringLiteral("recorder-cli")),
              {"download", "--fast", "--port", port, "--txt", "out.txt"});
    if (!cli.waitForFinished(600000) || cli.exitCode() != 0) {
        std::fprintf(stderr, "recorder-cli over %s failed: %s\n", form,
                     cli.readAllStandardError().constData());
        return false;
    }
    const double perRecord = double(wall.nsecsElapsed()) / 1e6 / (records + 1);
    std::printf("%-22s %6.1f ms per record, %5.2f x the line's limit, cpu %6.1f ms in all\n", form,
                perRecord, perRecord / limitMs, ChildCpuMs() - cpuBefore);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    QTemporaryDir folder;
    if (records < 1 || !InstallCli(folder.path())) return 1;
    SimulatorProcess sim;
    const QString link = folder.filePath(QStringLiteral("recorder.pty"));
    if (!sim.start(link, {"--station", "21", "--records", QString::number(records), "--tcp", "0",
                          "--mbtcp", "0", "--line-time", "--turnaround",
                          QString::number(kTurnaroundMs), "--line-rate", QString::number(kRate)})) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.why()));
        return 1;
    }
    if (!WriteFileBytes(folder.filePath(QStringLiteral("comm.set")), "4,19200\r\n") ||
        !WriteFileBytes(folder.filePath(QStringLiteral("ModSet.set")), "1,21,20,1\r\n")) {
        return 1;
    }
    const double limitMs = kRecordBytes * 10.0 * 1000.0 / kRate + kTurnaroundMs;
    std::printf("%d records at %d bit/s; the line's limit is %.1f ms per record\n", records, kRate,
                limitMs);
    const bool ok =
        Run(folder, "pseudo-terminal", link, records, limitMs) &&
        Run(folder, "RTU over TCP", sim.served(QStringLiteral("tcp")), records, limitMs) &&
        Run(folder, "Modbus TCP gateway", sim.served(QStringLiteral("mbtcp")), records, limitMs);
    sim.stop();
    return ok ? 0 : 1;
}
