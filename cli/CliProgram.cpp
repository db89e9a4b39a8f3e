#include "CliProgram.h"

#include "ClockCommand.h"
#include "Console.h"
#include "DownloadCommand.h"
#include "ExitCode.h"
#include "HashPasswordCommand.h"
#include "ReadCommand.h"

namespace CliProgram {

QList<CliCommand> Commands() {
    return {
        {DownloadCommand::Spec(), DownloadCommand::Run},
        {ReadCommand::Spec(), ReadCommand::Run},
        {ClockCommand::Spec(), ClockCommand::Run},
        {HashPasswordCommand::Spec(), HashPasswordCommand::Run},
    };
}

QString Overview() {
    QString text = QStringLiteral(
        "用法：recorder-cli <命令> [选项]\n\n"
        "记录仪的命令行工具，供定时任务和管理员使用。命令：\n");
    for (const CliCommand& command : Commands())
        text += QStringLiteral("  %1\n").arg(command.spec.synopsis);
    text += QStringLiteral("\n每个命令的说明：recorder-cli <命令> --help\n\n");
    return text + ExitCodeTable();
}

int Run(const QStringList& arguments, const QString& programFolder) {
    if (arguments.isEmpty()) {
        Console::Err(Overview());
        return ToInt(ExitCode::BadUsage);
    }
    const QString& name = arguments.first();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        // "help download" is the same as "download --help".
        if (name == QLatin1String("help") && arguments.size() == 2) {
            return Run({arguments[1], QStringLiteral("--help")}, programFolder);
        }
        Console::Out(Overview());
        return ToInt(ExitCode::Success);
    }
    for (const CliCommand& command : Commands()) {
        if (command.spec.name != name) continue;
        auto parsed = ParseOptions(command.spec, arguments.mid(1));
        if (const QString* why = std::get_if<QString>(&parsed)) {
            Console::Err(QStringLiteral("recorder-cli：%1\n用法见 recorder-cli %2 --help\n")
                             .arg(*why, name));
            return ToInt(ExitCode::BadUsage);
        }
        const ParsedOptions& options = std::get<ParsedOptions>(parsed);
        if (options.help) {
            Console::Out(HelpText(command.spec));
            return ToInt(ExitCode::Success);
        }
        return command.run(options, programFolder);
    }
    Console::Err(QStringLiteral("recorder-cli：没有命令“%1”。\n\n").arg(name) + Overview());
    return ToInt(ExitCode::BadUsage);
}

}  // namespace CliProgram
