/*
 * Ties each record box to its caption and its allowed range, leaving the parsing to BoxNumber and
 * StationBox.
 */
#include "RecordBoxReadings.h"

#include "RecordLayout.h"
#include "RecordsTexts.h"
#include "StationBox.h"

namespace RecordBoxReadings {

BoxNumber Station(const QString& text) {
    return StationBox(text);
}

BoxNumber Sensors(const QString& text) {
    return BoxNumber::Whole(RecordsTexts::tr("传感器总数"), text, 1, RecordLayout::kMaxSensors);
}

// The upper limit depends on sensors, so the sensor number has to be known first; 0 is accepted
// here but not by Number().
BoxNumber Count(const QString& text, int sensors) {
    return BoxNumber::Whole(RecordsTexts::tr("条数"), text, 0, RecordLayout::MaxRecords(sensors));
}

BoxNumber Number(const QString& text, int sensors) {
    return BoxNumber::Whole(RecordsTexts::tr("正在读取第…条"), text, 1,
                            RecordLayout::MaxRecords(sensors));
}

}  // namespace RecordBoxReadings
