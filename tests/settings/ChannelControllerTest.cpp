/*
 * Drives the channel settings controller against a fake recorder on a fake port, with a clock that
 * the tests control. A click runs to its end before it returns, so anything that should happen
 * during it is placed beforehand with clock.at or clock.after. The tests then judge the frames
 * sent and their times, the registers and coils the recorder holds, and the texts left in the
 * boxes. Group writes and the update clicks queued behind them get the most attention, as stopping
 * one must not commit a half-written table.
 */
#include "AcquisitionBoxesForTests.h"
#include "ChannelController.h"
#include "EngineOn.h"
#include "FakeRecorder.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "Hex.h"
#include "LinkStatus.h"
#include "LiveValuesHub.h"
#include "PollingController.h"
#include "RecordingMessages.h"
#include "SettingsBoxesForTests.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

// The port, clock, engine and status come from the second base. Bases are built before members, so
// the recorder and the controller below can be given them.
class Channels : public ::testing::Test, public EngineOnAFakePort {
protected:
    FakeRecorder recorder{port};
    SettingsBoxesForTests boxes;
    RecordingMessages messages;
    ChannelController channels{engine, status, boxes, messages};

    // The engine sends nothing on a closed port; the one test about that closes it again.
    void SetUp() override { port.forceOpen(); }

    // The register each function-6 request wrote, in order.
    std::vector<int> registersWritten() const {
        std::vector<int> regs;
        for (const QByteArray& frame : port.sent()) {
            // The register number is in bytes 2 and 3, high byte first. The casts matter because
            // char may be signed: 0x82, register 130, would otherwise become negative and spoil
            // the sum.
            if (frame[1] == 6) regs.push_back(std::uint8_t(frame[2]) << 8 | std::uint8_t(frame[3]));
        }
        return regs;
    }
};

// Box k of the first 81 stands for register 24 + k, so box 0 is register 24 and box 3 is register
// 27, or 1B in the frame.
TEST_F(Channels, SingleReadAndWriteOfBoxZero) {
    recorder.registers[24] = 3;
    channels.cmdReadP_Click(0);
    EXPECT_EQ(boxes.channel[0], QStringLiteral("3"));
    boxes.channel[3] = QStringLiteral("2");
    channels.cmdWriteP_Click(3);
    // 02 03 00 18 00 01: read register 24; 02 06 00 1B 00 02: register 27 := 2
    EXPECT_EQ(port.sent(),
              (std::vector<QByteArray>{Hex("020300180001043E"), Hex("0206001B0002783F")}));
    EXPECT_EQ(recorder.registers[27], 2);
}

// The boxes go on by one but the registers jump: box 80 is 24 + 80 = 104, while boxes 81 to 100
// are registers 130 to 149.
TEST_F(Channels, BoxEightyIsRegister104AndBoxEightyOne130) {
    boxes.channel[80] = QStringLiteral("7");
    boxes.channel[81] = QStringLiteral("9");
    channels.cmdWriteP_Click(80);
    channels.cmdWriteP_Click(81);
    EXPECT_EQ(registersWritten(), (std::vector<int>{104, 130}));
}

TEST_F(Channels, NegativeTextWritesItsTwosComplement) {
    boxes.channel[60] = QStringLiteral("-2");
    channels.cmdWriteP_Click(60);
    // Box 60 is register 24 + 60 = 84, and -2 is sent as 65536 - 2 = 65534.
    EXPECT_EQ(recorder.registers[84], 65534);
}

TEST_F(Channels, GroupReadFillsItsTwentyBoxesAndSetsTheCount) {
    for (int k = 0; k < 20; ++k)
        recorder.registers[std::uint16_t(130 + k)] = std::uint16_t(k + 1);
    // Register 104 belongs to box 80, just before this group. Its 55 would show up in the box if
    // the read began one too early.
    recorder.registers[104] = 55;
    status.setState(QStringLiteral("old"));
    QString stateWhileWaiting;
    // Runs halfway through the 600 ms the click waits, the only moment at which the state in
    // between can be seen.
    clock.at(300, [&] { stateWhileWaiting = status.state(); });
    channels.cmdReadAlarm_Click(4);
    // 02 03 00 82 00 14: read 20 registers from 130
    EXPECT_EQ(port.sent(), std::vector<QByteArray>{Hex("020300820014E5DE")});
    EXPECT_EQ(boxes.dataLength, QStringLiteral("20"));
    EXPECT_EQ(boxes.channel[81], QStringLiteral("1"));
    EXPECT_EQ(boxes.channel[100], QStringLiteral("20"));
    EXPECT_EQ(boxes.channel[80], QStringLiteral("0")) << "box 80 is in no group";
    EXPECT_EQ(stateWhileWaiting, QStringLiteral("old"))
        << "txtState keeps the last reply meanwhile";
    // The byte count 28 is hexadecimal for 40, two bytes for each of the 20 registers.
    EXPECT_TRUE(status.state().startsWith(QStringLiteral(" 02 03 28 00 01")));
    EXPECT_EQ(clock.nowMs(), 600);
    EXPECT_EQ(status.requests(), 1);
}

