/*
 * Parses a command's arguments against its CommandSpec and builds the help from that same spec, so
 * what is accepted and what is printed come from one description. ParseOptions yields either the
 * parsed options or a problem in words, and ParsedOptions::whole later turns a stored text into a
 * number within limits. SynopsisParts supplies the pieces that Synopsis joins and SynopsisLines
 * wraps. Whether required options are present, or just one of a group, is not checked here; that
 * is left to each command.
 */
#include "CommandLine.h"

#include <QCoreApplication>
#include <QDir>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

}  // namespace

// Three results: the fallback when the option is absent, the number when it is in range, nothing
// otherwise. With 320 to 8000 and a fallback of 1200, "8000" passes, "8001" and an empty value do
// not. The fallback itself is not held against the limits, and why may be null.
std::optional<qint64> ParsedOptions::whole(const QString& name, qint64 low, qint64 high,
                                           qint64 fallback, QString* why) const {
    if (!values.contains(name)) return fallback;
    const QString text = values.value(name);
    bool ok = false;
    const qint64 number = text.toLongLong(&ok, 10);
    if (!ok || number < low || number > high) {
        if (why) {
            // One arg() of every field: the value as typed may hold a "%3" of its own.
            *why = Texts::tr("--%1 的值“%2”不是 %3 到 %4 之间的整数。")
                       .arg(name, text, QString::number(low), QString::number(high));
        }
        return std::nullopt;
    }
    return number;
}

