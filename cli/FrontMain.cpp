// recorder-cli itself: the export runs here on QtCore alone. Every other command lives in a
// library of its own that is opened only when one of them is asked for, so that the export
// starts without the serial port, the network, the broker's client, the password hash and
// the painting it never uses.
#include "CliTexts.h"
#include "Console.h"
#include "ExitCode.h"
#include "ExportCommand.h"
#include "Language.h"
#include "Platform.h"
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstring>
#include <vector>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(FrontMain)
};

// The library beside the executable (a build tree), else where the package installs it.
int RunCommands(int argc, char* argv[]) {
    const QString name = QStringLiteral(RECORDER_CLI_COMMANDS);
    const QDir folder(Platform::ExecutableFolder());
    const QStringList candidates = {
        folder.filePath(name),
        QDir::cleanPath(folder.filePath(QStringLiteral(RECORDER_CLI_COMMANDS_INSTALLED) +
                                        QLatin1Char('/') + name)),
    };
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path)) continue;
        QLibrary library(path);
        using Entry = int (*)(int, char**);
        const auto entry = reinterpret_cast<Entry>(library.resolve("RecorderCliMain"));
        if (!entry) {
            Console::Err(
                CliTexts::Problem(Texts::tr("命令库“%1”无法载入：%2")
                                      .arg(QDir::toNativeSeparators(path), library.errorString())));
            return ToInt(ExitCode::Failure);
        }
        return entry(argc, argv);
    }
    Console::Err(CliTexts::Problem(
        Texts::tr("找不到命令库 %1（找过 %2）。")
            .arg(name, QDir::toNativeSeparators(candidates.join(Texts::tr("、"))))));
    return ToInt(ExitCode::Failure);
}

}  // namespace

int main(int argc, char* argv[]) {
    // --lang may stand anywhere among the options: taken out here for the export, and by the
    // commands' library for every other command, which gets the arguments as they came.
    std::vector<char*> arguments(argv, argv + argc + 1);
    int count = argc;
    QString badLanguage;
    const QString language = Languages::TakeOption(count, arguments.data(), &badLanguage);
    if (count > 1 && std::strcmp(arguments[1], "export") == 0) {
        const QCoreApplication application(count, arguments.data());
        if (!badLanguage.isEmpty()) {
            Console::Err(QStringLiteral("recorder-cli: %1\n").arg(badLanguage));
            return ToInt(ExitCode::BadUsage);
        }
        QString why;
        if (!Languages::Install(
                Languages::Decide(language,
                                  ProgramFolders::Choose(Platform::ExecutableFolder()).folder),
                &why)) {
            Console::Err(QStringLiteral("recorder-cli: %1\n").arg(why));
        }
        return ExportCommand::RunArguments(QCoreApplication::arguments().mid(2));
    }
    return RunCommands(argc, argv);
}
