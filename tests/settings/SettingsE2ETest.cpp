// The settings handlers on the real serial stack against recorder-sim, with the recorder's
// side read back through the simulator's own commands.

#include "ChannelController.h"
#include "ChannelOperations.h"
#include "InstrumentController.h"
#include "RecordingMessages.h"
#include "SettingsBoxesForTests.h"
#include "SimulatedLine.h"

#include <QTimer>

#include "LateRecorderCases.h"

#include <gtest/gtest.h>

namespace {

class SettingsLine : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        ASSERT_TRUE(line.start(SimulatedLine::Stations({2}), &why)) << why.toStdString();
    }
    QString show(const QString& what) {
        const auto answer = line.sim.query(QStringLiteral("show ") + what);
        EXPECT_TRUE(answer) << what.toStdString() << ": " << line.sim.why().toStdString();
        return answer.value_or(QString());
    }

    SimulatedLine line;
    SettingsBoxesForTests boxes;
    RecordingMessages messages;
    QDateTime computerTime = QDateTime(QDate(2031, 7, 4), QTime(23, 59, 30));
    ChannelController channels{line.engine, line.status, boxes, messages};
    InstrumentController instrument{line.engine, line.status, boxes, messages,
                                    [this] { return computerTime; }};
};

TEST_F(SettingsLine, PresetWriteAllAndUpdateCoilCommitWhatAReadAllThenShows) {
    boxes.current[1] = QStringLiteral("7");
    channels.cmdCurrentSet_Click(1);
    boxes.channel[39] = QStringLiteral("-2");  // written as 65534, read back as -2
    channels.cmdSetAll_Click(1);
    EXPECT_EQ(boxes.groupWrite[1], QStringLiteral("已写入 20 行。"));
    EXPECT_EQ(show(QStringLiteral("register 44")), QStringLiteral("7"));
    EXPECT_EQ(show(QStringLiteral("committed 44")), QStringLiteral("1")) << "staged, not committed";
    channels.cmdWriteEEp_Click(1);
    EXPECT_EQ(show(QStringLiteral("coil 1")), QStringLiteral("1"));
    EXPECT_EQ(show(QStringLiteral("committed 44")), QStringLiteral("7"));
    EXPECT_EQ(show(QStringLiteral("committed 63")), QStringLiteral("65534"));
    EXPECT_EQ(show(QStringLiteral("committed 104")), QStringLiteral("20")) << "box 80 is no part";

    boxes.channel.fill(QStringLiteral("x"));
    channels.cmdReadAlarm_Click(1);
    EXPECT_EQ(boxes.channel[20], QStringLiteral("7"));
    EXPECT_EQ(boxes.channel[38], QStringLiteral("7"));
    EXPECT_EQ(boxes.channel[39], QStringLiteral("-2"));
    EXPECT_EQ(boxes.channel[40], QStringLiteral("x"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SettingsLine, AllParametersComeFromTheRecorderInBoxOrder) {
    // The first and last register of the parts: box 0, 39, 79, 80, 81 and 100.
    for (const char* set :
         {"set 24 3", "set 63 65534", "set 103 9", "set 104 7", "set 130 11", "set 149 12"}) {
        ASSERT_TRUE(line.sim.command(QString::fromLatin1(set))) << set;
    }
    const ParametersRead read = ReadAllParameters(line.engine, 2);
    ASSERT_TRUE(read.complete() && !read.failure);
    EXPECT_EQ(read.values[0], 3);
    EXPECT_EQ(read.values[39], 65534);
    EXPECT_EQ(read.values[79], 9);
    EXPECT_EQ(read.values[80], 7);
    EXPECT_EQ(read.values[81], 11);
    EXPECT_EQ(read.values[100], 12);
}

TEST_F(SettingsLine, ClockWrittenFromTheComputerReadsBack) {
    instrument.cmdTimeWrite_Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(show(QStringLiteral("coil 8")), QStringLiteral("1"));
    const QString clock = show(QStringLiteral("clock"));
    EXPECT_TRUE(clock.startsWith(QStringLiteral("2031-07-04 23:59:3"))) << clock.toStdString();
    boxes.time.fill(QString());
    instrument.cmdTimeRead_Click();
    EXPECT_EQ(boxes.time[6], QStringLiteral("31"));
    EXPECT_EQ(boxes.time[5], QStringLiteral("7"));
    EXPECT_EQ(boxes.time[4], QStringLiteral("4"));
    EXPECT_EQ(boxes.time[3], QStringLiteral("6")) << "a Friday";
    EXPECT_EQ(boxes.time[2], QStringLiteral("23"));
    EXPECT_EQ(boxes.time[1], QStringLiteral("59"));
}

TEST_F(SettingsLine, ClockWriteWhoseSecondRegisterFailsSendsNoCommit) {
    // Register 0080 (day of week, month) is answered with exception 4; the others echo.
    ASSERT_TRUE(line.sim.command(QStringLiteral("at 128 exception 4")));
    const QString before = show(QStringLiteral("clock"));
    instrument.cmdTimeWrite_Click();
    EXPECT_EQ(show(QStringLiteral("coil 8")), QStringLiteral("0"));
    EXPECT_FALSE(show(QStringLiteral("clock")).startsWith(QStringLiteral("2031")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("“月”")));
    EXPECT_EQ(show(QStringLiteral("register 129")), QStringLiteral("8241"))
        << "0x2031: year staged";
}

TEST_F(SettingsLine, RecordIntervalWrittenSetsHowOftenTheRecorderStores) {
    EXPECT_EQ(show(QStringLiteral("register 121")), QStringLiteral("0"));
    boxes.recInt = QStringLiteral("1");  // a record every two seconds
    instrument.cmdSetRecInt_Click();
    boxes.recInt = QString();
    instrument.cmdReadInterv_Click();
    EXPECT_EQ(boxes.recInt, QStringLiteral("1"));
    line.clock.waitMs(2500);
    // At the delivered interval of 59 the first record would take a minute.
    EXPECT_GE(show(QStringLiteral("register 121")).toInt(), 1);
}

TEST_F(SettingsLine, AfterABaudChangeOnlyTheNewRateIsAnswered) {
    // The program's port runs at 19200 (code 4); the recorder goes to 38400 (code 5).
    boxes.currentBaud = QStringLiteral("4");
    boxes.objectBaud = QStringLiteral("5");
    instrument.cmdBuadRate_Click();
    EXPECT_EQ(line.status.state(), QStringLiteral(" 02 06 0A 04 00 05 0B E3"))
        << "echo at the old rate";
    EXPECT_EQ(show(QStringLiteral("baud")), QStringLiteral("code 5 rate 38400"));
    EXPECT_EQ(line.port.baudRate(), 19200) << "the program's own port keeps its rate";

    channels.cmdReadP_Click(80);
    EXPECT_EQ(line.status.state(), QString()) << "no answer at the old rate";
    line.port.setBaudRate(38400);
    channels.cmdReadP_Click(80);
    EXPECT_EQ(boxes.channel[80], QStringLiteral("20"));
}

class LateSettingsLine : public SettingsLine, public ::testing::WithParamInterface<LateCase> {};

// "读所有" of two groups, the second clicked while the first waits: a reply later than the
// group read's 600 ms is nobody's, and one in time fills only its own group.
TEST_P(LateSettingsLine, TwoGroupReadsQueuedBackToBackFillOnlyTheirOwnGroups) {
    for (int k = 0; k < 20; ++k) {
        ASSERT_TRUE(line.sim.command(QStringLiteral("set %1 %2").arg(44 + k).arg(100 + k)));
        ASSERT_TRUE(line.sim.command(QStringLiteral("set %1 %2").arg(64 + k).arg(200 + k)));
    }
    line.engine.setEndOnWholeReply(GetParam().wholeReply);
    ASSERT_TRUE(line.sim.command(QStringLiteral("late %1").arg(GetParam().lateMs)));
    boxes.channel.fill(QStringLiteral("x"));
    bool queued = false;
    QTimer::singleShot(50, [&] {
        channels.cmdReadAlarm_Click(2);
        queued = line.engine.queued() == 1;
    });
    channels.cmdReadAlarm_Click(1);
    EXPECT_TRUE(queued) << "the second read waited for the first";
    const bool inTime = GetParam().lateMs < 600;
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(boxes.channel[20 + k], inTime ? QString::number(100 + k) : QStringLiteral("x"))
            << "group 1 row " << k + 1;
        EXPECT_EQ(boxes.channel[40 + k], inTime ? QString::number(200 + k) : QStringLiteral("x"))
            << "group 2 row " << k + 1;
    }
    EXPECT_EQ(line.status.replies(), inTime ? 2 : 0);
    EXPECT_EQ(line.status.requests(), 2);
}

INSTANTIATE_TEST_SUITE_P(Lateness, LateSettingsLine, LateCases(), LateCaseName);

}  // namespace
