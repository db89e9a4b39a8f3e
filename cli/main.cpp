#include "CliProgram.h"
#include "RuntimeFolder.h"
#include "SteadyHeap.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cstring>
#include <memory>

// Every command but the export, called by recorder-cli once it has opened this library.
extern "C" Q_DECL_EXPORT int RecorderCliMain(int argc, char* argv[]) {
    // The collector runs for days.
    KeepHeapSteady();
    // Event loops for the port and the waits; no window anywhere. The chart and the report
    // paint text, which needs the fonts of a GUI application: on the offscreen platform, so
    // they run without a display.
    std::unique_ptr<QCoreApplication> application;
    if (argc > 1 && (std::strcmp(argv[1], "chart") == 0 || std::strcmp(argv[1], "report") == 0)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // A GUI application wants a runtime folder; one of our own where the session has none,
        // so that the chart prints no warning.
        EnsureRuntimeFolder();
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    GiveBackFreePagesEveryMinute(*application);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // The program folder follows from where the executable lies, as for the window.
    return CliProgram::Run(arguments, QCoreApplication::applicationDirPath());
}
