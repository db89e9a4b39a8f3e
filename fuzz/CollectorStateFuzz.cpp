// The collector's state files as a disk or a hand edit may leave them: refused with words,
// or a position and records that the collector can trust, and that come back as written.
#include "FuzzCheck.h"
#include "StateFiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);

    const auto acked = StateFiles::ParseAcked(bytes);
    if (const QString* why = std::get_if<QString>(&acked)) {
        FUZZ_EXPECT(!why->isEmpty(), text);
    } else {
        const StateFiles::Acked& position = std::get<StateFiles::Acked>(acked);
        FUZZ_EXPECT(position.position.series >= 0 && position.position.number >= 0, text);
        FUZZ_EXPECT(!position.record || (position.position.number > 0 &&
                                         position.record->number == position.position.number &&
                                         position.record->values.size() == 20u),
                    text);
        const auto again = StateFiles::ParseAcked(StateFiles::AckedJson(position));
        FUZZ_EXPECT(std::holds_alternative<StateFiles::Acked>(again), text);
        FUZZ_EXPECT(std::get<StateFiles::Acked>(again).position == position.position &&
                        std::get<StateFiles::Acked>(again).record == position.record,
                    text);
    }

    const auto batch = StateFiles::ParseBatch(bytes);
    if (const QString* why = std::get_if<QString>(&batch)) {
        FUZZ_EXPECT(!why->isEmpty(), text);
        return 0;
    }
    const auto& records = std::get<std::vector<CollectedRecord>>(batch);
    FUZZ_EXPECT(!records.empty(), text);
    for (const CollectedRecord& record : records) {
        // Number 0 is no record: it would be published and acknowledged as one.
        FUZZ_EXPECT(record.series >= 0 && record.record.number >= 1, text);
        FUZZ_EXPECT(record.record.values.size() == 20u, text);
    }
    const auto again = StateFiles::ParseBatch(StateFiles::BatchJson(records));
    FUZZ_EXPECT(std::holds_alternative<std::vector<CollectedRecord>>(again), text);
    const auto& back = std::get<std::vector<CollectedRecord>>(again);
    FUZZ_EXPECT(back.size() == records.size(), text);
    for (size_t i = 0; i < back.size(); ++i)
        FUZZ_EXPECT(back[i].series == records[i].series && back[i].record == records[i].record,
                    text);
    return 0;
}
