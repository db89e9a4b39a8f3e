// The record of the groups whose commit was not confirmed, as a damaged disk or a hand edit
// may leave it: either refused with a reason, or entries each of one recorder, with parts
// 0 to 5, that read back from their own text.
#include "FuzzCheck.h"
#include "UncommittedGroupsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    QString why;
    const auto entries = UncommittedGroupsFile::Parse(text, &why);
    if (!entries) {
        FUZZ_EXPECT(!why.isEmpty(), QString::fromUtf8(text.left(200)));
        return 0;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const auto& entry = (*entries)[i];
        FUZZ_EXPECT(!entry.line.isEmpty() && entry.station >= 0 && entry.station <= 247,
                    entry.line);
        FUZZ_EXPECT(
            entry.parts.empty() || (*entry.parts.begin() >= 0 && *entry.parts.rbegin() <= 5),
            entry.line);
        for (std::size_t j = 0; j < i; ++j) {
            const auto& other = (*entries)[j];
            FUZZ_EXPECT(other.line != entry.line || other.station != entry.station, entry.line);
        }
    }
    const auto again = UncommittedGroupsFile::Parse(UncommittedGroupsFile::Text(*entries), &why);
    FUZZ_EXPECT(again && *again == *entries, why);
    return 0;
}
