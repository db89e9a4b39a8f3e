// recorder-cli's arguments as a script or a user may give them, with the program folder's
// comm.set, ModSet.set and ports.set for what they leave out.
#include "ArchiveOptions.h"
#include "CliProgram.h"
#include "CommandLine.h"
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "FuzzFolder.h"
#include "LinkOptions.h"

#include <QSet>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

namespace {

// Short settings files, so that most of the input is left for the arguments.
constexpr std::size_t kFileLength = 64;

const OptionSpec* Find(const CommandSpec& spec, const QString& name) {
    for (const OptionSpec& option : spec.options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// The arguments that say the same as the parse, each value in the "--name=value" form.
QStringList Spelled(const ParsedOptions& options) {
    QStringList arguments;
    if (options.help) arguments << QStringLiteral("--help");
    for (auto value = options.values.cbegin(); value != options.values.cend(); ++value)
        arguments << QStringLiteral("--%1=%2").arg(value.key(), *value);
    for (const QString& flag : options.flags)
        arguments << QStringLiteral("--") + flag;
    return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QList<CliCommand> commands = CliProgram::Commands();
    FuzzedDataProvider input(data, size);
    const CommandSpec& spec =
        commands[input.ConsumeIntegralInRange<qsizetype>(0, commands.size() - 1)].spec;
    const FuzzFolder& folder = FuzzFolder::Get();
    folder.put(QStringLiteral("comm.set"), FileOrNone(input, kFileLength));
    folder.put(QStringLiteral("ModSet.set"), FileOrNone(input, kFileLength));
    folder.put(QStringLiteral("ports.set"), FileOrNone(input, kFileLength));
    const qint64 low = input.ConsumeIntegral<qint64>();
    const qint64 high = input.ConsumeIntegral<qint64>();

    // The rest: the arguments, one a NUL-ended string as the system hands them over.
    const std::string rest = input.ConsumeRemainingBytesAsString();
    QStringList arguments;
    for (std::size_t at = 0; at < rest.size();) {
        std::size_t end = rest.find('\0', at);
        if (end == std::string::npos) end = rest.size();
        arguments << FuzzText(rest.substr(at, end - at));
        at = end + 1;
    }

    const auto parsed = ParseOptions(spec, arguments);
    if (const QString* why = std::get_if<QString>(&parsed)) {
        FUZZ_EXPECT(!why->isEmpty(), arguments.join(' '));
        return 0;
    }
    const ParsedOptions& options = std::get<ParsedOptions>(parsed);
    for (auto value = options.values.cbegin(); value != options.values.cend(); ++value) {
        const OptionSpec* option = Find(spec, value.key());
        FUZZ_EXPECT(option && !option->valueName.isEmpty(), value.key());
        // A file is a file on disk, never one of Qt's resources.
        FUZZ_EXPECT(!option->namesFile || !value->startsWith(QLatin1Char(':')), *value);
        FUZZ_EXPECT(!options.flags.contains(value.key()), value.key());
        QString why;
        const std::optional<qint64> number = options.whole(value.key(), low, high, low, &why);
        FUZZ_EXPECT(number ? *number >= low && *number <= high : !why.isEmpty(), *value);
    }
    for (const QString& flag : options.flags) {
        const OptionSpec* option = Find(spec, flag);
        FUZZ_EXPECT(option && option->valueName.isEmpty() && options.flags.count(flag) == 1, flag);
    }
    // What was understood, said again in the other form, is understood the same.
    const auto again = ParseOptions(spec, Spelled(options));
    const ParsedOptions* same = std::get_if<ParsedOptions>(&again);
    FUZZ_EXPECT(same && same->help == options.help && same->values == options.values &&
                    QSet(same->flags.cbegin(), same->flags.cend()) ==
                        QSet(options.flags.cbegin(), options.flags.cend()),
                Spelled(options).join(' '));
    if (spec.fileOperand >= 0 && spec.fileOperand < options.operands.size()) {
        FUZZ_EXPECT(!options.operands[spec.fileOperand].startsWith(QLatin1Char(':')),
                    options.operands[spec.fileOperand]);
    }
    if (options.help) {
        // The help names every option the command takes.
        const QString help = HelpText(spec);
        for (const OptionSpec& option : spec.options)
            FUZZ_EXPECT(help.contains(QStringLiteral("--") + option.name), option.name);
        return 0;
    }

    if (Find(spec, QStringLiteral("from"))) {
        // A period is whole minutes of the recorder's years, its start not after its end.
        const auto period = ArchiveOptions::PeriodOf(options, QDate(2026, 3, 1));
        if (const auto* given = std::get_if<ArchiveOptions::ArchivePeriod>(&period)) {
            FUZZ_EXPECT(given->fromKey <= given->toKey, arguments.join(' '));
            for (const auto& end : {given->from, given->to})
                FUZZ_EXPECT(!end || (end->isValid() && end->date().year() >= 2000 &&
                                     end->date().year() <= 2099 && end->time().second() == 0),
                            arguments.join(' '));
        } else {
            FUZZ_EXPECT(!std::get<QString>(period).isEmpty(), arguments.join(' '));
        }
    }
    if (!Find(spec, QStringLiteral("port"))) return 0;
    const auto port = LinkOptions::ChoosePort(options, folder.path());
    if (const PortChoice* choice = std::get_if<PortChoice>(&port)) {
        FUZZ_EXPECT(choice->baudRate > 0 && !choice->device.isEmpty(), choice->describe());
        FUZZ_EXPECT(
            choice->portNumber == 0 || (choice->portNumber >= 1 && choice->portNumber <= 255),
            choice->describe());
    } else {
        FUZZ_EXPECT(!std::get<QString>(port).isEmpty(), arguments.join(' '));
    }
    const auto station = LinkOptions::ChooseStation(options, folder.path());
    if (const std::uint8_t* number = std::get_if<std::uint8_t>(&station)) {
        FUZZ_EXPECT(*number >= 1 && *number <= 247, QString::number(*number));
    } else {
        FUZZ_EXPECT(!std::get<QString>(station).isEmpty(), arguments.join(' '));
    }
    return 0;
}
