#include "CommandLine.h"

#include "ExitCode.h"

std::optional<qint64> ParsedOptions::whole(const QString& name, qint64 low, qint64 high,
                                           qint64 fallback, QString* why) const {
    if (!values.contains(name)) return fallback;
    const QString text = values.value(name);
    bool ok = false;
    const qint64 number = text.toLongLong(&ok, 10);
    if (!ok || number < low || number > high) {
        if (why) {
            *why = QStringLiteral("--%1 的值“%2”不是 %3 到 %4 之间的整数。")
                       .arg(name, text)
                       .arg(low)
                       .arg(high);
        }
        return std::nullopt;
    }
    return number;
}

namespace {

const OptionSpec* Find(const CommandSpec& spec, const QString& name) {
    for (const OptionSpec& option : spec.options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

}  // namespace

std::variant<ParsedOptions, QString> ParseOptions(const CommandSpec& spec,
                                                  const QStringList& arguments) {
    ParsedOptions parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            parsed.help = true;
            continue;
        }
        const bool word = !argument.startsWith(QLatin1Char('-')) && !argument.isEmpty();
        if (word && !spec.operand.isEmpty() && parsed.operands.size() < spec.operandCount) {
            parsed.operands << argument;
            parsed.operand = parsed.operands.first();
            continue;
        }
        if (!argument.startsWith(QLatin1String("--")) || argument.size() == 2) {
            return QStringLiteral("%1 不认识参数“%2”。").arg(spec.name, argument);
        }
        QString name = argument.mid(2);
        std::optional<QString> inlineValue;
        if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals >= 0) {
            inlineValue = name.mid(equals + 1);
            name.truncate(equals);
        }
        const OptionSpec* option = Find(spec, name);
        if (!option) return QStringLiteral("%1 没有选项 --%2。").arg(spec.name, name);
        if (parsed.has(name)) return QStringLiteral("选项 --%1 只能给一次。").arg(name);
        if (option->valueName.isEmpty()) {
            if (inlineValue) return QStringLiteral("选项 --%1 不带值。").arg(name);
            parsed.flags << name;
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                return QStringLiteral("选项 --%1 需要一个值（%2）。").arg(name, option->valueName);
            }
            inlineValue = arguments[++i];
        }
        parsed.values.insert(name, *inlineValue);
    }
    return parsed;
}

QString HelpText(const CommandSpec& spec) {
    QString text = QStringLiteral("用法：recorder-cli %1\n\n%2\n").arg(spec.synopsis, spec.summary);
    if (!spec.options.isEmpty()) {
        text += QStringLiteral("\n选项：\n");
        for (const OptionSpec& option : spec.options) {
            QString left = QStringLiteral("--") + option.name;
            if (!option.valueName.isEmpty()) left += QLatin1Char(' ') + option.valueName;
            text += QStringLiteral("  %1  %2\n").arg(left, -18).arg(option.help);
        }
        text += QStringLiteral("  %1  %2\n")
                    .arg(QStringLiteral("-h, --help"), -18)
                    .arg(QStringLiteral("显示本说明"));
    }
    if (!spec.notes.isEmpty()) text += QLatin1Char('\n') + spec.notes;
    text += QLatin1Char('\n') + ExitCodeTable();
    return text;
}
