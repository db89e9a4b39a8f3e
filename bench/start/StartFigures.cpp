// Start figures of recorder-companion beside a small Qt dialog of three controls, measured in
// one run on one X display, the programs taking turns:
//   - time from starting the process until its first window is mapped (for the program:
//     the login window);
//   - resident memory and its peak (VmRSS, VmHWM) once the main window is open (the program
//     logged in, its port open on the simulator) or, for the dialog, once it is up; each read
//     after the same settling time;
//   - the main window's memory once every page was shown (bench-window-pages, the real
//     MainWindow on the real port), with its heap and file-backed parts, stage by stage.
// Without a display it starts itself again under xvfb-run.
//   bench-start-figures [runs]     (default 7)
#include "PasswordHash.h"
#include "ProcStatus.h"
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
    double peakMiB = 0;
    double anonMiB = 0;  // the dialog only
    double fileMiB = 0;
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
    sample.residentMiB = MiB("VmRSS", process.processId());
    sample.peakMiB = MiB("VmHWM", process.processId());
    Stop(process);
    return sample;
}

std::optional<Sample> RunDialog(XWindowWatch& x, QString* why) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(SMALL_DIALOG_PATH), {});
    if (!x.nextMapped(kWindowTimeoutMs)) {
        *why = QStringLiteral("the small dialog did not appear");
        Stop(process);
        return std::nullopt;
    }
    Sample sample;
    sample.firstWindowMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    Wait(kSettleMs);
    sample.residentMiB = MiB("VmRSS", process.processId());
    sample.peakMiB = MiB("VmHWM", process.processId());
    sample.anonMiB = MiB("RssAnon", process.processId());
    sample.fileMiB = MiB("RssFile", process.processId());
    Stop(process);
    return sample;
}

/// The stages bench-window-pages prints: name, then VmRSS, VmHWM, RssAnon, RssFile in MiB.
struct Stage {
    QString name;
    double kinds[4];
};

std::optional<std::vector<Stage>> RunPages(const QString& folder, const QString& link,
                                           QString* why) {
    QDir(folder).mkdir(QStringLiteral("pages"));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(WINDOW_PAGES_PATH),
                  {"--link", link, "--folder", QDir(folder).filePath(QStringLiteral("pages"))});
    std::vector<Stage> stages;
    while (stages.empty() || stages.back().name != QLatin1String("every-page")) {
        if (!process.canReadLine() && !process.waitForReadyRead(kWindowTimeoutMs)) {
            *why = QStringLiteral("bench-window-pages stopped before every page was shown");
            Stop(process);
            return std::nullopt;
        }
        while (process.canReadLine()) {
            const QList<QByteArray> fields = process.readLine().trimmed().split(' ');
            if (fields.size() != 6 || fields[0] != "stage") continue;
            Stage stage{QString::fromLatin1(fields[1]), {}};
            for (int i = 0; i < 4; ++i)
                stage.kinds[i] = fields[2 + i].toDouble() / 1024;
            stages.push_back(stage);
        }
    }
    Stop(process);
    return stages;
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

    std::vector<Sample> program, dialog;
    // Once each to warm the file cache, not counted; then in turns.
    for (int run = -1; run < runs; ++run) {
        const std::optional<Sample> p = RunProgram(x, work.path(), &why);
        if (!p) {
            std::fprintf(stderr, "recorder-companion: %s\n", qPrintable(why));
            return 1;
        }
        const std::optional<Sample> b = RunDialog(x, &why);
        if (!b) {
            std::fprintf(stderr, "small dialog: %s\n", qPrintable(why));
            return 1;
        }
        if (run < 0) continue;
        program.push_back(*p);
        dialog.push_back(*b);
    }
    const std::optional<std::vector<Stage>> stages = RunPages(work.path(), link, &why);
    if (!stages) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }

    const auto column = [](const std::vector<Sample>& samples, double Sample::*field) {
        std::vector<double> values;
        for (const Sample& s : samples)
            values.push_back(s.*field);
        return values;
    };
    const double programStart = Median(column(program, &Sample::firstWindowMs));
    const double dialogStart = Median(column(dialog, &Sample::firstWindowMs));
    const double programMemory = Median(column(program, &Sample::residentMiB));
    const double dialogMemory = Median(column(dialog, &Sample::residentMiB));
    const double programPeak = Median(column(program, &Sample::peakMiB));
    const double dialogPeak = Median(column(dialog, &Sample::peakMiB));
    const double programMain = Median(column(program, &Sample::mainWindowMs));

    std::printf("Start figures: medians of %d runs each, in turns, on X display %s\n", runs,
                qgetenv("DISPLAY").constData());
    std::printf("  %-46s %18s %18s %7s\n", "", "recorder-companion", "3-control dialog", "ratio");
    std::printf("  %-46s %15.1f ms %15.1f ms %7.2f\n", "start to first window (login window)",
                programStart, dialogStart, programStart / dialogStart);
    std::printf("  %-46s %14.1f MiB %14.1f MiB %7.2f\n", "VmRSS, main window open (first page)",
                programMemory, dialogMemory, programMemory / dialogMemory);
    std::printf("  %-46s %14.1f MiB %14.1f MiB %7.2f\n", "VmHWM (peak), same moment", programPeak,
                dialogPeak, programPeak / dialogPeak);
    std::printf("  %-46s %15.1f ms\n", "start to main window (login by Return, hash check)",
                programMain);

    const double dialogAnon = Median(column(dialog, &Sample::anonMiB));
    const double dialogFile = Median(column(dialog, &Sample::fileMiB));
    std::printf("The main window alone (real MainWindow, real port), stage by stage, one run:\n");
    // What is neither heap nor a file is shared memory: the windows' backing stores.
    std::printf("  %-46s %9s %9s %9s %9s %9s\n", "MiB", "VmRSS", "VmHWM", "heap", "files",
                "shared");
    std::printf("  %-46s %9.1f %9.1f %9.1f %9.1f %9.1f\n", "3-control dialog, shown (median)",
                dialogMemory, dialogPeak, dialogAnon, dialogFile,
                dialogMemory - dialogAnon - dialogFile);
    for (const Stage& stage : *stages) {
        std::printf("  %-46s %9.1f %9.1f %9.1f %9.1f %9.1f\n", qPrintable(stage.name),
                    stage.kinds[0], stage.kinds[1], stage.kinds[2], stage.kinds[3],
                    stage.kinds[0] - stage.kinds[2] - stage.kinds[3]);
    }
    const Stage& all = stages->back();
    std::printf(
        "  every page shown against the dialog: %.2f times (heap +%.1f MiB, files +%.1f MiB)\n",
        all.kinds[0] / dialogMemory, all.kinds[2] - dialogAnon, all.kinds[3] - dialogFile);
    return 0;
}