namespace {

// Points into the spec's own list, so the result is good only as long as the spec lives unchanged.
const OptionSpec* Find(const CommandSpec& spec, const QString& name) {
    for (const OptionSpec& option : spec.options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

QString Spelled(const OptionSpec& option) {
    QString text = QStringLiteral("--") + option.name;
    if (!option.valueName.isEmpty()) text += QLatin1Char(' ') + option.valueName;
    return text;
}

// The synopsis word by word: the command, its operand, then each option as it is used.
QStringList SynopsisParts(const CommandSpec& spec) {
    QStringList parts{spec.name};
    if (!spec.operand.isEmpty()) parts << spec.operand;
    for (qsizetype i = 0; i < spec.options.size(); ++i) {
        const OptionSpec& option = spec.options[i];
        switch (option.use) {
            case OptionSpec::Use::Optional:
                parts << QStringLiteral("[%1]").arg(Spelled(option));
                break;
            case OptionSpec::Use::Required:
                parts << Spelled(option);
                break;
            case OptionSpec::Use::OneOf: {
                // The options of a group stand side by side in the table.
                QStringList group{Spelled(option)};
                // Takes in the neighbours of the same use and moves i past them, so they are not
                // listed twice: show and set-now become "(--show | --set-now)". Two separate
                // groups would need another kind of option between them, or they would merge.
                while (i + 1 < spec.options.size() &&
                       spec.options[i + 1].use == OptionSpec::Use::OneOf) {
                    group << Spelled(spec.options[++i]);
                }
                parts << QStringLiteral("(%1)").arg(group.join(QStringLiteral(" | ")));
                break;
            }
        }
    }
    return parts;
}

// Columns on a terminal: a Chinese character takes two.
int Columns(const QString& text) {
    int columns = 0;
    for (const QChar c : text)
        columns += c.unicode() >= 0x2E80 ? 2 : 1;
    return columns;
}

}  // namespace

QString Synopsis(const CommandSpec& spec) {
    return SynopsisParts(spec).join(QLatin1Char(' '));
}

QString SynopsisLines(const CommandSpec& spec, const QString& lead, int width) {
    const QStringList parts = SynopsisParts(spec);
    // Continued lines start under the first word after the command name: a lead of two blanks and
    // "chart" give 2 + 5 + 1 = 8.
    const QString indent(Columns(lead) + int(spec.name.size()) + 1, QLatin1Char(' '));
    QString text = lead + parts.first();
    int column = Columns(text);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // The second condition keeps the first part beside the command name, where column is still
        // one less than the indent. A part wider than the line is therefore printed overlong and
        // never split.
        if (column + 1 + Columns(parts[i]) > width && column > indent.size()) {
            text += QLatin1Char('\n') + indent + parts[i];
            column = int(indent.size()) + Columns(parts[i]);
        } else {
            text += QLatin1Char(' ') + parts[i];
            column += 1 + Columns(parts[i]);
        }
    }
    return text + QLatin1Char('\n');
}

// Qt takes a path that starts with ":" for one of its built-in resources. With the current folder
// in front, ":a.txt" typed in /tmp becomes "/tmp/:a.txt" and means a file on disk.
QString FileArgument(const QString& name) {
    if (!name.startsWith(QLatin1Char(':'))) return name;
    return QDir::currentPath() + QLatin1Char('/') + name;
}

std::variant<ParsedOptions, QString> ParseOptions(const CommandSpec& spec,
                                                  const QStringList& arguments) {
    ParsedOptions parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            // Parsing goes on after --help, so a wrong argument beside it is still reported as a
            // problem.
            parsed.help = true;
            continue;
        }
        // An empty argument or one with a leading "-" cannot be an operand. Words beyond
        // operandCount fall through as well and are refused below as unknown.
        const bool word = !argument.startsWith(QLatin1Char('-')) && !argument.isEmpty();
        if (word && !spec.operand.isEmpty() && parsed.operands.size() < spec.operandCount) {
            parsed.operands << (parsed.operands.size() == spec.fileOperand ? FileArgument(argument)
                                                                           : argument);
            parsed.operand = parsed.operands.first();
            continue;
        }
        if (!argument.startsWith(QLatin1String("--")) || argument.size() == 2) {
            return Texts::tr("%1 不认识参数“%2”。").arg(spec.name, argument);
        }
        QString name = argument.mid(2);
        std::optional<QString> inlineValue;
        // Only the first "=" separates: "--png=a=b.png" gives the value "a=b.png". "--png=" gives
        // an empty value, which still counts as given, so the next argument is not taken for it.
        if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals >= 0) {
            inlineValue = name.mid(equals + 1);
            name.truncate(equals);
        }
        const OptionSpec* option = Find(spec, name);
        if (!option) return Texts::tr("%1 没有选项 --%2。").arg(spec.name, name);
        // A repeated option is refused, so no value silently replaces an earlier one.
        if (parsed.has(name)) return Texts::tr("选项 --%1 只能给一次。").arg(name);
        if (option->valueName.isEmpty()) {
            if (inlineValue) return Texts::tr("选项 --%1 不带值。").arg(name);
            parsed.flags << name;
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                return Texts::tr("选项 --%1 需要一个值（%2）。").arg(name, option->valueName);
            }
            // The next argument is taken whatever it looks like: in "--png --help" the file name
            // is "--help" and no help is shown.
            inlineValue = arguments[++i];
        }
        parsed.values.insert(name, option->namesFile ? FileArgument(*inlineValue) : *inlineValue);
    }
    return parsed;
}

QString HelpText(const CommandSpec& spec) {
    QString text = SynopsisLines(spec, Texts::tr("用法：recorder-cli "), 100);
    text += QStringLiteral("\n%1\n").arg(spec.summary);
    if (!spec.options.isEmpty()) {
        text += Texts::tr("\n选项：\n");
        // A negative width pads on the right: "--png OUT.png" has 13 characters and gets 5 blanks.
        // Longer spellings are not cut and push their help text to the right.
        for (const OptionSpec& option : spec.options)
            text += QStringLiteral("  %1  %2\n").arg(Spelled(option), -18).arg(option.help);
        text += QStringLiteral("  %1  %2\n")
                    .arg(QStringLiteral("-h, --help"), -18)
                    .arg(Texts::tr("显示本说明"));
    }
    if (!spec.notes.isEmpty()) text += QLatin1Char('\n') + spec.notes;
    text += QLatin1Char('\n') + ExitCodeTable(spec.exitCodes);
    return text;
}