TEST_F(Channels, GroupReadDecodesTheCountSentNotTheBoxAfterTheWait) {
    // Forty bytes of 01 make each register 0101, which is 257.
    port.replyWith(WithCrc(Hex("020328") + QByteArray(40, '\x01')));
    // The length box is changed while the reply is awaited. Were it read again afterwards, only
    // one value would be decoded and box 19, the last of the group, would stay as it was.
    clock.at(300, [&] { boxes.dataLength = QStringLiteral("1"); });
    channels.cmdReadAlarm_Click(0);
    EXPECT_EQ(boxes.channel[19], QStringLiteral("257"));
}

TEST_F(Channels, GroupWriteSendsTwentyRowsEightHundredMsApartAndNoCoil) {
    for (int k = 0; k < 20; ++k)
        boxes.channel[std::size_t(81 + k)] = QString::number(k + 1);
    channels.cmdSetAll_Click(4);
    std::vector<int> expected;
    std::vector<qint64> times;
    for (int k = 0; k < 20; ++k) {
        expected.push_back(130 + k);
        times.push_back(800 * k);
    }
    // Group 4 is boxes 81 to 100, so the rows go to registers 130 to 149. Row k leaves at 800 * k
    // ms, and the last row's wait ends at 16000.
    EXPECT_EQ(registersWritten(), expected);
    EXPECT_EQ(port.sendTimes(), times);
    EXPECT_EQ(clock.nowMs(), 16000);
    // Writing the rows does not commit them; that takes a separate click on the update button,
    // which switches a coil.
    EXPECT_TRUE(recorder.coils.empty());
    EXPECT_EQ(recorder.registers[149], 20);
    EXPECT_EQ(boxes.groupWrite[4], QStringLiteral("已写入 20 行。"));
}

