// What the settings requests leave in the recorder, and the faults aimed at some requests
// only, as an independent master (libmodbus) sees them.

#include "SimulatorFixture.h"

namespace {

// The station served when no --station is given.
constexpr int kFactoryStation = 21;

// Looks at the recorder from two sides: master() sends requests over the line, while show() asks
// the simulator itself. Only the second tells a value just written from one that is committed.
class SimSettingsTest : public SimulatorFixture {
protected:
    void SetUp() override {
        startSimulator();
        master_ = std::make_unique<ModbusMaster>(linkPath(), kFactoryStation);
        ASSERT_TRUE(master_->isConnected());
    }
    ModbusMaster& master() { return *master_; }
    // A refused query is noted as a failure and gives an empty string, so the caller's comparison
    // can still run.
    QString show(const char* what) {
        const auto answer = sim_.query(QStringLiteral("show ") + QString::fromUtf8(what));
        EXPECT_TRUE(answer) << what << ": " << sim_.why().toStdString();
        return answer.value_or(QString());
    }
    std::unique_ptr<ModbusMaster> master_;
};

// A write shows in the register at once, but the committed value stays at its default until the
// coil of its group is set: coil 4 for the multipliers, coil 6 for the data lengths. Setting 6
// first, with both writes waiting, proves that it leaves the multiplier alone.
TEST_F(SimSettingsTest, EachUpdateCoilCommitsItsOwnGroup) {
    ASSERT_TRUE(master().write(84, 9));   // multiplier of point 1
    ASSERT_TRUE(master().write(130, 3));  // data length of point 1
    EXPECT_EQ(show("register 84"), QStringLiteral("9"));
    EXPECT_EQ(show("committed 84"), QStringLiteral("1"));
    ASSERT_TRUE(master().coil(6));
    EXPECT_EQ(show("committed 130"), QStringLiteral("3"));
    EXPECT_EQ(show("committed 84"), QStringLiteral("1")) << "coil 6 is not the multipliers'";
    ASSERT_TRUE(master().coil(4));
    EXPECT_EQ(show("committed 84"), QStringLiteral("9"));
    EXPECT_EQ(show("coil 4"), QStringLiteral("1"));
    EXPECT_EQ(show("coil 3"), QStringLiteral("0"));
}

// The refused write uses the fault up, so the read right after it is answered and can show the old
// 59. The same write then succeeds.
TEST_F(SimSettingsTest, OnceFaultSpoilsTheNextRequestOnly) {
    command("once exception 6");
    EXPECT_FALSE(master().write(116, 30));
    EXPECT_EQ(master().error(), EMBXSBUSY);
    EXPECT_EQ(master().holding(116), 59) << "the refused write did nothing";
    ASSERT_TRUE(master().write(116, 30));
    EXPECT_EQ(master().holding(116), 30);
}

// Register 128 is refused twice in a row, unlike with a once fault, while its neighbours 129 and
// 127 are written as usual in between.
TEST_F(SimSettingsTest, RegisterFaultLastsUntilNormal) {
    command("at 128 exception 4");
    ASSERT_TRUE(master().write(129, 0x2031));
    EXPECT_FALSE(master().write(128, 0x0712));
    EXPECT_FALSE(master().write(128, 0x0712));
    ASSERT_TRUE(master().write(127, 0x0423));
    command("normal");
    EXPECT_TRUE(master().write(128, 0x0712));
}

TEST_F(SimSettingsTest, WriteFaultRefusesTheWritesOfOneRegisterOnlyForItsCount) {
    // Counts only writes of register 50: the 7 passes, the 8 is refused and the 9 passes again, as
    // the single fault is spent.
    command("fault exception 4 on write 50 after 1 times 1");
    ASSERT_TRUE(master().write(50, 7)) << "the first write is let pass";
    EXPECT_FALSE(master().write(50, 8));
    EXPECT_EQ(master().error(), EMBXSFAIL);
    EXPECT_EQ(master().holding(50), 7) << "reads of the register are not aimed at";
    ASSERT_TRUE(master().write(51, 8));
    EXPECT_TRUE(master().write(50, 9)) << "one write spoiled only";
    EXPECT_EQ(master().holding(50), 9);
}

TEST_F(SimSettingsTest, ShowAnswersWithTheRecordersValues) {
    EXPECT_EQ(show("register 116"), QStringLiteral("59"));
    // No rate is tied to the line until a code is written; after that, code 4 shows as 19200.
    EXPECT_EQ(show("baud"), QStringLiteral("code 2 rate any"));
    ASSERT_TRUE(master().write(0x0A02, 4));
    EXPECT_EQ(show("baud"), QStringLiteral("code 4 rate 19200"));
    EXPECT_EQ(master().holding(0x0A01), 4) << "answered at 19200, the new rate";
    // The time moves on, so only the length of the answer is checked.
    EXPECT_EQ(show("clock").size(), 19);
    EXPECT_FALSE(sim_.query(QStringLiteral("show register 70000")));
}

// Has no SetUp that starts the simulator, unlike SimSettingsTest, because the stations must be
// given as arguments at the start.
class SimStationsTest : public SimulatorFixture {};

TEST_F(SimStationsTest, EachStationHoldsItsOwnSetUp) {
    startSimulator({QStringLiteral("--station"), QStringLiteral("21"), QStringLiteral("--station"),
                    QStringLiteral("22")});
    command("set 44 9 station 22");
    // A refused query becomes an empty string, which fails the comparison it is used in.
    const auto show = [this](const char* what) {
        return sim_.query(QStringLiteral("show ") + QString::fromUtf8(what)).value_or(QString());
    };
    // The station named in the set command is the only one changed; station 21 keeps the default
    // 1. Without a station, the answer comes from the one given first at the start.
    EXPECT_EQ(show("register 44 station 22"), QStringLiteral("9"));
    EXPECT_EQ(show("register 44 station 21"), QStringLiteral("1"));
    EXPECT_EQ(show("register 44"), QStringLiteral("1")) << "the line's first station";
    EXPECT_FALSE(sim_.command(QStringLiteral("set 44 9 station 23")));
    EXPECT_FALSE(sim_.query(QStringLiteral("show register 44 station 23")));
}

}  // namespace
