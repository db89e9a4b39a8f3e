#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

/// One option of a command: "--name VALUE", or a flag when valueName is empty.
struct OptionSpec {
    QString name;       ///< without the leading dashes
    QString valueName;  ///< shown in the help; empty for a flag
    QString help;
};

/// A command of recorder-cli: its name, a one-line synopsis, what it does, its options.
struct CommandSpec {
    QString name;
    QString synopsis;
    QString summary;
    QList<OptionSpec> options;
    QString notes;  ///< further lines of the help, may be empty
    /// The name of the words the command takes besides its options (a file, or a subcommand
    /// and a file), shown in the help; empty when it takes none.
    QString operand;
    /// How many such words it takes at most.
    int operandCount = 1;
};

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
/// is no option (unless the command takes one such word and it is the first).
std::variant<ParsedOptions, QString> ParseOptions(const CommandSpec& spec,
                                                  const QStringList& arguments);

/// The help of one command.
QString HelpText(const CommandSpec& spec);
