#include "SimSettingsCommand.h"

#include "SimCommand.h"

#include <QStringList>

namespace {

int Word(const QByteArray& frame, int index) {
    return static_cast<std::uint8_t>(frame[index]) << 8 |
           static_cast<std::uint8_t>(frame[index + 1]);
}

std::optional<int> Number(const QString& text, int highest) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < 0 || value > highest) return std::nullopt;
    return value;
}

// The fault mode the words give, as the plain mode commands read them.
std::variant<FaultMode, QString> ModeOf(const QStringList& words) {
    const auto parsed = SimCommand::Parse(words.join(QLatin1Char(' ')));
    if (const auto* why = std::get_if<QString>(&parsed)) return *why;
    const auto* set = std::get_if<SimCommand::SetMode>(&std::get<SimCommand>(parsed).action);
    if (set == nullptr) return QStringLiteral("\"%1\" is no fault mode").arg(words.join(' '));
    return set->mode;
}

}  // namespace

bool AimedFault::hits(const QByteArray& frame) const {
    if (!reg) return true;
    if (frame.size() < 6) return false;
    const int function = static_cast<std::uint8_t>(frame[1]);
    const int address = Word(frame, 2);
    switch (function) {
        case 3:
        case 4:
        case 16:
            return *reg >= address && *reg < address + Word(frame, 4);
        case 6:
            return *reg == address;
        default:
            return false;
    }
}

std::optional<std::variant<SimSettingsCommand, QString>> SimSettingsCommand::Parse(
    const QString& line) {
    QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return std::nullopt;
    const QString name = words.takeFirst();
    if (name == QLatin1String("once") || name == QLatin1String("at")) {
        AimedFault fault;
        fault.once = name == QLatin1String("once");
        if (!fault.once) {
            if (words.isEmpty()) return QStringLiteral("at takes a register and a fault mode");
            fault.reg = Number(words.takeFirst(), 65535);
            if (!fault.reg) return QStringLiteral("at: no register of 0 to 65535");
        }
        if (words.isEmpty()) return QStringLiteral("%1 needs a fault mode").arg(name);
        const auto mode = ModeOf(words);
        if (const auto* why = std::get_if<QString>(&mode)) return *why;
        fault.mode = std::get<FaultMode>(mode);
        return SimSettingsCommand{Aim{fault}};
    }
    if (name != QLatin1String("show")) return std::nullopt;
    if (words.isEmpty())
        return QStringLiteral("show what: register, committed, coil, clock or baud");
    const QString what = words.takeFirst();
    Show show;
    if (what == QLatin1String("clock") || what == QLatin1String("baud")) {
        if (!words.isEmpty()) return QStringLiteral("show %1 takes no argument").arg(what);
        show.what = what == QLatin1String("clock") ? Show::What::Clock : Show::What::Baud;
        return SimSettingsCommand{show};
    }
    const std::pair<const char*, Show::What> numbered[] = {{"register", Show::What::Register},
                                                           {"committed", Show::What::Committed},
                                                           {"coil", Show::What::Coil}};
    for (const auto& [word, kind] : numbered) {
        if (what != QLatin1String(word)) continue;
        const int highest = kind == Show::What::Coil        ? 8
                            : kind == Show::What::Committed ? 149
                                                            : 65535;
        const std::optional<int> number =
            words.size() == 1 ? Number(words[0], highest) : std::nullopt;
        if (!number)
            return QStringLiteral("show %1 takes one number of 0 to %2").arg(what).arg(highest);
        if (kind == Show::What::Committed && *number < 24) {
            return QStringLiteral("show committed: channel registers are 24 to 149");
        }
        show.what = kind;
        show.number = *number;
        return SimSettingsCommand{show};
    }
    return QStringLiteral("show: unknown \"%1\"").arg(what);
}
