// The recorder's register and coil map as an independent master (libmodbus) sees it.

#include "SimulatorFixture.h"

#include <QDateTime>

#include <cstdlib>
#include <functional>

namespace {

// The station that answers when the simulator is started without --station.
constexpr int kFactoryStation = 21;

// Takes one byte with a decimal digit in each half: 0x26 gives 2 * 10 + 6 = 26. Digits are not
// checked, so 0x0A gives 10; callers mask or shift the register down to one byte first.
int FromBcd(int byte) {
    return (byte >> 4) * 10 + (byte & 0x0F);
}

// Registers 117..120 (or 126..129): minute:second, day:hour, weekday:month, 0x20:year.
QDateTime ClockTime(const std::vector<std::uint16_t>& clock) {
    // Needs four registers. 0x0509, 0x2614, 0x0712, 0x2026 give minute 5 second 9, day 26 hour 14,
    // month 12 and year 26, so 2026-12-26 14:05:09. The weekday and the century byte are left out
    // here and are checked by the tests themselves.
    const QDate date(2000 + FromBcd(clock[3] & 0xFF), FromBcd(clock[2] & 0xFF),
                     FromBcd(clock[1] >> 8));
    const QTime time(FromBcd(clock[1] & 0xFF), FromBcd(clock[0] >> 8), FromBcd(clock[0] & 0xFF));
    return QDateTime(date, time);
}

// Record bytes 5B YY MM DD hh mm as three registers.
QDateTime RecordTime(const std::vector<std::uint16_t>& record) {
    // The marker 5B in the high byte of the first register is masked away. A record has no
    // seconds, so the result is a whole minute and may lie up to a minute before the moment of
    // storing.
    const QDate date(2000 + FromBcd(record[0] & 0xFF), FromBcd(record[1] >> 8),
                     FromBcd(record[1] & 0xFF));
    return QDateTime(date, QTime(FromBcd(record[2] >> 8), FromBcd(record[2] & 0xFF)));
}

// The master opens the line once the simulator is ready.
class SimMapTest : public SimulatorFixture {
protected:
    // The master starts out addressing the factory station. A test that passes --station must call
    // setStation before its first request, or it would speak to a station that is not served.
    void start(const QStringList& arguments = {}) {
        startSimulator(arguments);
        master_ = std::make_unique<ModbusMaster>(linkPath(), kFactoryStation);
        ASSERT_TRUE(master_->isConnected());
    }
    ModbusMaster& master() { return *master_; }
    std::unique_ptr<ModbusMaster> master_;
};

// Register 19 is the station times 100, so the value proves which station answered and not just
// that one did. A station that is not served sends no exception; the master sees only its own
// timeout.
TEST_F(SimMapTest, EachStationAnswersWithItsOwnRegister19AndAForeignOneIsSilent) {
    start({"--station", "1", "--station", "2", "--station", "3", "--station", "4"});
    for (int station = 1; station <= 4; ++station) {
        master().setStation(station);
        EXPECT_EQ(master().holding(19), station * 100) << "station " << station;
    }
    master().setStation(5);
    EXPECT_FALSE(master().holding(19));
    EXPECT_EQ(master().error(), ETIMEDOUT);
}

TEST_F(SimMapTest, StationsKeepTheirOwnRegistersAndRecords) {
    start({"--station", "1", "--station", "2"});
    master().setStation(1);
    ASSERT_TRUE(master().write(116, 0));
    // This zero only asks for the clearing, which coil 3 carries out further down. The record
    // command comes between the two, so that station 2 has a count which the clearing of station 1
    // could wrongly touch.
    ASSERT_TRUE(master().write(121, std::vector<std::uint16_t>{0}));
    master().setStation(2);
    EXPECT_EQ(master().holding(116), 59);
    command("record");
    EXPECT_EQ(master().holding(121), 1);
    master().setStation(1);
    ASSERT_TRUE(master().coil(3));
    EXPECT_EQ(master().holding(121), 0);
    master().setStation(2);
    EXPECT_EQ(master().holding(121), 1);
}

// Values are hundredths of a degree in 16 bits, negative ones in two's complement: -5.00 is -500
// and reads as 65036, hence the check for more than 40000. Points count from 1 and registers from
// 0, so point 20 is register 19.
TEST_F(SimMapTest, LiveValuesFollowTheSensorRules) {
    start({"--station", "3"});
    master().setStation(3);
    const auto values = master().holding(0, 20);
    ASSERT_TRUE(values);
    EXPECT_EQ((*values)[0], 0xFFFF) << "point 1 has no sensor";
    EXPECT_GT((*values)[1], 40000) << "point 2 is below zero";
    EXPECT_EQ((*values)[19], 300) << "point 20 reads the station: 03.00";
    // Indexes 2 to 18 are points 3 to 19, the ones with an ordinary reading between 20.00 and
    // 30.00.
    for (int point = 2; point < 19; ++point) {
        EXPECT_GE((*values)[point], 2000) << "point " << point + 1;
        EXPECT_LE((*values)[point], 3000) << "point " << point + 1;
    }
}

TEST_F(SimMapTest, ChannelRegistersHoldTheirDefaultsAndTakeWrites) {
    start();
    // Registers 105 to 129 lie between the two blocks and are not read here. An index is the
    // register less the first of its block, as in 44 - 24.
    const auto low = master().holding(24, 81);    // 24..104
    const auto high = master().holding(130, 20);  // 130..149
    ASSERT_TRUE(low && high);
    EXPECT_EQ((*low)[0], 1) << "sensor type of point 1";
    EXPECT_EQ((*low)[44 - 24], 1) << "device address of point 1";
    EXPECT_EQ((*low)[63 - 24], 20) << "device address of point 20";
    EXPECT_EQ((*low)[64 - 24], 0) << "register start of point 1";
    EXPECT_EQ((*low)[84 - 24], 1) << "multiplier of point 1";
    EXPECT_EQ((*low)[104 - 24], 20) << "polled devices";
    EXPECT_EQ((*high)[0], 1) << "data length of point 1";
    EXPECT_EQ((*high)[136 - 130], 20) << "sensor total at the data length of point 7";
    EXPECT_EQ(master().holding(116), 59) << "record interval";

    // Both a single register and a run of them read back at once, with no update coil needed for
    // that.
    ASSERT_TRUE(master().write(110, 1234));
    ASSERT_TRUE(master().write(44, {7, 8, 9}));
    EXPECT_EQ(master().holding(110), 1234);
    EXPECT_EQ(master().holding(44, 3), (std::vector<std::uint16_t>{7, 8, 9}));
}

TEST_F(SimMapTest, ClockReadsTheSystemTimeInBcd) {
    start();
    // The second on either side allows for a clock that ticks between the two readings of the
    // system time.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const auto clock = master().holding(117, 4);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    ASSERT_TRUE(clock);
    EXPECT_EQ((*clock)[3] >> 8, 0x20) << "century byte";
    const QDateTime shown = ClockTime(*clock);
    ASSERT_TRUE(shown.isValid());
    // The recorder shows whole seconds, so the lower bound drops its milliseconds too:
    // 10:00:05.700 becomes 10:00:05.000. Otherwise a right clock reading of 10:00:05 would count
    // as too early.
    EXPECT_GE(shown, before.addMSecs(-before.time().msec()));
    EXPECT_LE(shown, after);
    // Qt counts Monday as 1 and Sunday as 7, the recorder Sunday as 1: Sunday gives 7 % 7 + 1 = 1
    // and Saturday 6 % 7 + 1 = 7.
    EXPECT_EQ(FromBcd((*clock)[2] >> 8), shown.date().dayOfWeek() % 7 + 1) << "Sunday is 1";
}

// Registers 126 to 129 only hold a time to be set, and 117 to 120 show the running clock. Coil 8
// carries the one over to the other.
TEST_F(SimMapTest, ClockIsSetThroughTheSetRegistersAndCoil8) {
    start();
    // 26 December 2026, 14:05:09, a Saturday: year first, second last, as the program does.
    ASSERT_TRUE(master().write(129, 0x2026));
    ASSERT_TRUE(master().write(128, 0x0712));
    ASSERT_TRUE(master().write(127, 0x2614));
    ASSERT_TRUE(master().write(126, 0x0509));
    const QDateTime untouched = ClockTime(*master().holding(117, 4));
    EXPECT_LT(std::abs(untouched.secsTo(QDateTime::currentDateTime())), 3)
        << "the set registers alone change nothing";

    ASSERT_TRUE(master().coil(8));
    const auto clock = master().holding(117, 4);
    ASSERT_TRUE(clock);
    EXPECT_EQ((*clock)[3], 0x2026);
    EXPECT_EQ((*clock)[2], 0x0712);
    EXPECT_EQ((*clock)[1], 0x2614);
    EXPECT_EQ((*clock)[0] >> 8, 0x05);
    // The clock runs on from the moment it is set, so up to two seconds may have passed since
    // second 9.
    const int seconds = FromBcd((*clock)[0] & 0xFF);
    EXPECT_GE(seconds, 9);
    EXPECT_LE(seconds, 11);
}

TEST_F(SimMapTest, ImpossibleClockIsRefusedByCoil8AndTheClockStays) {
    start();
    // Each row is registers 126 to 129 in order, so the first reads minute 00 second 00, day 30
    // hour 02, weekday 2 month 02, year 2026. Each row has one fault, so that no other check can
    // refuse it in its place.
    const std::vector<std::vector<std::uint16_t>> cases = {
        {0x0000, 0x3002, 0x0202, 0x2026},  // 30 February
        {0x0060, 0x0112, 0x0201, 0x2026},  // second 60
        {0x000A, 0x0112, 0x0201, 0x2026},  // 0A is no BCD digit pair
        {0x0000, 0x0124, 0x0201, 0x2026},  // hour 24
        {0x0000, 0x0112, 0x0213, 0x2026},  // month 13
        {0x0000, 0x0112, 0x0201, 0x1926},  // century byte 19
    };
    for (const auto& set : cases) {
        // The write is accepted even with an impossible time; the four registers are judged
        // together when coil 8 is set, with exception 3 (illegal data value).
        ASSERT_TRUE(master().write(126, set));
        EXPECT_FALSE(master().coil(8)) << std::hex << set[0] << ' ' << set[1] << ' ' << set[2];
        EXPECT_EQ(master().error(), EMBXILVAL);
        const QDateTime shown = ClockTime(*master().holding(117, 4));
        EXPECT_LT(std::abs(shown.secsTo(QDateTime::currentDateTime())), 3);
    }
}

TEST_F(SimMapTest, PreloadedRecordsAreLaidOutOneIntervalApartEndingNow) {
    start({"--station", "2", "--records", "3"});
    master().setStation(2);
    EXPECT_EQ(master().holding(121), 3);
    QDateTime previous;
    for (int n = 1; n <= 3; ++n) {
        // A record takes 23 registers, three for marker and time and 20 for the points, so records
        // 1, 2 and 3 start at 0, 23 and 46.
        const auto record = master().input((n - 1) * 23, 23);
        ASSERT_TRUE(record) << "record " << n;
        EXPECT_EQ((*record)[0] >> 8, 0x5B) << "record marker";
        const QDateTime date = RecordTime(*record);
        ASSERT_TRUE(date.isValid()) << "record " << n;
        // The first record has none before it to compare with.
        if (n > 1) {
            EXPECT_EQ(previous.secsTo(date), 60) << "interval 59 stores every 60 s";
        }
        previous = date;
        EXPECT_EQ((*record)[3], 0xFFFF) << "point 1";
        EXPECT_GT((*record)[4], 40000) << "point 2";
        EXPECT_EQ((*record)[22], 200) << "point 20 of station 2";
    }
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_LE(previous, now);
    // The newest record is cut to its minute, so it may be up to a minute old: at 14:05:40 one
    // marked 14:05 is 40 seconds behind.
    EXPECT_GT(previous, now.addSecs(-61));
    // Three records end at register 3 * 23 - 1 = 68, so 69 is the first one after them.
    EXPECT_EQ(master().input(69, 23), std::vector<std::uint16_t>(23, 0))
        << "memory beyond the records reads as empty flash";
}

// The pointer is a 32-bit value with its high word first: after two records it is 2 * 23 = 46,
// which reads as 0 and 46.
TEST_F(SimMapTest, RecordCommandGrowsTheCountAndThePointer) {
    start();
    EXPECT_EQ(master().holding(121, 5), (std::vector<std::uint16_t>{0, 0, 0, 0, 0}));
    command("record");
    command("record");
    // 121 count, 122:123 pointer (next free input register), 124 stored since start.
    EXPECT_EQ(master().holding(121, 4), (std::vector<std::uint16_t>{2, 0, 46, 2}));
    const auto second = master().input(23, 23);
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)[0] >> 8, 0x5B);
    EXPECT_LT(std::abs(RecordTime(*second).secsTo(QDateTime::currentDateTime())), 61);
}

