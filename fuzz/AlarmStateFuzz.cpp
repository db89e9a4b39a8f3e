// The standing alarms a collector kept on disk, as a crash or a damaged disk may leave them:
// nothing restored, or alarms that read back to themselves and that an evaluator takes up
// and judges on without harm.
#include "AlarmEvaluator.h"
#include "AlarmStateFile.h"
#include "FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    QString why;
    const auto standing = AlarmStateFile::Parse(text, &why);
    if (!standing) {
        FUZZ_EXPECT(!why.isEmpty(), QString::fromUtf8(text.left(200)));
        return 0;
    }
    const auto again = AlarmStateFile::Parse(AlarmStateFile::Text(*standing));
    FUZZ_EXPECT(again && *again == *standing, QString::fromUtf8(text.left(200)));

    AlarmLimits limits;
    for (const Alarm& alarm : *standing) {
        StationLimits& station = limits.stations[alarm.station];
        station.commsAfter = 2;
        // A point beyond this recorder's is dropped as the state is restored.
        if (alarm.point >= 1 && alarm.point <= station.pointCount())
            station.points[size_t(alarm.point - 1)] = PointLimits{.high = 0};
    }
    AlarmEvaluator evaluator(limits);
    evaluator.restore(*standing);
    for (const Alarm& alarm : *standing) {
        AlarmReading reading;
        reading.station = alarm.station;
        std::fill(reading.hundredths.begin(), reading.hundredths.end(), -5);
        for (const AlarmEvent& event : evaluator.evaluate(reading).events)
            FUZZ_EXPECT(event.kind == AlarmEvent::Kind::Cleared, QString::number(alarm.station));
    }
    FUZZ_EXPECT(evaluator.active().empty(), QString::fromUtf8(text.left(200)));
    return 0;
}
