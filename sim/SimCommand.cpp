#include "SimCommand.h"

#include <QStringList>

#include <optional>

namespace {

std::optional<int> WholeNumber(const QString& text, int lowest, int highest) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < lowest || value > highest) return std::nullopt;
    return value;
}

}  // namespace

std::variant<SimCommand, QString> SimCommand::Parse(const QString& line) {
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return QStringLiteral("empty command");
    const QString& name = words[0];
    const qsizetype arguments = words.size() - 1;
    const auto mode = [](FaultMode::Kind kind) {
        FaultMode m;
        m.kind = kind;
        return SimCommand{SetMode{m}};
    };
    const auto noArguments = [&](FaultMode::Kind kind) -> std::variant<SimCommand, QString> {
        if (arguments != 0) return QStringLiteral("%1 takes no argument").arg(name);
        return mode(kind);
    };

    if (name == QLatin1String("normal")) return noArguments(FaultMode::Kind::Normal);
    if (name == QLatin1String("silent")) return noArguments(FaultMode::Kind::Silent);
    if (name == QLatin1String("badcrc")) return noArguments(FaultMode::Kind::BadCrc);
    if (name == QLatin1String("garbage")) return noArguments(FaultMode::Kind::Garbage);
    if (name == QLatin1String("short")) return noArguments(FaultMode::Kind::Short);
    if (name == QLatin1String("late")) {
        SimCommand command = mode(FaultMode::Kind::Late);
        if (arguments > 2) {
            return QStringLiteral("late takes at most two arguments (ms, and a function code)");
        }
        if (arguments >= 1) {
            const auto ms = WholeNumber(words[1], 0, 60000);
            if (!ms)
                return QStringLiteral("late: \"%1\" is no delay of 0 to 60000 ms").arg(words[1]);
            std::get<SetMode>(command.action).mode.lateMs = *ms;
        }
        if (arguments == 2) {
            const auto function = WholeNumber(words[2], 1, 127);
            if (!function) return QStringLiteral("late: \"%1\" is no function code").arg(words[2]);
            std::get<SetMode>(command.action).mode.lateFunction = *function;
        }
        return command;
    }
    if (name == QLatin1String("exception")) {
        SimCommand command = mode(FaultMode::Kind::Exception);
        if (arguments > 1) return QStringLiteral("exception takes at most one argument (code)");
        if (arguments == 1) {
            const auto code = WholeNumber(words[1], 1, 11);
            if (!code) {
                return QStringLiteral("exception: \"%1\" is no exception code of 1 to 11")
                    .arg(words[1]);
            }
            std::get<SetMode>(command.action).mode.exceptionCode = *code;
        }
        return command;
    }
    if (name == QLatin1String("record")) {
        if (arguments != 0) return QStringLiteral("record takes no argument");
        return SimCommand{StoreRecord{}};
    }
    if (name == QLatin1String("spoil")) {
        if (arguments != 3)
            return QStringLiteral("spoil takes a mode, a count to let pass and a count");
        const auto spoiled = Parse(words[1]);
        const auto* set = std::get_if<SimCommand>(&spoiled);
        const auto* fault = set ? std::get_if<SetMode>(&set->action) : nullptr;
        if (!fault || fault->mode.kind == FaultMode::Kind::Normal ||
            fault->mode.kind == FaultMode::Kind::Late) {
            return QStringLiteral(
                       "spoil: \"%1\" is none of silent, badcrc, garbage, short, exception")
                .arg(words[1]);
        }
        const auto after = WholeNumber(words[2], 0, 1000000);
        const auto times = WholeNumber(words[3], 1, 1000000);
        if (!after || !times)
            return QStringLiteral("spoil: the counts are whole numbers, the second at least 1");
        return SimCommand{Spoil{fault->mode, *after, *times}};
    }
    if (name == QLatin1String("recordfault")) {
        auto parsed = RecordFaults::Parse(words.mid(1));
        if (auto* why = std::get_if<QString>(&parsed)) return *why;
        return SimCommand{AimRecordFault{std::get<std::optional<RecordFaults::Aim>>(parsed)}};
    }
    if (name == QLatin1String("set")) {
        if (arguments != 2) return QStringLiteral("set takes a register and a value");
        const auto reg = WholeNumber(words[1], 0, 65535);
        if (!reg) return QStringLiteral("set: \"%1\" is no register of 0 to 65535").arg(words[1]);
        const auto value = WholeNumber(words[2], 0, 65535);
        if (!value) return QStringLiteral("set: \"%1\" is no value of 0 to 65535").arg(words[2]);
        return SimCommand{SetRegister{*reg, static_cast<std::uint16_t>(*value)}};
    }
    return QStringLiteral("unknown command \"%1\"").arg(name);
}