// Clearing takes two steps in this order: a zero in 121, then coil 3. Until the coil is set, 121
// goes on reading the stored count, so reading it back does not show that the zero has arrived.
// The clearing also resets the pointer and empties the memory.
TEST_F(SimMapTest, CountIsClearedByZeroingRegister121ThenCoil3) {
    start({"--records", "5"});
    ASSERT_TRUE(master().coil(3));
    EXPECT_EQ(master().holding(121), 5) << "coil 3 alone clears nothing";

    ASSERT_TRUE(master().write(121, std::vector<std::uint16_t>{0}));
    EXPECT_EQ(master().holding(121), 5) << "the count still shows what is stored";
    ASSERT_TRUE(master().coil(3));
    EXPECT_EQ(master().holding(121, 3), (std::vector<std::uint16_t>{0, 0, 0}));
    EXPECT_EQ(master().input(0, 23), std::vector<std::uint16_t>(23, 0));
    command("record");
    EXPECT_EQ(master().holding(121), 1);
}

// Registers 0x0A01 to 0x0A05 give access to one shared code: 4 written to 0x0A02 reads back from
// 0x0A01 and 0x0A05. The values 6 and 0 lie just outside the range, and the last read shows that
// the refused writes left the 4 in place.
TEST_F(SimMapTest, BaudRateChangeStoresCodesOneToFive) {
    start();
    ASSERT_TRUE(master().write(0x0A02, 4));
    EXPECT_EQ(master().holding(0x0A01), 4);
    EXPECT_FALSE(master().write(0x0A04, 6));
    EXPECT_EQ(master().error(), EMBXILVAL);
    EXPECT_FALSE(master().write(0x0A01, 0));
    EXPECT_EQ(master().error(), EMBXILVAL);
    EXPECT_EQ(master().holding(0x0A05), 4);
}

