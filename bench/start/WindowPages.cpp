// The program's memory stage by stage: its own run from the login window to the main window
// (the window's library opened at the login, the real port against the simulator) in a program
// folder prepared as an installation's (bench-start-figures makes it, with the login
// remembered), logged into by the login window's own button. It prints the resident memory, its
// peak, and its anonymous (heap), file-backed (libraries, fonts) and shared (the windows' backing
// stores) parts in kB after each stage, then waits to be stopped (or, with --exit, closes the
// window and ends, as a heap profiler wants):
//   stage <name> <VmRSS> <VmHWM> <RssAnon> <RssFile> <RssShmem>
//   bench-window-pages --folder DIR [--exit]
#include "CompanionProgram.h"
#include "ProcStatus.h"
#include "ProgramFolder.h"
#include "SteadyHeap.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void Stage(const char* name) {
    std::printf("stage %s %lld %lld %lld %lld %lld\n", name,
                static_cast<long long>(ProcStatusKb("VmRSS")),
                static_cast<long long>(ProcStatusKb("VmHWM")),
                static_cast<long long>(ProcStatusKb("RssAnon")),
                static_cast<long long>(ProcStatusKb("RssFile")),
                static_cast<long long>(ProcStatusKb("RssShmem")));
    std::fflush(stdout);
}

QWidget* Shown(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->objectName() == QLatin1String(name)) return top;
    }
    return nullptr;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "bench-window-pages: %s\n", what);
    std::exit(1);
}

// A step a moment after another, as a user takes in a page before the next.
constexpr int kLookMs = 300;

}  // namespace

int main(int argc, char** argv) {
    // As the program starts.
    KeepHeapSteady();
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addOptions({{QStringLiteral("folder"), QStringLiteral("folder"), QStringLiteral("dir")},
                        {QStringLiteral("exit"), QStringLiteral("end after the last stage")}});
    options.process(app);
    const QString folder = options.value(QStringLiteral("folder"));
    const bool exitAtEnd = options.isSet(QStringLiteral("exit"));
    Stage("application");

    enum class Step { LogIn, MainWindow, Pages, Done } step = Step::LogIn;
    int page = 0;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        switch (step) {
            case Step::LogIn:
                if (QWidget* login = Shown("frmLogin")) {
                    Stage("login-window");
                    auto* ok = login->findChild<QPushButton*>(QStringLiteral("cmdOK"));
                    if (!ok) Fail("the login window has no cmdOK");
                    step = Step::MainWindow;
                    ok->click();
                    if (!Shown("frmMain")) Fail("the main window did not come up");
                    user.setInterval(kLookMs);
                }
                break;
            case Step::MainWindow:
                Stage("first-page");
                step = Step::Pages;
                break;
            case Step::Pages: {
                auto* pages = Shown("frmMain")->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
                if (!pages) Fail("the main window has no SSTab1");
                // Every page in turn, ending on the one shown at the start (the last).
                if (page < pages->count()) {
                    pages->setCurrentIndex(page++);
                    break;
                }
                Stage("every-page");
                step = Step::Done;
                user.stop();
                if (exitAtEnd) Shown("frmMain")->close();
                break;
            }
            case Step::Done:
                break;
        }
    });
    user.start();
    return RunCompanion(ProgramFolder{folder, folder, true}, folder + QStringLiteral("/keys"));
}
