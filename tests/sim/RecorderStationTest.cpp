// One station's record schedule, memory and monitor on virtual time.

#include <ModbusSlave.h>
#include <RecorderStation.h>
#include <RegisterMap.h>

#include <Frames.h>

#include <gtest/gtest.h>

namespace {

// Fixed wall time for the stations here; its digits come back as BCD in the record test.
const QDateTime kWall(QDate(2026, 12, 26), QTime(14, 5, 9));

std::uint16_t Holding(RecorderStation& station, int reg) {
    return station.mapping()->tab_registers[reg];
}

struct Schedule {
    int interval;
    qint64 firstRecordMs;  // -1: never
};

// An interval of n stores a record every (n + 1) * 1000 ms, so 59 gives 60000 ms, while 0 turns
// recording off. The tick 1 ms before the due time shows that the record does not come early.
TEST(RecorderStationTest, RecordsAreStoredEveryIntervalPlusOneSeconds) {
    const Schedule cases[] = {{0, -1}, {1, 2000}, {59, 60000}, {9999, 10000000}};
    for (const Schedule& schedule : cases) {
        RecorderStation station(21, 0, kWall);
        ASSERT_FALSE(station.setRegister(RegisterMap::kRecordInterval, schedule.interval, 0));
        // For "never" a time of 20000000 ms is tried, twice the longest interval in the table.
        const qint64 first = schedule.firstRecordMs < 0 ? 20000000 : schedule.firstRecordMs;
        station.tick(first - 1, kWall);
        EXPECT_EQ(station.recordCount(), 0) << "interval " << schedule.interval;
        station.tick(first, kWall);
        EXPECT_EQ(station.recordCount(), schedule.firstRecordMs < 0 ? 0 : 1)
            << "interval " << schedule.interval;
        station.tick(2 * first, kWall);
        EXPECT_EQ(station.recordCount(), schedule.firstRecordMs < 0 ? 0 : 2)
            << "interval " << schedule.interval;
    }
}

TEST(RecorderStationTest, WritingTheIntervalOverTheLineRestartsTheSchedule) {
    ModbusSlave slave({2}, 0, kWall);
    ASSERT_EQ(slave.failure(), QString());
    // 02 06 00 74 00 04: station 2, record interval 4, written at 30 s.
    const QByteArray request = WithCrc(QByteArray::fromHex("020600740004"));
    const auto accepted = slave.accept(request);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(slave.reply(*accepted, 30000, kWall), request) << "a write is echoed";
    RecorderStation& station = *slave.stations().front();
    // Counted from the write and not from the start: 30000 + (4 + 1) * 1000.
    EXPECT_EQ(station.nextRecordMs(), 35000);
    station.tick(35000, kWall);
    EXPECT_EQ(station.recordCount(), 1);
    // Five due times have passed since 35000, yet a single tick adds a single record.
    station.tick(60000, kWall);
    EXPECT_EQ(station.recordCount(), 2) << "every 5 s now, no longer at the default 60 s";
}

// Preloads 2848 records, so one more fits and the next is refused without changing the count.
TEST(RecorderStationTest, MemoryHolds2849RecordsThenRecordingStops) {
    RecorderStation station(21, 0, kWall);
    station.preload(RegisterMap::kMaxRecords - 1, kWall);
    EXPECT_TRUE(station.storeRecord(kWall));
    EXPECT_FALSE(station.storeRecord(kWall));
    EXPECT_EQ(station.recordCount(), 2849);
    const std::uint16_t* input = station.mapping()->tab_input_registers;
    EXPECT_EQ(input[2848 * 23] >> 8, RegisterMap::kRecordMarker) << "the last record";
    // 2849 records of 23 registers end at 65526; the 9 registers left over are too few for another
    // record and must stay untouched.
    for (int reg = 2849 * 23; reg < 65536; ++reg)
        EXPECT_EQ(input[reg], 0) << reg;
}

TEST(RecorderStationTest, RecordHoldsMarkerBcdDateAndTheLiveValues) {
    RecorderStation station(7, 0, kWall);
    ASSERT_FALSE(station.setRegister(5, 1234, 0));
    ASSERT_TRUE(station.storeRecord(kWall));
    const std::uint16_t* record = station.mapping()->tab_input_registers;
    // 5B 26 | 12 26 | 14 05: marker, year 26, 26 December, 14:05.
    EXPECT_EQ(record[0], 0x5B26);
    EXPECT_EQ(record[1], 0x1226);
    EXPECT_EQ(record[2], 0x1405);
    EXPECT_EQ(record[3], 0xFFFF);
    // Three header registers come before the values, so register 5 lands at index 8.
    EXPECT_EQ(record[3 + 5], 1234) << "a value set by command stays put";
    // The last value is the station number times 100, here 7 * 100.
    EXPECT_EQ(record[22], 700);
}

TEST(RecorderStationTest, StorageMonitorCountsRecordsSinceStartAndWholeMinutes) {
    RecorderStation station(21, 1000, kWall);
    station.preload(3, kWall);
    station.storeRecord(kWall);
    station.storeRecord(kWall);
    // The station started at 1000 ms, so 179999 ms have run: 1 ms short of three minutes, which
    // counts as 2. The registers are read after this call because it brings them up to date.
    station.refresh(1000 + 179999, kWall);
    EXPECT_EQ(Holding(station, RegisterMap::kRecordCount), 5);
    EXPECT_EQ(Holding(station, RegisterMap::kMonitorRecords), 2) << "preloaded ones are older";
    EXPECT_EQ(Holding(station, RegisterMap::kMonitorMinutes), 2);
    EXPECT_EQ(Holding(station, RegisterMap::kPointerLow), 5 * 23);
}

}  // namespace
