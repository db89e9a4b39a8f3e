#include "CliProgram.h"
#include "Console.h"
#include "ExitCode.h"
#include "Language.h"
#include "ProgramFolder.h"
#include "RuntimeFolder.h"
#include "SteadyHeap.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cstring>
#include <memory>

// Every command but the export, called by recorder-cli once it has opened this library.
namespace {

// The folder --folder names, for the language saved there; the command's own parse checks it.
QString FolderOption(const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--")) break;
        if (arguments[i] == QLatin1String("--folder")) return arguments.value(i + 1);
        if (arguments[i].startsWith(QLatin1String("--folder=")))
            return arguments[i].mid(int(std::strlen("--folder=")));
    }
    return {};
}

}  // namespace

extern "C" Q_DECL_EXPORT int RecorderCliMain(int argc, char* argv[]) {
    // The collector runs for days.
    KeepHeapSteady();
    QString badLanguage;
    const QString language = Languages::TakeOption(argc, argv, &badLanguage);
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
    if (!badLanguage.isEmpty()) {
        Console::Err(QStringLiteral("recorder-cli: %1\n").arg(badLanguage));
        return ToInt(ExitCode::BadUsage);
    }
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    QString why;
    if (!Languages::Install(Languages::Decide(language, ProgramFolders::Choose(
                                                            QCoreApplication::applicationDirPath(),
                                                            FolderOption(arguments))
                                                            .folder),
                            &why)) {
        Console::Err(QStringLiteral("recorder-cli: %1\n").arg(why));
    }
    // The program folder follows from where the executable lies, as for the window.
    return CliProgram::Run(arguments, QCoreApplication::applicationDirPath());
}
