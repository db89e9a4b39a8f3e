#include "CliLineFixture.h"
#include "ModbusMaster.h"

#include <QDateTime>

namespace {

class ClockOnALine : public ::testing::Test, public CliLineFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(startSimulator());
        // The recorder's clock set far back, to 2001-02-03 04:05:06, by libmodbus's master.
        ModbusMaster master(sim.linkPath(), 21);
        ASSERT_TRUE(master.isConnected());
        ASSERT_TRUE(master.write(0x81, 0x2001));
        ASSERT_TRUE(master.write(0x80, 0x0702));
        ASSERT_TRUE(master.write(0x7F, 0x0304));
        ASSERT_TRUE(master.write(0x7E, 0x0506));
        ASSERT_TRUE(master.coil(8));
    }

    QDateTime show() {
        const CliResult result = cli.run({"clock", "--show"});
        EXPECT_EQ(result.exitCode, 0) << result.errText().toStdString();
        return QDateTime::fromString(result.outText().trimmed(),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
};

TEST_F(ClockOnALine, ShowReadsTheRecordersClock) {
    const QDateTime shown = show();
    ASSERT_TRUE(shown.isValid());
    EXPECT_EQ(shown.date(), QDate(2001, 2, 3));
    EXPECT_LT(QTime(4, 5, 6).secsTo(shown.time()), 10);
}

TEST_F(ClockOnALine, SetNowThenShowGivesTheComputersClock) {
    const CliResult set = cli.run({"clock", "--set-now"});
    ASSERT_EQ(set.exitCode, 0) << set.errText().toStdString();
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime shown = show();
    const QDateTime after = QDateTime::currentDateTime();
    ASSERT_TRUE(shown.isValid());
    // The time of the commit is written, not that of the start: the recorder agrees with the
    // computer to within a second (the seconds shown are whole, so one more either side).
    const auto whole = [](const QDateTime& t) { return t.addMSecs(-t.time().msec()); };
    EXPECT_GE(shown, whole(before).addSecs(-1)) << shown.toString().toStdString();
    EXPECT_LE(shown, whole(after).addSecs(1)) << shown.toString().toStdString();
}

TEST_F(ClockOnALine, AWriteWithoutEchoCommitsNothing) {
    // The second of the four register writes goes unanswered.
    ASSERT_TRUE(sim.command(QStringLiteral("spoil silent 1 1")));
    const CliResult set = cli.run({"clock", "--set-now"});
    EXPECT_EQ(set.exitCode, 4);
    EXPECT_TRUE(set.errText().contains(QStringLiteral("没有改变"))) << set.errText().toStdString();
    EXPECT_EQ(show().date(), QDate(2001, 2, 3));
}

}  // namespace
