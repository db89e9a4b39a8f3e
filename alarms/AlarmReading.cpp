#include "AlarmReading.h"

#include "Alarm.h"

#include "LiveValues.h"
#include "Record.h"

AlarmReading FromLive(const LiveValues& values) {
    AlarmReading reading;
    reading.station = values.station;
    reading.time = values.time;
    reading.answered = values.asked <= 0 || values.came.any();
    reading.hundredths.assign(size_t(values.points), std::nullopt);
    for (int k = 0; k < values.points; ++k) {
        if (!values.has(k)) continue;
        // The live decode shows a missing sensor's FFFF as 0; here it is the "-00.01" that a
        // record of it holds, so that it is its own state and never a value below a low.
        reading.hundredths[size_t(k)] =
            values.noSensor.test(size_t(k)) ? kNoSensorHundredths : values.hundredths[size_t(k)];
    }
    return reading;
}

AlarmReading FromRecord(int station, const Record& record) {
    AlarmReading reading;
    reading.station = station;
    reading.time = record.dateTime();
    reading.recordNumber = record.number;
    const int points = int(record.values.size());
    reading.hundredths.assign(size_t(points), std::nullopt);
    for (int k = 0; k < points; ++k)
        reading.hundredths[size_t(k)] = qint32(record.hundredths(k));
    return reading;
}

AlarmReading SilentRead(int station, const QDateTime& time) {
    AlarmReading reading;
    reading.station = station;
    reading.time = time;
    reading.answered = false;
    return reading;
}
