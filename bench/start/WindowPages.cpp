// The main window's memory page by page: the real MainWindow on the real serial port against
// the simulator (--link), as the program shows it after a login. It prints the resident memory,
// its peak, and its anonymous (heap) and file-backed (libraries, fonts) parts in kB after each
// stage, then waits to be stopped (or, with --exit, ends, as a heap profiler wants):
//   stage <name> <VmRSS> <VmHWM> <RssAnon> <RssFile>
//   bench-window-pages --link PATH --folder DIR [--exit]
#include "ProcStatus.h"
#include "WindowOnSimulator.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

namespace {

void Stage(const char* name) {
    std::printf("stage %s %lld %lld %lld %lld\n", name,
                static_cast<long long>(ProcStatusKb("VmRSS")),
                static_cast<long long>(ProcStatusKb("VmHWM")),
                static_cast<long long>(ProcStatusKb("RssAnon")),
                static_cast<long long>(ProcStatusKb("RssFile")));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addOptions({{QStringLiteral("link"), QStringLiteral("link"), QStringLiteral("path")},
                        {QStringLiteral("folder"), QStringLiteral("folder"), QStringLiteral("dir")},
                        {QStringLiteral("exit"), QStringLiteral("end after the last stage")}});
    options.process(app);
    Stage("application");

    WindowOnSimulator ui;
    QString why;
    if (!ui.start(options.value(QStringLiteral("folder")), options.value(QStringLiteral("link")),
                  21, &why)) {
        std::fprintf(stderr, "the window did not start: %s\n", qPrintable(why));
        return 1;
    }
    if (!QTest::qWaitForWindowExposed(&ui.window())) return 1;
    QTest::qWait(300);
    Stage("first-page");
    QTabWidget* pages = ui.window().SSTab1();
    for (int page = 1; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QTest::qWait(300);
    }
    pages->setCurrentIndex(0);
    QTest::qWait(300);
    Stage("every-page");
    return options.isSet(QStringLiteral("exit")) ? 0 : QApplication::exec();
}
