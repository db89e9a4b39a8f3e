// Start figures of recorder-companion beside a small Qt dialog of three controls, measured in
// one run on one X display, the programs taking turns:
//   - time from starting the process until its first window is mapped (an X MapNotify; for
//     the program: the login window);
//   - resident memory and its peak (VmRSS, VmHWM) once the main window is open (the program
//     logged in, its port open on the simulator) or, for the dialog, once it is up; each read
//     after the same settling time;
//   - the floor of the main window without its pages: the same dialog at the main window's
//     size (so its window's backing store is as large) linked with the libraries the main
//     window brings (Qt Charts, its OpenGL widgets, Qt Network and Qt Serial Port, libsodium),
//     loaded at its start;
//   - the program's memory once every page was shown (bench-window-pages, the program's own run
//     logged into and driven through its controls), with its heap, file-backed and shared
//     parts, stage by stage.
// Without a display it starts itself again under xvfb-run.
// With another build's recorder-companion (an earlier one, say) it measures that one too, in
// the same turns.
//   bench-start-figures [runs [OTHER_RECORDER_COMPANION]]     (default 7 runs)
#include "PasswordHash.h"
#include "ProcStatus.h"
#include "SimulatorProcess.h"
#include "XWindowWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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
// The main window's title, as far as it is the same in every program folder.
constexpr char kMainWindowTitle[] = "KV5086T";
// The main window's client area.
const QString kMainWindowSize = QStringLiteral("1072x730");

struct Sample {
    double firstWindowMs = 0;
    double mainWindowMs = 0;  // the program only
    double residentMiB = 0;
    double peakMiB = 0;
    double anonMiB = 0;
    double fileMiB = 0;
    double sharedMiB = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double MiB(const char* field, qint64 pid) {
    return double(ProcStatusKb(field, pid)) / 1024;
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

void Measure(Sample& sample, qint64 pid) {
    sample.residentMiB = MiB("VmRSS", pid);
    sample.peakMiB = MiB("VmHWM", pid);
    sample.anonMiB = MiB("RssAnon", pid);
    sample.fileMiB = MiB("RssFile", pid);
    sample.sharedMiB = MiB("RssShmem", pid);
}

/// A program folder like an installation's after the first start: the settings files, the
/// port mapped to the simulator, admin with a hashed password, that login remembered. The
/// executable is a copy in it (a build tree's program folder is the executable's), with the
/// main window's library of its build where the executable looks for it (a build without one
/// has the main window in its executable).
bool PrepareFolder(const QString& folder, const QString& executable, const QString& link,
                   QString* why) {
    const QString program = QDir(folder).filePath(QStringLiteral("recorder-companion"));
    const QString fromBindir = QStringLiteral(WINDOW_LIBRARY_FROM_BINDIR);
    const QString libraryFolder = QDir(folder).filePath(fromBindir);
    const QString libraryName = QFileInfo(QStringLiteral(WINDOW_LIBRARY_PATH)).fileName();
    const QString library =
        QFileInfo(executable).dir().filePath(fromBindir + QLatin1Char('/') + libraryName);
    const std::optional<QString> hash = PasswordHash::Hash(QStringLiteral("bench-pw"));
    // The remembered password in its older clear form, so nothing is read from or made in
    // the user's own key folder.
    const bool ok =
        QDir().mkpath(folder) && QFile::copy(executable, program) &&
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
        QDir().mkpath(libraryFolder) &&
        (!QFileInfo::exists(library) ||
         QFile::link(library, QDir(libraryFolder).filePath(libraryName))) &&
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
    // A message box instead (the login failed) is no main window.
    if (!main || !main->title.startsWith(QLatin1String(kMainWindowTitle))) {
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
    Measure(sample, process.processId());
    Stop(process);
    return sample;
}

std::optional<Sample> RunDialog(XWindowWatch& x, const QString& path, const QStringList& arguments,
                                QString* why) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(path, arguments);
    if (!x.nextMapped(kWindowTimeoutMs)) {
        *why = QStringLiteral("the small dialog did not appear");
        Stop(process);
        return std::nullopt;
    }
    Sample sample;
    sample.firstWindowMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    Wait(kSettleMs);
    Measure(sample, process.processId());
    Stop(process);
    return sample;
}

/// The stages bench-window-pages prints: name, then VmRSS, VmHWM, RssAnon, RssFile and
/// RssShmem in MiB.
struct Stage {
    QString name;
    double kinds[5];
};

std::optional<std::vector<Stage>> RunPages(const QString& folder, QString* why) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(WINDOW_PAGES_PATH), {"--folder", folder});
    std::vector<Stage> stages;
    while (stages.empty() || stages.back().name != QLatin1String("every-page")) {
        if (!process.canReadLine() && !process.waitForReadyRead(kWindowTimeoutMs)) {
            *why = QStringLiteral("bench-window-pages stopped before every page was shown");
            Stop(process);
            return std::nullopt;
        }
        while (process.canReadLine()) {
            const QList<QByteArray> fields = process.readLine().trimmed().split(' ');
            if (fields.size() != 7 || fields[0] != "stage") continue;
            Stage stage{QString::fromLatin1(fields[1]), {}};
            for (int i = 0; i < 5; ++i)
                stage.kinds[i] = fields[2 + i].toDouble() / 1024;
            stages.push_back(stage);
        }
    }
    Stop(process);
    return stages;
}

