// A limits file as a hand edit or a damaged disk may leave it: refused with reasons, or
// limits whose every row is in range and whose own text reads back to them.
#include "FuzzCheck.h"
#include "JsonKeys.h"
#include "LimitsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    // The key scan meets any text without harm, whatever Qt's reader made of it.
    ScanJsonKeys(text);
    const auto parsed = LimitsFile::Parse(text, kRecorder20);
    if (const auto* problems = std::get_if<LimitsProblems>(&parsed)) {
        FUZZ_EXPECT(!problems->empty(), QString::fromUtf8(text.left(200)));
        return 0;
    }
    const AlarmLimits& limits = std::get<AlarmLimits>(parsed);
    for (const auto& [address, station] : limits.stations) {
        FUZZ_EXPECT(address >= LimitRange::kFirstStation && address <= LimitRange::kLastStation,
                    QString::number(address));
        FUZZ_EXPECT(!station.commsAfter || (*station.commsAfter >= LimitRange::kFewestCommsReads &&
                                            *station.commsAfter <= LimitRange::kMostCommsReads),
                    QString::number(address));
        for (int point = 1; point <= station.pointCount(); ++point) {
            if (const PointLimits* row = station.point(point))
                FUZZ_EXPECT(CheckPointLimits(address, point, *row).empty(),
                            QStringLiteral("%1/%2").arg(address).arg(point));
        }
    }
    const QByteArray written = LimitsFile::Text(limits);
    const auto again = LimitsFile::Parse(written, kRecorder20);
    FUZZ_EXPECT(
        std::holds_alternative<AlarmLimits>(again) && std::get<AlarmLimits>(again) == limits,
        QString::fromUtf8(written.left(400)));
    return 0;
}