// One request that must fail: send returns true if the slave carried it out, and error is the
// errno value that libmodbus is to leave behind.
struct Refusal {
    const char* request;
    std::function<bool(ModbusMaster&)> send;
    int error;
};

TEST_F(SimMapTest, RequestsOutsideTheMapGetTheExceptionARealSlaveSends) {
    start();
    // One register outside the map refuses the whole request: 140..159 begins with registers that
    // can be read, and 18..25 ends with two that can be written.
    const Refusal cases[] = {
        {"read coils",
         [](ModbusMaster& m) {
             std::uint8_t bits[8];
             return modbus_read_bits(m.context(), 0, 8, bits) == 8;
         },
         EMBXILFUN},
        {"read 150", [](ModbusMaster& m) { return bool(m.holding(150, 1)); }, EMBXILADD},
        {"read 140..159", [](ModbusMaster& m) { return bool(m.holding(140, 20)); }, EMBXILADD},
        {"read 0x0A00", [](ModbusMaster& m) { return bool(m.holding(0x0A00, 1)); }, EMBXILADD},
        {"read 0x0A05..06", [](ModbusMaster& m) { return bool(m.holding(0x0A05, 2)); }, EMBXILADD},
        {"write live 5", [](ModbusMaster& m) { return m.write(5, 1); }, EMBXILADD},
        {"write 20", [](ModbusMaster& m) { return m.write(20, 1); }, EMBXILADD},
        {"write clock read side 117", [](ModbusMaster& m) { return m.write(117, 1); }, EMBXILADD},
        {"write monitor 124", [](ModbusMaster& m) { return m.write(124, 1); }, EMBXILADD},
        {"write 150", [](ModbusMaster& m) { return m.write(150, 1); }, EMBXILADD},
        {"write 18..25",
         [](ModbusMaster& m) { return m.write(18, std::vector<std::uint16_t>(8, 1)); }, EMBXILADD},
        {"coil 7", [](ModbusMaster& m) { return m.coil(7); }, EMBXILADD},
        {"coil 9", [](ModbusMaster& m) { return m.coil(9); }, EMBXILADD},
        {"input 65535..65536", [](ModbusMaster& m) { return bool(m.input(65535, 2)); }, EMBXILADD},
    };
    for (const Refusal& refusal : cases) {
        const bool answered = refusal.send(master());
        // Copied at once, since the checks and their messages may make calls that change errno.
        const int error = errno;
        EXPECT_FALSE(answered) << refusal.request;
        EXPECT_EQ(error, refusal.error) << refusal.request << ": " << modbus_strerror(error);
    }
    // The bounds from the inside: 65535 alone is answered, while two registers from there would
    // run one past the end. Switching a coil off is accepted as well as switching it on.
    EXPECT_TRUE(master().input(65535, 1)) << "the last input register is in the map";
    EXPECT_TRUE(master().coil(0)) << "the update coils are accepted";
    EXPECT_TRUE(master().coil(6, false));
}

}  // namespace
