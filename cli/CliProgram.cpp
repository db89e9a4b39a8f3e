/*
 * Picks the command that the first argument names, parses the rest against its spec and runs it.
 * The table from Commands feeds both the dispatch in Run and the help in Overview, so a command
 * added there is runnable and listed at once. Commands whose options include the folder option get
 * an opened program folder; the others are handed the executable's folder as it is. Usage problems
 * end here with BadUsage before a command's own code starts.
 */
#include "CliProgram.h"
#include "CliTexts.h"

#include "ArchiveCommand.h"
#include "ChartCommand.h"
#include "ClockCommand.h"
#include "CollectCommand.h"
#include "Console.h"
#include "DownloadCommand.h"
#include "ExitCode.h"
#include "ExportCommand.h"
#include "HashPasswordCommand.h"
#include "ProfileCommand.h"
#include "ProgramFolder.h"
#include "ReadCommand.h"
#include "ReportCommand.h"
#include "SharedOptions.h"

#include <QCoreApplication>

namespace CliProgram {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CliProgram)
};

}  // namespace

// The list is built anew at each call, and each Run function must fit the signature in CliCommand,
// even where it ignores the folder.
QList<CliCommand> Commands() {
    return {
        {DownloadCommand::Spec(), DownloadCommand::Run},
        {ReadCommand::Spec(), ReadCommand::Run},
        {ClockCommand::Spec(), ClockCommand::Run},
        {CollectCommand::Spec(), CollectCommand::Run},
        {ProfileCommand::Spec(), ProfileCommand::Run},
        {HashPasswordCommand::Spec(), HashPasswordCommand::Run},
        {ChartCommand::Spec(), ChartCommand::Run},
        {ExportCommand::Spec(), ExportCommand::Run},
        {ReportCommand::Spec(), ReportCommand::Run},
        {ArchiveCommand::Spec(), ArchiveCommand::Run},
    };
}

QString Version() {
    // COMPANION_VERSION must be a string literal, since QStringLiteral takes nothing else.
    return QStringLiteral("recorder-cli %1\n").arg(QStringLiteral(COMPANION_VERSION));
}

QString Overview() {
    QString text = Texts::tr(
        "用法：recorder-cli <命令> [选项]\n\n"
        "记录仪的命令行工具，供定时任务和管理员使用。命令：\n");
    for (const CliCommand& command : Commands())
        text += SynopsisLines(command.spec, QStringLiteral("  "), 90);
    text += Texts::tr(
        "\n每个命令的说明：recorder-cli <命令> --help\n"
        "版本：recorder-cli --version\n\n");
    // Every code some command gives; 5 means a different thing to each command that gives it.
    QList<ExitCodeLine> codes = LinkExits();
    codes << ExitCodeLine{ExitCode::RecordsMissing,
                          Texts::tr("download：下载结束时缺少部分记录；"
                                    "profile：记录仪的设置与配置文件仍有不同；"
                                    "archive import：有损坏的行被跳过")};
    codes << UsualExit(ExitCode::ArchiveFailed);
    codes << UsualExit(ExitCode::OtherRecorder);
    return text + ExitCodeTable(codes);
}

namespace {

// The option in the spec is the only sign of need: a command that leaves it out never causes a
// folder to be opened.
bool UsesProgramFolder(const CommandSpec& spec) {
    for (const OptionSpec& option : spec.options)
        if (option.name == SharedOptions::FolderOption()) return true;
    return false;
}

}  // namespace

int Run(const QStringList& arguments, const QString& executableFolder) {
    if (arguments.isEmpty()) {
        // Without arguments the overview is an error message, so it goes to standard error; asked
        // for with --help it goes to standard output with Success.
        Console::Err(Overview());
        return ToInt(ExitCode::BadUsage);
    }
    const QString& name = arguments.first();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        // "help download" is the same as "download --help".
        if (name == QLatin1String("help") && arguments.size() == 2) {
            // The second call cannot go round for ever: "help help" becomes "help --help", then
            // "--help --help", whose first word no longer matches "help" and prints the overview.
            return Run({arguments[1], QStringLiteral("--help")}, executableFolder);
        }
        Console::Out(Overview());
        return ToInt(ExitCode::Success);
    }
    if (name == QLatin1String("--version")) {
        Console::Out(Version());
        return ToInt(ExitCode::Success);
    }
    for (const CliCommand& command : Commands()) {
        if (command.spec.name != name) continue;
        auto parsed = ParseOptions(command.spec, arguments.mid(1));
        if (const QString* why = std::get_if<QString>(&parsed)) {
            Console::Err(CliTexts::Problem(*why) + CliTexts::SeeHelp(name));
            return ToInt(ExitCode::BadUsage);
        }
        const ParsedOptions& options = std::get<ParsedOptions>(parsed);
        // Help is answered before the folder is opened, so it works where no folder can be.
        if (options.help) {
            Console::Out(HelpText(command.spec));
            return ToInt(ExitCode::Success);
        }
        if (!UsesProgramFolder(command.spec)) return command.run(options, executableFolder);
        const QString given = options.value(SharedOptions::FolderOption());
        // An option given with an empty value is refused, because an empty name passed on to Open
        // would look the same as no --folder at all.
        if (options.has(SharedOptions::FolderOption()) && given.isEmpty()) {
            Console::Err(CliTexts::Problem(Texts::tr("--folder 的目录名是空的。")));
            return ToInt(ExitCode::BadUsage);
        }
        QString why;
        const std::optional<ProgramFolder> folder =
            ProgramFolders::Open(executableFolder, &why, given);
        if (!folder) {
            Console::Err(CliTexts::Problem(why));
            return ToInt(ExitCode::Failure);
        }
        return command.run(options, folder->folder);
    }
    // The text ends its own line and Problem adds another, which leaves a blank line before the
    // overview.
    Console::Err(CliTexts::Problem(Texts::tr("没有命令“%1”。\n").arg(name)) + Overview());
    return ToInt(ExitCode::BadUsage);
}

}  // namespace CliProgram