TEST_F(Channels, GroupWriteWithBadRowsSendsNothingAndNamesEveryOne) {
    // Group 1 is boxes 20 to 39, so boxes 22, 25 and 39 are rows 3, 6 and 20. The three are bad in
    // different ways: no number, nothing at all, and a number too large for 16 bits.
    boxes.channel[22] = QStringLiteral("abc");
    boxes.channel[39] = QStringLiteral("70000");
    boxes.channel[25] = QStringLiteral("");
    const auto before = boxes.channel;
    channels.cmdSetAll_Click(1);
    // The rows are checked before the first one is sent, so the good rows do not go out either.
    EXPECT_TRUE(port.sent().empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    const Message& shown = messages.shown[0];
    EXPECT_EQ(shown.title, QStringLiteral("输入有误"));
    for (const char* row : {"RS485轮循设备地址 第3行", "RS485轮循设备地址 第6行",
                            "RS485轮循设备地址 第20行", "“写所有”没有发送。"}) {
        EXPECT_TRUE(shown.text.contains(QString::fromUtf8(row))) << row << "\n"
                                                                 << shown.text.toStdString();
    }
    EXPECT_EQ(boxes.channel, before);
}

TEST_F(Channels, GroupWriteSendsTheValuesOfTheClick) {
    for (int k = 0; k < 20; ++k)
        boxes.channel[std::size_t(k)] = QStringLiteral("3");
    // Box 10 is row 11, which is not sent until 8000 ms. The new text is there long before, and
    // register 34 must still get the 3 from the click.
    clock.at(100, [&] { boxes.channel[10] = QStringLiteral("99"); });
    channels.cmdSetAll_Click(0);
    EXPECT_EQ(recorder.registers[34], 3);
}

TEST_F(Channels, EscStopsTheGroupWriteAfterTheRowUnderWay) {
    // The progress text is used as the signal that row 5 has begun, and the stop comes 100 ms into
    // its wait. Row 5 still counts as written, and row 6 is not sent.
    boxes.onGroupWrite = [&](int, const QString& text) {
        if (text.startsWith(QStringLiteral("正在写入第 5 行")))
            clock.after(100, [&] { channels.stopGroupWrite(); });
    };
    channels.cmdSetAll_Click(2);
    // Group 2 begins at box 40, register 24 + 40 = 64.
    EXPECT_EQ(registersWritten(), (std::vector<int>{64, 65, 66, 67, 68}));
    EXPECT_EQ(boxes.groupWrite[2],
              QStringLiteral("已停止：已写入第 1 至 5 行，第 6 至 20 行未发送。"));
    // After the stop no row may stay marked and no group may count as being written; -1 stands for
    // none.
    EXPECT_EQ(boxes.marked.back(), -1);
    EXPECT_EQ(channels.writingGroup(), -1);
}

TEST_F(Channels, EscCancelsTheGroupWritesAndUpdatesWaitingBehindTheStoppedOne) {
    // At 100 ms the first row of group 2 is still waiting, so these clicks all queue behind the
    // running write.
    clock.at(100, [&] {
        channels.cmdWriteEEp_Click(2);  // the stopped group's own commit
        channels.cmdSetAll_Click(1);
        channels.cmdWriteEEp_Click(1);
        channels.cmdWriteEEp_Click(5);
        channels.cmdWriteP_Click(0);  // a single row is not what Esc stops
    });
    // Rows leave at 0, 800 and 1600 ms, so 1700 falls into the wait of row 3.
    clock.at(1700, [&] { channels.stopGroupWrite(); });
    channels.cmdSetAll_Click(2);
    // Rows 1 to 3 of group 2 (registers 64 to 66), then only the single row (register 24).
    EXPECT_EQ(registersWritten(), (std::vector<int>{64, 65, 66, 24}));
    EXPECT_TRUE(recorder.coils.empty()) << "no half-written table is committed";
    EXPECT_EQ(
        boxes.groupWrite[2],
        QStringLiteral("已停止：已写入第 1 至 3 行，第 4 至 20 行未发送。已取消“更新硬件”。"));
    EXPECT_EQ(boxes.groupWrite[1], QStringLiteral("已取消“写所有”“更新硬件”。"));
    EXPECT_EQ(boxes.polledDevicesNote, QStringLiteral("已取消“更新到设备”。"));
    // Cancelled work must leave the queue as well, or it would be sent on a later occasion.
    EXPECT_EQ(engine.queued(), 0);
}

TEST_F(Channels, EscWithNoGroupWriteRunningStillCancelsTheWaitingOnes) {
    // A read holds the port; the group write and its commit wait behind it.
    clock.at(50, [&] {
        channels.cmdSetAll_Click(3);
        channels.cmdWriteEEp_Click(3);
    });
    // The read lasts until 600 ms, so at 100 the group write has not sent a row. The text can
    // therefore say only that it was cancelled, with no rows to list.
    clock.at(100, [&] { channels.stopGroupWrite(); });
    channels.cmdReadAlarm_Click(0);
    EXPECT_EQ(port.sent().size(), 1u) << "only the read";
    EXPECT_TRUE(recorder.coils.empty());
    EXPECT_EQ(boxes.groupWrite[3], QStringLiteral("已取消“写入所有参数”“更新到设备”。"));
}

TEST_F(Channels, UpdateClickedWhileTheWriteStopsIsNotSentButAnotherGroupsIs) {
    // The stop is asked for at 1700 but takes effect when row 3's wait ends at 2400. The clicks at
    // 1800 fall in between.
    clock.at(1700, [&] { channels.stopGroupWrite(); });
    // Still inside row 3's wait: the stop has not taken effect yet.
    clock.at(1800, [&] {
        channels.cmdWriteEEp_Click(2);
        channels.cmdWriteEEp_Click(0);
    });
    channels.cmdSetAll_Click(2);
    EXPECT_EQ(registersWritten(), (std::vector<int>{64, 65, 66}));
    // Only the update of group 0 goes out, since the table of that group was not being written.
    EXPECT_EQ(recorder.coils, std::vector<int>{0});
    EXPECT_TRUE(boxes.groupWrite[2].endsWith(QStringLiteral("已取消“更新硬件”。")))
        << boxes.groupWrite[2].toStdString();
}

TEST_F(Channels, UpdateQueuedBehindAWholeGroupWriteIsSent) {
    // The counterpart to the two tests before: with no stop, the waiting update must go out once
    // the rows are through.
    clock.at(100, [&] { channels.cmdWriteEEp_Click(2); });
    channels.cmdSetAll_Click(2);
    EXPECT_EQ(recorder.coils, std::vector<int>{2});
    EXPECT_EQ(boxes.groupWrite[2], QStringLiteral("已写入 20 行。"));
}

TEST_F(Channels, GroupWriteTellsWhichRowsTheRecorderDidNotConfirm) {
    // Register 46 is box 22, the third row of group 1. The write goes on past it, so 20 rows count
    // as written and the unconfirmed one is named.
    recorder.refuseWritesTo = 46;
    channels.cmdSetAll_Click(1);
    EXPECT_EQ(boxes.groupWrite[1], QStringLiteral("已写入 20 行。第 3 行没有得到设备的确认。"));
}

TEST_F(Channels, GroupWriteOnAClosedPortSaysNothingWasSent) {
    port.close();
    channels.cmdSetAll_Click(3);
    EXPECT_TRUE(port.sent().empty());
    EXPECT_EQ(boxes.groupWrite[3], QStringLiteral("端口未打开：20 行均未发送。"));
}

TEST_F(Channels, PollingTickDuringAGroupWriteIsSkippedAndAClickWaitsItsTurn) {
    AcquisitionBoxesForTests acquisition;
    LiveValuesHub hub;
    // Polling shares the engine with the group write, so its ticks compete for the same port.
    PollingController polling{engine,
                              status,
                              acquisition,
                              hub,
                              [] { return true; },
                              messages,
                              clock.makeTicker(),
                              clock.makeTicker()};
    polling.cmdOneM_Click();  // Timer2 ticks every second
    // A click differs from a tick here: it is kept and sent later, while a tick that finds the
    // port busy is dropped.
    clock.at(1500, [&] { channels.cmdWriteEEp_Click(4); });
    channels.cmdSetAll_Click(0);
    // Ends the ticking before the frames are counted.
    polling.cmdStopOnce_Click();
    const std::vector<QByteArray> sent = port.sent();
    // Twenty rows and the one update. Any tick that got through in the 16 seconds would raise the
    // number.
    ASSERT_EQ(sent.size(), 21u);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(sent[std::size_t(k)][1], 6) << "row " << k;
    // 02 05 00 06 FF 00: coil 6 on, right after the last row
    EXPECT_EQ(sent[20], Hex("02050006FF006C08"));
    EXPECT_EQ(port.sendTimes()[20], 16000);
    EXPECT_EQ(port.interleavings(), 0);
}

TEST_F(Channels, UpdateButtonsSwitchTheirCoils) {
    for (int u = 0; u < 6; ++u)
        channels.cmdWriteEEp_Click(u);
    // The coil is not the number of the button: buttons 3, 4 and 5 switch coils 4, 6 and 5.
    EXPECT_EQ(recorder.coils, (std::vector<int>{0, 1, 2, 4, 6, 5}));
    EXPECT_TRUE(registersWritten().empty());
}

TEST_F(Channels, PresetsCopyTheirTextUncheckedAndSendNothing) {
    // The text is no number on purpose. A preset copies it as it stands, with no message.
    boxes.current[4] = QStringLiteral("x7");
    channels.cmdCurrentSet_Click(5);
    channels.cmdCurrentSet_Click(4);
    EXPECT_EQ(boxes.channel[81], QStringLiteral("x7"));
    EXPECT_EQ(boxes.channel[100], QStringLiteral("x7"));
    EXPECT_EQ(boxes.channel[80], QStringLiteral("0"));
    // Preset 5 numbers the rows of group 1 from 1 to 20, while preset 4 copies its one text into
    // boxes 81 to 100.
    EXPECT_EQ(boxes.channel[20], QStringLiteral("1"));
    EXPECT_EQ(boxes.channel[39], QStringLiteral("20"));
    EXPECT_TRUE(port.sent().empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Channels, BadStationSendsNothing) {
    // A station address is a single byte, so 256 is the first number too large. Each of the three
    // clicks is refused with a message of its own.
    boxes.station = QStringLiteral("256");
    channels.cmdReadP_Click(0);
    channels.cmdReadAlarm_Click(0);
    channels.cmdWriteEEp_Click(0);
    EXPECT_TRUE(port.sent().empty());
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_TRUE(messages.shown[2].text.contains(QStringLiteral("设备地址")));
    EXPECT_TRUE(messages.shown[2].text.contains(QStringLiteral("“更新到设备”没有发送。")));
}

}  // namespace
