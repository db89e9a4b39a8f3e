/*
 * Checks the station box and words the refusal when a command cannot be sent.
 */
#include "CommandRefusal.h"

#include "Messages.h"
#include "SettingsTexts.h"
#include "StationBox.h"

// Problems are appended, so a caller can gather several before refusing; on failure station keeps
// its old value.
bool ReadStation(const QString& stationText, QStringList& problems, std::uint8_t& station) {
    const BoxNumber number = StationBox(stationText);
    if (!number.ok()) {
        problems << number.problem();
        return false;
    }
    station = std::uint8_t(number.value());
    return true;
}

void RefuseCommand(Messages& messages, const QStringList& problems, const QString& button) {
    // The outcome goes last, below the problems that explain it.
    const QString outcome = SettingsTexts::tr("“%1”没有发送。").arg(button);
    messages.show({(problems + QStringList{outcome}).join(QLatin1Char('\n')), InputProblemTitle(),
                   Message::Icon::Warning});
}
