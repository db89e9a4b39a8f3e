// Start figures of recorder-companion beside a bare Qt Widgets window, measured in one run
// on one X display, the two programs taking turns:
//   - time from starting the process until its first window is mapped (for the program:
//     the login window);
//   - resident memory once the main window is open (the program logged in, its port open
//     on the simulator) or, for the bare program, once its window is up; each read after
//     the same settling time.
// Without a display it starts itself again under xvfb-run.
//   bench-start-figures [runs]     (default 7)
#include "PasswordHash.h"
#include "SimulatorProcess.h"
#include "XWindowWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSettleMs = 1000;
constexpr int kWindowTimeoutMs = 20000;

struct Sample {
    double firstWindowMs = 0;
    double mainWindowMs = 0;  // the program only
    double residentMiB = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double ResidentMiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

void Wait(int ms) {
    QThread::msleep(static_cast<unsigned long>(ms));
}

void Stop(QProcess& process) {
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

/// A program folder like an installation's after the first start: the settings files, the
/// port mapped to the simulator, admin with a hashed password, that login remembered.
bool PrepareFolder(const QString& folder, const QString& link, QString* why) {
    const QString program = QDir(folder).filePath(QStringLiteral("recorder-companion"));
    const std::optional<QString> hash = PasswordHash::Hash(QStringLiteral("bench-pw"));
    // The remembered password in its older clear form, so nothing is read from or made in
    // the user's own key folder.
    const bool ok =
        QFile::copy(QStringLiteral(RECORDER_COMPANION_PATH), program) &&
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
        hash && WriteFile(QDir(folder).filePath(QStringLiteral("comm.set")), "4,19200\r\n") &&
        WriteFile(QDir(folder).filePath(QStringLiteral("ModSet.set")), "1,21,20,1\r\n") &&
        WriteFile(QDir(folder).filePath(QStringLiteral("ports.set")),
                  "4,\"" + link.toUtf8() + "\"\r\n") &&
        WriteFile(QDir(folder).filePath(QStringLiteral("login.set")),
                  "\"admin\",\"" + hash->toLatin1() + "\"\r\n") &&
        WriteFile(QDir(folder).filePath(QStringLiteral("startlogin.set")),
                  "\"admin\",\"bench-pw\"\r\n");
    if (!ok && why) *why = QStringLiteral("cannot prepare the program folder %1").arg(folder);
    return ok;
}

std::optional<Sample> RunProgram(XWindowWatch& x, const QString& folder, QString* why) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(QDir(folder).filePath(QStringLiteral("recorder-companion")), {});
    Sample sample;
    const std::optional<XWindowWatch::Mapped> login = x.nextMapped(kWindowTimeoutMs);
    if (!login || login->title != QLatin1String("Login")) {
        *why = login ? QStringLiteral("the first window was \"%1\", not the login window")
                           .arg(login->title)
                     : QStringLiteral("no login window appeared");
        Stop(process);
        return std::nullopt;
    }
    sample.firstWindowMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;

    // The boxes hold the remembered login. Return in the name box moves on to the password
    // box, Return there logs in; with no control focused, Return on the window logs in.
    std::optional<XWindowWatch::Mapped> main;
    for (int press = 0; press < 3 && !main; ++press) {
        x.pressReturn(login->window);
        main = x.nextMapped(press < 2 ? 1500 : kWindowTimeoutMs);
    }
    if (!main || main->title == QLatin1String("Login")) {
        *why = main ? QStringLiteral("after the login a window \"%1\" came up").arg(main->title)
                    : QStringLiteral("the main window did not come up");
        Stop(process);
        return std::nullopt;
    }
    sample.mainWindowMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    Wait(kSettleMs);
    // A message box of the start-up (a port that did not open) would be a window of its own.
    if (const auto extra = x.nextMapped(0)) {
        *why = QStringLiteral("the start-up showed \"%1\"").arg(extra->title);
        Stop(process);
        return std::nullopt;
    }
    sample.residentMiB = ResidentMiB(process.processId());
    Stop(process);
    return sample;
}

std::optional<Sample> RunBare(XWindowWatch& x, QString* why) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(BARE_WINDOW_PATH), {});
    if (!x.nextMapped(kWindowTimeoutMs)) {
        *why = QStringLiteral("the bare window did not appear");
        Stop(process);
        return std::nullopt;
    }
    Sample sample;
    sample.firstWindowMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    Wait(kSettleMs);
    sample.residentMiB = ResidentMiB(process.processId());
    Stop(process);
    return sample;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsSet("BENCH_UNDER_XVFB")) {
        // One private virtual display for both programs.
        setenv("BENCH_UNDER_XVFB", "1", 1);
        std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                const_cast<char*>("-s"),
                                const_cast<char*>("-screen 0 1280x1024x24")};
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
        std::perror("xvfb-run");
        return 1;
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    qputenv("QT_QPA_PLATFORM", "xcb");

    XWindowWatch x;
    if (!x.connected()) {
        std::fprintf(stderr, "cannot connect to the X display %s\n",
                     qgetenv("DISPLAY").constData());
        return 1;
    }
    QTemporaryDir work;
    SimulatorProcess simulator;
    const QString link = work.filePath(QStringLiteral("recorder.pty"));
    if (!simulator.start(link, {QStringLiteral("--station"), QStringLiteral("21")})) {
        std::fprintf(stderr, "%s\n", qPrintable(simulator.why()));
        return 1;
    }
    QString why;
    if (!PrepareFolder(work.path(), link, &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }

    std::vector<Sample> program, bare;
    // Once each to warm the file cache, not counted; then in turns.
    for (int run = -1; run < runs; ++run) {
        const std::optional<Sample> p = RunProgram(x, work.path(), &why);
        if (!p) {
            std::fprintf(stderr, "recorder-companion: %s\n", qPrintable(why));
            return 1;
        }
        const std::optional<Sample> b = RunBare(x, &why);
        if (!b) {
            std::fprintf(stderr, "bare window: %s\n", qPrintable(why));
            return 1;
        }
        if (run < 0) continue;
        program.push_back(*p);
        bare.push_back(*b);
    }

    const auto column = [](const std::vector<Sample>& samples, double Sample::*field) {
        std::vector<double> values;
        for (const Sample& s : samples)
            values.push_back(s.*field);
        return values;
    };
    const double programStart = Median(column(program, &Sample::firstWindowMs));
    const double bareStart = Median(column(bare, &Sample::firstWindowMs));
    const double programMemory = Median(column(program, &Sample::residentMiB));
    const double bareMemory = Median(column(bare, &Sample::residentMiB));
    const double programMain = Median(column(program, &Sample::mainWindowMs));

    std::printf("Start figures: medians of %d runs each, in turns, on X display %s\n", runs,
                qgetenv("DISPLAY").constData());
    std::printf("  %-44s %18s %16s %7s\n", "", "recorder-companion", "bare Qt window", "ratio");
    std::printf("  %-44s %15.1f ms %13.1f ms %7.2f\n", "start to first window (login window)",
                programStart, bareStart, programStart / bareStart);
    std::printf("  %-44s %14.1f MiB %12.1f MiB %7.2f\n", "resident memory, main window open",
                programMemory, bareMemory, programMemory / bareMemory);
    std::printf("  %-44s %15.1f ms\n", "start to main window (login by Return, hash check)",
                programMain);
    return 0;
}
