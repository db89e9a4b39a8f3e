#include "RecorderMap.h"
#include "RecorderModel.h"

#include <gtest/gtest.h>

namespace {

// The 20-point recorder's figures, as its register map and record memory have them.
TEST(RecorderModel, TheTwentyPointRecordersSizes) {
    EXPECT_EQ(kRecorder20.points, 20);
    EXPECT_EQ(kRecorder20.parameterBoxes(), 101);
    EXPECT_EQ(kRecorder20.polledDevicesBox(), 80);
    // 5B, five date bytes and 20 values: 23 registers, 46 data bytes.
    EXPECT_EQ(kRecorder20.recordRegisters(), 23);
    EXPECT_EQ(kRecorder20.recordBytes(), 46);
    // Record 2849 starts at 65504 and ends at 65526; record 2850 would run past 65535.
    EXPECT_EQ(kRecorder20.maxRecords(), 2849);
    EXPECT_EQ(kRecorder20.recordStart(1), 0);
    EXPECT_EQ(kRecorder20.recordStart(2849), 65504);
}

// Box i is register i + 24 up to box 80 (the polled devices, 0x68) and i + 49 from box 81
// (the data lengths, 0x82 on), as the window has always addressed them.
TEST(RecorderModel, NamesTheRegisterOfEveryParameterBox) {
    for (int i = 0; i < kRecorder20.parameterBoxes(); ++i)
        EXPECT_EQ(kRecorder20.parameterRegister(i), i <= 80 ? i + 24 : i + 49) << i;
    EXPECT_EQ(kRecorder20.parameterRegister(80), kRecorder20.polledDevices);
    const int firsts[] = {0, 20, 40, 60, 81};
    for (int g = 0; g < RecorderModel::kParameterGroups; ++g)
        EXPECT_EQ(kRecorder20.groupFirstBox(g), firsts[g]) << g;
}

// The register map's blocks of one register a point are as long as the built model's points.
TEST(RecorderModel, SizesTheRegisterMapsBlocks) {
    for (const std::uint16_t first :
         {RecorderMap::kSensorTypes, RecorderMap::kDeviceAddresses, RecorderMap::kRegisterStarts,
          RecorderMap::kMultipliers, RecorderMap::kDataLengths}) {
        const RecorderMap::Entry* entry =
            RecorderMap::Find(RecorderMap::Entry::Kind::Holding, first);
        ASSERT_NE(entry, nullptr) << first;
        EXPECT_EQ(entry->first, first);
        EXPECT_EQ(entry->count, kBuiltRecorder.points) << entry->meaning;
    }
}

}  // namespace
