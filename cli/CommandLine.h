#pragma once

#include "ExitCode.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

/// One option of a command: "--name VALUE", or a flag when valueName is empty.
struct OptionSpec {
    /// How the synopsis shows the option: "[--x V]", "--x V", or one of a group "(--a | --b)".
    enum class Use { Optional, Required, OneOf };

    QString name;       ///< without the leading dashes
    QString valueName;  ///< shown in the help; empty for a flag
    QString help;
    Use use = Use::Optional;
    /// The value names a file or folder on disk (see FileArgument).
    bool namesFile = false;
};

/// A command of recorder-cli: its name, what it does, its options, its exit codes.
struct CommandSpec {
    QString name;
    QString summary;
    QList<OptionSpec> options;
    QString notes;  ///< further lines of the help, may be empty
    /// The name of the words the command takes besides its options (a file, or a subcommand
    /// and a file), shown in the help; empty when it takes none.
    QString operand;
    /// How many such words it takes at most.
    int operandCount = 1;
    /// Which of those words names a file on disk (0 for the first); -1 when none does.
    int fileOperand = -1;
    /// The exit codes the command can give, each with what it means for this command.
    QList<ExitCodeLine> exitCodes;
};

/// The command with every option of its table, as its help and the overview show it:
/// "chart FILE.txt --png OUT.png [--points 1,2,5] [--width PX] [--height PX]".
QString Synopsis(const CommandSpec& spec);

/// A file name given on the command line as the path to open: Qt takes a name that starts
/// with ':' for one of its built-in resources, so such a name gets the working folder in
/// front of it. Any other name stays as given.
QString FileArgument(const QString& name);

/// The options given to a command, each at most once.
class ParsedOptions {
public:
    bool help = false;
    QMap<QString, QString> values;
    QStringList flags;
    /// The first word given besides the options, empty when none was; operands holds all.
    QString operand;
    QStringList operands;

    bool has(const QString& name) const { return values.contains(name) || flags.contains(name); }
    QString value(const QString& name) const { return values.value(name); }

    /// The value of option name as a whole number in low to high; fallback when it is not
    /// given. Nothing, with why in words, when it is given but no such number.
    std::optional<qint64> whole(const QString& name, qint64 low, qint64 high, qint64 fallback,
                                QString* why) const;
};

/// Reads the arguments after the command name. "--name value" and "--name=value" both
/// work; "-h" and "--help" ask for the help. Anything else is refused with why in words:
/// an unknown option, a value missing or given to a flag, an option given twice, a word that
/// is no option (unless the command takes one such word and it is the first). A value or
/// word that names a file comes back as FileArgument gives it.
std::variant<ParsedOptions, QString> ParseOptions(const CommandSpec& spec,
                                                  const QStringList& arguments);

/// The help of one command.
QString HelpText(const CommandSpec& spec);

/// The synopsis after lead, on lines of at most width columns: a line that is full goes on
/// in the next, indented under the first option. Ends with a line end.
QString SynopsisLines(const CommandSpec& spec, const QString& lead, int width);
