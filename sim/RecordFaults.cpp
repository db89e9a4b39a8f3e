/*
 * Holds at most one fault per record number and decides for each request whether one strikes.
 * Parse only checks the words and builds an Aim; it takes effect when it is given to aim.
 */
#include "RecordFaults.h"

#include "RegisterMap.h"

#include <QStringList>

std::optional<RecordFaults::Kind> RecordFaults::strike(const QByteArray& request) {
    if (request.size() < 6 || std::uint8_t(request[1]) != 4) return std::nullopt;
    const int start = std::uint8_t(request[2]) << 8 | std::uint8_t(request[3]);
    const int count = std::uint8_t(request[4]) << 8 | std::uint8_t(request[5]);
    // Reading 20 registers from 60 is record 60 / 20 + 1 = 4. A count of zero has to be ruled out
    // before the modulo.
    if (count == 0 || start % count != 0) return std::nullopt;
    const auto aimed = aimed_.find(start / count + 1);
    // A fault whose tries are used up stays in the map with times 0 and no longer strikes; -1 is
    // never counted down.
    if (aimed == aimed_.end() || aimed->second.times == 0) return std::nullopt;
    if (aimed->second.times > 0) --aimed->second.times;
    return aimed->second.kind;
}

std::variant<std::optional<RecordFaults::Aim>, QString> RecordFaults::Parse(
    const QStringList& arguments) {
    if (arguments.size() == 1 && arguments[0] == QLatin1String("off")) {
        // An empty optional means off, which keeps it apart from the QString of an error.
        return std::optional<Aim>{};
    }
    if (arguments.size() < 2 || arguments.size() > 3) {
        return QStringLiteral("recordfault takes a record, badcrc or silent, and a count of tries");
    }
    Aim fault;
    bool ok = false;
    fault.record = arguments[0].toInt(&ok);
    if (!ok || fault.record < 1 || fault.record > RegisterMap::kMaxRecords) {
        return QStringLiteral("recordfault: \"%1\" is no record of 1 to %2")
            .arg(arguments[0])
            .arg(RegisterMap::kMaxRecords);
    }
    if (arguments[1] == QLatin1String("badcrc")) {
        fault.kind = Kind::BadCrc;
    } else if (arguments[1] == QLatin1String("silent")) {
        fault.kind = Kind::Silent;
    } else {
        return QStringLiteral("recordfault: \"%1\" is neither badcrc nor silent").arg(arguments[1]);
    }
    // Without a third word times keeps its -1, every try.
    if (arguments.size() == 3) {
        fault.times = arguments[2].toInt(&ok);
        if (!ok || fault.times < 1) {
            return QStringLiteral("recordfault: \"%1\" is no count of tries").arg(arguments[2]);
        }
    }
    return std::optional<Aim>{fault};
}
