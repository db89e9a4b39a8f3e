/*
 * Recognises the "show" lines of standard input and turns them into a request for one value,
 * without touching a station. Parse has three results: nothing, so that the caller can try its
 * other commands, a message for a faulty show line, or the command itself.
 */
#include "SimSettingsCommand.h"

#include "SimCommand.h"
#include "WholeNumber.h"

#include <QStringList>

std::optional<std::variant<SimSettingsCommand, QString>> SimSettingsCommand::Parse(
    const QString& line) {
    QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || words.takeFirst() != QLatin1String("show")) return std::nullopt;
    // The station is taken off first, so the argument counts below see just the command's own
    // words.
    const auto station = SimCommand::TakeStation(words);
    if (const auto* why = std::get_if<QString>(&station)) return *why;
    if (words.isEmpty())
        return QStringLiteral("show what: register, committed, coil, clock or baud");
    const QString what = words.takeFirst();
    Show show;
    show.station = std::get<std::optional<int>>(station);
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
        // Registers are limited to 16 bits here; the size of the map is checked when the command
        // runs.
        const int highest = kind == Show::What::Coil        ? 8
                            : kind == Show::What::Committed ? 149
                                                            : 65535;
        const std::optional<int> number =
            words.size() == 1 ? WholeNumber(words[0], 0, highest) : std::nullopt;
        if (!number)
            return QStringLiteral("show %1 takes one number of 0 to %2").arg(what).arg(highest);
        // The range above starts at 0, so "show committed 10" gets this far and is refused here.
        if (kind == Show::What::Committed && *number < 24) {
            return QStringLiteral("show committed: channel registers are 24 to 149");
        }
        show.what = kind;
        show.number = *number;
        return SimSettingsCommand{show};
    }
    return QStringLiteral("show: unknown \"%1\"").arg(what);
}
