// A profile file as a hand edit or a damaged disk may leave it: either refused with reasons,
// or a profile whose every value is in range, that save would write too, whose text had no
// key twice, and whose own text reads back to it.
#include "FuzzCheck.h"
#include "ProfileFile.h"
#include "JsonKeys.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto parsed = ProfileFile::Parse(text);
    if (const auto* problems = std::get_if<QStringList>(&parsed)) {
        FUZZ_EXPECT(!problems->isEmpty(), QString::fromUtf8(text.left(200)));
        return 0;
    }
    const RecorderProfile& profile = std::get<RecorderProfile>(parsed);
    FUZZ_EXPECT(RepeatedJsonKeys(text).empty(), QString::fromUtf8(text.left(200)));
    FUZZ_EXPECT(ProfileFile::Unsaved(profile).isEmpty(),
                ProfileFile::Unsaved(profile).join(QLatin1Char('\n')));
    FUZZ_EXPECT(profile.version == kProfileVersion, QString::number(profile.version));
    FUZZ_EXPECT(profile.recordInterval <= kLongestRecordInterval,
                QString::number(profile.recordInterval));
    FUZZ_EXPECT(!profile.baudCode || (*profile.baudCode >= 1 && *profile.baudCode <= 5),
                QString::number(*profile.baudCode));
    const auto again = ProfileFile::Parse(ProfileFile::Text(profile));
    FUZZ_EXPECT(std::holds_alternative<RecorderProfile>(again) &&
                    std::get<RecorderProfile>(again) == profile,
                QString::fromUtf8(ProfileFile::Text(profile).left(200)));
    return 0;
}
