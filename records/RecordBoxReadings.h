#pragma once

#include "BoxNumber.h"

#include <QString>

/// The numbers the record boxes give, each read with the caption the user sees, so that a
/// refusal names the box.
namespace RecordBoxReadings {

/// txtStationID "设备地址": 0 to 255.
BoxNumber Station(const QString& text);
/// txtSensorNum, the values per record: 1 to 122, so that one record fits one request.
BoxNumber Sensors(const QString& text);
/// txtRecord "条数", the records a read-all fetches: 0 to the last record that can be
/// addressed with that many sensors.
BoxNumber Count(const QString& text, int sensors);
/// txtRecCount, the record the single read fetches: 1 to the last that can be addressed.
BoxNumber Number(const QString& text, int sensors);

}  // namespace RecordBoxReadings