std::vector<double> Column(const std::vector<Sample>& samples, double Sample::*field) {
    std::vector<double> values;
    for (const Sample& s : samples)
        values.push_back(s.*field);
    return values;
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
    const QString other = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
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
    const QString folder = work.filePath(QStringLiteral("bin"));
    const QString otherFolder = work.filePath(QStringLiteral("other/bin"));
    if (!PrepareFolder(folder, QStringLiteral(RECORDER_COMPANION_PATH), link, &why) ||
        (!other.isEmpty() && !PrepareFolder(otherFolder, other, link, &why))) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }

    std::vector<Sample> program, otherProgram, dialog, withLibraries;
    // Once each to warm the file cache, not counted; then in turns.
    for (int run = -1; run < runs; ++run) {
        const std::optional<Sample> p = RunProgram(x, folder, &why);
        const std::optional<Sample> o =
            p && !other.isEmpty() ? RunProgram(x, otherFolder, &why) : p;
        if (!p || !o) {
            std::fprintf(stderr, "recorder-companion%s: %s\n", p ? " (the other)" : "",
                         qPrintable(why));
            return 1;
        }
        const std::optional<Sample> b = RunDialog(x, QStringLiteral(SMALL_DIALOG_PATH), {}, &why);
        const std::optional<Sample> l =
            b ? RunDialog(x, QStringLiteral(SMALL_DIALOG_LIBRARIES_PATH), {kMainWindowSize}, &why)
              : std::nullopt;
        if (!b || !l) {
            std::fprintf(stderr, "small dialog: %s\n", qPrintable(why));
            return 1;
        }
        if (run < 0) continue;
        program.push_back(*p);
        otherProgram.push_back(*o);
        dialog.push_back(*b);
        withLibraries.push_back(*l);
    }
    const std::optional<std::vector<Stage>> stages = RunPages(folder, &why);
    if (!stages) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }

    const auto median = [](const std::vector<Sample>& samples, double Sample::*field) {
        return Median(Column(samples, field));
    };
    std::printf("Start figures: medians of %d runs each, in turns, on X display %s\n", runs,
                qgetenv("DISPLAY").constData());
    std::printf("  %-40s %18s %16s %7s %16s\n", "", "recorder-companion", "3-control dialog",
                "ratio", "floor");
    const auto row = [&](const char* name, double Sample::*field, const char* unit) {
        const double p = median(program, field);
        const double b = median(dialog, field);
        std::printf("  %-40s %15.1f %-3s %12.1f %-3s %7.2f %12.1f %-3s\n", name, p, unit, b, unit,
                    p / b, median(withLibraries, field), unit);
    };
    row("start to first window (login window)", &Sample::firstWindowMs, "ms");
    row("VmRSS, main window open (first page)", &Sample::residentMiB, "MiB");
    row("VmHWM (peak), same moment", &Sample::peakMiB, "MiB");
    std::printf("  %-40s %15.1f ms\n", "start to main window (Return, hash check)",
                median(program, &Sample::mainWindowMs));
    if (!other.isEmpty()) {
        const double b = median(dialog, &Sample::firstWindowMs);
        std::printf("  the other build, %s:\n", qPrintable(other));
        std::printf(
            "    start to first window %.1f ms (%.2f times the dialog), VmRSS %.1f MiB "
            "(%.2f), VmHWM %.1f MiB, start to main window %.1f ms\n",
            median(otherProgram, &Sample::firstWindowMs),
            median(otherProgram, &Sample::firstWindowMs) / b,
            median(otherProgram, &Sample::residentMiB),
            median(otherProgram, &Sample::residentMiB) / median(dialog, &Sample::residentMiB),
            median(otherProgram, &Sample::peakMiB), median(otherProgram, &Sample::mainWindowMs));
    }
    std::printf("  start of each run, ms: program");
    for (const Sample& s : program)
        std::printf(" %.1f", s.firstWindowMs);
    std::printf("; dialog");
    for (const Sample& s : dialog)
        std::printf(" %.1f", s.firstWindowMs);
    std::printf("\n");

    std::printf("The program's own run, logged in and driven, stage by stage:\n");
    std::printf("  %-40s %9s %9s %9s %9s %9s\n", "MiB", "VmRSS", "VmHWM", "heap", "files",
                "shared");
    const auto dialogRow = [&](const char* name, const std::vector<Sample>& samples) {
        std::printf("  %-40s %9.1f %9.1f %9.1f %9.1f %9.1f\n", name,
                    median(samples, &Sample::residentMiB), median(samples, &Sample::peakMiB),
                    median(samples, &Sample::anonMiB), median(samples, &Sample::fileMiB),
                    median(samples, &Sample::sharedMiB));
    };
    dialogRow("3-control dialog, shown (median)", dialog);
    dialogRow("floor: dialog, main window's size+libraries", withLibraries);
    for (const Stage& stage : *stages) {
        std::printf("  %-40s %9.1f %9.1f %9.1f %9.1f %9.1f\n", qPrintable(stage.name),
                    stage.kinds[0], stage.kinds[1], stage.kinds[2], stage.kinds[3], stage.kinds[4]);
    }
    const Stage& all = stages->back();
    std::printf(
        "  every page shown against the dialog: %.2f times (heap +%.1f MiB, files +%.1f MiB, "
        "shared +%.1f MiB); against the floor: %.2f times\n",
        all.kinds[0] / median(dialog, &Sample::residentMiB),
        all.kinds[2] - median(dialog, &Sample::anonMiB),
        all.kinds[3] - median(dialog, &Sample::fileMiB),
        all.kinds[4] - median(dialog, &Sample::sharedMiB),
        all.kinds[0] / median(withLibraries, &Sample::residentMiB));
    return 0;
}
