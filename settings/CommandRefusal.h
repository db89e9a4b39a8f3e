#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class Messages;

/// The device address of a request from the station box; false, with its problem added to
/// problems, when the box does not give one.
bool ReadStation(const QString& stationText, QStringList& problems, std::uint8_t& station);

/// Tells the user, in one message, every problem that kept a button's command from sending;
/// the button by its caption as shown.
void RefuseCommand(Messages& messages, const QStringList& problems, const QString& button);
