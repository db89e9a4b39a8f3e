#include "RecordTextSource.h"

#include "Frames.h"
#include "RecordLayout.h"

#include <algorithm>

QString RecordPiece(const Record& record) {
    return ShowHex(record.data());
}

bool IsRecordTextOf(QStringView text, const std::vector<Record>& records) {
    // Compared in place, byte field by byte field: the text of a full memory is 400 000
    // characters, made once by the download.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    qsizetype at = 0;
    const auto byte = [&](std::uint8_t value) {
        if (at + 3 > text.size() || text[at] != QLatin1Char(' ') ||
            text[at + 1] != QLatin1Char(kDigits[value >> 4]) ||
            text[at + 2] != QLatin1Char(kDigits[value & 0x0F]))
            return false;
        at += 3;
        return true;
    };
    for (const Record& record : records) {
        if (!byte(RecordLayout::kRecordMarker)) return false;
        for (const std::uint8_t date : record.date)
            if (!byte(date)) return false;
        for (const std::uint16_t value : record.values)
            if (!byte(std::uint8_t(value >> 8)) || !byte(std::uint8_t(value & 0xFF))) return false;
    }
    return at == text.size();
}

const std::vector<Record>* RecordTextSource::unchangedRecords(int points) const {
    if (!downloaded || downloaded->empty()) return nullptr;
    // A record of another length cuts the text where a record of points would not.
    const bool shaped = std::all_of(downloaded->begin(), downloaded->end(), [&](const Record& r) {
        return r.values.size() == size_t(points);
    });
    return shaped && IsRecordTextOf(text, *downloaded) ? downloaded : nullptr;
}
